// Questions in words against the built-in geometry model, grouped by how they end: the
// limits, the documented questions (typed word for word, and with a number changed), the
// free readings, and the reading decision's thresholds on hand-made candidates. Then the
// capability reader's stages on a small pack, where their edge cases show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json.h"
#include "base/text.h"
#include "engine/pack.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "reader/internal/ask_index.h"
#include "reader/internal/asked_output.h"
#include "reader/internal/capability_reader.h"
#include "reader/internal/placing.h"
#include "reader/internal/reading_decision.h"
#include "reader/internal/word_scores.h"

namespace ov {
namespace {

std::string text_of(const Json& result, std::string_view member) {
  const Json* m = result.find(member);
  if (m == nullptr) return "<absent>";
  return m->is_string() ? m->as_string() : json_write(*m);
}

// The result as ov-ask writes it.
Json ask_json(std::string_view question) { return ask_result_json(ask_question(geometry_model(), question)); }

std::string repeated(std::string_view piece, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += piece;
  return out;
}

struct AskCase {
  std::string question;
  const char* outcome;
  const char* capability;  // the member as text ("null" for none)
  const char* message;     // the start of the message
};

void expect_asks(const std::vector<AskCase>& cases) {
  for (const AskCase& c : cases) {
    const Json r = ask_json(c.question);
    const std::string q = c.question.substr(0, 60);
    EXPECT_EQ(text_of(r, "outcome"), c.outcome) << q;
    EXPECT_EQ(text_of(r, "capability"), c.capability) << q;
    EXPECT_EQ(text_of(r, "message").rfind(c.message, 0), 0u) << q << "\n" << text_of(r, "message");
  }
}

TEST(AskQuestion, LimitsAndEmptyQuestions) {
  const char* no_capability = "No capability of this model matches these words. Search the capabilities or use one "
                              "of the documented examples.";
  expect_asks({
      {repeated("a", 2001), "INVALID_INPUT", "null", "The question is longer than 2000 characters."},
      {repeated("\xc3\xa9", 2001), "INVALID_INPUT", "null", "The question is longer than 2000 characters."},
      // Bytes that are not UTF-8 count one character each, as the tokenizer reads them.
      {repeated("\xff", 2001), "INVALID_INPUT", "null", "The question is longer than 2000 characters."},
      {repeated("\xff", 2000), "INVALID_INPUT", "null", "The question is too long to read."},
      {repeated("x ", 400), "INVALID_INPUT", "null", "The question is too long to read."},
      {repeated("? ", 399), "UNRECOGNIZED_FORMAT", "null", no_capability},
      {"   ", "UNRECOGNIZED_FORMAT", "null", "Type a question, e.g. one of the documented examples."},
      {"what is the", "UNRECOGNIZED_FORMAT", "null", no_capability},
      {"?", "UNRECOGNIZED_FORMAT", "null", no_capability},
  });
  // An error result has exactly its five members, in order.
  const Json r = ask_json("   ");
  std::string keys;
  for (const auto& [k, v] : r.members()) keys += k + " ";
  EXPECT_EQ(keys, "outcome capability inputs target message ");
}

TEST(AskQuestion, DocumentedQuestions) {
  expect_asks({
      {"Find the area of a circle.", "NEEDS_INPUT", "null",
       "This documented question is not answered by the package: see the capability's guide for what it computes."},
      {"Find the volume of a cone with radius 7 and height 4.", "SOLVED", "cone_measures",
       "Cone: volume, slant height and surface area."},
      // A refusal of the procedure reaches the result with the engine's message.
      {"Find the volume of a cone with radius -7 and height 4.", "INVALID_INPUT", "cone_measures",
       "Cone: volume, slant height and surface area: radius must be positive."},
  });
  const Json cone = ask_json("Find the volume of a cone with radius 7 and height 4.");
  EXPECT_EQ(text_of(cone, "reading"), "form");
  EXPECT_EQ(text_of(cone, "target"), "volume");
  // The request names the output shown, so that solving it again gives the value shown.
  EXPECT_EQ(text_of(cone, "request"), R"({"key":"cone_measures","inputs":{"height":4.0,"radius":7.0},"target":"volume"})");
  EXPECT_EQ(text_of(*cone.find("answer"), "value"), "205.250720035");
  // A number changed is read through the form's links.
  const Json changed = ask_json("Find the volume of a cone with radius 8 and height 4.");
  EXPECT_EQ(text_of(changed, "reading"), "form");
  EXPECT_EQ(text_of(changed, "inputs"), R"({"height":4.0,"radius":8.0})");
  EXPECT_EQ(text_of(*changed.find("answer"), "value"), "268.082573106");
}

TEST(AskQuestion, FreeReadings) {
  expect_asks({
      // Two stated values that no input of the sphere takes.
      {"Find the surface area of the sphere with 2 and 3", "NEEDS_INPUT", "sphere_measures",
       "This looks like Sphere: volume and surface area, but the question could not be read completely (it needs: "
       "radius; stated but not placed: 2, 3 (the words around them do not tell which input of this capability they "
       "are)). Check the inputs and solve it from the form."},
      // Several solids take a radius and a height; a question naming none of them is theirs to
      // choose between.
      {"A solid has radius 7 and height 5. What is its volume?", "AMBIGUOUS", "cone_measures",
       "This question can be read by several capabilities (cone_measures, "},
      {"A cone has radius 7 and height 5. What is its volume? Do not round.", "NEEDS_INPUT", "cone_measures",
       "This looks like Cone: volume, slant height and surface area, but the question could not be read completely "
       "(it needs: radius, height; stated but not placed: 7, 5 (the word 'not' changes the meaning in a way this "
       "reader does not read))."},
  });
  const Json ambiguous = ask_json("A solid has radius 7 and height 5. What is its volume?");
  EXPECT_EQ(text_of(ambiguous, "reading"), "reader");
  EXPECT_EQ(ambiguous.find("answer"), nullptr);
  EXPECT_NE(text_of(ambiguous, "alternatives"), "<absent>");
  EXPECT_EQ(text_of(ambiguous, "inputs"), R"({"radius":7.0,"height":5.0})");
}

// One capability's reading of a question, as another reading picked by the user: the values it
// places, the required inputs it leaves without one, the result it leads with and why it left
// out what the question states; nothing for a key the model lacks. The pick settles which of
// two capabilities of the same inputs is meant: the sector reads the chord question's radius
// and angle, which the reader's own reading leaves to the user to place.
TEST(AskQuestion, ReadAsOneCapability) {
  struct Case {
    const char* question;
    const char* key;
    const char* inputs;  // the placed values as JSON; nullptr: no reading at all
    std::vector<std::string> needs;
    const char* target = nullptr;    // the result led with; nullptr: none read
    const char* left_out = nullptr;  // the sentences of values left out, joined by "; "; nullptr: none
  };
  const char* chord = "chord of a circle with radius 10 and central angle 120 degrees";
  const Case cases[] = {
      {"Find the volume of a cone with radius 5.", "cone_measures", R"({"radius":5.0})", {"height"}, "volume"},
      {"Find the volume of a cone with radius 5.", "frustum_measures", "{}", {"r1", "r2", "height"}, "volume",
       "stated but not placed: 5 (the words around it do not tell which input of this capability it is)"},
      {"A cone has radius 7 and height 5.", "cone_measures", R"({"radius":7.0,"height":5.0})", {}},
      {chord, "sector_measures", R"({"radius":10.0,"angle":120.0})", {}, "chord"},
      {chord, "circular_segment", R"({"radius":10.0,"angle":120.0})", {}, "chord"},
      {"A cone has base diameter 8 and height 3. Find its volume.", "cylinder_measures", "{}", {"radius", "height"},
       "volume",
       "stated but not placed: 8 (the words before 8 name the diameter, not radius); stated but not placed: 3 (the "
       "question asks about 'cone', which this capability does not mention)"},
      {"Find the volume of a cylinder with radius 2 blorps and height 5.", "cylinder_measures", R"({"height":5.0})",
       {"radius"}, "volume", "stated but not read: 2 blorps ('blorps' is not a word this reader knows)"},
      {"Find the volume of a cone with radius 5.", "no_such_capability", nullptr, {}},
      {"", "cone_measures", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.question) + " as " + c.key);
    const std::optional<CapabilityReading> read = read_question_as(geometry_model(), c.question, c.key);
    ASSERT_EQ(read.has_value(), c.inputs != nullptr);
    if (!read) continue;
    JsonObject inputs;
    for (const auto& [name, value] : read->inputs) inputs.emplace_back(name, input_value_to_json(value));
    EXPECT_EQ(json_write(Json(std::move(inputs))), c.inputs);
    EXPECT_EQ(read->needs, c.needs);
    EXPECT_EQ(read->target.value_or("(none)"), c.target ? c.target : "(none)");
    EXPECT_EQ(join(read->left_out, "; "), c.left_out ? c.left_out : "");
  }
}

// A value written so that no double computes with it is placed where the question puts it and
// refused there, by name and with why, and nothing is computed: a number beyond the doubles
// and the words NaN and inf in the engine's words, one the doubles hold only as 0 in the
// reader's, which the engine would have taken for 0 ("radius must be positive" of a radius
// written positive). Written as 0, 0 is still an answerable value; the words elsewhere stay
// words.
TEST(AskQuestion, AValueNoDoubleComputesWithIsNamedAndRefused) {
  struct Case {
    const char* question;
    const char* outcome;
    std::string message;
    const char* inputs;  // the result's inputs as JSON
  };
  const std::string finite = "Circle: area, circumference and diameter: radius must be a finite number.";
  // A number written in digits is finite: it is too large for the doubles, as 1e-400 is too small.
  const auto too_large = [](const std::string& written) {
    return "Circle: area, circumference and diameter: radius: " + written + " is too large to compute with.";
  };
  const char* unread = R"({"radius":null})";
  const Case cases[] = {
      {"area of a circle radius 1e400", "INVALID_INPUT", too_large("1e400"), unread},
      {"area of a circle radius NaN", "INVALID_INPUT", finite.c_str(), unread},
      {"area of a circle radius nan", "INVALID_INPUT", finite.c_str(), unread},
      {"area of a circle with radius inf", "INVALID_INPUT", finite.c_str(), unread},
      {"area of a circle radius -inf", "INVALID_INPUT", finite.c_str(), unread},
      {"area of a circle radius = Infinity", "INVALID_INPUT", finite.c_str(), unread},
      {"area of a circle radius 1e-400", "INVALID_INPUT",
       "Circle: area, circumference and diameter: radius: 1e-400 is too small to compute with.", unread},
      {"area of a circle radius -1e-400", "INVALID_INPUT",
       "Circle: area, circumference and diameter: radius: -1e-400 is too small to compute with.", unread},
      {"area of a circle radius 1e-400 cm", "INVALID_INPUT",
       "Circle: area, circumference and diameter: radius: 1e-400 is too small to compute with.", unread},
      {"volume of a cylinder with radius 2 and height nan", "INVALID_INPUT",
       "Cylinder: volume and surface area: height must be a finite number.", R"({"radius":2.0,"height":null})"},
      {"volume of a cylinder radius 1e-400 height -1e-500", "INVALID_INPUT",
       "Cylinder: volume and surface area: radius: 1e-400 is too small to compute with; height: -1e-500 is too "
       "small to compute with.",
       R"({"radius":null,"height":null})"},
      {"volume of a cylinder radius 1e-400", "NEEDS_INPUT",
       "This looks like Cylinder: volume and surface area, but the question could not be read completely (it "
       "needs: height; radius: 1e-400 is too small to compute with). Check the inputs and solve it from the form.",
       unread},
      {"A shipping carton is 40 cm long, 30 cm wide and inf cm high. How much cardboard covers its outside?",
       "INVALID_INPUT", "Cuboid (rectangular box): volume, surface area, space diagonal: height must be a finite number.",
       R"({"length":40.0,"width":30.0,"height":null})"},
      // A term of an equation or a coordinate of a point is refused as the input it stands in.
      {"the y-coordinate of the intersection of the lines 3x - y - 1e-400 = 0 and x + 2y - 9 = 0", "INVALID_INPUT",
       "Intersection of two lines: c1: 1e-400 is too small to compute with.",
       R"({"a1":3.0,"b1":-1.0,"c1":null,"a2":1.0,"b2":2.0,"c2":-9.0})"},
      {"What is the perimeter of the triangle with vertices (3, 1), (1e-400, 4) and (2, 8)?", "INVALID_INPUT",
       "Triangle from vertex coordinates: area, perimeter, centroid, angles: points: 1e-400 is too small to compute "
       "with.",
       R"({"points":null})"},
      {"area of a circle radius 0.0", "INVALID_INPUT", "Circle: area, circumference and diameter: radius must be positive.",
       R"({"radius":0.0})"},
      // Written in a notation, such a value is read whole, never as its first digits.
      {"circle radius 6x10^400: area", "INVALID_INPUT", too_large("6x10^400"), unread},
      {"area of a circle radius 3^NaN", "INVALID_INPUT", finite.c_str(), unread},
      {"area of a circle radius 3x10^NaN", "INVALID_INPUT", finite.c_str(), unread},
      {"area of a circle radius 3 \u00d7 10^400", "INVALID_INPUT", too_large("3 * 10^400"), unread},
      {"area of a circle radius 2^2000", "INVALID_INPUT", too_large("2^2000"), unread},
      {"area of a circle radius 10\u2074\u2070\u2070", "INVALID_INPUT", too_large("10\u2074\u2070\u2070"), unread},
      {"area of a circle radius \u221a1e400", "INVALID_INPUT", too_large("\u221a1e400"), unread},
      {"area of a circle radius NaN thousand", "INVALID_INPUT", finite.c_str(), unread},
      {"the radius of a circle is NaN x 10^3. What is its area?", "INVALID_INPUT", finite.c_str(), unread},
      {"the radius of a circle is 6x10\u2074\u2070\u2070. What is its area?", "INVALID_INPUT",
       too_large("6x10\u2074\u2070\u2070"), unread},
      // An operation on such a value is no value either: never its other operand.
      {"the radius of a circle is inf/2. What is its area?", "NEEDS_INPUT",
       "This looks like Circle: area, circumference and diameter, but the question could not be read completely (it "
       "needs: radius; 'inf/2' is not a number). Check the inputs and solve it from the form.",
       "{}"},
      {"area of a circle radius 6x10^-400", "INVALID_INPUT",
       "Circle: area, circumference and diameter: radius: 6x10^-400 is too small to compute with.", unread},
      {"area of a circle radius 10^-400", "INVALID_INPUT",
       "Circle: area, circumference and diameter: radius: 10^-400 is too small to compute with.", unread},
      {"area of a circle radius twice 1e-400", "INVALID_INPUT",
       "Circle: area, circumference and diameter: radius: 1e-400 is too small to compute with.", unread},
      {"volume of a cylinder with radius 2 and height 6x10^400", "INVALID_INPUT",
       "Cylinder: volume and surface area: height: 6x10^400 is too large to compute with.",
       R"({"radius":2.0,"height":null})"},
      // In a pair: the one coordinate refused, or the pair left unread; never another point.
      {"rotate (1, 2) by 90 degrees around (1e400, 0)", "INVALID_INPUT",
       "Rotation of a point: cx: 1e400 is too large to compute with.",
       R"({"px":1.0,"py":2.0,"angle":90.0,"cx":null,"cy":0.0})"},
      {"rotate (1, 2) by 90 degrees around (10^400, 0)", "NEEDS_INPUT",
       "This looks like Rotation of a point, but the question could not be read completely (stated but not read: (10^400, "
       "0) (10^400 is too large to compute with)). Check the inputs and solve it from the form.",
       R"({"px":1.0,"py":2.0,"angle":90.0})"},
      {"rotate (1, 2) by 90 degrees around (10^-400, 0)", "NEEDS_INPUT",
       "This looks like Rotation of a point, but the question could not be read completely (stated but not read: (10^-400, "
       "0) (10^-400 is too small to compute with)). Check the inputs and solve it from the form.",
       R"({"px":1.0,"py":2.0,"angle":90.0})"},
      {"rotate (1, 2) by 90 degrees around (inf, 0)", "NEEDS_INPUT",
       "This looks like Rotation of a point, but the question could not be read completely (stated but not read: (inf, "
       "0) (inf is not a finite number)). Check the inputs and solve it from the form.",
       R"({"px":1.0,"py":2.0,"angle":90.0})"},
      {"polygon area (0,0), (1e400, 0), (1, 1)", "INVALID_INPUT",
       "Polygon from vertices: area, perimeter, orientation: points: 1e400 is too large to compute with.",
       R"({"points":null})"},
      // A count no whole number of the computer holds is refused as the number written, never
      // as the largest one it holds.
      {"interior angle of a regular polygon with 1e30 sides", "INVALID_INPUT",
       "n: expected a whole number written exactly, got 1e+30.", R"({"n":1e+30})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const Json r = ask_json(c.question);
    EXPECT_EQ(text_of(r, "outcome"), c.outcome);
    EXPECT_EQ(text_of(r, "message"), c.message);
    EXPECT_EQ(text_of(r, "inputs"), c.inputs);
    // Not solved: no answer, not even the engine's refusal.
    if (std::string_view(c.message).find("too small") != std::string_view::npos ||
        std::string_view(c.message).find("too large") != std::string_view::npos)
      EXPECT_EQ(r.find("answer"), nullptr);
  }
  // Read as another capability, the value is refused in the same words, and placed nowhere else.
  const std::optional<CapabilityReading> sector =
      read_question_as(geometry_model(), "area of a circle radius -1e-400", "sector_measures");
  ASSERT_TRUE(sector.has_value());
  ASSERT_EQ(sector->refused.size(), 1u);
  EXPECT_EQ(sector->refused[0].input, "radius");
  EXPECT_EQ(sector->refused[0].why, "-1e-400 is too small to compute with");
  EXPECT_EQ(sector->needs, std::vector<std::string>{"angle"});
  // "Infinity" that stands for no quantity's value is a word of the question.
  const Json prose = ask_json("the slope of the line through (0, 0) and (1, 2) extending to infinity");
  EXPECT_EQ(text_of(prose, "message").find("finite"), std::string::npos) << text_of(prose, "message");
}

// [SECTION] The reading decision, on hand-made candidates

Candidate candidate(const char* key, float score, const char* target, bool complete) {
  Candidate c;
  c.key = key;
  c.score = score;
  if (target) c.target = target;
  if (!complete) c.needs.push_back("radius");
  return c;
}

Json decide(const std::vector<Candidate>& candidates) {
  const Model& model = geometry_model();
  return ask_result_json(choose_reading(model, *get_ask_index(model), candidates, {}, {}));
}

TEST(ReadingDecision, RivalThresholds) {
  struct Case {
    std::vector<Candidate> candidates;
    const char* outcome;
    const char* message;  // the start; the engine's own for a reading solved without inputs
  };
  const Case cases[] = {
      // Within 1.2 times: a rival, whatever the targets.
      {{candidate("cone_measures", 3.0f, "volume", true), candidate("cylinder_measures", 2.6f, "lateral_area", true)},
       "AMBIGUOUS", "This question can be read by several capabilities (cone_measures, cylinder_measures): choose one."},
      {{candidate("cone_measures", 3.0f, "volume", true), candidate("cylinder_measures", 2.4f, "lateral_area", true)},
       "NEEDS_INPUT", ""},
      // The same target within twice the score.
      {{candidate("cone_measures", 3.0f, "volume", true), candidate("cylinder_measures", 1.6f, "volume", true)},
       "AMBIGUOUS", "This question can be read by several capabilities"},
      {{candidate("cone_measures", 3.0f, "volume", true), candidate("cylinder_measures", 1.4f, "volume", true)},
       "NEEDS_INPUT", ""},
      // A far better incomplete reading of another capability.
      {{candidate("sphere_measures", 3.0f, "volume", false), candidate("cone_measures", 2.0f, "volume", true)},
       "AMBIGUOUS", "This could be Sphere: volume and surface area or Cone: volume, slant height and surface area: "
                    "choose one."},
      {{candidate("sphere_measures", 2.9f, "volume", false), candidate("cone_measures", 2.0f, "volume", true)},
       "NEEDS_INPUT", ""},
  };
  for (const Case& c : cases) {
    const Json r = decide(c.candidates);
    EXPECT_EQ(text_of(r, "outcome"), c.outcome) << c.message;
    EXPECT_EQ(text_of(r, "message").rfind(c.message, 0), 0u) << text_of(r, "message");
    EXPECT_EQ(text_of(r, "capability"), std::string(c.message).starts_with("This could be") ? "sphere_measures" : "cone_measures");
  }
  // The candidates solved without inputs: the engine's own NEEDS_INPUT, with its answer.
  EXPECT_NE(decide(cases[1].candidates).find("answer"), nullptr);
  EXPECT_EQ(text_of(decide(cases[0].candidates), "alternatives"),
            R"([{"capability":"cylinder_measures","name":"Cylinder: volume and surface area"}])");
  EXPECT_EQ(decide(cases[0].candidates).find("answer"), nullptr);
  const Json far = decide(cases[4].candidates);
  EXPECT_EQ(text_of(far, "needs"), R"(["radius"])");
  EXPECT_EQ(far.find("answer"), nullptr);
}

// Two readings that take the same numbers into the same inputs and, solved, show the same
// value in the same unit are one answer reached two ways: the better one answers. Readings
// whose answers differ stay for the user to choose. Areas and perimeters worked out in Python
// (shoelace sum as a Fraction; the sides' square roots in 40-digit decimals).
TEST(ReadingDecision, RivalsWithTheSameAnswer) {
  const auto with = [](Candidate c, const char* symbol, const char* value) {
    c.inputs.emplace_back(symbol, input_value_from_json(*json_parse(value)));
    return c;
  };
  const Candidate triangle = with(candidate("triangle_coordinates", 3.0f, "area", true), "points", "[0,0,8,0,2,5]");
  const Candidate polygon = with(candidate("polygon_area", 2.0f, "area", true), "points", "[0,0,8,0,2,5]");
  const Candidate other_polygon = with(candidate("polygon_area", 2.0f, "area", true), "points", "[0,0,8,0,2,6]");
  const Candidate cone = with(with(candidate("cone_measures", 3.0f, "volume", true), "radius", "7"), "height", "5");
  const Candidate cylinder =
      with(with(candidate("cylinder_measures", 2.0f, "volume", true), "radius", "7"), "height", "5");
  struct Case {
    std::vector<Candidate> candidates;
    const char* outcome;
    double value;  // the shown value when SOLVED
  };
  const Case cases[] = {
      {{triangle, polygon}, "SOLVED", 20.0},
      // The same area from other points: the readings disagree on what was stated.
      {{triangle, other_polygon}, "AMBIGUOUS", 0.0},
      // The same numbers, different answers (a cone's volume is a third of the cylinder's).
      {{cone, cylinder}, "AMBIGUOUS", 0.0},
  };
  for (const Case& c : cases) {
    const Json r = decide(c.candidates);
    EXPECT_EQ(text_of(r, "outcome"), c.outcome) << c.candidates[1].key;
    EXPECT_EQ(text_of(r, "capability"), c.candidates[0].key);
    if (std::string(c.outcome) == "SOLVED") {
      EXPECT_NEAR(r.find("answer")->find("value")->as_double(), c.value, 1e-9);
      EXPECT_EQ(text_of(r, "alternatives"), "<absent>");
    } else {
      EXPECT_EQ(r.find("answer"), nullptr);
    }
  }
}

TEST(AskQuestion, TriangleByVerticesNotAmbiguousWithPolygon) {
  struct Case {
    const char* question;
    const char* target;
    double value;
  };
  const Case cases[] = {
      {"triangle with vertices (0, 0), (8, 0), (2, 5) area", "area", 20.0},
      {"What is the area of the triangle with vertices (0, 0), (8, 0), (2, 5)?", "area", 20.0},
      {"What is the perimeter of the triangle with vertices (0, 0), (8, 0), (2, 5)?", "perimeter",
       21.19541448304115842538},
      {"triangle with vertices (1, 1), (7, 2), (3, 9) perimeter", "perimeter", 22.39123152983209044101},
      {"Find the area of the triangle with vertices (1, 1), (7, 2), (3, 9).", "area", 23.0},
  };
  for (const Case& c : cases) {
    const Json r = ask_json(c.question);
    EXPECT_EQ(text_of(r, "outcome"), "SOLVED") << c.question << "\n" << text_of(r, "message");
    EXPECT_EQ(text_of(r, "capability"), "triangle_coordinates") << c.question;
    EXPECT_EQ(text_of(r, "target"), c.target) << c.question;
    const Json* answer = r.find("answer");
    ASSERT_NE(answer, nullptr) << c.question;
    EXPECT_NEAR(answer->find("value")->as_double(), c.value, 1e-8) << c.question;
  }
  // Readings that differ are still the user's to choose: a solid of radius and height.
  EXPECT_EQ(text_of(ask_json("A solid has radius 4 and height 9. What is its volume?"), "outcome"), "AMBIGUOUS");
}

TEST(ReadingDecision, IncompleteOnlyAndNoCandidate) {
  std::vector<Candidate> six;
  for (const char* key : {"sphere_measures", "cone_measures", "cone_measures", "cylinder_measures", "torus_measures",
                          "frustum_measures"})
    six.push_back(candidate(key, 1.0f, nullptr, false));
  const Json r = decide(six);
  EXPECT_EQ(text_of(r, "outcome"), "NEEDS_INPUT");
  EXPECT_EQ(text_of(r, "capability"), "sphere_measures");
  EXPECT_EQ(r.find("alternatives")->size(), 4u);  // repeats kept
  EXPECT_EQ(text_of(r.find("alternatives")->items()[1], "capability"), "cone_measures");

  const Model& model = geometry_model();
  const std::shared_ptr<const AskIndex> index = get_ask_index(model);
  std::vector<CapScore> scored;
  for (size_t i = 0; i < 6; ++i) scored.push_back({i, 6.0f - static_cast<float>(i)});
  const Json none = ask_result_json(choose_reading(model, *index, {}, scored, {"a note", "another"}));
  EXPECT_EQ(text_of(none, "outcome"), "OUT_OF_SCOPE");
  EXPECT_EQ(text_of(none, "message"),
            "No capability of this model reads this question (a note; another). Search the capabilities, or use a "
            "documented example.");
  EXPECT_EQ(none.find("alternatives")->size(), 4u);
}

// [SECTION] The capability reader's stages, on a small pack

const char* STAGE_PACK = R"({
  "model": "stages", "version": "1", "relations": [],
  "kinds": {"length": {"unit": "m", "dim": ["0", "1"]}, "number": {"unit": "", "dim": []}},
  "procedures": [
    {"key": "tri", "name": "Triangle from three sides", "topic": "plane",
     "inputs": [{"symbol": "a", "kind": "number", "type": "number", "meaning": "side a"},
                {"symbol": "B", "kind": "number", "type": "number", "meaning": "side b"},
                {"symbol": "r", "kind": "length", "type": "number", "meaning": "radius", "required": false},
                {"symbol": "solid", "kind": "text", "type": "choice", "meaning": "solid", "required": false,
                 "choices": ["cube", "octahedron"]},
                {"symbol": "k", "kind": "number", "type": "number", "meaning": "scale factor", "required": false}],
     "outputs": [{"symbol": "area", "meaning": "area of the triangle"}], "primary": "area"},
    {"key": "pts", "name": "Points", "topic": "plane",
     "inputs": [{"symbol": "p", "kind": "number", "type": "vector", "meaning": "the points"}],
     "outputs": [{"symbol": "n", "meaning": "count"}]},
    {"key": "other", "name": "Other", "topic": "plane",
     "inputs": [{"symbol": "x", "kind": "number", "type": "number", "meaning": "x"}],
     "outputs": [{"symbol": "y", "meaning": "y"}]}
  ],
  "forms": []
})";

