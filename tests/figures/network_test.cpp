// The network figure: where the edges come from, which nodes it fills, rings and labels, where
// the nodes sit, when there is no figure; and the dispatcher picking it for a pack whose
// procedure takes edges.
#include <gtest/gtest.h>

#include <map>

#include "engine/engine.h"
#include "figures/make.h"
#include "geometry/geometry_model.h"
#include "fixture_support.h"

namespace ov::figures {
namespace {

using test::ContextBuilder;
constexpr auto has = test::body_has;

// Builds the exact circle element a node is drawn as, so a test fails on a changed attribute order
// as well as on a wrong position. The defaults are a plain node of a small network; the tests
// below pass "ovp-d" for a filled node and radius 9 for a crowded ring.
std::string node(double x, double y, const char* cls = "ovp-d4", const char* r = "13") {
  return std::string("<circle class=\"") + cls + "\" cx=\"" + f1(x) + "\" cy=\"" + f1(y) + "\" r=\"" + r + "\"/>";
}

// `count` edges around a ring of `nodes` nodes (round and round again when there are more).
std::string many_edges(size_t count, size_t nodes, const std::string& weight = "") {
  std::string text;
  // The remainders close the ring: with 17 edges on 17 nodes the last edge is n16-n0. With more
  // edges than nodes the same pairs come again, so the edge count can grow while the node count
  // stays fixed. The text ends in a comma and a space, which the edge reader has to accept.
  for (size_t i = 0; i < count; ++i)
    text += "n" + std::to_string(i % nodes) + "-n" + std::to_string((i + 1) % nodes) + weight + ", ";
  return text;
}

TEST(NetworkFigure, WeightedEdgesOnTheRing) {
  ContextBuilder b;
  b.input("edges", "edges", "A-B 4, B-C 2, A-C 5");
  b.ctx.headline = "farthest = C";
  MaybeBody body = network_figure(b.ctx);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->title, "The network of edges (3 nodes, 3 edges)");
  EXPECT_EQ(body->caption, "The 3 edges as given (weights written on them), drawn with the nodes on a circle.");
  // The first node stands at the top and the others follow clockwise, a third of a turn apart. The
  // heights fit a centre at y = 165 and a vertical radius of 109: 165 - 109 = 56 and 165 + 109 / 2
  // = 219.5.
  for (const auto& [x, y] : {std::pair{300.0, 56.0}, {418.0, 219.5}, {182.0, 219.5}})
    EXPECT_TRUE(has(body, node(x, y))) << x << "," << y;
  // The angle brackets tie the match to a whole text element; a bare digit would also be found in
  // the coordinates.
  for (const char* w : {">4<", ">2<", ">5<"}) EXPECT_TRUE(has(body, w)) << w;
  test::expect_golden("network_weighted", body);
}

// Node coordinates come from a two-column matrix only when every node name is a row index.
TEST(NetworkFigure, CoordinatesOnlyForIndexNames) {
  // The three-row matrices have rows 0 to 2, and one name that is not such an index sends the
  // whole figure back to the circle. A leading plus is still read as an index.
  struct Case {
    const char* edges;
    const char* matrix;
    bool placed;
  } cases[] = {
      {R"([["0","1"],["1","2"],["0","2"]])", "0 0; 4 0; 0 3", true},
      {R"([["A","B"],["B","C"],["A","C"]])", "0 0; 4 0; 0 3", false},
      {R"([["+0","+1"],[1,2]])", "0 0; 4 0; 0 3", true},
      {R"([["0","1"],["1","3"]])", "0 0; 4 0; 0 3", false},                     // row 3 does not exist
      {R"([["0","1"],["1","-2"]])", "0 0; 4 0; 0 3", false},                    // a sign is no index
      {R"([["0","1"],["1","+"]])", "0 0; 4 0; 0 3", false},
      {R"([["0","1"],["1","18446744073709551617"]])", "0 0; 4 0; 0 3", false},  // beyond 64 bits
      {R"([["0","1"],["1","2"]])", "0 0 1; 4 0 1; 0 3 1", false},               // three columns
  };
  for (const Case& c : cases) {
    ContextBuilder b;
    b.input_value("g", "edges", InputValue::of_json(*json_parse(c.edges))).input("xy", "matrix", c.matrix);
    MaybeBody body = network_figure(b.ctx);
    ASSERT_TRUE(body) << c.edges;
    // The end of the caption tells which layout was used. A matrix that cannot be used is no
    // error: the body must still exist, with its nodes on the ring.
    EXPECT_EQ(body->caption.ends_with(c.placed ? "at the given coordinates." : "on a circle."), true)
        << c.edges << ": " << body->caption;
  }
  // The coordinates are drawn to one scale on both axes, about 50.4 units for each unit of data,
  // with y turned upwards: the node at (0, 3) lands above the node at (0, 0), at 85.4 against
  // 236.6. Separate scales would distort the shape of the given points.
  ContextBuilder b;
  b.input("g", "edges", "0-1, 1-2, 0-2").input("xy", "matrix", "0 0; 4 0; 0 3");
  MaybeBody body = network_figure(b.ctx);
  for (const auto& [x, y] : {std::pair{199.1, 236.6}, {400.9, 236.6}, {199.1, 85.4}})
    EXPECT_TRUE(has(body, node(x, y))) << x << "," << y;
}

TEST(NetworkFigure, SizesAndLimits) {
  {
    ContextBuilder loop;
    // An edge from a node to itself counts as one node and one edge, and is drawn as a line of
    // length zero at the node's centre.
    loop.input("edges", "edges", "A-A");
    MaybeBody body = network_figure(loop.ctx);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->title, "The network of edges (1 nodes, 1 edges)");
    EXPECT_TRUE(has(body, "<line class=\"ovp-k\" x1=\"300.0\" y1=\"56.0\" x2=\"300.0\" y2=\"56.0\"/>"));
  }
  {
    ContextBuilder big;
    // Seventeen nodes are enough for the smaller node radius of 9. The text input names n0, whose
    // ring then has radius 14 and so stays 5 units outside the node.
    big.input("edges", "edges", many_edges(17, 17)).input("s", "text", "n0");
    MaybeBody body = network_figure(big.ctx);
    ASSERT_TRUE(body);
    EXPECT_TRUE(has(body, node(300, 56, "ovp-d4", "9")));
    EXPECT_TRUE(has(body, "<circle class=\"ovp-k\" cx=\"300.0\" cy=\"56.0\" r=\"14.0\"/>"));
  }
  // Each case goes past one limit only. 33 nodes come with 33 edges, well under the 60 that are
  // accepted, and 61 edges use just five nodes. Those 61 edges repeat five pairs, so repeated
  // edges count towards the limit.
  ContextBuilder nodes33, edges61, edges60;
  nodes33.input("edges", "edges", many_edges(33, 33));
  edges61.input("edges", "edges", many_edges(61, 5));
  edges60.input("edges", "edges", many_edges(60, 5));
  EXPECT_FALSE(network_figure(nodes33.ctx));
  EXPECT_FALSE(network_figure(edges61.ctx));
  EXPECT_TRUE(network_figure(edges60.ctx));
}

