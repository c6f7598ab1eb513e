// Text for the standard streams of the programs and tools. A write there can fail (a full disk,
// a closed stream, a pipe whose reader has gone, a file-size limit); it must never end the
// program: the caller learns of it and exits with 1.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

namespace ov {

// Called once at start-up, before any file is opened or thread started. A pipe whose reader
// has gone (EPIPE) and a file-size limit (ulimit -f, EFBIG) then fail a write as a full disk
// does, instead of ending the process by SIGPIPE or SIGXFSZ with the reason unsaid. A standard
// stream the process was started without (`2>&-`) is held by /dev/null opened the other way,
// so that its reads or writes still fail (EBADF): a file opened later would otherwise take its
// number and receive what is meant for the stream (the figures' font file took standard error
// and the self-test's progress with it), or be read as the requests.
void settle_standard_streams();

// Whether `fd` can be written: false for a closed descriptor and for one open only for reading
// (a standard stream the process was started without, as settle_standard_streams holds it).
bool can_write(int fd);

// Writes `text` whole to `stream` and flushes it; false when some of it is not out, with
// errno saying why. The text goes in one call, so lines that threads write whole to the
// unbuffered standard error are not cut into each other. Never throws.
bool write_console(std::FILE* stream, std::string_view text);

// Writes `parts` one after another to `fd`, all of them: a write that takes only some of the
// bytes (a pipe whose reader is slow, a signal caught during it) is followed by one for the
// rest. Returns 0 when every byte is out, otherwise the errno of the write that failed (EIO
// for one that took nothing). With one part it makes only write(2) calls, and may be called
// from a signal handler.
int write_whole(int fd, std::span<const std::string_view> parts);

// "<program>: cannot write standard output: <reason>" on standard error, the reason from
// `error` (an errno value; 0 when the system gave none). Returns 1, the exit status of answers
// lost: they must not pass for answers written.
int standard_output_unwritten(std::string_view program, int error);

}  // namespace ov
