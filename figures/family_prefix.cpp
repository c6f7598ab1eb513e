// The prefix figures: for a capability that reads words, the answer as the text grows. With
// one word input the request is solved again for its first 1, 2, 3, ... characters and the
// plotted output is drawn against the prefix length; with two, over the prefixes of both as a
// heat map whose bottom-right cell is the user's full input.
#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/plot.h"
#include "figures/internal/prefix.h"

namespace ov::figures {

namespace {

constexpr uint64_t kMinWordLength = 3, kMaxWordLength = 400;
constexpr uint64_t kPlotPositions = 40;
constexpr uint64_t kGridSide = 10;

// An ASCII letter, or a letter beyond the Latin-1 signs (U+00A9 and below are punctuation,
// digits and symbols, apart from the ASCII letters).
bool word_character(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == U' ') return true;
  return c > 0xA9 && is_alphabetic(c);
}

// The characters of a word, or none when the text is not one. Stops reading past the longest
// word, so an oversized text costs no more than a word does. A malformed byte reads as U+FFFD,
// which is no letter.
std::optional<std::vector<char32_t>> word_characters(std::string_view text) {
  std::vector<char32_t> chars;
  for (size_t pos = 0; pos < text.size();) {
    if (chars.size() >= kMaxWordLength) return std::nullopt;
    const char32_t c = next_code_point(text, pos);
    if (!word_character(c)) return std::nullopt;
    chars.push_back(c);
  }
  if (chars.size() < kMinWordLength) return std::nullopt;
  return chars;
}

std::string utf8_of(const std::vector<char32_t>& chars, uint64_t count) {
  std::string out;
  for (uint64_t i = 0; i < count && i < chars.size(); ++i) append_utf8(out, chars[i]);
  return out;
}

struct Word {
  std::string symbol;
  std::vector<char32_t> chars;
};

std::vector<Word> words_of(const FigureContext& ctx, uint64_t count) {
  std::vector<Word> out;
  for (const auto& [symbol, value] : ctx.inputs) {
    if (out.size() >= count) break;
    const InputInfo* info = ctx.info(symbol);
    if (!info) continue;
    const std::optional<std::string> text = input_text(value);
    if (!text || info->type != InputType::Text) continue;
    auto chars = word_characters(*text);
    if (chars) out.push_back({symbol, std::move(*chars)});
  }
  return out;
}

// The plotted value of a solve, or none when it gave no answer or no finite number.
std::optional<double> solved_value(SweepBudget& budget, const InputList& inputs, const ValueRef& ref) {
  std::optional<Answer> answer = resolve_point(budget, inputs);
  if (!answer) return std::nullopt;
  return value_ref_number(point_result(*budget.model, budget.key, *answer), ref);
}

MaybeBody prefix_plot(SweepBudget& budget, const FigureContext& ctx, const Word& word, const std::string& y_label,
                      const std::string& y0) {
  const ValueRef& ref = ctx.series[0];
  const std::optional<double> base = value_ref_number(ctx.outputs, ref);
  const uint64_t m = word.chars.size();
  const std::vector<uint64_t> positions = spread_indices(m, std::min(points_allowed(budget), kPlotPositions));

  PointList points;
  std::vector<double> present;
  for (uint64_t p : positions) {
    const std::optional<double> y =
        p == m ? base : solved_value(budget, with_input_text(ctx.inputs, word.symbol, utf8_of(word.chars, p)), ref);
    if (y) {
      points.push_back(XY{static_cast<double>(p), *y});
      present.push_back(*y);
    } else {
      points.push_back(std::nullopt);
    }
  }
  if (present.size() < 3) return std::nullopt;
  const auto mm = min_max(present);
  if (!mm) return std::nullopt;
  const auto [lo, hi] = *mm;
  if (hi - lo <= std::max(std::fabs(hi), std::fabs(lo)) * 1e-12) return std::nullopt;
  if (!base) return std::nullopt;

  PlotArea area;
  area.series.push_back(PlotSeries{"", std::move(points)});
  // A count (written as a whole number) joins only equal neighbours.
  const Json* base_json = value_ref_json(ctx.outputs, ref);
  area.series.back().whole = base_json && whole_number_text(*base_json);
  area.x_lo = 1;
  area.x_hi = static_cast<double>(m);
  area.x_label = "Length of the prefix of " + word.symbol;
  area.y_label = y_label;
  area.marker = XY{static_cast<double>(m), *base};
  area.marker_text = "your full input";
  area.note = ctx.headline;
  area.discrete = true;
  area.log_allowed = false;

  FigureBody out;
  out.body = plot_area(area);
  out.title = shorten_label(y0, 50) + " for growing prefixes of " + word.symbol;
  out.caption = capitalize_first(y0) + " for the first 1, 2, ... letters of " + word.symbol +
                "; the last point is your full input (" + value_ref_label(ref) + " = " + g4(*base) + ").";
  return out;
}

MaybeBody prefix_grid(SweepBudget& budget, const FigureContext& ctx, const Word& a, const Word& b,
                      const std::string& y0) {
  const ValueRef& ref = ctx.series[0];
  const uint64_t s = saturating_u64(std::sqrt(static_cast<double>(points_allowed(budget))));
  if (s < 3) return std::nullopt;
  const uint64_t n = std::min(s, kGridSide);
  const std::vector<uint64_t> rows = spread_indices(a.chars.size(), n);
  const std::vector<uint64_t> columns = spread_indices(b.chars.size(), n);

  std::vector<std::vector<double>> grid(rows.size(), std::vector<double>(columns.size(), std::nan("")));
  size_t finite = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const InputList row_inputs = with_input_text(ctx.inputs, a.symbol, utf8_of(a.chars, rows[i]));
    for (size_t j = 0; j < columns.size(); ++j) {
      std::optional<double> v;
      if (rows[i] == a.chars.size() && columns[j] == b.chars.size())
        v = value_ref_number(ctx.outputs, ref);
      else
        v = solved_value(budget, with_input_text(row_inputs, b.symbol, utf8_of(b.chars, columns[j])), ref);
      if (v) {
        grid[i][j] = *v;
        ++finite;
      }
    }
  }
  if (finite < 4) return std::nullopt;