struct StageFixture {
  Model model;
  AskIndex index;
  StageFixture() {
    model.pack = *load_pack_text(STAGE_PACK);
    index = build_ask_index(model);
  }
};

std::string inputs_text(const Candidate& c) {
  std::string out;
  for (const auto& [symbol, value] : c.inputs) out += symbol + "=" + json_write(input_value_to_json(value)) + " ";
  return out;
}

// The values a stage read, in the procedure's input order, as `inputs_text` writes them.
std::string read_values_text(const Procedure& procedure, const ReadingState& state) {
  Candidate out;
  for (const InputSpec& in : procedure.inputs)
    if (auto it = state.read_values.find(in.symbol); it != state.read_values.end()) out.inputs.emplace_back(in.symbol, it->second);
  return inputs_text(out);
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += t + "|";
  return out;
}

TEST(CapabilityReader, StatedAssignments) {
  StageFixture f;
  const Procedure& tri = f.model.pack.procedures[0];
  struct Case {
    const char* question;
    const char* inputs;
    const char* doubts;  // the stage-2 doubts among the candidate's
    size_t unread;
  };
  const Case cases[] = {
      {"A = 3, b = 4", "a=3.0 B=4.0 ", "", 0},
      {"a = 3 and a = 4", "a=4.0 ", "a is given twice|", 0},
      // A percent is a ratio's value; a side given as a percent of nothing is none.
      {"k: 5 %", "k=0.05 ", "", 0},
      {"a: 5 %", "", "a is given as a percent of nothing the question states|", 1},
      {"r = 2 cm, a = 1", "a=1.0 r=\"2 cm\" ", "", 0},
      {"r = 2", "", "r needs a unit of its kind|", 1},
      // One unit throughout the question: a pure number takes its number as written.
      {"a = 7 cm", "a=7.0 ", "", 0},
      // Mixed units stay refused.
      {"a = 7 cm, B = 2 m", "", "a is a pure number, but a unit is written after it|B is a pure number, but a unit is written after it|", 2},
      {"a = 7 cm, B = 2", "B=2.0 ", "a is a pure number, but a unit is written after it|", 1},
      {"solid = cube.", "solid=\"cube\" ", "", 0},
      {"solid = cube with edge 2", "solid=\"cube\" ", "solid is written as an expression this reader does not read|", 1},
      {"x = 5", "", "", 1},  // another capability's input: consumed and unread
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize_question(c.question);
    ReadingState state;
    state.consumed.assign(tokens.size(), 0);
    read_stated_assignments(f.index, f.model.pack, tri, tokens, state);
    place_numbers(f.index, f.model.pack, tri, tokens, state);
    read_choices(tri, tokens, state);
    EXPECT_EQ(read_values_text(tri, state), c.inputs) << c.question;
    std::string stage2;
    for (const std::string& d : state.candidate.doubts)
      if (d.find("describe a result") == std::string::npos) stage2 += d + "|";
    EXPECT_EQ(stage2, c.doubts) << c.question;
    EXPECT_EQ(state.candidate.unread, c.unread) << c.question;
  }
}

