// The stages of a capability reading that keep a reading from answering another question
// than the one asked: plane points read as latitudes, a number that the question names as
// another quantity or states relative to another value, objects counted where the
// capability computes one, and an object the question names that the capability is not
// about. Each writes at most one doubt. Where the doubt says that a value is not the input's
// (a modified number), or that the question is not this capability's at all (another object,
// a result it does not give, a unit it does not convert to), the values concerned are taken
// out of the inputs and noted as stated but not placed, so that no form is filled with them.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pack.h"
#include "reader/internal/candidate.h"
#include "reader/internal/words.h"

namespace ov {

struct AskIndex;

// Whether `word` (normalised) puts points on a sphere: "latitude", "earth", "globe", ...
bool is_sphere_word(std::string_view word);

// Whether `word` (normalised) names a figure or a solid: "rectangle", "circle", "cube", ...
bool is_figure_word(std::string_view word);

// A part of a figure, or several of it, written into the figure's name at token `p` in any
// spelling: "semi-sphere", "semisphere", "semi sphere", "hemispherical", "quarter-cylinder",
// "twin-cylinder", "double cone". None for a figure written whole, or a word that makes
// nothing of one ("half-angle", "semi-major").
struct PrefixedFigure {
  bool count = false;   // several of the figure ("twin"), not a part of it ("semi")
  std::string share;    // "a half", "a quarter"; of a count, how many: "two"
  std::string figure;   // the figure's noun: "sphere" of "hemispherical"
  std::string written;  // as the question writes it: "semi-sphere", "semi circle"
  size_t first = 0, last = 0;  // its tokens
};
std::optional<PrefixedFigure> prefixed_figure(const std::vector<Token>& tokens, size_t p);

// Doubts a reading of latitudes and longitudes from a question that never says its points
// lie on a sphere: a plane pair "(2, 1)" is no position on the Earth.
void check_sphere_points(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Doubts a question that names an object (a figure, a solid, a function) that the capability
// is not about and that is no kind of the capability's own object ("parallelogram" for a
// triangle, "cos" for a cone), or that names none of the capability's words at all.
void check_named_objects(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens,
                         Candidate& candidate);

// Takes out the values of a question that names no segment from a capability of segments
// given by their ends: points alone ("the distance between (0,0), (3,4) and (6,8)") or a line
// through two points ("where does the line through (0, 0) and (1, 1) meet ...") are no
// segment, and the segment's answer ("none") is not the line's.
void check_segment_named(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Whether `word` names a kind of an object the capability is about: "trapezoid", "square" or
// "hexagon" for a capability about a polygon, never "parallelogram" for one about a triangle.
// Doubts a question that does not name the object made from the given ones whose result the
// capability gives ("the intersection" of "Area of the intersection of two convex polygons").
void check_named_result_object(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

bool names_kind_of_own_object(const AskIndex& index, const Procedure& procedure, std::string_view word);

// Whether `word` names an object (a figure or a solid) that the capability is not about, nor
// a kind of its own object: "cube" for a sphere, "cone" for a cylinder.
bool names_other_object(const AskIndex& index, const Procedure& procedure, std::string_view word);

// Doubts a question that names a figure by its corners and writes another count of points
// for it: "the square (0,0), (4,0), (4,4)" is no square.
void check_corner_counts(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Doubts a question that counts several of the capability's object ("three identical
// cylinders") where the capability computes one.
void check_counted_objects(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Doubts a question that names the solid a capability's solid is cut from and not the cut one:
// "a cone with radius 1, 5 and height 2" is no frustum.
void check_cut_solid(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Takes out a value read from the first of a run of numbers ("radius 1, 5") whose others no
// input took: the input takes one value, and the question does not say which.
void check_value_runs(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Takes out the values of a question that states a size the capability has no input for and
// places elsewhere ("a brick with length 7, width 30 and height 13" read as a rectangle): its
// form would compute a figure without that size.
void check_unplaced_sizes(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Takes out the values of a question that joins a figure of the capability's with another one
// or takes one out of it ("a 4 by 6 rectangle with a circle of radius 1 cut out").
void check_composite_figure(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens,
                            Candidate& candidate);

// Two figures that a question puts one in or around the other ("a sphere inscribed in a cube",
// "the largest sphere that fits inside a cube"), in question order, the word that relates them,
// and the one asked about (named by the asked phrase, else named first); none when the
// question names fewer than two figures or relates none so.
struct CombinedObjects {
  std::vector<std::string> objects;
  std::string relation;
  std::string asked;
};
std::optional<CombinedObjects> combined_objects(const std::vector<Token>& tokens);

// Takes out the values of a question that puts one figure in or around another, unless the
// capability's result (its target) is that figure of the one it takes ("the radius of the sphere
// inscribed in a cube" is the cube's inradius): which object a value is of, and what of the
// other the question asks, the form cannot say.
void check_combined_objects(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Takes out the values of a question that asks whether a point lies on a figure ("does (4, 6)
// lie on the circle ...?") from a capability that does not say where a point lies.
void check_lies_on(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// The objects a question names with labelled values of their own in a parenthesis right after
// the name ("a cylinder (r=1, h=2) and a cone (r=3, h=9)"), in question order, and the one of
// them named after the values (the asked one: "volume of the cone"); none when fewer than two
// objects are named so.
struct ObjectsWithValues {
  std::vector<std::string> objects;
  std::string asked;  // empty when no object is named after the values
};
std::optional<ObjectsWithValues> objects_with_values(const std::vector<Token>& tokens);

// Takes out the values of a question that gives values of two objects: which of them the form
// would get is not for the reader to guess.
void check_objects_with_values(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Doubts a question that reads its points as an open path while it names a closed figure:
// "a field has corners (0,0), (30,0), (30,20), (0,20); how long is its fence?" goes back to
// the start.
void check_closed_figures(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Doubts a question that states a value relative to another ("4 less than its length",
// "3 times its width", "twice the radius"): the value is not the number written.
void check_related_values(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens,
                          Candidate& candidate);

// Doubts a point set read as one point ("the distance between A(1, 1) and B(4, 5)" is no
// distance between two sets).
void check_single_point_sets(const Procedure& procedure, Candidate& candidate);

// A result asked in another unit of length than the values are stated in ("radius 30 cm ...
// area in m²"), or, with no unit stated, than the unit an input's meaning gives ("the mean
// Earth radius in km"): the answer would be in that unit, so the reading is left unsolved.
void check_asked_unit(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Doubts a target whose asked phrase says a word of another output of the capability that
// the target's own words lack: "the sum of the exterior angles" is no "sum of the interior
// angles".
void check_other_output_words(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Whether `symbol` names a classification by the asked noun ("by_angles": acute, right or
// obtuse) that the question asks for as values ("the angles of a triangle") rather than as
// the way to classify ("by its angles").
bool classifies_by_asked_noun(std::string_view symbol, const std::vector<Token>& tokens);

// The measure a word names: its noun ("long" -> "length", "radii" -> "radius") when that is
// a measure noun, else empty.
std::string measure_named(const Token& t);

// The doubt for the number at `at` that the measure noun naming it names as another quantity
// than `input` ("base diameter 8" for a radius, "slant height 5" for a height): the noun right
// before it, else right after it ("a 14 cm base"), else the nearest before it outside the
// asked phrase [asked_begin, asked_end). None when the words name the input or no measure.
std::optional<std::string> misnamed_number(const std::vector<Token>& tokens, size_t at, const InputSpec& input,
                                           size_t asked_begin, size_t asked_end);

}  // namespace ov
