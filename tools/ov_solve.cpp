// ov-solve: engine requests in, answers out. Each line of standard input is one request text
// (JSON); each answer is written as one line of JSON on standard output, against the geometry
// model, or with `--pack FILE` against the question pack in FILE (a formula model's, say; it
// has no compiled procedures). For trying requests by hand and for scripted checks.
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "geometry/geometry_model.h"
#include "tools/tool_options.h"

namespace {

constexpr ov::tool::Help kHelp = {
    "ov-solve", "usage: ov-solve [--pack FILE] < requests.jsonl",
    "  in:  one request per line, a JSON object: {\"key\": capability, \"inputs\": {name: number or text},\n"
    "       \"target\": output name (optional)}\n"
    "  out: one answer per line, a JSON object: \"outcome\" (SOLVED or why not), \"message\", \"value\",\n"
    "       \"unit\", \"values\", \"assumptions\", ...\n"
    "options:\n"
    "  --pack FILE    answer against the question pack in FILE instead of the geometry model\n"
    "  -h, --help     this help;  -V, --version  the version line\n"
    "exit status: 0 when the input ends (every request answered, whatever its outcome),\n"
    "  1 when FILE cannot be loaded, 2 on a wrong command line\n"
    "example:\n"
    "  echo '{\"key\":\"sphere_measures\",\"inputs\":{\"radius\":2}}' | ov-solve\n"};

// The lines of a file descriptor. A file is mapped and its lines are read where they lie: its
// pages are in the page cache already, while every page of fresh memory a copy would fill is
// what a long request costs most. Anything else (a pipe, a terminal) is read in large blocks
// into one buffer that every line reuses, a long line into room made for it once: by
// doubling, or from a file that could not be mapped, for all that is left of the line.
// Growing a line piece by piece (as getline does) copies it at every doubling into fresh
// memory. `out` is flushed before every read that may wait for input: the answers to the
// requests given so far are out before the program waits for more (one exchange at a time
// over a pipe works), while the answers to lines already at hand go out together rather
// than one write each.
class LineReader {
 public:
  LineReader(int fd, std::ostream& out)
      : fd_(fd), out_(out), data_(static_cast<char*>(std::malloc(kBlock))), cap_(kBlock) {
    if (!data_) throw std::bad_alloc();
    map_file();
  }
  ~LineReader() {
    std::free(data_);
    if (map_base_) munmap(map_base_, map_size_);
  }
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  enum class Status { Line, TooLong, End };

  // The next line without its '\n' (the last one may lack it) in `line`, valid until the
  // next call. TooLong: the line did not fit in the memory left; it is skipped to its end.
  Status next(std::string_view& line) {
    if (map_pos_ < map_len_) {
      const char* from = map_ + map_pos_;
      if (const void* nl = std::memchr(from, '\n', map_len_ - map_pos_)) {
        const size_t size = static_cast<size_t>(static_cast<const char*>(nl) - from);
        line = std::string_view(from, size);
        map_pos_ += size + 1;
        return Status::Line;
      }
      // The last line has no '\n' (yet: the file may still grow): read on from its start.
      if (lseek(fd_, map_offset_ + static_cast<off_t>(map_pos_), SEEK_SET) < 0) eof_ = true;
      map_pos_ = map_len_;
    }
    while (true) {
      if (char* nl = static_cast<char*>(std::memchr(data_ + scanned_, '\n', end_ - scanned_))) {
        const size_t at = static_cast<size_t>(nl - data_);
        line = std::string_view(data_ + begin_, at - begin_);
        begin_ = scanned_ = at + 1;
        return Status::Line;
      }
      scanned_ = end_;
      if (eof_) {
        if (begin_ == end_) return Status::End;
        line = std::string_view(data_ + begin_, end_ - begin_);
        begin_ = scanned_ = end_;
        return Status::Line;
      }
      if (!make_room()) {
        skip_line();
        return Status::TooLong;
      }
      fill();
    }
  }

 private:
  static constexpr size_t kBlock = 1 << 16;

  // Maps what is left of a file to read; the reading position moves past it, as reading it
  // would have moved it. Nothing is mapped for any other input, or when mapping fails.
  void map_file() {
    struct stat st;
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return;
    const off_t at = lseek(fd_, 0, SEEK_CUR);
    if (at < 0 || st.st_size <= at) return;
    const off_t base = at - at % static_cast<off_t>(sysconf(_SC_PAGESIZE));
    const size_t size = static_cast<size_t>(st.st_size - base);
    // Mapping the pages at once costs far less than faulting them in one by one as the scan
    // reaches them; a very large file is left to fault in as read, so that its first lines
    // are answered before the whole file has been read.
    const int populate = size <= (size_t{256} << 20) ? MAP_POPULATE : 0;
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | populate, fd_, base);
    if (mapped == MAP_FAILED) return;
    if (lseek(fd_, st.st_size, SEEK_SET) < 0) {
      munmap(mapped, size);
      return;
    }
    map_base_ = mapped;
    map_size_ = size;
    map_ = static_cast<const char*>(mapped) + (at - base);
    map_offset_ = at;
    map_len_ = static_cast<size_t>(st.st_size - at);
  }

  // Room to read into after the pending part of a line, which moves to the front first.
  bool make_room() {
    if (begin_ > 0) {
      std::memmove(data_, data_ + begin_, end_ - begin_);
      end_ -= begin_;
      scanned_ -= begin_;
      begin_ = 0;
    }
    if (cap_ - end_ >= kBlock / 4) return true;
    size_t want = std::max(cap_ * 2, kBlock);
    if (const size_t rest = line_rest_in_file()) want = std::max(cap_, end_ + rest + 1);
    char* grown = static_cast<char*>(std::realloc(data_, want));
    if (!grown) return false;
    data_ = grown;
    cap_ = want;
    return true;
  }

