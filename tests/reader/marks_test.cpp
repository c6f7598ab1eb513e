// Marks that say nothing (emoji, pictographs, arrows, stars, hashtags, asides in brackets,
// chat words, smileys, "??") are left out of the question, and the signs that write
// mathematics in the same Unicode blocks stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "reader/internal/marks.h"
#include "reader/internal/words.h"

namespace ov {
namespace {

std::string kept_text(std::string_view question) {
  std::vector<Token> tokens = tokenize_question(question);
  drop_marks(tokens);
  std::string out;
  for (const Token& t : tokens) out += (out.empty() ? "" : "|") + t.text;
  return out;
}

TEST(Marks, TheMarksAreLeftOutAndMathematicsStays) {
  struct Case {
    const char* question;
    const char* kept;  // the tokens left, joined by "|"
  };
  for (const Case& c : {
           Case{"cone ★ radius 6", "cone|radius|6"},
           Case{"🙂 area pls", "area"},
           Case{"sphere 👨‍👩‍👧 volume", "sphere|volume"},  // an emoji joined of several
           // Between a value and the words after it, a mark stood for a comma.
           Case{"radius 4 → area??", "radius|4|,|area|?"},
           Case{"angle 40 degrees ★ area", "angle|40|degrees|,|area"},
           Case{"angle 40° → chord", "angle|40|°|,|chord"},
           Case{"height 4, ★ volume", "height|4|,|volume"},
           Case{"radius 4 🙂 5 cm", "radius|4|5|cm"},
           Case{"#homework area :)", "area"},
           Case{"(urgent) area (quick one) thx", "area"},
           Case{"hey!! area ;-)", "hey|!|area"},
           // Mathematics in the same blocks, and brackets that say something.
           Case{"radius 4!?", "radius|4|!|?"},
           Case{"circle ⌀4", "circle|⌀|4"},
           Case{"△ABC", "△|ABC"},
           Case{"# of sides 7", "#|of|sides|7"},
           Case{"polygon #sides 7", "polygon|#|sides|7"},
           Case{"pls help :) apothem", "apothem"},
           Case{"rectangle 5 ✕ 3", "rectangle|5|✕|3"},
           Case{"edge 3 (in cm)", "edge|3|(|in|cm|)"},
           Case{"ratio a:b", "ratio|a|:|b"},
           // Signs that part the values from the asked words leave the comma they stood for.
           Case{"radius 4 -> area", "radius|4|,|area"},
           Case{"radius 4 => area", "radius|4|,|area"},
           Case{"rectangle 9 by 40 | diagonal", "rectangle|9|by|40|,|diagonal"},
           Case{"radius 4, area = ?", "radius|4|,|area|?"},
           // Brackets and quotes around the asked words, at the question's start or after its
           // values.
           Case{"[surface area] cube edge 3", "surface|area|,|cube|edge|3"},
           Case{"(perimeter) of the square side 3", "perimeter|of|the|square|side|3"},
           Case{"\"area\" circle radius 4", "area|,|circle|radius|4"},
           Case{"circle radius 4 [area]", "circle|radius|4|,|area"},
           Case{"cuboid 2 by 3 by 6 (need the space diagonal)", "cuboid|2|by|3|by|6|,|the|space|diagonal"},
           Case{"scale factor 3: \"image\"", "scale|factor|3|,|image"},
           // Signs that write a length, a unit or a gloss stay.
           Case{"|AB| = 5", "||AB|||=|5"},  // each bar a token of its own
           Case{"screen 5\" wide", "screen|5|\"|wide"},
           Case{"angle 0.6 (rad)", "angle|0.6|(|rad|)"},
           Case{"its height (sagitta)", "its|height|(|sagitta|)"},
           Case{"x = 4 - 2", "x|=|4|-|2"},
           // The one semicolon before the closing asked words parts them as a colon; those
           // between equations stay.
           Case{"sides 5, 6, 7; median to side c", "sides|5|,|6|,|7|:|median|to|side|c"},
           Case{"y = 1; x = 2; area", "y|=|1|;|x|=|2|;|area"},
       })
    EXPECT_EQ(kept_text(c.question), c.kept) << c.question;
}

// A sign, a bracket, quotes or a semicolon that part the asked words from the values read as the
// comma or the closing colon they stand for: the same whole result, and an answer.
TEST(Marks, AMarkThatPartsTheAskedWordsReadsAsACommaOrAColon) {
  struct Case {
    const char* marked;
    const char* plain;
  };
  for (const Case& c : {
           Case{"triangle (1, 1), (9, 1), (3, 7) -> centroid", "triangle (1, 1), (9, 1), (3, 7), centroid"},
           Case{"ellipse with semi-axes 6 and 4 => area", "ellipse with semi-axes 6 and 4, area"},
           Case{"rectangle 9 by 40 | diagonal", "rectangle 9 by 40, diagonal"},
           Case{"triangle (1, 1), (9, 1), (3, 7), centroid = ?", "triangle (1, 1), (9, 1), (3, 7), centroid?"},
           Case{"centroid -> triangle (1, 1), (9, 1), (3, 7)", "centroid, triangle (1, 1), (9, 1), (3, 7)"},
           Case{"[surface area] tetrahedron vertices (0, 0, 0), (3, 0, 0), (0, 4, 0), (0, 0, 5)",
                "surface area, tetrahedron vertices (0, 0, 0), (3, 0, 0), (0, 4, 0), (0, 0, 5)"},
           Case{"(perimeter) of the triangle with vertices (2, 1), (8, 2), (5, 7)",
                "perimeter of the triangle with vertices (2, 1), (8, 2), (5, 7)"},
           Case{"\"perimeter\" triangle vertices (1, 2), (7, 3), (4, 9)",
                "perimeter, triangle vertices (1, 2), (7, 3), (4, 9)"},
           Case{"cone radius 4 height 9 [curved surface area]", "cone radius 4 height 9, curved surface area"},
           Case{"helix radius 2 pitch 5 (length per turn)", "helix radius 2 pitch 5, length per turn"},
           Case{"dilation of the point (2, 3) by scale factor 3: \"y coordinate\"",
                "dilation of the point (2, 3) by scale factor 3, y coordinate"},
           Case{"triangle with sides 5, 6 and 7; altitude to side c", "triangle with sides 5, 6 and 7: altitude to side c"},
           Case{"a cube with edge 3; volume", "a cube with edge 3: volume"},
       }) {
    const AskResult m = ask_question(geometry_model(), c.marked);
    const AskResult p = ask_question(geometry_model(), c.plain);
    EXPECT_EQ(m.outcome, SOLVED) << c.marked << "\n" << m.message;
    EXPECT_EQ(json_write(ask_result_json(m)), json_write(ask_result_json(p))) << c.marked;
  }
}

// A question with marks is read as the same question without them.
TEST(Marks, AMarkedQuestionReadsAsTheSameWithout) {
  struct Case {
    const char* marked;
    const char* plain;
  };
  for (const Case& c : {
           Case{"cylinder r 2 h 9 ★ lateral surface area", "cylinder r 2 h 9 lateral surface area"},
           Case{"a ball of radius 6 ⚽ surface area", "a ball of radius 6 surface area"},
           Case{"(urgent) total surface cone radius 4 and height 9", "total surface cone radius 4 and height 9"},
           Case{"😀 circumference of a circle with radius 7.5 pls", "circumference of a circle with radius 7.5"},
           Case{"cuboid 5 by 6 by 9 → space diagonal? thx 👍", "cuboid 5 by 6 by 9 space diagonal?"},
           Case{"#homework y-coordinate of the centroid of triangle (0,0), (8,1), (3,7) :)",
                "y-coordinate of the centroid of triangle (0,0), (8,1), (3,7)"},
           Case{"(quick one) each exterior angle of a regular polygon with 15 sides :)",
                "each exterior angle of a regular polygon with 15 sides"},
       }) {
    const AskResult m = ask_question(geometry_model(), c.marked);
    const AskResult p = ask_question(geometry_model(), c.plain);
    // The whole result: capability, inputs, target, outcome, message and answer.
    EXPECT_EQ(json_write(ask_result_json(m)), json_write(ask_result_json(p))) << c.marked;
  }
}

// The words right after a value may label it ("height 4 volume" is left in doubt); a mark
// there parts them as a comma does, so the asked result after it is answered.
TEST(Marks, AMarkAfterAValueReadsAsAComma) {
  struct Case {
    const char* marked;
    const char* plain;
  };
  for (const Case& c : {
           Case{"frustum radii 5 and 2 height 4 \u2605 volume", "frustum radii 5 and 2 height 4, volume"},
           Case{"sector radius 9 angle 40 degrees \U0001F642 area", "sector radius 9 angle 40 degrees, area"},
           Case{"circular segment radius 6 central angle 100 degrees #homework chord",
                "circular segment radius 6 central angle 100 degrees, chord"},
           Case{"ellipse with semi-axes 5 and 3 \u2192 area pls :)", "ellipse with semi-axes 5 and 3, area"},
       }) {
    const AskResult m = ask_question(geometry_model(), c.marked);
    const AskResult p = ask_question(geometry_model(), c.plain);
    EXPECT_EQ(m.outcome, SOLVED) << c.marked << "\n" << m.message;
    EXPECT_EQ(json_write(ask_result_json(m)), json_write(ask_result_json(p))) << c.marked;
  }
}

}  // namespace
}  // namespace ov
