// Connects the symbolic algebra to the value runtime: until symbolic_install() has run, the
// runtime's hooks (runtime/pysym.h) create no symbolic value. Every program that wants the
// algebra calls it once at start-up, before any worker thread (the window, ov-sym, the
// symbolic tests' main); nothing installs it behind the program's back. Calling it again is
// harmless.
#pragma once

namespace ov {

void symbolic_install();

}  // namespace ov
