// The texts that name what a figure shows: cutting a label to a number of characters, the
// first-letter case rules, the trailing parenthetical part, the value label of an output, the
// "computed" title and name-value labels. Lengths count characters (code points), not bytes;
// the texts are plain (the drawing writes them escaped).
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"  // join, which every caption uses
#include "figures/internal/readers.h"

namespace ov::figures {

// More than n characters: the first n - 3 without trailing white space, then "...".
std::string shorten_label(std::string_view text, size_t n);
// More than n characters: ".." and the last n - 2.
std::string shorten_left(std::string_view text, size_t n);
std::string capitalize_first(std::string_view text);
// Lower-cases the first letter of a capitalised word ("Area" -> "area"), leaving acronyms
// and one-letter words ("DNA", "X-ray", "A") alone.
std::string lowercase_first(std::string_view text);
// "Angle (degrees)" -> "Angle".
std::string strip_parenthetical(std::string_view text);
// "Area of the face, entry 3 (m^2)".
std::string value_label(const Outputs& outputs, const ValueRef& ref);
// The value label as an axis title: an output whose meaning is a formula ("pi (R^2 - r^2)")
// is named by its symbol's words instead ("area (m^2)"), in the symbol's own case.
std::string axis_label(const Outputs& outputs, const ValueRef& ref);
// Whether an output's meaning is written as a formula ("4/3 pi r^3", "L w h", "R theta")
// rather than in words: it holds an operator (^ * / = |), or most of its words are one or
// two letters long (the small words of a sentence, such as "of" and "in", aside).
bool reads_as_formula(std::string_view meaning);
// What a title calls an output (or an entry of one): its meaning in words, without a trailing
// parenthetical part, upper-case first and cut to `n` characters; or, when the meaning is a
// formula or missing, its symbol's words ("surface_area" -> "surface area"), whose case is
// the symbol's own. An entry keeps its ", entry k".
std::string title_subject(const Outputs& outputs, const ValueRef& ref, size_t n);
// The same words whole, as a caption names the plotted value: never cut, so a formula is
// never left open at its first parenthesis ("pi (R^2 - r^2)" reads as "area", not "pi").
std::string quantity_words(const Outputs& outputs, const ValueRef& ref);
// shorten_label, except that a text ending in ", entry k" keeps that ending whole, so the
// figures of the entries of one list input keep distinct titles.
std::string shorten_keeping_entry(std::string_view text, size_t n);
// "The computed area of the circle" / "The angle at A, as computed".
std::string computed_title(std::string_view label);
// "name: value" per pair, "name: no answer" for an absent value.
std::vector<std::string> name_value_labels(const std::vector<std::string>& names,
                                           const std::vector<std::optional<double>>& values);

}  // namespace ov::figures
