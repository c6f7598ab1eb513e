// The roots figure: which outputs are roots, the equal-scale plane around them, the unit
// circle, the traces as one input varies under the request's budget; and the dispatcher
// picking it for a pack whose answer holds complex numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "engine/engine.h"
#include "figures/budget.h"
#include "figures/make.h"
#include "fixture_support.h"

namespace ov::figures {
namespace {

using test::ContextBuilder;
constexpr auto has = test::body_has;

size_t occurrences(const std::string& text, const std::string& fragment) {
  size_t n = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

const Model& roots_model() {
  static const Model& model = test::pack_model("roots_pack.json", fixtures::run_roots);
  return model;
}

// The same model losing its second root once b passes 1.
const Model& gappy_model() {
  static const Model& model = test::pack_model("roots_pack.json", [](std::string_view key, const ProcInputs& in) {
    ProcResult r = fixtures::run_roots(key, in);
    if (in.find("b")->number > 1) std::erase_if(r.outputs, [](const auto& o) { return o.first == "z2"; });
    return r;
  });
  return model;
}

// A request of the mirrored roots with its answer as the context and a plan on b.
struct TracedRequest {
  FigureRequest request;
  FigureClock clock = test::frozen_clock;  // the budget keeps a reference to it
  SweepBudget budget;
  FigureContext ctx;
  SweepPlan plan;

  TracedRequest(const Model& model, uint64_t points) {
    request.key = "mirrored_roots";
    request.inputs = {{"b", InputValue::of_text("1")}, {"c", InputValue::of_text("1")}};
    request.budget = points;
    budget = make_budget(model, request, clock);
    ctx.outputs = point_result(model, request.key, solve(model, request.key, request.inputs, std::nullopt));
    ctx.inputs = request.inputs;
    ctx.headline = "rho = 1";
    plan.symbol = "b";
    plan.display_name = "linear coefficient";
    plan.value = 1;
  }
};

TEST(RootsFigure, ConjugatePairWithoutPlan) {
  ContextBuilder b;
  b.output("z1", R"({"re":1,"im":2})").output("z2", R"({"re":1,"im":-2})").output("n", "2");
  b.ctx.headline = "z1 = 1 + 2i";
  SweepBudget unused;
  MaybeBody body = roots_figure(unused, b.ctx, nullptr);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->title, "The roots in the complex plane");
  EXPECT_EQ(body->caption, "Your inputs give z1 = 1 + 2i, z2 = 1 - 2i.");
  // Real extent 0 .. 1, imaginary -2 .. 2: s = 4, the vertical axis from -2.32 to 2.32.
  EXPECT_TRUE(has(body, "<circle class=\"ovp-m\" cx=\"325.2\" cy=\"60.1\" r=\"6\"/>"));
  EXPECT_TRUE(has(body, "<circle class=\"ovp-m\" cx=\"325.2\" cy=\"261.9\" r=\"6\"/>"));
  // Each root's text beside its marker, clear of the other's.
  EXPECT_TRUE(has(body, "text-anchor=\"start\">z1 = 1 + 2i</text>"));
  EXPECT_TRUE(has(body, "text-anchor=\"start\">z2 = 1 - 2i</text>"));
  EXPECT_FALSE(has(body, "<path"));
  EXPECT_FALSE(has(body, "stroke-dasharray"));
  test::expect_golden("roots_conjugates", body);
}

// Root names: objects with "re" and "im", at most four; one whose parts do not read keeps its
// place but gets no marker.
TEST(RootsFigure, WhichOutputsAreRoots) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> outputs;
    const char* caption;  // empty: no figure
  } cases[] = {
      {{{"a", R"({"re":1,"im":1})"}, {"b", R"({"re":2,"im":0})"}, {"c", R"({"re":3,"im":-1})"},
        {"d", R"({"re":4,"im":0.5})"}, {"e", R"({"re":5,"im":2})"}},
       "Your inputs give a = 1 + 1i, b = 2, c = 3 - 1i, d = 4 + 0.5i."},
      {{{"x", "3"}, {"z", R"({"re":0.5,"im":1})"}}, "Your inputs give z = 0.5 + 1i."},
      {{{"z", R"({"re":null,"im":1})"}, {"w", R"({"re":-1,"im":0.25})"}}, "Your inputs give w = -1 + 0.25i."},
      {{{"z", R"({"re":null,"im":1})"}}, "Your inputs give ."},
      {{{"x", "3"}, {"v", "[1, 2]"}, {"o", R"({"re":1})"}}, ""},
  };
  for (const Case& c : cases) {
    ContextBuilder b;
    for (const auto& [symbol, json] : c.outputs) b.output(symbol, json);
    SweepBudget unused;
    MaybeBody body = roots_figure(unused, b.ctx, nullptr);
    ASSERT_EQ(body.has_value(), *c.caption != 0) << c.caption;
    if (!body) continue;
    EXPECT_EQ(body->caption, c.caption);
    EXPECT_EQ(occurrences(body->body, "class=\"ovp-m\""), occurrences(c.caption, " = "));
    std::vector<Figure> list;
    svg_document("", "roots", list, body);
    EXPECT_TRUE(test::well_formed_xml(list.at(0).svg)) << c.caption;
  }
}