TEST(NetworkFigure, EdgesFromTheAnswer) {
  ContextBuilder mst;
  // With no edges input the edges are taken from an output, and the title then names that output.
  // The endpoint 3 is a JSON number and becomes the node named "3".
  mst.output("mst_edges", R"([["A","B"],["B",3]])");
  MaybeBody body = network_figure(mst.ctx);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->title, "The computed mst_edges as a graph");
  EXPECT_EQ(body->caption, "The 2 edges as given, drawn with the nodes on a circle.");
  EXPECT_TRUE(has(body, ">3</text>"));

  // One entry that is not a pair discards the whole list, although its first edge is sound. An
  // output called "edges" that holds a plain number is no source of edges either: the value has to
  // have the right shape.
  ContextBuilder broken, count, empty_input;
  broken.output("mst_edges", R"([["A","B"],["C"]])");
  count.output("edges", "12");
  EXPECT_FALSE(network_figure(broken.ctx));
  EXPECT_FALSE(network_figure(count.ctx));
  // An empty edges input leaves the answer as the only source, whatever later inputs hold.
  empty_input.input_value("g", "edges", InputValue::of_json(*json_parse("[]")))
      .input("h", "edges", "X-Y")
      .output("tree_edges", R"([["P","Q"],[true,1]])");
  body = network_figure(empty_input.ctx);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->title, "The computed tree_edges as a graph");
  EXPECT_TRUE(has(body, ">true</text>"));
  EXPECT_FALSE(has(body, ">X</text>"));
}

