// The tools run as a script runs them: a shell command's standard output and exit status, the
// path of a built tool, and files of this test process's own to feed them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace ov::test {

struct Output {
  std::string out;
  int status = -1;  // the exit status, -1 when the command did not exit by itself (a signal)
};

// A shell command's standard output and exit status.
Output run(const std::string& command);

// `r` with the rest of `pipe`'s output appended and the command's exit status; closes `pipe`.
Output finish(FILE* pipe, Output r);

// The path of the built tool `name`; the name may carry the tool's options after it.
std::string tool(const std::string& name);

// A path of this test process's own (ctest runs the tests of this program side by side).
std::string temp_path(const std::string& name);

// `command` with `input` on its standard input (written to a file, so any byte can be sent).
Output feed(const std::string& input, const std::string& command);

// A command's standard streams, one or both of which cannot be written: a full disk
// (/dev/full) or a closed stream.
enum class Broken { OutFull, OutClosed, ErrFull, ErrClosed, BothFull, BothClosed };

// The shell redirections that break them, to go after the command; the stream left whole, if
// any, is what run() gives as the output.
std::string broken_streams(Broken broken);

// The lines of `text` without their '\n'; a last line without one counts as a line.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace ov::test