TEST(CapabilityReader, ListsInAQuestion) {
  StageFixture f;
  const Procedure& pts = f.model.pack.procedures[1];
  const Procedure& tri = f.model.pack.procedures[0];
  struct Case {
    const Procedure* procedure;
    const char* question;
    const char* lists;
    const char* doubts;
  };
  const Case cases[] = {
      {&pts, "the points 0, 0, 4, 0, 0 and 3", "[0.0,0.0,4.0,0.0,0.0,3.0] ", ""},
      {&tri, "the points 0, 0, 4, 0, 0 and 3", "", ""},  // no list input: the numbers stay single
      {&pts, "sides 3, 4 and 5", "[3.0,4.0,5.0] ", ""},
      {&pts, "3 and 4", "", ""},
      {&pts, "1, 2, 5 and 3, 4", "[1.0,2.0,5.0] ", ""},  // the run stops before "and" followed by a pair
      {&pts, "1, 2 and 3, 4", "", ""},
      {&pts, "[1, 2, x]", "", "a list that is not a list of numbers|"},
      {&pts, "(1, 2)", "[1,2] ", ""},
      // One run of tuples and one list input: the tuples are its points.
      {&pts, "hull of (0,0), (4,0), (0,3)", "[0,0,4,0,0,3] ", ""},
      {&pts, "hull of A(0,0) B(4,0) C(0,3)", "[0,0,4,0,0,3] ", ""},
      {&pts, "segment (0,0)-(6,0) and (1, 1)", "[0,0,6,0,1,1] ", ""},
      {&pts, "hull of (0,0,1), (4,0,1), (0,3)", "[0,0,1] [4,0,1] [0,3] ",
       "points written as pairs are read only by a documented form|points written as pairs are read only by a "
       "documented form|points written as pairs are read only by a documented form|"},
      // Two runs, or a query point apart from the list: the tuples are never merged.
      {&pts, "nearest to (5, 5) among (0, 0), (4, 1)", "[5,5] [0,0] [4,1] ",
       "points written as pairs are read only by a documented form|points written as pairs are read only by a "
       "documented form|points written as pairs are read only by a documented form|"},
      // Coordinates written as the pack writes its lists.
      {&pts, "polygon area 0 0, 8 0, 8 3, 4 6", "[0.0,0.0,8.0,0.0,8.0,3.0,4.0,6.0] ", ""},
      {&pts, "sphere through 3 0 0, -1 0 0 and 1 2 0", "[3.0,0.0,0.0,-1.0,0.0,0.0,1.0,2.0,0.0] ", ""},
      {&pts, "between 0 0, 1 0, 2 0 and 0 2, 2 2", "[0.0,0.0,1.0,0.0,2.0,0.0] [0.0,2.0,2.0,2.0] ", ""},
      {&pts, "between 0 0, 1 0 0", "", ""},  // groups of different sizes are no list
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize_question(c.question);
    ReadingState state;
    state.consumed.assign(tokens.size(), 0);
    find_lists(*c.procedure, tokens, state);
    std::string lists;
    for (const auto& [at, value] : state.found_lists) lists += json_write(value) + " ";
    EXPECT_EQ(lists, c.lists) << c.question;
    EXPECT_EQ(joined(state.candidate.doubts), c.doubts) << c.question;
  }
  // One list for the one vector input; a second run counts as unread, and the list it may be
  // stays out of the form with the one read. (The count is what the capability gives: a result
  // it does not give would keep every value out of its form.)
  const Candidate hull = read_for_capability(f.index, f.model.pack, pts, tokenize_question("count of (0,0), (4,0), (0,3)"));
  EXPECT_EQ(inputs_text(hull), "p=[0,0,4,0,0,3] ");
  EXPECT_EQ(hull.unread, 0u);
  const Candidate two = read_for_capability(f.index, f.model.pack, pts, tokenize_question("count of 0 0, 4 0 and 1 1, 2 2, 3 0"));
  EXPECT_EQ(inputs_text(two), "");
  EXPECT_EQ(two.unread, 1u);
}

