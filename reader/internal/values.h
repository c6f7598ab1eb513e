// The reader's three small reading problems, answered once: is a number the documented
// number (`numbers_close`), which list of numbers a bracketed text spells
// (`parse_number_list`), and which unit is written after a number (`read_unit_after`).
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "engine/pack.h"
#include "engine/units.h"
#include "reader/internal/words.h"

namespace ov {

// The unit written after a number: its text, how many tokens it spans (1 to 7), the unit.
struct UnitReading {
  std::string unit_text;
  size_t span = 0;
  Unit unit;
};

// Both finite and within a relative 1e-9 (floor 1e-300, so tiny numbers equal zero).
bool numbers_close(double a, double b);

// Arrays item by item, numbers by `numbers_close`; anything else is not close.
bool values_close(const Json& a, const Json& b);

// "(1, 2)", "[1, 2]", "[[0,0],[1,1]]" as a JSON array of numbers (at most 2000 items a
// level, three levels); none for anything else.
std::optional<Json> parse_number_list(std::string_view text);

// An item of such a list as the Number token its text writes ("1e400" of "(1e400, 2)"), valued
// as the doubles hold it: a coordinate beyond them is refused as the number written alone is.
Token list_item_token(const Json& item);

// The first number of a list, at any depth, that the doubles do not hold, as that token; none
// when they hold every one.
std::optional<Token> number_beyond_doubles(const Json& list);

// The longest run of up to seven tokens after the Number at `index` that parses as a unit
// ("3 cm", "5 m/s", "2 cm^2"); units after the first token are written without blanks.
std::optional<UnitReading> read_unit_after(const std::vector<Token>& tokens, size_t count, size_t index);

// A unit written as a word ("metres", "degrees", "inches"), by its symbol; none for any
// other word.
std::optional<UnitReading> read_unit_word(std::string_view word);

// A unit written as a word right after the Number at `index` ("20 metres", "90 degrees",
// "48 inches"), read as the unit it names; its text is the unit's symbol ("m", "deg", "in").
std::optional<UnitReading> read_unit_word_after(const std::vector<Token>& tokens, size_t index);

// Depth of nesting along first items: 0 for a non-array, 1 for [] and [1], 2 for [[1]].
size_t list_depth(const Json& v);

// Whether the list is of the input's shape and, for a vector, of a length it takes: six
// vertices are no triangle's "x1 y1, x2 y2, x3 y3", nine numbers no list of "x1 y1, x2 y2, ...".
bool fits_list_input(const Json& value, const InputSpec& input);

// Number words written where a value stands ("a sphere of radius three", "twenty-five cm",
// "twelve sides", "nought point six", "half a dozen sides", "a score of inches") become Number
// tokens; a number word that names a count of things ("three points", "the two circles") or
// stands as a pronoun ("which one") stays a word. "a couple of inches" becomes a Symbol that
// no stage places, and the sentence saying why is returned.
std::vector<std::string> read_number_words(std::vector<Token>& tokens);

// Angles written with pi ("π/3", "2π/3 rad", "pi radians", "-π/2") become their degrees and
// the degree sign ("60°"); "π" alone stays a word, for it may be the number itself. A number
// before a "π" that stays a word ("pitch 2 pi") becomes a Symbol that no stage places, and
// the sentence saying why is returned.
std::vector<std::string> read_pi_angles(std::vector<Token>& tokens);

// Numbers written against the typed-number grammar that every form field reads, brought to
// it before any stage places a number: a number glued to what the grammar reads with it
// ("1,500", "1_000") becomes that one Number; one the grammar refuses ("1,5", "2^10", "--2",
// "4e", "1.2.3") becomes a Symbol that no stage places, and the sentence saying why is
// returned, so that no reading is complete with its first digits. Runs of numbers that write
// a list ("0,0, 4,0, 4,3", "1,5,7", the tuple "(1,5)") are left as they stand. The words the
// grammar reads as numbers ("NaN", "inf", "-Infinity") become Numbers where they stand for a
// quantity's value ("radius NaN"), and stay words elsewhere.
std::vector<std::string> read_typed_numbers(std::vector<Token>& tokens);

// Of `read_typed_numbers`, only its turning the words the grammar reads as numbers into the
// Numbers they write, where they stand for a quantity's value ("radius NaN", "h = inf").
void read_value_words(std::vector<Token>& tokens);

// The unit written after the number at `v`, as a symbol or a word, unless the word is a letter
// that labels the next value: in "a=3 b=7 h=4" and "cylinder r 5 h 10" the "h" before "=" or a
// number is the height's label, not hours.
std::optional<UnitReading> value_unit_after(const std::vector<Token>& tokens, size_t v);

// Whether a quantity's noun ("radius", "angle", "half-angle", "side") stands right before the
// number (or number word) at `i`, possibly with "of", "is" or "=" between.
bool names_a_value_before(const std::vector<Token>& tokens, size_t i);

// Whether the token is the sign of an arithmetic operation: + - * / ^.
bool is_operator(const Token& t);

// A number word up to ninety-nine ("two", "twenty-five"), as a count or a value.
bool is_count_word(std::string_view word);
std::optional<int> count_word_value(std::string_view word);

bool dims_equal(const Unit& a, const Unit& b);
bool is_dimensionless(const Unit& u);
bool is_dimensionless(const Dimensions& dim);
// A unit of length alone: "m", "cm", "ft", not "m^2" or "m/s".
bool is_length(const Unit& u);
// What a unit measures, in words: "length", "angle", "area", "volume", "mass", "time",
// "temperature", "solid angle", or "another kind".
std::string measured_kind(const Unit& unit);

}  // namespace ov