// Which outputs fill nodes or write values under them, and which inputs ring them.
TEST(NetworkFigure, NodesNamedByTheAnswerAndTheInputs) {
  // An empty caption_tail means that nothing may be filled, valued or ringed. Naming all the nodes
  // marks none of them, as in the "tour" and "all" cases. The output's symbol matters too:
  // "nearest" fills B, "target" with the same value does not. A node named by two outputs is
  // listed twice (B, B), while one named by two inputs is listed once.
  struct Case {
    const char* edges;
    std::vector<std::pair<const char*, const char*>> outputs;
    std::vector<std::pair<const char*, const char*>> text_inputs;
    const char* caption_tail;
  } cases[] = {
      {"A-B, B-C", {{"path", R"(["A","C"])"}}, {}, " Filled: nodes named by the answer (A, C)."},
      {"A-B, B-C", {{"tour", R"(["A","B","C"])"}}, {}, ""},
      {"A-B, B-C", {{"nearest", R"("B")"}}, {}, " Filled: nodes named by the answer (B)."},
      {"A-B, B-C", {{"target", R"("B")"}}, {}, ""},
      {"A-B, B-C", {{"best_node", R"("B")"}, {"most", R"("B")"}}, {}, " Filled: nodes named by the answer (B, B)."},
      {"1-2, 2-3", {{"farthest", "3"}, {"node", "2.0"}}, {}, " Filled: nodes named by the answer (3)."},
      {"A-B, B-C", {{"dist", "[0, 2.5, 7]"}}, {}, " Under each node: its dist."},
      {"0-1, 1-2", {{"order", "[2, 0, 1]"}}, {}, ""},
      {"A-B, B-C", {}, {{"start", "A"}}, " Ringed: nodes named in the inputs (A)."},
      {"A-B, B-C", {}, {{"via", "A; C"}, {"also", "C"}}, " Ringed: nodes named in the inputs (A, C)."},
      {"A-B, B-C", {}, {{"all", "A, B, C"}}, ""},
      {"A-B, B-C", {}, {{"start", "D"}}, ""},
  };
  for (const Case& c : cases) {
    ContextBuilder b;
    b.input("edges", "edges", c.edges);
    for (const auto& [symbol, json] : c.outputs) b.output(symbol, json);
    for (const auto& [symbol, text] : c.text_inputs) b.input(symbol, "text", text);
    MaybeBody body = network_figure(b.ctx);
    ASSERT_TRUE(body) << c.caption_tail;
    // The whole caption is compared, not searched for the tail, so an unexpected remark also fails
    // the cases whose tail is empty.
    EXPECT_EQ(body->caption, std::string("The 2 edges as given, drawn with the nodes on a circle.") + c.caption_tail);
  }
  // Values and fills must work together in one figure. The three numbers of dist go to the nodes
  // in ring order, and the path fills the first node, at the top, and the third, at the lower
  // left.
  ContextBuilder dist;
  dist.input("edges", "edges", "A-B, B-C").output("dist", "[0, 2.5, 7]").output("path", R"(["A","C"])");
  MaybeBody body = network_figure(dist.ctx);
  for (const char* v : {">0<", ">2.5<", ">7<"}) EXPECT_TRUE(has(body, v)) << v;
  EXPECT_TRUE(has(body, node(300, 56, "ovp-d")));
  EXPECT_TRUE(has(body, node(182, 219.5, "ovp-d")));
}

// Node names are the user's text: escaped, and cut to four characters under the node.
TEST(NetworkFigure, NodeNamesAreEscapedAndShortened) {
  ContextBuilder b;
  b.input_value("edges", "edges", InputValue::of_json(*json_parse(R"([["<a&b>","\"q\"",2],["Cairo","\"q\"",1]])")));
  b.output("nearest", R"("<a&b>")");
  b.ctx.headline = "nearest = <a&b>";
  MaybeBody body = network_figure(b.ctx);
  ASSERT_TRUE(body);
  // The name is cut before it is escaped: "<a&b>" has five characters and becomes "<...", written
  // as "&lt;...". Cutting the escaped text could split an entity and break the XML. The three
  // characters of "q" with its quotes fit and are kept whole.
  EXPECT_TRUE(has(body, ">&lt;...</text>"));
  EXPECT_TRUE(has(body, ">C...</text>"));
  EXPECT_TRUE(has(body, ">&quot;q&quot;</text>"));
  // The caption holds the full name, neither cut nor escaped.
  EXPECT_EQ(body->caption, "The 2 edges as given (weights written on them), drawn with the nodes on a circle. "
                           "Filled: nodes named by the answer (<a&b>).");
  std::vector<Figure> list;
  svg_document("", "n", list, body);
  // The wrapped document has to be well formed although title, caption and headline went in as raw
  // text, so this covers the escaping done outside the body.
  EXPECT_TRUE(test::well_formed_xml(list.at(0).svg));
}

// Weights are written while there are at most 30 edges; the caption says so only then.
TEST(NetworkFigure, WeightsOnlyOnSmallNetworks) {
  // Both counts use the same six nodes, so the number of edges is the only thing that differs
  // between a figure with weights and one without.
  for (size_t count : {30u, 31u}) {
    ContextBuilder b;
    b.input("edges", "edges", many_edges(count, 6, " 1.5"));
    MaybeBody body = network_figure(b.ctx);
    ASSERT_TRUE(body) << count;
    EXPECT_EQ(has(body, ">1.5<"), count == 30) << count;
    EXPECT_EQ(body->caption.find("weights written") != std::string::npos, count == 30) << count;
  }
}