// The dashed unit circle when the answer speaks of a radius (case-sensitive), with -1 and 1
// in both extents.
TEST(RootsFigure, UnitCircleWhenTheAnswerSpeaksOfARadius) {
  struct Case {
    const char* symbol;
    const char* meaning;
    bool circle;
  } cases[] = {
      {"radius", "", true},
      {"rho", "spectral radius of the matrix", true},
      {"r", "Radius of convergence", false},
      {"Radius", "", false},
  };
  for (const Case& c : cases) {
    ContextBuilder b;
    b.output("z", R"({"re":0.1,"im":0.1})").output(c.symbol, "0.5", c.meaning);
    SweepBudget unused;
    MaybeBody body = roots_figure(unused, b.ctx, nullptr);
    ASSERT_TRUE(body);
    EXPECT_EQ(has(body, "<circle class=\"ovp-c4\" stroke-dasharray=\"5 4\""), c.circle) << c.symbol;
    EXPECT_EQ(body->caption.ends_with(" Dashed: the unit circle."), c.circle) << c.symbol;
    // The circle's extent puts -1 on the real axis; the root alone would not.
    EXPECT_EQ(has(body, ">-1</text>"), c.circle) << c.symbol;
  }
}

// A lone root at 0: both extents empty, s = 1e-300, the axes about plus and minus 1e-300.
TEST(RootsFigure, LoneRootAtTheOrigin) {
  ContextBuilder b;
  b.output("z", R"({"re":0,"im":0})");
  SweepBudget unused;
  MaybeBody body = roots_figure(unused, b.ctx, nullptr);
  ASSERT_TRUE(body);
  EXPECT_TRUE(has(body, "<circle class=\"ovp-m\" cx=\"300.0\" cy=\"161.0\" r=\"6\"/>"));
  // The ticks share the exponent, which the axis titles carry once.
  EXPECT_TRUE(has(body, ">1</text>"));
  EXPECT_TRUE(has(body, ">Real part (\u00d7 1e-300)</text>"));
  EXPECT_EQ(body->caption, "Your inputs give z = 0.");
}

// How many positions are solved for the points the budget allows, coarse to fine.
TEST(RootsFigure, TracePointsFollowTheBudget) {
  struct Case {
    uint64_t allowed, solved;
  } cases[] = {{100, 31}, {20, 9}, {4, 4}, {1, 1}};  // 30 positions and the user's own value
  for (const Case& c : cases) {
    TracedRequest r(roots_model(), c.allowed);
    MaybeBody body = roots_figure(r.budget, r.ctx, &r.plan);
    ASSERT_TRUE(body) << c.allowed;
    EXPECT_EQ(r.budget.points_attempted, c.solved) << c.allowed;
    EXPECT_EQ(body->title, "The roots in the complex plane as b varies");
    EXPECT_TRUE(has(body, "<path class=\"ovp-c\" d=\"M")) << c.allowed;
  }
  // A spent budget: no trace, yet the title and the caption's sentence about the lines stay.
  TracedRequest spent(roots_model(), 1);
  spent.budget.points_attempted = 1;
  MaybeBody body = roots_figure(spent.budget, spent.ctx, &spent.plan);
  ASSERT_TRUE(body);
  EXPECT_FALSE(has(body, "<path"));
  EXPECT_NE(body->caption.find(" The lines trace each root as b runs from "), std::string::npos);
}

TEST(RootsFigure, TracedMirroredRoots) {
  TracedRequest r(roots_model(), 100);
  MaybeBody body = roots_figure(r.budget, r.ctx, &r.plan);
  ASSERT_TRUE(body);
  // Four traces, the fourth sharing its class with the unit circle; only the circle dashed.
  for (const char* cls : {"ovp-c", "ovp-c2", "ovp-c3", "ovp-c4"})
    EXPECT_TRUE(has(body, std::string("<path class=\"") + cls + "\" d=\"M")) << cls;
  EXPECT_EQ(occurrences(body->body, "stroke-dasharray"), 1u);
  test::expect_golden("roots_traced", body);
}

// A root that goes missing at some positions: its line skips them without a gap, and the
// other roots keep every position.
TEST(RootsFigure, MissingRootSkipsPositions) {
  TracedRequest r(gappy_model(), 20);
  MaybeBody body = roots_figure(r.budget, r.ctx, &r.plan);
  ASSERT_TRUE(body);
  auto path_of = [&](const std::string& cls) {
    const std::string open = "<path class=\"" + cls + "\" d=\"";
    const size_t at = body->body.find(open);
    return at == std::string::npos ? std::string() : body->body.substr(at, body->body.find('"', at + open.size()) - at);
  };
  const std::string full = path_of("ovp-c"), gappy = path_of("ovp-c2");
  EXPECT_EQ(occurrences(full, "M"), 1u);
  EXPECT_EQ(occurrences(gappy, "M"), 1u);
  EXPECT_LT(occurrences(gappy, "L"), occurrences(full, "L"));
}

TEST(RootsDispatch, PackRequestGetsItsRoots) {
  const Json request = *json_parse(R"({"key":"mirrored_roots","inputs":{"b":"1","c":"1"}})");
  std::vector<Figure> figs = figures_of_request(roots_model(), request, test::frozen_clock);
  bool roots = false;
  for (const Figure& f : figs) {
    EXPECT_TRUE(test::well_formed_xml(f.svg)) << f.slug;
    roots |= f.title.starts_with("The roots in the complex plane as ");
  }
  EXPECT_TRUE(roots);
}

}  // namespace
}  // namespace ov::figures
