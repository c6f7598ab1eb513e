// ov-solve: engine requests in, answers out. Each line of standard input is one request text
// (JSON); each answer is written as one line of JSON on standard output, against the geometry
// model, or with `--pack FILE` against the question pack in FILE (a formula model's, say, or a
// figure fixture pack, whose native procedures the fixtures' runs compute). For trying
// requests by hand and for scripted checks.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "tools/line_reader.h"
#include "tools/request_limit.h"
#include "tools/tool_model.h"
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
    "  1 when FILE cannot be loaded, standard input cannot be read or standard output cannot be\n"
    "  written, 2 on a wrong command line\n"
    "example:\n"
    "  echo '{\"key\":\"sphere_measures\",\"inputs\":{\"radius\":2}}' | ov-solve\n"};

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
  const ov::tool::CommandLine options = ov::tool::read_command_line(argc, argv, kHelp, {{"--pack", true, "a file"}});
  if (options.exit) return *options.exit;
  const std::optional<std::string_view> pack_path = options.value("--pack");
  ov::Model pack_model;
  const ov::Model* model = ov::tool::answering_model(pack_path, kHelp, pack_model);
  if (!model) return 1;
  // After the model is built: its many small blocks then lie below the reserve.
  reserve_heap_in_huge_pages();
  // A line too long, or too long for the memory left, gets its refusal and is read past to its
  // end; the requests after it are answered as usual.
  const std::string too_long = ov::answer_to_json(ov::tool::request_too_long_answer());
  const std::string out_of_memory = ov::answer_to_json(ov::out_of_memory_answer());
  const ov::tool::LineRules rules = {.max_line = ov::tool::MAX_REQUEST_BYTES, .map_files = true, .flush_each = false,
                                     .too_long = too_long, .out_of_memory = out_of_memory};
  return ov::tool::answer_lines(kHelp, rules, [&](std::string_view line) { return ov::solve_request(*model, line); });
}
