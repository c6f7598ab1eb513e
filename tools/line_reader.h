// The lines of standard input, as every tool reads its requests. A line is handed out without
// its '\n' (the last one may lack it). Each tool keeps at most a stated number of bytes of a
// line: a longer line is handed out as too long, with its first bytes, and is read past to its
// end without being kept, so no input (an endless line of /dev/zero) holds more memory than
// that; a line too long for the memory left below that is reported as such and read past too.
// A read that fails (standard input a directory, or not open for reading) is reported, never
// taken for the end of the input; and once the answers given so far cannot be written (a pipe
// whose reader has gone), nothing more is read.
//
// A file can be mapped and its lines read where they lie: its pages are in the page cache
// already, while every page of fresh memory a copy would fill is what a long request costs
// most. Anything else (a pipe, a terminal) is read in large blocks into one buffer that every
// line reuses, a long line into room made for it once: by doubling, or from a file that could
// not be mapped, for all that is left of the line, never past the bytes a line may keep.
// Growing a line piece by piece (as getline does) copies it at every doubling into fresh
// memory. The answers given so far are written out before every read that may wait for input:
// they are out before the program waits for more (one exchange at a time over a pipe works),
// while the answers to lines already at hand go out together rather than one write each.
//
// A mapped file may shrink while it is read (another program truncates or rewrites it). A
// touch of a page past its new end raises SIGBUS; the handler below puts zero pages in the
// place of the mapping from that page on and notes where the file was cut. The reader then
// reads what is left of the file as a stream from the line it was at, and a line that was in
// use when the cut came (`line_lost`) is no longer in the file: its answer is dropped and the
// input ends there. A cut inside the page of that line's end raises no signal (the rest of the
// page reads as zeros): `line_lost` touches the next page, and asks for the file's size when
// that touch finds the file cut.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tools/answer_out.h"
#include "tools/tool_options.h"

namespace ov::tool {

class LineReader {
 public:
  // `write_answers`: writes out the answers given so far; 0, or the errno of the write that
  // failed. `max_line`: the most bytes of a line kept, its '\n' aside. `map_files`: a file on
  // `fd` is mapped rather than copied (for the tool whose lines may be far longer than any copy
  // of them should be).
  LineReader(int fd, std::function<int()> write_answers, size_t max_line, bool map_files)
      : fd_(fd), write_answers_(std::move(write_answers)), max_line_(max_line),
        data_(static_cast<char*>(std::malloc(kBlock))), cap_(kBlock) {
    if (!data_) throw std::bad_alloc();
    if (map_files) map_file();
  }
  ~LineReader() {
    std::free(data_);
    if (map_base_) {
      mapping_begin.store(nullptr);
      mapping_end.store(nullptr);
      munmap(map_base_, map_size_);
    }
  }
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Line: the next line is in `line`, valid until the next call. TooLong: the line is longer
  // than the bytes kept; `line` holds its first `max_line` bytes, and the rest is read past at
  // the next call. NoMemory: the line did not fit in the memory left (`line` is empty); it is
  // read past at the next call. End: the input has ended. Error: a read failed (`error()` says
  // why); nothing more is read. Unwritten: the answers given so far could not be written
  // (`write_error()` says why); nothing more is read.
  enum class Status { Line, TooLong, NoMemory, End, Error, Unwritten };