TEST(NetworkFigure, AnswerWithCoordinatesAndValues) {
  // The nodes 0 to 3 match the four matrix rows, so this golden file covers placed nodes together
  // with weights, a value for each node, an answer that names node 3 and an input that names node
  // 0.
  ContextBuilder b;
  b.input("g", "edges", "0-1 2, 1-2 1.25, 0-2 3, 2-3 0.5").input("s", "integer", "0").input("xy", "matrix",
                                                                                          "0 0; 4 0; 0 3; 2 2");
  b.output("dist", "[0, 2, 3, 3.5]").output("farthest", "3");
  b.ctx.headline = "farthest = 3";
  test::expect_golden("network_placed", network_figure(b.ctx));
}

// [SECTION] Dispatch ---------------------------------------------------------------------------

const Model& network_model() {
  // The pack is loaded on the first call and shared by later ones. If loading throws, the static
  // stays uninitialised and the next call tries again.
  static const Model& model = test::pack_model("network_pack.json", fixtures::run_network);
  return model;
}

TEST(NetworkDispatch, PackRequestsGetTheirNetwork) {
  struct Case {
    const char* request;
    const char* title;
  } cases[] = {
      {R"({"key":"route_distances","inputs":{"edges":"A-B 4, B-C 2, A-C 5, C-D 1","start":"B"}})",
       "The network of edges (4 nodes, 4 edges)"},
      {R"({"key":"spanning_tree","inputs":{"links":"A-B, B-C, A-C, C-D"}})", "The network of links (4 nodes, 4 edges)"},
  };
  for (const Case& c : cases) {
    const Json request = *json_parse(c.request);
    // This goes the whole way from a request to finished figures. The network has to come first in
    // the list; other figures may follow it, and they are checked as XML too. The title carries
    // the symbol of the input that held the edges, "edges" in one case and "links" in the other.
    std::vector<Figure> figs = figures_of_request(network_model(), request, test::frozen_clock);
    ASSERT_FALSE(figs.empty()) << c.request;
    EXPECT_EQ(figs[0].title, c.title);
    for (const Figure& f : figs) EXPECT_TRUE(test::well_formed_xml(f.svg)) << f.slug;
  }
}

// A number input whose value names a node is a node picked by number, not a quantity to sweep;
// a whole value that names no node, or an integer input, stays a candidate.
TEST(NetworkDispatch, NodeNamesFilter) {
  // The filter finds the type of the plan's input by its symbol in this list. "x" is missing from
  // it on purpose: a plan for an unknown input is kept even though its value 3 names a node.
  std::vector<InputInfo> infos(3);
  infos[0].symbol = "k", infos[0].type = InputType::Number;
  infos[1].symbol = "v", infos[1].type = InputType::Vector;
  infos[2].symbol = "n", infos[2].type = InputType::Integer;
  // The last name is the largest signed 64-bit integer. The value 1e19 lies beyond that range, so
  // a conversion that clamped it would match this node by mistake. The name "0" is there for -0.0,
  // which has to count as plain zero.
  const std::vector<std::string> nodes = {"A", "3", "10", "0", "9223372036854775807"};
  struct Case {
    const char* symbol;
    double value;
    bool kept;
  } cases[] = {{"k", 3, false}, {"k", 3.5, true}, {"k", 4, true},  {"v", 10, false},
               {"n", 3, true},  {"x", 3, true},   {"k", -0.0, false}, {"k", 1e19, true}};
  for (const Case& c : cases) {
    SweepPlan plan;
    plan.symbol = c.symbol;
    plan.value = c.value;
    EXPECT_EQ(node_names_filter(plan, nodes, infos), c.kept) << c.symbol << " " << c.value;
  }
}

// The geometry pack has no edges and no complex values: neither family answers any of its
// worked examples.
TEST(NetworkDispatch, NoGeometryAnswerIsANetworkOrRoots) {
  const std::vector<std::string> examples = test::worked_examples();
  // With no examples the loop below would pass without checking anything.
  ASSERT_FALSE(examples.empty());
  for (const std::string& line : examples) {
    for (const Figure& f : test::figures_for(geometry_model(), line)) {
      // The first two patterns are the titles of a network drawn from an input and from an output,
      // and the third is that of the roots figure.
      EXPECT_FALSE(f.title.starts_with("The network of") || f.title.ends_with(" as a graph") ||
                   f.title.starts_with("The roots in the complex plane"))
          << line << ": " << f.title;
    }
  }
}

}  // namespace
}  // namespace ov::figures