// Tuples into the coordinates of the points a capability takes: the point the word before
// names, points numbered 1, 2 by the way the words run or in the order of one run; never an
// order the words do not give (points of no one numbered family, tuples apart).
TEST(CapabilityReader, PointsWrittenAsTuples) {
  const Pack& pack = geometry_model().pack;
  struct Case {
    const char* key;
    const char* question;
    const char* inputs;  // the coordinates read, in input order, then the lists found
  };
  const Case cases[] = {
      {"point_segment_distance", "the point (2, 5) and the segment from (0,0) to (8,0)",
       "px=2.0 py=5.0 x1=0.0 y1=0.0 x2=8.0 y2=0.0 "},
      {"point_segment_distance", "the point (2, 5) and the segment to (8,0) from (0,0)",
       "px=2.0 py=5.0 x1=0.0 y1=0.0 x2=8.0 y2=0.0 "},
      {"point_segment_distance", "the point (3, -2) and segment (0,0)-(6,0)", "px=3.0 py=-2.0 x1=0.0 y1=0.0 x2=6.0 y2=0.0 "},
      {"point_segment_distance", "the point (3, -2), the segment (0,0) with (6,0)", "px=3.0 py=-2.0 [0,0] [6,0] "},
      // The one pair written as ends is the numbered pair; the tuple left is the point left.
      // Two pairs that could be the ends leave all three unread.
      {"point_segment_distance", "(3, -2), segment (0,0)-(6,0)", "px=3.0 py=-2.0 x1=0.0 y1=0.0 x2=6.0 y2=0.0 "},
      {"point_segment_distance", "a house at (2, 6) and a pipe from (0, 0) to (10, 0)",
       "px=2.0 py=6.0 x1=0.0 y1=0.0 x2=10.0 y2=0.0 "},
      {"point_segment_distance", "from (6, 2) to (0, 2) and (6, 8)", "[6,2] [0,2] [6,8] "},
      {"point_segment_distance", "(6, 2) - (0, 2) - (6, 8)", "[6,2] [0,2] [6,8] "},
      {"point_segment_distance", "(6, 2) (0, 2) to (6, 8) (1, 1)", "[6,2] [0,2] [6,8] [1,1] "},
      {"initial_bearing", "starting at (51.5, 0) and heading to (40.7, -74)", "lat1=51.5 lon1=0.0 lat2=40.7 lon2=-74.0 "},
      // A start and a destination are no like points: "between" says neither.
      {"initial_bearing", "between (51.5, 0) and (40.7, -74)", "[51.5,0] [40.7,-74] "},
      {"initial_bearing", "from (51.5, 0) from (40.7, -74)", "[51.5,0] [40.7,-74] "},
      // One word naming each tuple alike ("centred at", "centre", "center") and every point of
      // one numbered family: in question order, unless the words give another order or way; a
      // way word before the tuple's noun ("from the point") marks the way.
      {"circle_circle_intersection", "centred at (0,0) with radius 3 and centred at (4,0) with radius 2",
       "x1=0.0 y1=0.0 x2=4.0 y2=0.0 "},
      {"circle_circle_intersection", "the circle with center (1, 1) and the circle with center (5, 1)",
       "x1=1.0 y1=1.0 x2=5.0 y2=1.0 "},
      {"circle_circle_intersection", "the first circle has centre (0, 0); the second circle has centre (4, 0)",
       "x1=0.0 y1=0.0 x2=4.0 y2=0.0 "},
      {"circle_circle_intersection", "the second circle has centre (4, 0); the first circle has centre (0, 0)",
       "[4,0] [0,0] "},
      {"circle_circle_intersection", "the circle centred at (0,0) and the point (4,0)", "[0,0] [4,0] "},
      {"circle_circle_intersection", "centred at (0,0), centred at (4,0) and centred at (8,0)", "[0,0] [4,0] [8,0] "},
      {"circle_circle_intersection", "centres (0,0) and (4,0)", "x1=0.0 y1=0.0 x2=4.0 y2=0.0 "},
      {"great_circle_distance", "from the point (51.5, 0) to the point (40.7, -74)", "lat1=51.5 lon1=0.0 lat2=40.7 lon2=-74.0 "},
      {"great_circle_distance", "to the point (40.7, -74) from the point (51.5, 0)", "lat1=51.5 lon1=0.0 lat2=40.7 lon2=-74.0 "},
      {"great_circle_distance", "to the point (40.7, -74) and the point (51.5, 0)", "[40.7,-74] [51.5,0] "},
      {"great_circle_distance", "from the point (51.5, 0) from the point (40.7, -74)", "[51.5,0] [40.7,-74] "},
      {"initial_bearing", "to the point B (40.7, -74) from the point A (51.5, 0)", "lat1=51.5 lon1=0.0 lat2=40.7 lon2=-74.0 "},
      {"initial_bearing", "to the point (40.7, -74) from London (51.5, 0)", "[40.7,-74] [51.5,0] "},
      // "centred at" names the centre alone; the one tuple left is the one point left.
      {"tangent_from_point", "from (4, 6) to a circle centred at (2, 2)", "cx=2.0 cy=2.0 px=4.0 py=6.0 "},
      {"tangent_from_point", "from (4, 6) to a circle with its middle at (2, 2)", "[4,6] [2,2] "},
      {"circle_line_intersection", "the circle with center (1, 2)", "cx=1.0 cy=2.0 "},
      {"tangent_from_point", "from (4, 6)-(2, 2)", "[4,6] [2,2] "},
      // A query point apart from the one run of the list's points: the point, then the list;
      // one run, or three, leave them unread and merge nothing.
      {"nearest_neighbor", "nearest to (5, 5) among (0, 0), (4, 1), (6, 6)", "px=5.0 py=5.0 [0,0,4,1,6,6] "},
      {"nearest_neighbor", "among (0, 0), (4, 1), (6, 6), nearest to (5, 5)", "px=5.0 py=5.0 [0,0,4,1,6,6] "},
      {"nearest_neighbor", "nearest of (5, 5), (0, 0), (4, 1), (6, 6)", "[5,5] [0,0] [4,1] [6,6] "},
      {"point_in_polygon", "is (1, 1) inside (0,0), (4,0) and also (4,4), (0,4)", "[1,1] [0,0] [4,0] [4,4] [0,4] "},
      {"point_in_polygon", "is (1, 1, 1) inside (0,0), (4,0), (4,4)", "[1,1,1] [0,0] [4,0] [4,4] "},
  };
  for (const Case& c : cases) {
    const Procedure* procedure = pack.find_procedure(c.key);
    ASSERT_NE(procedure, nullptr) << c.key;
    const std::vector<Token> tokens = tokenize_question(c.question);
    ReadingState state;
    state.consumed.assign(tokens.size(), 0);
    read_point_tuples(*procedure, tokens, state);
    find_lists(*procedure, tokens, state);
    std::string read = read_values_text(*procedure, state);
    for (const auto& [at, value] : state.found_lists) read += json_write(value) + " ";
    EXPECT_EQ(read, c.inputs) << c.question;
  }
}