  Status next(std::string_view& line) {
    if (skip_pending_) {
      skip_pending_ = false;
      skip_line();
    }
    if (map_pos_ < map_len_) {
      const char* from = map_ + map_pos_;
      const size_t left = map_len_ - map_pos_;
      // One byte past the most a line keeps tells a line too long.
      const char* nl = static_cast<const char*>(std::memchr(from, '\n', std::min(left, max_line_ + 1)));
      if (nl && !cut_before(nl + 1)) {
        const size_t size = static_cast<size_t>(nl - from);
        line = std::string_view(from, size);
        map_pos_ += size + 1;
        mapped_line_end_ = nl + 1;
        return Status::Line;
      }
      if (!nl && left > max_line_ && !cut_before(from + max_line_ + 1)) {
        line = std::string_view(from, max_line_);
        mapped_line_end_ = from + max_line_;
        const char* rest = from + max_line_ + 1;
        nl = static_cast<const char*>(std::memchr(rest, '\n', static_cast<size_t>(map_ + map_len_ - rest)));
        if (nl && !cut_before(nl + 1)) {
          map_pos_ = static_cast<size_t>(nl + 1 - map_);
          mapped_line_end_ = nl + 1;
          return Status::TooLong;
        }
        // The line goes on past the mapping (the file grew) or into a part of it that was cut:
        // the file is read on as a stream from the mapping's end, to the line's end.
        if (lseek(fd_, map_offset_ + static_cast<off_t>(map_len_), SEEK_SET) < 0) eof_ = true;
        map_pos_ = map_len_;
        skip_pending_ = true;
        return Status::TooLong;
      }
      // The last line has no '\n' (yet: the file may still grow), or the file was cut under
      // the mapping: read on from the line's start what the file holds now.
      if (lseek(fd_, map_offset_ + static_cast<off_t>(map_pos_), SEEK_SET) < 0) eof_ = true;
      map_pos_ = map_len_;
    }
    mapped_line_end_ = nullptr;
    while (true) {
      if (write_error_) return Status::Unwritten;
      if (char* nl = static_cast<char*>(std::memchr(data_ + scanned_, '\n', end_ - scanned_))) {
        const size_t at = static_cast<size_t>(nl - data_);
        const size_t size = at - begin_;
        line = std::string_view(data_ + begin_, std::min(size, max_line_));
        begin_ = scanned_ = at + 1;
        return size > max_line_ ? Status::TooLong : Status::Line;
      }
      scanned_ = end_;
      if (end_ - begin_ > max_line_) {
        line = std::string_view(data_ + begin_, max_line_);
        skip_pending_ = true;
        return Status::TooLong;
      }
      if (error_) return Status::Error;
      if (eof_) {
        if (begin_ == end_) return Status::End;
        line = std::string_view(data_ + begin_, end_ - begin_);
        begin_ = scanned_ = end_;
        return Status::Line;
      }
      if (!make_room()) {
        line = {};
        skip_pending_ = true;
        return Status::NoMemory;
      }
      fill();
    }
  }

  // Whether the line last handed out lay in a part of the mapped file that was cut while it
  // was in use: the line is not in the file any more, and what was read of it may be zeros.
  // The input ends there.
  bool line_lost() {
    if (!mapped_line_end_ || (!cut_before(mapped_line_end_) && !cut_in_line_page())) return false;
    map_pos_ = map_len_;
    eof_ = true;
    begin_ = scanned_ = end_ = 0;
    return true;
  }

  // The errno of the read that failed, after Status::Error.
  int error() const { return error_; }

  // The errno of the write that failed, after Status::Unwritten.
  int write_error() const { return write_error_; }

 private:
  static constexpr size_t kBlock = 1 << 16;

  // The mapping the SIGBUS handler may mend, and the lowest page it mended. One reader maps
  // at a time (each tool reads one standard input).
  static inline std::atomic<char*> mapping_begin{nullptr}, mapping_end{nullptr}, mapping_cut{nullptr};
  static inline size_t page_size = 4096;

