// Text for the standard streams of the programs and tools. A write there can fail (a full disk,
// a closed stream, a pipe whose reader has gone, a file-size limit); it must never end the
// program: the caller learns of it and exits with 1.
#pragma once

#include <cstdio>
#include <string_view>

namespace ov {

// A pipe whose reader has gone (EPIPE) and a file-size limit (ulimit -f, EFBIG) then fail a
// write as a full disk does, instead of ending the process by SIGPIPE or SIGXFSZ with the
// reason unsaid. Called once at start-up, before any thread.
void keep_failed_writes_from_killing();

// Writes `text` whole to `stream` and flushes it; false when some of it is not out, with
// errno saying why. The text goes in one call, so lines that threads write whole to the
// unbuffered standard error are not cut into each other. Never throws.
bool write_console(std::FILE* stream, std::string_view text);

// "<program>: cannot write standard output: <reason>" on standard error, the reason from
// `error` (an errno value; 0 when the system gave none). Returns 1, the exit status of answers
// lost: they must not pass for answers written.
int standard_output_unwritten(std::string_view program, int error);

}  // namespace ov