TEST(CapabilityReader, AskedOutputOfTheBuiltInSolids) {
  const Pack& pack = geometry_model().pack;
  const Procedure* cone = pack.find_procedure("cone_measures");
  const Procedure* cylinder = pack.find_procedure("cylinder_measures");
  ASSERT_TRUE(cone && cylinder);
  EXPECT_EQ(find_asked_output(*cone, tokenize_question("What is the slant height of a cone with base radius 5 cm and "
                                                       "height 12 cm?")),
            std::optional<std::string>("slant_height"));
  // "area" ties lateral_area and total_area; the asked clause's "total" tells them apart.
  EXPECT_EQ(find_asked_output(*cylinder, tokenize_question("What is the total surface area of a cylinder with diameter "
                                                           "10 cm and height 20 cm?")),
            std::optional<std::string>("total_area"));
  EXPECT_EQ(find_asked_output(*cylinder, tokenize_question("What is the lateral surface area of a cylinder?")),
            std::optional<std::string>("lateral_area"));
  EXPECT_EQ(find_asked_output(*cylinder, tokenize_question("What is the surface area of a cylinder?")), std::nullopt);
  EXPECT_EQ(find_asked_output(*cone, tokenize_question("Find the volume of a cone.")), std::optional<std::string>("volume"));
}