  static void on_sigbus(int, siginfo_t* info, void*) {
    char* at = static_cast<char*>(info->si_addr);
    char* begin = mapping_begin.load();
    char* end = mapping_end.load();
    if (begin && begin <= at && at < end) {
      char* page = begin + static_cast<size_t>(at - begin) / page_size * page_size;
      if (mmap(page, static_cast<size_t>(end - page), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
          MAP_FAILED) {
        char* cut = mapping_cut.load();
        if (!cut || page < cut) mapping_cut.store(page);
        return;
      }
    }
    // Not a page of the mapping: the fault comes again on return and ends the program as it
    // would have without this handler.
    signal(SIGBUS, SIG_DFL);
  }

  static bool cut_before(const char* end) {
    const char* cut = mapping_cut.load();
    return cut && end > cut;
  }

  // Whether the file now ends before the end of the line last handed out, in the page that
  // holds that end: no SIGBUS tells of such a cut, as the rest of a file's last page reads as
  // zeros. A touch of the next page (in the page cache already) tells whether the file still
  // reaches past this page, as it nearly always does; only when it does not (a cut noted, or
  // no next page) is the file's size asked for.
  bool cut_in_line_page() const {
    const char* begin = static_cast<const char*>(map_base_);
    const size_t end = static_cast<size_t>(mapped_line_end_ - begin);
    const size_t next_page = (end + page_size - 1) / page_size * page_size;
    if (!mapping_cut.load() && next_page < map_size_) {
      (void)*static_cast<const volatile char*>(begin + next_page);
      if (!mapping_cut.load()) return false;
    }
    struct stat st;
    if (fstat(fd_, &st) != 0) return false;
    return st.st_size < map_offset_ + (mapped_line_end_ - map_);
  }

  // Maps what is left of a file to read; the reading position moves past it, as reading it
  // would have moved it. Nothing is mapped for any other input, or when mapping fails.
  void map_file() {
    struct stat st;
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return;
    const off_t at = lseek(fd_, 0, SEEK_CUR);
    if (at < 0 || st.st_size <= at) return;
    page_size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const off_t base = at - at % static_cast<off_t>(page_size);
    const size_t size = static_cast<size_t>(st.st_size - base);
    // Mapping the pages at once costs far less than faulting them in one by one as the scan
    // reaches them; a very large file is left to fault in as read, so that its first lines
    // are answered before the whole file has been read.
    const int populate = size <= (size_t{256} << 20) ? MAP_POPULATE : 0;
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | populate, fd_, base);
    if (mapped == MAP_FAILED) return;
    struct sigaction action {};
    action.sa_sigaction = on_sigbus;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    if (lseek(fd_, st.st_size, SEEK_SET) < 0 || sigaction(SIGBUS, &action, nullptr) != 0) {
      munmap(mapped, size);
      return;
    }
    map_base_ = mapped;
    map_size_ = size;
    mapping_cut.store(nullptr);
    mapping_end.store(static_cast<char*>(mapped) + size);
    mapping_begin.store(static_cast<char*>(mapped));
    map_ = static_cast<const char*>(mapped) + (at - base);
    map_offset_ = at;
    map_len_ = static_cast<size_t>(st.st_size - at);
  }

  // Room to read into after the pending part of a line, which moves to the front first. The
  // buffer grows to hold a line and one byte more, and no further: that byte, not a '\n',
  // tells a line too long, and a pending part never holds more (it is too long before).
  bool make_room() {
    if (begin_ > 0) {
      std::memmove(data_, data_ + begin_, end_ - begin_);
      end_ -= begin_;
      scanned_ -= begin_;
      begin_ = 0;
    }
    const size_t most = max_line_ + 1;
    if (cap_ - end_ >= kBlock / 4 || cap_ >= most) return true;
    // A doubling that would reach the most a line keeps goes all the way: not one more copy of
    // the whole buffer for its last byte.
    size_t want = std::max(cap_ * 2, kBlock);
    if (want >= max_line_) want = most;
    if (const size_t rest = line_rest_in_file(most - end_)) want = std::min(std::max(cap_, end_ + rest + 1), most);
    char* grown = static_cast<char*>(std::realloc(data_, want));
    if (!grown) return false;
    data_ = grown;
    cap_ = want;
    return true;
  }

  // From a file, how many bytes of the pending line are still to be read (up to and with
  // its '\n', or to the end of the file), found by looking ahead of the reading position, or
  // `most` when there are at least that many; 0 when the input is not a file. The line then
  // takes one block of its own size.
  size_t line_rest_in_file(size_t most) const {
    struct stat st;
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    const off_t at = lseek(fd_, 0, SEEK_CUR);
    if (at < 0) return 0;
    char probe[kBlock];
    size_t rest = 0;
    while (rest < most) {
      const ssize_t got = pread(fd_, probe, sizeof probe, at + static_cast<off_t>(rest));
      if (got <= 0) return rest;
      if (const void* nl = std::memchr(probe, '\n', static_cast<size_t>(got)))
        return rest + static_cast<size_t>(static_cast<const char*>(nl) - probe) + 1;
      rest += static_cast<size_t>(got);
    }
    return most;
  }

  // Reads into the room after the pending bytes, once the answers so far are out; nothing when
  // they cannot be written: no answer read on would reach anyone either.
  void fill() {
    if ((write_error_ = write_answers_()) != 0) {
      eof_ = true;
      return;
    }
    ssize_t got;
    do got = read(fd_, data_ + end_, cap_ - end_);
    while (got < 0 && errno == EINTR);
    if (got < 0) error_ = errno;
    if (got <= 0) eof_ = true;
    else end_ += static_cast<size_t>(got);
  }

