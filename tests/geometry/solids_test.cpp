// The solids, spherical geometry and polyhedra procedures: through `run` against the table
// made by data/gen_solids_cases.py (a plain-Python rendering of each procedure and its check,
// run once with CPython 3.12: the same outcome, rounded outputs in the same order, refusal text
// and the very same residual), and end to end through the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "base/json.h"
#include "geometry/geometry_model.h"
#include "geometry/internal/protocol.h"
#include "geometry/internal/run.h"
#include "tests/geometry/case_table.h"
#include "tests/geometry/solve_rows.h"

namespace ov {
namespace {

// Tests measures of solids, distances and areas on a sphere, and the Platonic solids, first
// through `run` and then through the engine. The `run` tests build ProcInputs by hand and look at
// the result kind, the outputs and the residual. The engine tests send JSON text to solve_request
// and compare outcomes, taking some requests from ROWS and others from the documented forms in the
// model's pack. Overflow and extreme values are tried at the `run` level, where an input can be
// NaN or infinite.
TEST(Solids, TableFromReference) { testing::expect_case_table("solids_cases.txt", testing::Residuals::Exact); }

// The spherical triangle without a radius works on the unit sphere, body and check alike.
TEST(Solids, SphericalTriangleDefaultRadius) {
  // The six numbers are latitude and longitude pairs: (0, 0), (0, 90) and (90, 0). They cut out
  // one eighth of the sphere, so the excess is 90 degrees and the area on radius 1 is 4 pi / 8 =
  // 1.57079632679.
  ProcInputs in;
  in.set("points", ProcInput::of_vector({0, 0, 0, 90, 90, 0}));
  ProcResult r = run("spherical_triangle_area", in);
  ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
  // Comparing the written text also pins the rounding and that the excess is a real number,
  // written 90.0 and not 90.
  EXPECT_EQ(json_write(r.outputs[0].second), "90.0");
  EXPECT_EQ(json_write(r.outputs[1].second), "1.57079632679");
  EXPECT_LE(r.residual, 1e-9);
}

// Outputs that overflow are never shown, whichever output it is: the request is refused as
// numbers beyond what doubles carry.
TEST(Solids, NonFiniteOutputsNeverPass) {
  // A request for `run` as plain data: named numbers, plus a point list that stays empty for
  // procedures that take none.
  struct Req {
    const char* id;
    std::vector<std::pair<const char*, double>> nums;
    std::vector<double> points;
  };
  // The largest double is about 1.8e308. Some rows overflow in just one output: half a turn on
  // radius 1e308 is a distance of 3.14e308 beside a finite angle of 180, and the cone has a volume
  // near 5.1e307 and a lateral area near 1.54e308, but a total area near 3.08e308. The spherical
  // triangle has an excess of about 4.53 radians, which times 1e308 is too large. The cuboid and
  // the torus overflow by a wide margin.
  const Req reqs[] = {
      {"great_circle_distance", {{"lat1", 0}, {"lon1", 0}, {"lat2", 0}, {"lon2", 180}, {"radius", 1e308}}, {}},
      {"cone_measures", {{"radius", 7e153}, {"height", 1}}, {}},
      {"spherical_triangle_area", {{"radius", 1e154}}, {-10, 0, -10, 120, -10, 240}},
      {"cuboid_measures", {{"length", 1e200}, {"width", 1e200}, {"height", 1e200}}, {}},
      {"torus_measures", {{"major", 1e200}, {"minor", 1e180}}, {}},
  };
  for (const Req& q : reqs) {
    SCOPED_TRACE(q.id);
    ProcInputs in;
    for (const auto& [k, v] : q.nums) in.set(k, ProcInput::of_number(v));
    // An empty list means the procedure has no such input, so it is left unset and not passed as a
    // list of no points.
    if (!q.points.empty()) in.set("points", ProcInput::of_vector(q.points));
    ProcResult r = run(q.id, in);
    ASSERT_EQ(r.kind, ProcResult::Kind::Refused);
    // The reason is compared as well as the kind, so a refusal on other grounds, such as a rule
    // about the shape, does not count as a pass.
    EXPECT_EQ(r.refusal, NUMBERS_OUT_OF_RANGE);
  }
}

// Random and extreme numbers never crash or hang a procedure, and an answer that passes its
// check has only finite outputs.
TEST(Solids, ExtremeInputsNeverPassWithNonFiniteOutputs) {
  // These procedures take plain numbers only, so a name list is enough to drive them. The prism
  // and the Platonic solids need an integer or a text as well and have their own test below.
  const std::pair<const char*, std::vector<std::string>> procs[] = {
      {"sphere_measures", {"radius"}},          {"spherical_cap", {"radius", "height"}},
      {"torus_measures", {"major", "minor"}},   {"pyramid_measures", {"length", "width", "height"}},
      {"spheroid_measures", {"a", "c"}},        {"cylinder_measures", {"radius", "height"}},
      {"cone_measures", {"radius", "height"}},  {"frustum_measures", {"r1", "r2", "height"}},
      {"cuboid_measures", {"length", "width", "height"}},
      {"great_circle_distance", {"lat1", "lon1", "lat2", "lon2", "radius"}},
      {"initial_bearing", {"lat1", "lon1", "lat2", "lon2"}},
  };
  for (const auto& [id, numbers] : procs) testing::expect_sound_on_extreme_inputs(id, numbers, {}, {}, 300);
  // Six numbers make three latitude and longitude pairs, so the list has the right length and the
  // values themselves are what is put to the test.
  testing::expect_sound_on_extreme_inputs("spherical_triangle_area", {"radius"}, {{"points", 6}}, {}, 1000);
}

// The number of sides and the solid's name are no numbers: random edges and sides around them.
TEST(Solids, PrismsAndPlatonicSolidsOnExtremeInputs) {
  // The pool mixes both zeros, ordinary sizes, the smallest positive double 5e-324, huge values,
  // NaN and the infinities. 1e102 sits near the edge: its cube, 1e306, still fits in a double and
  // overflows only after a factor of about 180, while the cube of 1e300 is far out of range.
  const double pool[] = {0.0, -0.0, 1.0, 0.1, 2.5, 1e-300, 5e-324, 1e102, 1e300, NAN, INFINITY, -INFINITY};
  // A fixed seed, with the remainder taken directly from the generator, gives the same cases in
  // each run, so a failure can be repeated. Adding or moving a draw changes the cases that follow
  // it.
  std::mt19937_64 rng(2718);
  auto pick = [&] { return pool[rng() % std::size(pool)]; };
  const char* solids[] = {"tetrahedron", "cube", "octahedron", "dodecahedron", "icosahedron"};
  for (int i = 0; i < 500; i++) {
    std::vector<ProcResult> results;
    ProcInputs prism;
    // The range is 0 to 204, so it includes 0, 1 and 2, which make no polygon.
    prism.set("n", ProcInput::of_integer(static_cast<int64_t>(rng() % 205)));
    prism.set("side", ProcInput::of_number(pick()));
    prism.set("height", ProcInput::of_number(pick()));
    results.push_back(run("regular_prism", prism));
    ProcInputs solid;
    // The names are taken in turn, not drawn, so each of the five solids gets exactly 100 of the
    // 500 rounds.
    solid.set("solid", ProcInput::of_text(solids[i % 5]));
    solid.set("edge", ProcInput::of_number(pick()));
    results.push_back(run("platonic_solid", solid));
    for (const ProcResult& r : results) {
      // Refusals and answers that miss the residual limit are passed over, because the promise
      // covers only answers that pass their check. The negated form matters: a NaN residual fails
      // `<=` and is skipped, whereas `residual > 1e-9` would be false for NaN and let it through.
      if (r.kind != ProcResult::Kind::Outputs || !(r.residual <= 1e-9)) continue;
      // The test looks for null instead of reading a double, so the integer counts of a Platonic
      // solid go through the same line as the measures.
      for (const auto& [k, v] : r.outputs) EXPECT_FALSE(v.is_null()) << k;
    }
  }
}

// ---- End to end ----

const testing::SolveRow ROWS[] = {
    {R"({"key":"sphere_measures","inputs":{"radius":3}})", "SOLVED",
     R"([["volume",113.097335529,""],["surface_area",113.097335529,""]])"},
    {R"({"key":"sphere_measures","inputs":{"radius":0}})", "INVALID_INPUT",
     "Sphere: volume and surface area: radius must be positive."},
    {R"({"key":"sphere_measures","inputs":{}})", "NEEDS_INPUT", "sphere_measures needs radius"},
    {R"({"key":"spherical_cap","inputs":{"radius":5,"height":2}})", "SOLVED",
     R"([["volume",54.4542726622,""],["cap_area",62.8318530718,""],["base_radius",4.0,""]])"},
    {R"({"key":"spherical_cap","inputs":{"radius":5,"height":12}})", "INVALID_INPUT",
     "Spherical cap: volume, curved area, base radius: the cap height cannot exceed the sphere's diameter."},
    {R"({"key":"spherical_cap","inputs":{"radius":5}})", "NEEDS_INPUT", "spherical_cap needs height"},
    {R"({"key":"torus_measures","inputs":{"major":5,"minor":2}})", "SOLVED",
     R"([["volume",394.784176044,""],["surface_area",394.784176044,""]])"},
    {R"({"key":"torus_measures","inputs":{"major":2,"minor":5}})", "INVALID_INPUT",
     "Torus: volume and surface area: the tube radius must be smaller than the major radius (a ring torus)."},
    {R"({"key":"torus_measures","inputs":{"minor":2}})", "NEEDS_INPUT", "torus_measures needs major"},
    {R"({"key":"regular_prism","inputs":{"n":6,"side":2,"height":10}})", "SOLVED",
     R"([["volume",103.923048454,""],["lateral_area",120.0,""],["total_area",140.784609691,""],["base_area",10.3923048454,""]])"},
    {R"({"key":"regular_prism","inputs":{"n":6,"side":0,"height":10}})", "INVALID_INPUT",
     "Right prism on a regular polygon base: volume and surface area: side must be positive."},
    {R"({"key":"regular_prism","inputs":{"n":6,"side":2}})", "NEEDS_INPUT", "regular_prism needs height"},
    {R"({"key":"pyramid_measures","inputs":{"length":6,"width":6,"height":4}})", "SOLVED",
     R"([["volume",48.0,""],["lateral_area",60.0,""],["total_area",96.0,""]])"},
    {R"({"key":"pyramid_measures","inputs":{"length":6,"width":6,"height":0}})", "INVALID_INPUT",
     "Right rectangular (or square) pyramid: volume and surface area: height must be positive."},
    {R"({"key":"pyramid_measures","inputs":{"length":6,"width":6}})", "NEEDS_INPUT", "pyramid_measures needs height"},
    {R"({"key":"spheroid_measures","inputs":{"a":1,"c":2}})", "SOLVED",
     R"([["surface_area",21.4784353279,""],["volume",8.37758040957,""],["shape","prolate",""]])"},
    {R"({"key":"spheroid_measures","inputs":{"a":1,"c":1e-9}})", "INVALID_INPUT",
     "Spheroid (ellipsoid of revolution): surface area and volume: the spheroid is too flat: the polar radius c must be more than about 7.5e-9 times the equatorial radius a."},
    {R"({"key":"spheroid_measures","inputs":{"c":2}})", "NEEDS_INPUT", "spheroid_measures needs a"},
    {R"({"key":"spherical_triangle_area","inputs":{"points":"0 0, 0 90, 90 0","radius":1}})", "SOLVED",
     R"([["excess",90.0,""],["area",1.57079632679,""]])"},
    {R"({"key":"spherical_triangle_area","inputs":{"points":"0 0, 0 30, 0 60","radius":1}})", "INVALID_INPUT",
     "Area and spherical excess of a spherical triangle: the vertices lie on one great circle (or two coincide): no spherical triangle."},
    {R"({"key":"spherical_triangle_area","inputs":{"radius":1}})", "NEEDS_INPUT", "spherical_triangle_area needs points"},
    {R"({"key":"great_circle_distance","inputs":{"lat1":0,"lon1":0,"lat2":0,"lon2":90,"radius":1}})", "SOLVED",
     R"([["central_angle",90.0,""],["distance",1.57079632679,""]])"},
    {R"({"key":"great_circle_distance","inputs":{"lat1":95,"lon1":0,"lat2":0,"lon2":45}})", "INVALID_INPUT",
     "Great-circle distance between two points on a sphere: point 1: latitude must be between -90 and 90 degrees."},
    {R"({"key":"great_circle_distance","inputs":{"lat1":0,"lon1":0,"lat2":0}})", "NEEDS_INPUT",
     "great_circle_distance needs lon2"},
    {R"({"key":"initial_bearing","inputs":{"lat1":0,"lon1":0,"lat2":0,"lon2":90}})", "SOLVED",
     R"([["bearing",90.0,""]])"},
    {R"({"key":"initial_bearing","inputs":{"lat1":0,"lon1":0,"lat2":1,"lon2":-1e-12}})", "SOLVED",
     R"([["bearing",0.0,""]])"},
    {R"({"key":"initial_bearing","inputs":{"lat1":10,"lon1":20,"lat2":10,"lon2":20}})", "INVALID_INPUT",
     "Initial bearing (forward azimuth) along a great circle: the points coincide or are antipodal: the initial bearing is not unique."},
    {R"({"key":"initial_bearing","inputs":{"lat1":0,"lon1":0,"lon2":90}})", "NEEDS_INPUT", "initial_bearing needs lat2"},
    {R"({"key":"platonic_solid","inputs":{"solid":"cube","edge":2}})", "SOLVED",
     R"([["vertices",8,""],["edges",12,""],["faces",6,""],["euler_characteristic",2,""],["volume",8.0,""],["surface_area",24.0,""],["circumradius",1.73205080757,""],["inradius",1.0,""]])"},
    {R"({"key":"platonic_solid","inputs":{"solid":"cube","edge":-1}})", "INVALID_INPUT",
     "Platonic solids: counts, Euler characteristic, volume, surface, radii: edge must be positive."},
    {R"({"key":"platonic_solid","inputs":{"solid":"dodecahedron"}})", "NEEDS_INPUT", "platonic_solid needs edge"},
    {R"({"key":"cylinder_measures","inputs":{"radius":3,"height":5}})", "SOLVED",
     R"([["volume",141.371669412,""],["lateral_area",94.2477796077,""],["total_area",150.796447372,""]])"},
    {R"({"key":"cylinder_measures","inputs":{"radius":0,"height":5}})", "INVALID_INPUT",
     "Cylinder: volume and surface area: radius must be positive."},
    {R"({"key":"cylinder_measures","inputs":{"radius":3}})", "NEEDS_INPUT", "cylinder_measures needs height"},
    {R"({"key":"cone_measures","inputs":{"radius":3,"height":4}})", "SOLVED",
     R"([["volume",37.6991118431,""],["slant_height",5.0,""],["lateral_area",47.1238898038,""],["total_area",75.3982236862,""]])"},
    {R"({"key":"cone_measures","inputs":{"radius":3,"height":0}})", "INVALID_INPUT",
     "Cone: volume, slant height and surface area: height must be positive."},
    {R"({"key":"cone_measures","inputs":{"height":4}})", "NEEDS_INPUT", "cone_measures needs radius"},
    {R"({"key":"frustum_measures","inputs":{"r1":6,"r2":3,"height":4}})", "SOLVED",
     R"([["volume",263.893782902,""],["slant_height",5.0,""],["lateral_area",141.371669412,""],["total_area",282.743338823,""]])"},
    {R"({"key":"frustum_measures","inputs":{"r1":6,"r2":0,"height":4}})", "INVALID_INPUT",
     "Frustum of a cone: volume and surface area: r2 must be positive."},
    {R"({"key":"frustum_measures","inputs":{"r1":3,"r2":6}})", "NEEDS_INPUT", "frustum_measures needs height"},
    {R"({"key":"cuboid_measures","inputs":{"length":3,"width":4,"height":12}})", "SOLVED",
     R"([["volume",144.0,""],["surface_area",192.0,""],["space_diagonal",13.0,""]])"},
    {R"({"key":"cuboid_measures","inputs":{"length":0,"width":4,"height":12}})", "INVALID_INPUT",
     "Cuboid (rectangular box): volume, surface area, space diagonal: length must be positive."},
    {R"({"key":"cuboid_measures","inputs":{"length":6,"width":4}})", "NEEDS_INPUT", "cuboid_measures needs height"},
};

// Some rows guard an edge and not just a formula. The bearing to latitude 1, longitude -1e-12 is
// about 5.7e-11 degrees west of north, or 359.99999999994, which rounds to 360 at twelve digits
// and must be reported as 0.0. The spheroid with c / a = 1e-9 lies below the stated limit of about
// 7.5e-9 and is refused.
TEST(SolveSolids, WorkedExamplesRefusalsAndMissingInputs) {
  for (const testing::SolveRow& row : ROWS) testing::expect_solve_row(row);
}

// The documented questions that carry no key (the question reader decides them): each is
// in the pack with its outcome, and the request it reads as gets that outcome from the
// engine. A question in mixed units is the reader's to refuse, not the engine's.
TEST(SolveSolids, KeylessDocumentedForms) {
  struct Form {
    const char* q;
    const char* outcome;
    const char* request;  // what the question reads as; none for the reader's own refusals
  };
  // The requests spell out what a question implies: a square pyramid of base side 6 sets both
  // length and width to 6 and lacks only the height. Point lists are flat JSON arrays here, where
  // ROWS gives them as text.
  const Form forms[] = {
      {"Find the volume of a sphere with radius 0.", "INVALID_INPUT", R"({"key":"sphere_measures","inputs":{"radius":0}})"},
      {"Find the volume of a sphere.", "NEEDS_INPUT", R"({"key":"sphere_measures","inputs":{}})"},
      {"Find the volume of a spherical cap of height 12 on a sphere of radius 5.", "INVALID_INPUT",
       R"({"key":"spherical_cap","inputs":{"radius":5,"height":12}})"},
      {"Find the volume of a torus with major radius 2 and minor radius 5.", "INVALID_INPUT",
       R"({"key":"torus_measures","inputs":{"major":2,"minor":5}})"},
      {"Find the volume of a square pyramid with base side 6.", "NEEDS_INPUT",
       R"({"key":"pyramid_measures","inputs":{"length":6,"width":6}})"},
      {"Find the area of the spherical triangle with vertices (0, 0), (0, 30) and (0, 60) on a sphere of radius 1.",
       "INVALID_INPUT", R"({"key":"spherical_triangle_area","inputs":{"points":[0,0,0,30,0,60],"radius":1}})"},
      {"Find the great-circle distance between (95, 0) and (0, 45) on the Earth.", "INVALID_INPUT",
       R"({"key":"great_circle_distance","inputs":{"lat1":95,"lon1":0,"lat2":0,"lon2":45}})"},
      {"What is the bearing from (10, 20) to (10, 20)?", "INVALID_INPUT",
       R"({"key":"initial_bearing","inputs":{"lat1":10,"lon1":20,"lat2":10,"lon2":20}})"},
      {"How many faces, edges and vertices does a dodecahedron have?", "NEEDS_INPUT",
       R"({"key":"platonic_solid","inputs":{"solid":"dodecahedron"}})"},
      {"Find the volume of a cylinder with radius 3 cm and height 2 m.", "OUT_OF_SCOPE", nullptr},
      {"Find the volume of a cylinder with radius 3.", "NEEDS_INPUT", R"({"key":"cylinder_measures","inputs":{"radius":3}})"},
      {"Find the volume of a cone with height 4.", "NEEDS_INPUT", R"({"key":"cone_measures","inputs":{"height":4}})"},
      {"Find the volume of a frustum with radii 3 and 6.", "NEEDS_INPUT",
       R"({"key":"frustum_measures","inputs":{"r1":3,"r2":6}})"},
      {"A rectangular prism has length 6 and width 4. Find its volume.", "NEEDS_INPUT",
       R"({"key":"cuboid_measures","inputs":{"length":6,"width":4}})"},
  };
  const Model& model = geometry_model();
  for (const Form& f : forms) {
    SCOPED_TRACE(f.q);
    const Json* found = nullptr;
    // The loop variable must stay a reference, because `found` keeps the address of the pack's own
    // element after the loop ends. The presence of q is tested before it is read, so a form
    // without one is passed over. If a question occurred twice, the last form would be used.
    for (const Json& form : model.pack.forms)
      if (form.find("q") && form.find("q")->as_string() == f.q) found = &form;
    // The question must match character for character. This has to stop the test, since the next
    // lines read through the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->find("outcome")->as_string(), f.outcome);
    // A key here would mean the form belongs to DocumentedFormsSolve, which expects SOLVED of the
    // keyed forms it picks.
    EXPECT_EQ(found->find("key"), nullptr);
    // For the mixed-unit question only the pack's record can be checked, as there is no request to
    // send.
    if (f.request == nullptr) continue;
    auto answer = json_parse(solve_request(model, f.request));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->find("outcome")->as_string(), f.outcome);
  }
}

// Each documented question of these capabilities that the pack marks SOLVED, and each of its
// check variants, answers SOLVED through the engine, except the two variants that the records
// themselves take out of the domain: a latitude of 91 degrees is refused.
TEST(SolveSolids, DocumentedFormsSolve) {
  // This set does two jobs: it picks the forms to try, and at the end it is the list of keys that
  // must have been met.
  const std::set<std::string> mine = {"sphere_measures",   "spherical_cap",           "torus_measures",
                                      "regular_prism",     "pyramid_measures",        "spheroid_measures",
                                      "cylinder_measures", "cone_measures",           "frustum_measures",
                                      "cuboid_measures",   "spherical_triangle_area", "great_circle_distance",
                                      "initial_bearing",   "platonic_solid"};
  // These are matched by the whole question text. If the wording in the pack changes, the variant
  // no longer matches, is expected to be SOLVED and fails the test.
  const std::set<std::string> refused_variants = {
      "Find the great-circle distance between (91, 0) and (0, 45) on the Earth.",
      "Find the area of the spherical triangle with vertices (0, 0), (0, 90) and (91, 0) on a sphere of radius 1.",
  };
  const Model& model = geometry_model();
  std::set<std::string> keys;
  for (const Json& form : model.pack.forms) {
    const Json* key = form.find("key");
    // Forms without a key and forms of other capabilities are left to other tests. The null check
    // comes first because the key is read right after it.
    if (!key || !mine.count(key->as_string())) continue;
    ASSERT_EQ(form.find("outcome")->as_string(), "SOLVED");
    keys.insert(key->as_string());
    // The form's own question and its check variants go into one list, so both are sent the same
    // way. Only pointers to the inputs are kept, and they stay good because the pack is not
    // changed while the list is in use.
    std::vector<std::pair<std::string, const Json*>> inputs = {{form.find("q")->as_string(), form.find("inputs")}};
    // The result of find is used without a null check, so a keyed form of these capabilities must
    // carry checks, and each check a q and inputs.
    for (const Json& c : form.find("checks")->items()) inputs.emplace_back(c.find("q")->as_string(), c.find("inputs"));
    for (const auto& [q, in] : inputs) {
      // The request is built from the recorded key and inputs. The question text is not sent; it
      // serves only to look up the expected refusals and to label a failure.
      Json req = Json::object();
      req.set("key", *key);
      req.set("inputs", *in);
      auto answer = json_parse(solve_request(model, json_write(req)));
      ASSERT_TRUE(answer.has_value());
      // Only the outcome is compared, so a wrong number in a SOLVED answer would not show here;
      // the table and ROWS cover the values.
      EXPECT_EQ(answer->find("outcome")->as_string(), refused_variants.count(q) ? "INVALID_INPUT" : "SOLVED") << q;
    }
  }
  // Without this a capability whose forms vanished from the pack would pass unnoticed, since the
  // loop would simply have nothing to try for it.
  EXPECT_EQ(keys, mine);
}

}  // namespace
}  // namespace ov