  FigureBody out;
  out.body = heat_cells(grid, prefix_labels(rows, a.chars), prefix_labels(columns, b.chars), ctx.headline);
  out.title = shorten_label(y0, 50) + " for the prefixes of " + a.symbol + " and " + b.symbol;
  out.caption = "Each cell: " + lowercase_first(y0) + " for the first letters of " + a.symbol +
                " (row, its last letters shown) and of " + b.symbol +
                " (column); the bottom-right cell is your full input.";
  return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> word_inputs(const FigureContext& ctx, uint64_t count) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Word& w : words_of(ctx, count)) out.emplace_back(w.symbol, utf8_of(w.chars, w.chars.size()));
  return out;
}

std::vector<uint64_t> spread_indices(uint64_t m, uint64_t n) {
  std::vector<uint64_t> out;
  if (n >= m) {
    for (uint64_t p = 1; p <= m; ++p) out.push_back(p);
    return out;
  }
  if (n <= 1) return {m};
  for (uint64_t i = 0; i < n; ++i) {
    // i (m - 1) can pass 64 bits for lengths no word has; the quotient never does.
    const auto p = static_cast<uint64_t>(static_cast<unsigned __int128>(i) * (m - 1) / (n - 1)) + 1;
    if (out.empty() || out.back() != p) out.push_back(p);
  }
  return out;
}

std::vector<std::string> prefix_labels(const std::vector<uint64_t>& positions, const std::vector<char32_t>& chars) {
  std::vector<std::string> out;
  for (uint64_t p : positions) out.push_back(shorten_left(utf8_of(chars, p), 6));
  return out;
}

MaybeBody prefix_figure(SweepBudget& budget, const FigureContext& ctx) {
  if (ctx.series.empty() || ctx.series[0].entry) return std::nullopt;
  const std::vector<Word> words = words_of(ctx, 2);
  if (words.empty()) return std::nullopt;
  const std::string y_label = axis_label(ctx.outputs, ctx.series[0]);
  const std::string y0 = quantity_words(ctx.outputs, ctx.series[0]);
  if (words.size() == 1) return prefix_plot(budget, ctx, words[0], y_label, y0);
  return prefix_grid(budget, ctx, words[0], words[1], y0);
}

}  // namespace ov::figures