  // Drops the pending part of a line and reads on, in the room there is, past its '\n'.
  // Nothing of it is kept, however long it runs.
  void skip_line() {
    begin_ = scanned_ = end_ = 0;
    while (!eof_) {
      fill();
      if (char* nl = static_cast<char*>(std::memchr(data_, '\n', end_))) {
        begin_ = scanned_ = static_cast<size_t>(nl - data_) + 1;
        return;
      }
      end_ = 0;
    }
  }

  int fd_;
  std::function<int()> write_answers_;
  size_t max_line_;
  char* data_;
  size_t cap_;
  size_t begin_ = 0;    // where the next line starts
  size_t scanned_ = 0;  // searched for '\n' up to here
  size_t end_ = 0;      // bytes read so far
  bool eof_ = false;
  bool skip_pending_ = false;  // the rest of a line too long (or too big) is still to be read past
  int error_ = 0;
  int write_error_ = 0;
  // The mapped file: the whole mapping, and the part to read from `map_offset_` on.
  void* map_base_ = nullptr;
  size_t map_size_ = 0;
  const char* map_ = nullptr;
  off_t map_offset_ = 0;
  size_t map_len_ = 0;
  size_t map_pos_ = 0;                      // read up to here
  const char* mapped_line_end_ = nullptr;  // the end of the line last handed out, when mapped
};

// How a tool reads its lines and answers those it cannot read whole.
struct LineRules {
  size_t max_line;  // the most bytes of a line kept, its '\n' aside
  bool map_files;   // a file on standard input is mapped rather than copied
  bool flush_each;  // every answer is written at once; otherwise before the tool waits for input
  // The answer to a line longer than `max_line`; none for a tool that reads no further into a
  // line than its first `max_line` bytes, which are then answered as the line.
  std::optional<std::string_view> too_long;
  // The answer to a line that needs more memory than the program can have; when its form has no
  // room for a reason (a list of keys), `out_of_memory_note` says why on standard error.
  std::string_view out_of_memory;
  std::string_view out_of_memory_note = {};
};

// Reads standard input to its end and writes `answer(line)` for each line, one line each (no
// line when it gives nothing), as `rules` say: a line too long gets `too_long`, a line that
// needs more memory than the program can have, to be read or to be answered, `out_of_memory`
// (with the note on standard error after it, with the line's number), and the lines after
// either are answered as usual. The answers go out in whole lines (answer_out.h), also when an
// ending signal stops the run. The exit status: 0 at the end of the input, 1 when standard
// input cannot be read (said on standard error after the answers so far) or standard output
// cannot be written (said on standard error; no more lines are read).
template <class Answer>
int answer_lines(const Help& help, const LineRules& rules, Answer answer) {
  // A standard output the tool was started without is found before any line is read: no
  // line is answered (no figure's PNG written) for answers that cannot go out.
  if (!can_write(STDOUT_FILENO)) return write_error(help, EBADF);
  AnswerOut out(STDOUT_FILENO);
  LineReader lines(STDIN_FILENO, [&out] { return out.flush() ? 0 : out.error(); }, rules.max_line, rules.map_files);
  std::string_view line;
  size_t line_number = 0;
  // The first write that fails ends the run: the answers after it would be lost as well.
  while (true) {
    const LineReader::Status status = lines.next(line);
    if (status == LineReader::Status::End) break;
    if (status == LineReader::Status::Unwritten) return write_error(help, lines.write_error());
    ++line_number;
    if (status == LineReader::Status::Error) {
      out.flush();
      say(help, std::string("cannot read standard input: ") + std::strerror(lines.error()));
      return 1;
    }
    const bool too_long = status == LineReader::Status::TooLong && rules.too_long;
    bool too_big = status == LineReader::Status::NoMemory;
    std::optional<std::string> text;
    if (!too_long && !too_big) {
      try {
        text = answer(line);
      } catch (const std::bad_alloc&) {
        too_big = true;
      }
    }
    if (lines.line_lost()) break;
    if (too_long) {
      out.add(*rules.too_long);
    } else if (too_big) {
      out.add(rules.out_of_memory);
      // After the answer it explains, for a reader of both streams.
      if (!rules.out_of_memory_note.empty() && out.flush())
        say(help, "line " + std::to_string(line_number) + ": " + std::string(rules.out_of_memory_note));
    } else if (text) {
      out.add(*text);
    }
    if (rules.flush_each) out.flush();
    if (out.error()) return write_error(help, out.error());
  }
  return out.flush() ? 0 : write_error(help, out.error());
}

}  // namespace ov::tool
