// ov-ask: the question reader from the command line, against the geometry model, or with
// `--pack FILE` against the question pack in FILE (a formula model's, say).
//
//   ov-ask            each line of standard input is one question; each answer is one line:
//                     the ask result as JSON (outcome, message, capability, inputs, answer).
//   ov-ask --search   each line of standard input is one search query; each answer is one
//                     line: the JSON array of the ranked capability keys, best first.
//
// Each answer line is flushed at once, so a script can hold a conversation with it.
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "engine/engine.h"
#include "reader/ask.h"
#include "reader/search.h"
#include "tools/line_reader.h"
#include "tools/tool_model.h"
#include "tools/tool_options.h"

namespace {

constexpr ov::tool::Help kHelp = {
    "ov-ask", "usage: ov-ask [--search] [--pack FILE] < questions.txt",
    "  in:  one question in words per line (with --search: one search query per line)\n"
    "  out: one line per question, a JSON object: \"capability\", \"inputs\", \"request\", \"outcome\",\n"
    "       \"message\", \"answer\" (ov-solve's answer), ...; with --search: a JSON array of keys, best first\n"
    "options:\n"
    "  --search       rank the capabilities for each line instead of answering it\n"
    "  --pack FILE    read against the question pack in FILE instead of the geometry model\n"
    "  -h, --help     this help;  -V, --version  the version line\n"
    "exit status: 0 when the input ends (every line answered, whatever its outcome),\n"
    "  1 when FILE cannot be loaded, standard input cannot be read or standard output cannot be\n"
    "  written, 2 on a wrong command line\n"
    "example:\n"
    "  echo 'volume of a sphere of radius 2' | ov-ask\n"};

// Every capability, so the whole ranking is listed.
constexpr size_t ALL_ROWS = static_cast<size_t>(-1);

// The bytes of a line kept: a question of the most characters the reader reads, four bytes
// each, a carriage return after it, and one byte more. The first bytes of a longer line, a
// carriage return at their end taken off, still hold more characters than the reader reads,
// whatever they are: they are refused as the whole question is, and a search, which reads
// fewer characters still, ranks them as it ranks the whole line.
constexpr size_t MAX_LINE_BYTES = 4 * ov::MAX_QUESTION_CHARS + 2;

// The keys of the search rows, in order.
std::string ranked_keys(const ov::Model& model, const std::string& query) {
  ov::JsonArray keys;
  for (const ov::SearchRow& row : ov::rank_capabilities(model, query, ALL_ROWS)) keys.emplace_back(row.key);
  return ov::json_write(ov::Json(std::move(keys)));
}

}  // namespace

int main(int argc, char** argv) {
  const ov::tool::CommandLine options =
      ov::tool::read_command_line(argc, argv, kHelp, {{"--search", false}, {"--pack", true, "a file"}});
  if (options.exit) return *options.exit;
  const bool search = options.has("--search");
  const std::optional<std::string_view> pack_path = options.value("--pack");
  ov::Model pack_model;
  const ov::Model* model = ov::tool::answering_model(pack_path, kHelp, pack_model);
  if (!model) return 1;
  // A question too long for the memory left gets its own refusal; the lines after it are read.
  // (A ranking keeps its form, no keys, and says why on standard error.)
  ov::AskResult refused;
  refused.outcome = ov::INVALID_INPUT;
  refused.message = ov::out_of_memory_answer().message;
  const std::string out_of_memory = search ? std::string("[]") : ov::json_write(ov::ask_result_json(refused));
  // A line too long is answered by its first bytes (see MAX_LINE_BYTES).
  const ov::tool::LineRules rules = {.max_line = MAX_LINE_BYTES, .map_files = false, .flush_each = true,
                                     .too_long = std::nullopt, .out_of_memory = out_of_memory,
                                     .out_of_memory_note = search ? std::string_view(refused.message) : std::string_view()};
  return ov::tool::answer_lines(kHelp, rules, [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return search ? ranked_keys(*model, std::string(line)) : ov::json_write(ov::ask_result_json(ov::ask_question(*model, line)));
  });
}
