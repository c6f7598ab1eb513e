// The numbers of a question as the reader takes them: the one place that decides, for every
// number, whether it is read (its notation, its unit, a multiplier or a relation worked out
// exactly), doubted (left unplaced, with the sentence saying why) or refused (a unit of a
// kind no input takes). Every path that places a number reads the question through it first.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pack.h"
#include "reader/internal/ask_index.h"
#include "reader/internal/words.h"

namespace ov {

struct QuestionNumbers {
  // One sentence per number left unread: "stated but not read: 1.5 rads (...)".
  std::vector<std::string> doubts;
  // Whether the numbers stand as the question writes them: none was left unread, and none but
  // a number word ("radius three") was read into another value, so a documented question may
  // still match the text.
  bool as_written = true;
};

// Reads every number of the question in place. A number stays a Number token only when all
// that is written against it is understood: the notation that writes it ("√2", "2½", "10³",
// "3 × 10^2", "2K", "1.8bn", "3 thousand"), a unit (angles of every spelling turned into degrees:
// "1.5 rads", "90 gradians", "0.3 turns", "20 arcminutes", "12° 30′ 45″", "0.45 of a turn"), a
// relation to a value the question states ("a quarter of its height" with the height 20, "twice
// the radius is 8", "two fifths of 20"), or the question's own words (a word of the model, a
// connecting word of a sentence). A number with anything else around it (a made-up word, a
// bound, a range, an operation, a value taken back) becomes a Symbol that no stage places, and
// its sentence says what was not read. Numbers in a formula with variables ("y = 2x + 3") are
// the formula's, and left as they stand.
QuestionNumbers read_question_numbers(const Pack& pack, const AskIndex& index, std::vector<Token>& tokens);

// An angle's unit written as a word ("degrees", "radians", "gon", "arcminutes", "°"): how many
// degrees one of it is; none for any other word.
std::optional<double> angle_unit_degrees(std::string_view word);

// A unit of angles other than the degree that the question names apart from any number ("Using
// radians, ...", "the radian measure of the angle is 0.6"), once read_question_numbers has read
// the units written after numbers: the word as written; none when it names none. A bare number
// the question gives an angle by is then in that unit, or in degrees: it is no one value.
std::optional<std::string> angle_unit_apart(const std::vector<Token>& tokens);

// Whether the token is a Number written nonzero that the doubles hold only as 0 ("1e-400",
// "-1e-400"): no input can take it, for every computation would see 0. Such a number is placed
// where the question puts it, and refused there as one beyond the doubles is.
bool is_too_small_to_hold(const Token& t);

// Why such a number is refused, lower case without a full stop: "1e-400 is too small to
// compute with".
std::string too_small_reason(const Token& t);

// Whether the token is a Number written in digits that the doubles hold only as an infinity
// ("1e400", "-1e999", "10^400"): a finite number too large, not one of the words for an
// infinity ("inf"), which the engine refuses as no finite number.
bool is_too_large_to_hold(const Token& t);

// Why such a number is refused, lower case without a full stop: "1e400 is too large to
// compute with".
std::string too_large_reason(const Token& t);

// Why a Number written beyond the doubles is refused, in the words of `too_large_reason` or
// `too_small_reason`; none for any other token ("NaN", "inf", which the engine refuses as no
// finite number, and every number the doubles hold).
std::optional<std::string> beyond_doubles_reason(const Token& t);

// Whether the token is a number the reading above left unread: a Symbol written as digits
// ("2" of "radius 2 blorps", "10**2", "3+1").
bool is_unread_number(const Token& t);

}  // namespace ov
