// The genotype figures: for a request with two or more genotype inputs over the same genes
// (letter pairs such as AaBb), the first plotted value with one gene changed at a time. A bar
// figure walks every gene of the last genotype input through its three genotypes (AA, Aa,
// aa); a cell figure crosses the three genotypes of the first gene of the first two inputs.
// Every bar or cell but the user's own is a fresh solve under the request's budget.
//
// [SECTION] Genotype texts
// [SECTION] Bar figure: every gene of one input
// [SECTION] Cell figure: the first gene of two inputs
// [SECTION] Family
#include <array>
#include <cmath>
#include <limits>

#include "base/text.h"
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/plot.h"

namespace ov::figures {

namespace {

// [SECTION] Genotype texts -----------------------------------------------------------------

// One gene: its two letters exactly as typed (Aa, aA, AA, aa).
using GenePair = std::pair<char, char>;

struct GenotypeInput {
  std::string symbol;
  std::string text;  // without surrounding white space
  std::vector<GenePair> genes;
};

// 2 to 16 ASCII letters read as pairs, each pair one letter twice ignoring case. Only ASCII
// letters qualify, so counting bytes is counting characters here.
std::optional<std::vector<GenePair>> genotype_pairs(std::string_view text) {
  if (text.size() < 2 || text.size() > 16 || text.size() % 2 != 0) return std::nullopt;
  std::vector<GenePair> genes;
  for (size_t i = 0; i < text.size(); i += 2) {
    const char a = text[i], b = text[i + 1];
    if (!is_ascii_letter(a) || !is_ascii_letter(b) || ascii_lower(a) != ascii_lower(b)) return std::nullopt;
    genes.emplace_back(a, b);
  }
  return genes;
}

// The genotype inputs in the order the user gave them: text inputs (as declared) whose text
// is a genotype.
std::vector<GenotypeInput> read_genotype_inputs(const FigureContext& ctx) {
  std::vector<GenotypeInput> out;
  for (const auto& [symbol, value] : ctx.inputs) {
    const InputInfo* info = ctx.info(symbol);
    if (!info) continue;
    const std::optional<std::string> text = input_text(value);
    if (!text || info->type != InputType::Text) continue;
    const std::string_view trimmed = trim_white_space(*text);
    auto genes = genotype_pairs(trimmed);
    if (!genes) continue;
    out.push_back({symbol, std::string(trimmed), std::move(*genes)});
  }
  return out;
}

// The first letter of every gene in lower case: AaBb and aaBB are both over the genes "ab".
std::string gene_letters(const std::vector<GenePair>& genes) {
  std::string out;
  for (const GenePair& g : genes) out += ascii_lower(g.first);
  return out;
}

std::string pair_text(char a, char b) { return std::string{a, b}; }

// AA, then the mixed pair (Aa; a pair typed aA stays aA), then aa: exactly one of them is
// the pair as typed.
std::array<std::string, 3> three_genotypes(const GenePair& g) {
  const char a = g.first;
  const std::string mixed = a == g.second ? pair_text(ascii_upper(a), ascii_lower(a)) : pair_text(a, g.second);
  return {pair_text(ascii_upper(a), ascii_upper(a)), mixed, pair_text(ascii_lower(a), ascii_lower(a))};
}

// The genes written one after the other, the one at `index` as `genotype` (the text the
// engine gets carries none of the user's surrounding white space).
std::string replace_gene(const std::vector<GenePair>& genes, size_t index, std::string_view genotype) {
  std::string out;
  for (size_t i = 0; i < genes.size(); ++i) out += i == index ? std::string(genotype) : pair_text(genes[i].first, genes[i].second);
  return out;
}

// What every figure of the request shares: the plotted value and how its texts read.
struct Plotted {
  ValueRef ref;
  std::optional<double> base;
  std::string y_label;     // the value label
  std::string label;       // the value label without its parenthetical part
  std::string ref_text;    // "v" or "v[2]"
  std::string value_text;  // the base value to 4 digits, empty when there is none
};

// The plotted value at the given inputs, none when the budget leaves the point out, the
// engine gives no answer, or the value is not a finite number.
std::optional<double> solved_value(SweepBudget& budget, const InputList& inputs, const ValueRef& ref) {
  auto answer = resolve_point(budget, inputs);
  if (!answer) return std::nullopt;
  return value_ref_number(point_result(*budget.model, budget.key, *answer), ref);
}

// [SECTION] Bar figure: every gene of one input ----------------------------------------------

MaybeBody bar_figure(SweepBudget& budget, const FigureContext& ctx, const GenotypeInput& g, const Plotted& p) {
  const size_t n = g.genes.size();
  if (points_allowed(budget) < 2 * n) return std::nullopt;
  std::vector<std::string> labels;
  BarSeries bars;
  std::vector<size_t> highlight;
  size_t present = 0;
  for (size_t gene = 0; gene < n; ++gene) {
    const std::string current = pair_text(g.genes[gene].first, g.genes[gene].second);
    for (const std::string& t : three_genotypes(g.genes[gene])) {
      std::optional<double> v;
      if (t == current) {
        v = p.base;
        highlight.push_back(labels.size());
      } else {
        v = solved_value(budget, with_input_text(ctx.inputs, g.symbol, replace_gene(g.genes, gene, t)), p.ref);
      }
      present += v.has_value();
      labels.push_back(t);
      bars.values.push_back(v);
    }
  }
  if (present < 2) return std::nullopt;
  FigureBody out;
  out.body = bar_chart(labels, {bars}, highlight, "Genotype of one gene of " + g.symbol, p.y_label, ctx.headline);
  out.title = shorten_label(capitalize_first(p.label), 50) + " for each genotype of each gene of " + g.symbol;
  out.caption = "Each bar: " + lowercase_first(p.label) + " with one gene of " + g.symbol +
                " changed to the genotype under it, every other gene and input as you entered them. Highlighted: your " +
                g.symbol + " = " + g.text + ", which gives " + p.ref_text + " = " + p.value_text + ".";
  return out;
}

// [SECTION] Cell figure: the first gene of two inputs ----------------------------------------

MaybeBody cell_figure(SweepBudget& budget, const FigureContext& ctx, const GenotypeInput& a, const GenotypeInput& b,
                      const Plotted& p) {
  if (points_allowed(budget) < 8) return std::nullopt;
  const auto rows = three_genotypes(a.genes[0]), columns = three_genotypes(b.genes[0]);
  const std::string a_typed = pair_text(a.genes[0].first, a.genes[0].second);
  const std::string b_typed = pair_text(b.genes[0].first, b.genes[0].second);
  const double blank = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::vector<double>> grid(3, std::vector<double>(3, blank));
  size_t finite = 0;
  for (size_t r = 0; r < 3; ++r) {
    for (size_t c = 0; c < 3; ++c) {
      std::optional<double> v;
      if (rows[r] == a_typed && columns[c] == b_typed) {
        v = p.base;
      } else {
        const InputList with_a = with_input_text(ctx.inputs, a.symbol, replace_gene(a.genes, 0, rows[r]));
        v = solved_value(budget, with_input_text(with_a, b.symbol, replace_gene(b.genes, 0, columns[c])), p.ref);
      }
      if (v) {
        grid[r][c] = *v;
        ++finite;
      }
    }
  }
  if (finite < 4) return std::nullopt;
  std::vector<std::string> row_labels, column_labels;
  for (const std::string& t : rows) row_labels.push_back(a.symbol + " " + t);
  for (const std::string& t : columns) column_labels.push_back(b.symbol + " " + t);
  FigureBody out;
  out.body = heat_cells(grid, row_labels, column_labels, ctx.headline);
  out.title = shorten_label(capitalize_first(p.label), 40) + " for every genotype of the first gene of " + a.symbol +
              " and " + b.symbol;
  out.caption = "Each cell: " + lowercase_first(p.label) + " with the first gene of " + a.symbol + " (row) and of " +
                b.symbol + " (column) as labelled, every other gene and input as you entered them (your " + a.symbol +
                " = " + a.text + ", " + b.symbol + " = " + b.text + "; " + p.ref_text + " = " + p.value_text + ").";
  return out;
}

}  // namespace

// [SECTION] Family ----------------------------------------------------------------------------

std::vector<FigureBody> genotype_figure(SweepBudget& budget, const FigureContext& ctx) {
  if (ctx.series.empty()) return {};
  const std::vector<GenotypeInput> genotypes = read_genotype_inputs(ctx);
  if (genotypes.size() < 2) return {};
  const std::string letters = gene_letters(genotypes[0].genes);
  for (const GenotypeInput& g : genotypes)
    if (gene_letters(g.genes) != letters) return {};

  Plotted p;
  p.ref = ctx.series[0];
  p.base = value_ref_number(ctx.outputs, p.ref);
  p.y_label = axis_label(ctx.outputs, p.ref);
  p.label = quantity_words(ctx.outputs, p.ref);
  p.ref_text = value_ref_label(p.ref);
  p.value_text = p.base ? g4(*p.base) : "";

  std::vector<FigureBody> out;
  if (MaybeBody bars = bar_figure(budget, ctx, genotypes.back(), p)) out.push_back(std::move(*bars));
  if (MaybeBody cells = cell_figure(budget, ctx, genotypes[0], genotypes[1], p)) out.push_back(std::move(*cells));
  return out;
}

}  // namespace ov::figures