TEST(CapabilityReader, ACompleteReadingAndItsDoubts) {
  StageFixture f;
  const Procedure& tri = f.model.pack.procedures[0];
  const Candidate good = read_for_capability(f.index, f.model.pack, tri, tokenize_question("Find the area: a = 3, b = 4."));
  EXPECT_TRUE(good.complete()) << joined(good.doubts);
  EXPECT_EQ(good.target, std::optional<std::string>("area"));
  EXPECT_GE(good.reader_score, 1.5f);
  EXPECT_EQ(good.score, 0.0f);
  // The inputs keep the pack's order, not the question's.
  const Candidate swapped = read_for_capability(f.index, f.model.pack, tri, tokenize_question("Find the area: b = 4, a = 3."));
  EXPECT_EQ(inputs_text(swapped), "a=3.0 B=4.0 ");
  const Candidate empty = read_for_capability(f.index, f.model.pack, tri, {});
  EXPECT_EQ(joined(empty.needs), "a|B|");
  EXPECT_NE(joined(empty.doubts).find("the question does not say which quantity it asks for"), std::string::npos);
}

// The documented questions of a lasting pack text are read on their first use: a text of them
// that does not read is an answer carrying the pack's load error, never an exception out of
// ask_question, and so is every later question.
TEST(AskQuestion, UnreadableDocumentedQuestionsAreTheLoadError) {
  static const std::string broken = [] {
    std::string text = STAGE_PACK;
    const std::string empty = "\"forms\": []";
    text.replace(text.find(empty), empty.size(), "\"forms\": [{\"q\": 1,}]");
    return text;
  }();
  Model model;
  auto pack = load_pack_text(broken, PackText::Lasting);
  ASSERT_TRUE(pack.has_value());
  model.pack = std::move(*pack);
  for (int i = 0; i < 2; ++i) {
    const Json r = ask_result_json(ask_question(model, "Find the area: a = 3, b = 4."));
    EXPECT_EQ(text_of(r, "outcome"), "INTERNAL_ERROR");
    EXPECT_EQ(text_of(r, "message"), "the bundled model data is valid: \"missing a name for object member at line 1 column 10\"");
  }
}

}  // namespace
}  // namespace ov
