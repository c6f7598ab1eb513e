// The stages of a capability reading that place the question's values into the
// capability's inputs, in the order they run: values given by name ("r = 2 cm"), lists
// (bracketed or a run of numbers), single numbers by their context words, and the values of
// choice inputs. Each stage works on the shared reading state.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <vector>

#include "engine/pack.h"
#include "reader/internal/ask_index.h"
#include "reader/internal/candidate.h"
#include "reader/internal/words.h"

namespace ov {

// An equation written with a term that no reader of equations reads ("cos(y) + x^2 - 2y = 1"):
// the reading says which terms, and none of the equation's tokens is read as anything else,
// so no coefficient of what is left of it reaches the form. Read before the equations.
void read_unread_equations(const std::vector<Token>& tokens, ReadingState& state);

// A linear equation per line or plane the capability takes ("the lines y = 2x + 1 and
// y = -x + 4" into a1, b1, c1 and a2, b2, c2), in order; read before any other stage.
void read_linear_equations(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state);

// The one curve or surface written as a polynomial equation ("y = 0.5x^2 + x", "z = x^2 +
// 2y^2", "y = x^3 - 2x^2 + 1") into the capability's coefficients, named one by one or as one
// list from the highest power down; terms not written are 0.
void read_polynomial_equations(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state);
// A circle written by its equation: its radius, and its centre where the capability takes one;
// an equation that does not read whole, or a capability that takes no such circle, places
// none of its numbers and says so.
void read_circle_equations(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state);

// The numbers of an equation that a capability reading equations left (its lines count
// otherwise, a term it takes no coefficient of, a circle it takes no circle of) are the
// equation's, never loose values of other inputs: "x + 2y - z = 3 + x^3" gives no plane's
// coefficient of 3. An equation that gives a variable its value ("at x = 1") is a value, and
// stays. A term that the capability takes no coefficient of ("xyz", "x^3" of a conic) is named
// as not read.
void leave_equations(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state);

// Whether the capability reads some equation of the question (written, or a named line such
// as "the y-axis") into its coefficients, the question read afresh.
bool reads_an_equation(const Procedure& procedure, const std::vector<Token>& tokens);

// "2D" and "3D" name a kind of figure, not a value: their digits are no stated number; nor
// is the digit that numbers an object before the colon of its values ("plane 2: z = 0").
void read_dimension_words(const std::vector<Token>& tokens, ReadingState& state);

// Objects numbered in turn ("segment one runs from (0,0) ..., segment two from (0,3) ...",
// "circle 1 ... circle 2"): the numbers name them and are no values. A noun that names an
// input ("radius 1 ... radius 2") gives values, and a numbering must start at 1.
void read_numbered_objects(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state);

// 'name = value' and 'name: value' for the capability's inputs.
void read_stated_assignments(const AskIndex& index, const Pack& pack, const Procedure& procedure,
                             const std::vector<Token>& tokens, ReadingState& state);

// "on a unit sphere", "the unit circle": the radius the word states, 1, for the one radius the
// capability takes when no number gave it one; a radius defaulting to the Earth's would
// otherwise answer for the Earth.
void read_unit_figures(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state);

// Whether the input is an angle counted in degrees: its meaning says so ("parameter t,
// degrees"), or it is a latitude or longitude, which are degrees by nature.
bool counts_degrees(const InputSpec& input);

// Whether the input's meaning gives it the default 1 ("sphere radius (default 1; ...)").
bool defaults_to_one(const InputSpec& input);

// Tuples that are the coordinates of one of the capability's points ("the point (3, 2)" into
// px, py): by the word before them; a last one into the one point left.
void read_point_tuples(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state);

// The lists of the question: bracketed tokens, and runs of three numbers or more when the
// capability takes a list.
void find_lists(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state);

// The found lists into the list inputs: by their words when that is clear, else in order.
void place_lists(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens,
                 ReadingState& state);

// Points labelled by the letters a list input names, in another order ("C(0,0) A(5,0)
// B(1,4)" for "vertices A, B, C"), doubt the list: the labels would name other vertices
// than the capability's.
void check_point_labels(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state);

// Values written in the words of a count or of a size: "8 sides", "a 12-sided polygon", a
// named polygon ("hexagon", "octagonal") into the number of sides; "2 x 3 x 4" and "3 by 4
// by 12" into the length, width and height in that order.
void read_counts_and_sizes(const Pack& pack, const Procedure& procedure, const std::vector<Token>& tokens,
                           ReadingState& state);

// The values the capability's own text gives a phrase ("'end of the major/minor axis' means
// t = 0 / 90 degrees"), for the inputs the question leaves open and whose phrase it says.
void read_documented_phrases(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state);

// A word an assumption says turns an input's sign ("'clockwise' in a question makes it
// negative"), written in the question as a word of its own: the value read is negated.
void read_documented_signs(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state);

// A phrase of "major" or "minor" read as a value holds only when the inputs of that noun are
// given larger first ("a 5 b 3"), as the phrase's value takes them.
void check_phrase_sizes(const Procedure& procedure, ReadingState& state);

// The remaining numbers into the number inputs whose words fit their context by a margin.
// "from 0 to 4", "between -1 and 1": the ends of a range, bare numbers, into the inputs that
// start and end it ("start x", "end x") in the order written. Two such ranges read none.
void read_ranges(const Pack& pack, const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state);

void place_numbers(const AskIndex& index, const Pack& pack, const Procedure& procedure,
                   const std::vector<Token>& tokens, ReadingState& state);

// The value of each choice input that the question writes exactly once.
void read_choices(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state);

}  // namespace ov
