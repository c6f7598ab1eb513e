// The texts that name what a figure shows: cutting a label to a number of characters, the
// first-letter case rules, the trailing parenthetical part, the value label of an output, the
// "computed" title and name-value labels. Lengths count characters (code points), not bytes;
// the texts are plain (the drawing writes them escaped).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"  // join, which every caption uses
#include "figures/readers.h"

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
// "The computed area of the circle" / "The angle at A, as computed".
std::string computed_title(std::string_view label);
// "name: value" per pair, "name: no answer" for an absent value.
std::vector<std::string> name_value_labels(const std::vector<std::string>& names,
                                           const std::vector<std::optional<double>>& values);

}  // namespace ov::figures
