// The roles of values of one kind: where a capability takes two points, a point and a
// direction, a point and an axis or a point and a centre, which value is which is what the
// words before each say, as the capability's own texts name the roles. Pure functions over the
// pack's texts and the question's tokens.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pack.h"
#include "reader/internal/words.h"

namespace ov {

// A preposition the capability's name puts before a role's noun ("about" of "Rotation of a
// point in space about an axis"), with the name's word it hangs on ("rotation" of "Rotation of
// a point"; empty when none stands before it).
struct NamePreposition {
  std::string word;
  std::string after;
};

// The role of an input, or of a point given by its coordinates, in its capability.
struct ValueRole {
  std::string noun;  // as a message names it: "point", "centre", "axis direction", "start", "A"
  std::string kind;  // the noun's last word: roles of one kind are alike ("first centre", "second centre")
  std::vector<std::string> nouns;  // the meaning's nouns ("external", "point")
  std::vector<NamePreposition> prepositions;
  // Roles of one numbered family ("x1, y1" and "x2, y2", "lat1, lon1" and "lat2, lon2") share
  // it: their values go in the order the words of a way or the question give, not by a noun.
  std::string family;
};

// The role by the input's meaning: the nouns after "x of" for a coordinate (`coordinate` true:
// "x of the external point"), from its start for a whole value ("axis direction (through the
// origin)"); and the prepositions the capability's name puts before them.
ValueRole value_role(const Procedure& procedure, std::string_view meaning, bool coordinate);

// The kind of role the words before the value at token `p` give it among `roles`: the nearest
// of the four words before it (back to a number, a list or a mark) that only roles of one kind
// say, as a noun of theirs or as a preposition of the name that hangs on the name's own word
// ("rotation of (2, 0, 5)", not "the segment from (0, 0)"). `named` is what the word just
// before it is known to name ("centre" of "about (1, 1)" in the plane), tried first. A value
// joined to a value before it by a comma, "and" or a dash alone ("through (1, 0, 0) and
// (2, 2, 3)") has that value's words. None when no word gives one.
std::optional<std::string> role_kind_before(const Procedure& procedure, const std::vector<Token>& tokens, size_t p,
                                            const std::vector<ValueRole>& roles,
                                            const std::optional<std::string>& named);

// One value placed into a role: the token it is written at, its text, and its role in `roles`.
struct PlacedValue {
  size_t position = 0;
  std::string text;
  size_t role = 0;
  std::optional<std::string> named;  // as for `role_kind_before`
  bool labelled = false;             // its letter names its role ("A(0, 0)" of "x of A")
};

// Why placed values' roles are not the question's: the sentence (lower case, no full stop)
// and the values it is about (positions in the placed list).
struct RoleDoubt {
  std::string why;
  std::vector<size_t> values;
};

// A value whose words give it a role of another kind than it was given ("the words before
// (0, 1, 0) make it the axis direction, not the point"), and two values given roles of
// different kinds, not of one numbered family, whose words give neither a role ("the words
// before (2, 0, 5) and (0, 1, 0) do not say which is the point and which is the axis
// direction").
std::vector<RoleDoubt> role_doubts(const Procedure& procedure, const std::vector<Token>& tokens,
                                   const std::vector<ValueRole>& roles, const std::vector<PlacedValue>& placed);

}  // namespace ov
