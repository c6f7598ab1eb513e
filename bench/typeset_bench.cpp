// Laying out every formula and condition tree of the built-in model document with the real
// fonts, headless. The capability page typesets its formula on every frame without a cache,
// so the whole document must lay out in well under a frame: target under 2 ms for all of
// them together on one core.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <vector>

#include "assets/assets.h"
#include "base/json.h"
#include "typeset/formula_widgets.h"
#include "typeset/math_fonts.h"
#include "typeset/typeset.h"

namespace ov {
namespace {

struct Trees {
  std::vector<Json> formulas, conditions;
};

const Trees& trees() {
  static const Trees t = [] {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    add_math_fonts(*io.Fonts, 1.0f);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    Trees out;
    auto bytes = asset_bytes("model_document.json");
    auto doc = bytes ? json_parse(*bytes) : json_parse("null");
    const Json* caps = doc.has_value() ? doc->find("caps") : nullptr;
    if (!caps || !caps->is_object()) return out;
    for (const auto& [key, cap] : caps->members()) {
      if (const Json* m = cap.find("math"); m && !m->is_null()) out.formulas.push_back(*m);
      if (const Json* c = cap.find("cond_math"); c && c->is_array())
        for (const Json& t : c->items())
          if (!t.is_null()) out.conditions.push_back(t);
    }
    return out;
  }();
  return t;
}

// Every formula at 21 in display style and every condition at 15.5, as the page sets them.
void BM_TypesetWholeDocument(benchmark::State& state) {
  const Trees& t = trees();
  const TypesetContext ctx{toolkit_formula_fonts()};
  for (auto _ : state) {
    for (const Json& f : t.formulas) benchmark::DoNotOptimize(typeset_formula(ctx, f, FORMULA_SIZE, true).width);
    for (const Json& c : t.conditions) benchmark::DoNotOptimize(typeset_formula(ctx, c, CONDITION_SIZE, false).width);
  }
  state.counters["formulas"] = static_cast<double>(t.formulas.size());
  state.counters["conditions"] = static_cast<double>(t.conditions.size());
}
BENCHMARK(BM_TypesetWholeDocument)->Unit(benchmark::kMillisecond);

// The worst frame: a page narrower than every formula, so each is set whole, per chunk and
// per line, and shrunk.
void BM_BreakWholeDocumentIntoLines(benchmark::State& state) {
  const Trees& t = trees();
  const TypesetContext ctx{toolkit_formula_fonts()};
  for (auto _ : state)
    for (const Json& f : t.formulas) benchmark::DoNotOptimize(formula_lines(ctx, f, FORMULA_SIZE, 80).size());
}
BENCHMARK(BM_BreakWholeDocumentIntoLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ov