  // From a file, how many bytes of the pending line are still to be read (up to and with
  // its '\n', or to the end of the file), found by looking ahead of the reading position;
  // 0 when the input is not a file. The line then takes one block of its own size.
  size_t line_rest_in_file() const {
    struct stat st;
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    const off_t at = lseek(fd_, 0, SEEK_CUR);
    if (at < 0) return 0;
    char probe[kBlock];
    size_t rest = 0;
    while (true) {
      const ssize_t got = pread(fd_, probe, sizeof probe, at + static_cast<off_t>(rest));
      if (got <= 0) return rest;
      if (const void* nl = std::memchr(probe, '\n', static_cast<size_t>(got)))
        return rest + static_cast<size_t>(static_cast<const char*>(nl) - probe) + 1;
      rest += static_cast<size_t>(got);
    }
  }

  void fill() {
    out_.flush();
    ssize_t got;
    do got = read(fd_, data_ + end_, cap_ - end_);
    while (got < 0 && errno == EINTR);
    if (got <= 0) eof_ = true;  // a read error ends the input as its end would
    else end_ += static_cast<size_t>(got);
  }

  // Drops the pending part of a line and reads on, in the room there is, past its '\n'.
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
  std::ostream& out_;
  char* data_;
  size_t cap_;
  size_t begin_ = 0;    // where the next line starts
  size_t scanned_ = 0;  // searched for '\n' up to here
  size_t end_ = 0;      // bytes read so far
  bool eof_ = false;
  // The mapped file: the whole mapping, and the part to read from `map_offset_` on.
  void* map_base_ = nullptr;
  size_t map_size_ = 0;
  const char* map_ = nullptr;
  off_t map_offset_ = 0;
  size_t map_len_ = 0;
  size_t map_pos_ = 0;  // read up to here
};

// The heap grown ahead by some 64 MB, that stretch marked for transparent huge pages and left
// free at the top of the heap, where the next blocks are carved from. A long request's first
// touch of its memory then costs one fault per 2 MB rather than one per 4 KB page; what is
// never touched is never resident. Growth past the stretch gets ordinary pages, and nothing
// is done when the heap does not grow where it lies (it is not where sbrk puts it).
constexpr size_t kHugePage = size_t{2} << 20;
// The block that makes the heap grow (below the 32 MB from which blocks are mapped on their
// own) and the room the heap is grown by past it.
constexpr size_t kGrowBlock = size_t{30} << 20;
constexpr size_t kGrowPad = size_t{34} << 20;
constexpr size_t kDefaultTopPad = size_t{128} << 10;

void reserve_heap_in_huge_pages() {
  const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
  mallopt(M_TOP_PAD, static_cast<int>(kGrowPad));
  // More than the top of the heap holds: the heap grows by the block and the pad.
  const size_t size = mallinfo2().keepcost + kGrowBlock;
  void* block = std::malloc(size);
  mallopt(M_TOP_PAD, static_cast<int>(kDefaultTopPad));
  if (!block) return;
  const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
  const auto at = reinterpret_cast<uintptr_t>(block);
  // The block begins in the old top of the heap and ends in what was added. The one page
  // written there so far holds the header of the top past the block's end: the 2 MB around it
  // keep small pages (a huge page is made only where none is yet), far from where the next
  // blocks begin.
  const uintptr_t begin = (before + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = after & ~(kHugePage - 1);
  if (at < before && before < at + size && at + size <= after && begin < end)
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  std::free(block);
}

}  // namespace

int main(int argc, char** argv) {
  // Memory a request frees stays with the process for the next large block it asks for
  // (up to 32 MB a block is taken from the heap, and freed memory is not handed back below
  // 256 MB, more than the reserve below): a long request copies its text several times over,
  // and pages touched for the first time cost far more than the copying.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  static_assert(kGrowBlock + kGrowPad < (size_t{256} << 20), "the reserve stays below the trim threshold");
  std::ios::sync_with_stdio(false);
  if (auto status = ov::tool::answer_version_or_help(argc, argv, kHelp)) return *status;
  ov::Model pack_model;
  if (argc == 3 && std::strcmp(argv[1], "--pack") == 0) {
    auto pack = ov::load_pack_file(argv[2]);
    if (!pack) {
      std::fprintf(stderr, "ov-solve: %s: %s\n", argv[2], pack.error().c_str());
      return 1;
    }
    pack_model.pack = std::move(*pack);
  } else if (argc != 1) {
    return ov::tool::usage_error(kHelp);
  }
  // The model is built from the pack that is part of the program; should that ever fail to
  // load, it is a defect of the build, not of any request: say so and stop, rather than let
  // the failure end the program unexplained.
  const ov::Model* model = &pack_model;
  try {
    if (argc == 1) model = &ov::geometry_model();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ov-solve: %s\n", e.what());
    return 1;
  }
  // After the model is built: its many small blocks then lie below the reserve.
  reserve_heap_in_huge_pages();
  // A line too long for the memory left gets the out-of-memory answer and is skipped to its
  // end; the requests after it are answered as usual.
  LineReader lines(STDIN_FILENO, std::cout);
  std::string_view line;
  while (true) {
    const LineReader::Status status = lines.next(line);
    if (status == LineReader::Status::End) break;
    std::string answer;
    try {
      answer = status == LineReader::Status::Line ? ov::solve_request(*model, line)
                                                  : ov::answer_to_json(ov::out_of_memory_answer());
    } catch (const std::bad_alloc&) {
      answer = ov::answer_to_json(ov::out_of_memory_answer());
    }
    std::cout << answer << '\n';
  }
  std::cout.flush();
  return 0;
}
