// The answers a tool writes on standard output, in whole lines only: every write ends at the
// end of an answer's line. An answer is added, with its line end, to those pending, and they
// go out together in one write when the next does not fit beside them (a block of some 64 KB),
// when the tool waits for input or ends, or at once for a tool that writes each answer as it
// is made; an answer longer than the block goes out with them as it is added, never in
// pieces with anything between.
//
// An ending signal (SIGTERM, SIGINT, SIGHUP) writes out the answers pending and ends the tool
// (ending_signals.h); one that arrives while an answer is added or written waits until that
// is done, however many writes a long line takes (a pipe whose reader is slow takes a part at
// a time). A run so ended leaves whole answers, each a line, and nothing else; only an end no
// program can put off (SIGKILL) loses the answers pending.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "base/console.h"
#include "tools/ending_signals.h"

namespace ov::tool {

class AnswerOut {
 public:
  // The answers of the program, to `fd`; one per program, as the handler writes its pending.
  explicit AnswerOut(int fd) {
    fd_ = fd;
    on_ending_signal(write_pending);
  }
  AnswerOut(const AnswerOut&) = delete;
  AnswerOut& operator=(const AnswerOut&) = delete;

  // Adds `text` and its line end to the answers. False once a write has failed (error() says
  // why): nothing more is written.
  bool add(std::string_view text) {
    if (error_) return false;
    const EndingDeferred whole;
    if (text.size() < kBlock - size_) {
      std::memcpy(pending_ + size_, text.data(), text.size());
      pending_[size_ + text.size()] = '\n';
      size_ += text.size() + 1;
      return true;
    }
    const std::string_view parts[] = {{pending_, size_}, text, "\n"};
    return written(write_whole(fd_, parts));
  }

  // Writes out the answers pending. False once a write has failed.
  bool flush() {
    if (error_) return false;
    if (size_ == 0) return true;
    const EndingDeferred whole;
    const std::string_view parts[] = {{pending_, size_}};
    return written(write_whole(fd_, parts));
  }

  // The errno of the write that failed; 0 while every write has gone out.
  int error() const { return error_; }

 private:
  static constexpr size_t kBlock = size_t{1} << 16;

  // The pending answers are the program's: the handler writes them from here.
  static inline char pending_[kBlock];
  static inline size_t size_ = 0;
  static inline int fd_ = -1;

  // The step the ending handler runs: the answers pending, out whole. Its failure has no one
  // left to tell.
  static void write_pending() {
    const std::string_view parts[] = {{pending_, size_}};
    if (size_ > 0) write_whole(fd_, parts);
    size_ = 0;
  }

  // The pending answers are out, or lost with the write that failed.
  bool written(int error) {
    size_ = 0;
    error_ = error;
    return error == 0;
  }

  int error_ = 0;
};

}  // namespace ov::tool
