// The alphabet shift figure: a text input paired letter by letter with a text output of the
// answer (a shift cipher, say), one bar per letter position whose height is how many places
// along A to Z the letter moved, wrapping round. Only ASCII letters count; no solve.
#include "base/text.h"
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/plot.h"

namespace ov::figures {

namespace {

constexpr size_t kMinLetters = 2;
constexpr size_t kMaxLetters = 400;
constexpr size_t kMaxBars = 40;

// The ASCII letters of a text in order, as typed; digits, spaces, punctuation and every
// non-ASCII character dropped.
std::string letters_of(std::string_view text) {
  std::string out;
  for (char c : text)
    if (is_ascii_letter(c)) out += c;
  return out;
}

// Places along the alphabet from `in` to `out`, case ignored: 0 to 25.
int shift_of(char in, char out) { return ((ascii_upper(out) - ascii_upper(in)) % 26 + 26) % 26; }

struct LetterPair {
  std::string input_symbol, output_symbol;
  std::string in, out;  // the letters of each, equally many
};

// The first text input that pairs with some string output of as many letters, in the order
// the user gave the inputs and, within one input, the order of the outputs.
std::optional<LetterPair> first_pair(const FigureContext& ctx) {
  for (const auto& [symbol, value] : ctx.inputs) {
    const InputInfo* info = ctx.info(symbol);
    if (!info || info->type != InputType::Text) continue;
    const std::optional<std::string> text = input_text(value);
    if (!text) return std::nullopt;  // a text input given as a list or a number ends the search
    const std::string in = letters_of(*text);
    for (const AnswerOutput& o : ctx.outputs) {
      if (!o.value.is_string()) continue;
      std::string out = letters_of(o.value.as_string());
      if (out.size() == in.size() && in.size() >= kMinLetters && in.size() <= kMaxLetters)
        return LetterPair{symbol, o.symbol, in, std::move(out)};
    }
  }
  return std::nullopt;
}

}  // namespace

MaybeBody alphabet_shift_figure(const FigureContext& ctx) {
  if (ctx.inputs.empty() || ctx.input_infos.empty()) return std::nullopt;
  const std::optional<LetterPair> pair = first_pair(ctx);
  if (!pair) return std::nullopt;
  std::vector<std::string> labels;
  BarSeries shifts;
  for (size_t k = 0; k < pair->in.size() && k < kMaxBars; ++k) {
    labels.push_back(std::string{pair->in[k], pair->out[k]});
    shifts.values.push_back(static_cast<double>(shift_of(pair->in[k], pair->out[k])));
  }
  FigureBody out;
  out.body = bar_chart(labels, {shifts}, {}, "Letter (in, out)", "Shift in the alphabet", ctx.headline);
  out.title = "How far each letter of " + pair->input_symbol + " moves";
  out.caption = "For each letter of " + pair->input_symbol + " and the same position of " + pair->output_symbol +
                ": how many places along the alphabet (A to Z, wrapping round) it moved" +
                (pair->in.size() > kMaxBars ? " (first 40 letters)" : "") + ".";
  return out;
}

}  // namespace ov::figures
