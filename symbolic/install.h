// Connects the symbolic algebra to the value runtime: until symbolic_install() has run, the
// runtime's hooks (runtime/pysym.h) create no symbolic value. Every program that links this
// layer calls it once at start-up, before any worker thread; calling it again is harmless.
// (Using any function of this layer directly installs it as well.)
#pragma once

namespace ov {

void symbolic_install();

}  // namespace ov
