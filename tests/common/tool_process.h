// A program (a tool, the desktop program's console) run as a process the test holds by its
// ends: its standard input written and its standard output read as the test goes (one request,
// one answer, then a change under it; or left unread, so that its writes wait), its process id
// to signal, and at its end how it ended and the most memory it held.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace ov::test {

class ToolProcess {
 public:
  // Where its standard output goes: a pipe the test reads, or a pipe whose reader has gone
  // before the first write (a script's `| head -c1` that has had its byte), or what `command`
  // redirects it to.
  enum class Output { Read, ReaderGone, AsCommandSays };

  // `command` run by /bin/sh (exec'd, so the process is the tool's own); its standard input is
  // a pipe the test writes unless the command redirects it; standard error as the command says.
  // `output_pipe_size`, when given, is how many bytes the output pipe holds (as the system
  // rounds it: a page at least) before a write to it waits for the test to read.
  explicit ToolProcess(const std::string& command, Output output = Output::Read, int output_pipe_size = 0) {
    const std::string shell_command = "exec " + command;
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    if (output_pipe_size > 0) pipe_size_ = fcntl(out[1], F_SETPIPE_SZ, output_pipe_size);
    pid_ = fork();
    if (pid_ == 0) {
      // The ending signals at their default actions, as a terminal starts a program (a test run
      // in the background may have been started ignoring SIGINT).
      for (const int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) signal(sig, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      dup2(in[0], STDIN_FILENO);
      if (output != Output::AsCommandSays) dup2(out[1], STDOUT_FILENO);
      execl("/bin/sh", "sh", "-c", shell_command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
    if (output == Output::ReaderGone) {
      close(out_);
      out_ = -1;
    }
  }
  ~ToolProcess() {
    close_input();
    if (out_ >= 0) close(out_);
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  ToolProcess(const ToolProcess&) = delete;
  ToolProcess& operator=(const ToolProcess&) = delete;

  pid_t pid() const { return pid_; }

  // Writes all of `bytes` to its standard input; false once it reads no more (the write's
  // SIGPIPE is held back and taken, so it never ends the test). Any thread.
  bool write(std::string_view bytes) {
    sigset_t pipe_signal, before;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
    bool written = true;
    while (!bytes.empty() && written) {
      const ssize_t n = ::write(in_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      written = n > 0;
      if (written) bytes.remove_prefix(static_cast<size_t>(n));
    }
    const timespec now{};
    while (sigtimedwait(&pipe_signal, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return written;
  }

  void close_input() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }

  // The next line of its standard output without its '\n'; what is left when the output ends.
  std::string read_line() {
    std::string line;
    char c;
    while (true) {
      const ssize_t n = read(out_, &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || c == '\n') return line;
      line += c;
    }
  }

  // The bytes its output pipe holds (Output::Read), and how many it can hold, when the
  // constructor set that (-1 otherwise).
  size_t unread() const {
    int n = 0;
    return ioctl(out_, FIONREAD, &n) == 0 ? static_cast<size_t>(n) : 0;
  }
  int pipe_size() const { return pipe_size_; }

  // The rest of its standard output.
  std::string read_rest() {
    std::string rest;
    char buf[65536];
    while (true) {
      const ssize_t n = read(out_, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return rest;
      rest.append(buf, static_cast<size_t>(n));
    }
  }

  struct End {
    int status = -1;   // the exit status, -1 when a signal ended it
    int signal = 0;    // the signal that ended it
    long peak_kb = 0;  // its peak resident size
  };

  // Waits for it to end (its standard input closed first).
  End wait() {
    close_input();
    End end;
    int status = 0;
    struct rusage usage {};
    while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    ended_ = true;
    if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    end.peak_kb = usage.ru_maxrss;
    return end;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  bool ended_ = false;
  int pipe_size_ = -1;
};

}  // namespace ov::test
