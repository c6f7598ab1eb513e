// Validation of formula token trees.
#include "typeset/math_tree.h"

#include <cmath>

#include <fmt/format.h>

namespace ov {
namespace {

using Result = Expected<void, std::string>;

Result fail(std::string message) { return unexpected(std::move(message)); }

Result unknown(const std::string& kind, size_t n) {
  return fail(fmt::format("unknown node {} with {} arguments", kind, n));
}

// Validates argument k unless it is JSON null (an absent limit).
Result check_unless_null(const Json& node, size_t k) {
  const Json& a = math_arg(node, k);
  if (a.is_null()) return {};
  return check_math_node(a);
}

// Stops at the first argument that fails, in the order given, so the error reported is the
// leftmost one.
Result check_args(const Json& node, std::initializer_list<size_t> ks) {
  for (size_t k : ks)
    if (Result r = check_math_node(math_arg(node, k)); !r) return r;
  return {};
}

}  // namespace

// Tests the shape alone: ["zz"] passes here and is refused later by its kind. The size test comes
// first because an empty array has no element 0 to read.
bool is_math_node(const Json& node) {
  return node.is_array() && node.size() > 0 && node.items()[0].is_string();
}

const Json& math_arg(const Json& node, size_t k) {
  // A static null lets a missing argument be returned by reference, so callers may keep its
  // address.
  static const Json null_value;
  if (!node.is_array() || k >= node.size()) return null_value;
  return node.items()[k];
}

const std::string& math_arg_text(const Json& node, size_t k) {
  static const std::string empty;
  const Json& a = math_arg(node, k);
  return a.is_string() ? a.as_string() : empty;
}

Expected<void, std::string> check_math_node(const Json& node) {
  if (!is_math_node(node)) return fail("not a node: " + json_write(node));
  const std::string& kind = node.items()[0].as_string();
  // Counts the arguments without the kind: ["f", a, b] has size 3 and n = 2.
  const size_t n = node.size() - 1;
  // The one kind of two characters, so it is settled before the switch on a single character. A
  // null script fails here, unlike a null limit of "L".
  if (kind == "^_") return n == 3 ? check_args(node, {1, 2, 3}) : unknown(kind, n);
  // Also turns away the empty kind, so kind[0] below exists.
  if (kind.size() != 1) return unknown(kind, n);
  switch (kind[0]) {
    case 'i': case 'k': case 'n': case 'o': case 'p': case 'r': case 't':
      if (n == 0 || !math_arg(node, 1).is_string()) return fail(kind + ": text");
      return {};
    case 'g': {
      if (n == 0 || !math_arg(node, 1).is_array()) return fail("g: row");
      for (const Json& element : math_arg(node, 1).items())
        if (Result r = check_math_node(element); !r) return r;
      return {};
    }
    case 's': {
      const Json& a = math_arg(node, 1);
      // Negative widths pass; only a missing, non-numeric or non-finite one fails.
      if (n == 0 || !a.is_number() || !std::isfinite(a.as_double())) return fail("s: em");
      return {};
    }
    case '_': case '^':
      return n == 2 ? check_args(node, {1, 2}) : unknown(kind, n);
    case 'f':
      // Only the two parts are checked; a third argument, the bar flag, is accepted whatever it
      // holds.
      return n >= 2 ? check_args(node, {1, 2}) : unknown(kind, n);
    case 'q':
      if (n == 0) return unknown(kind, n);
      return n >= 2 ? check_args(node, {1, 2}) : check_args(node, {1});
    case 'a':
      if (n != 2) return unknown(kind, n);
      if (!math_arg(node, 1).is_string()) return fail("a: text");
      return check_args(node, {2});
    case 'L': {
      // Exactly three arguments, so an absent limit has to be written as null and not left out.
      if (n != 3) return unknown(kind, n);
      if (!math_arg(node, 1).is_string()) return fail("L: text");
      if (Result r = check_unless_null(node, 2); !r) return r;
      return check_unless_null(node, 3);
    }
    case 'd':
      if (n != 3) return unknown(kind, n);
      if (!math_arg(node, 1).is_string() || !math_arg(node, 2).is_string()) return fail("d: text");
      return check_args(node, {3});
    case 'm': {
      // Rows may differ in length or be empty. A fourth argument, the alignment, is not checked:
      // the dispatcher takes "c" when it is not a string.
      if (n < 3) return unknown(kind, n);
      const Json& rows = math_arg(node, 1);
      if (!rows.is_array()) return fail("m: rows");
      for (const Json& row : rows.items()) {
        if (!row.is_array()) return fail("m: row");
        for (const Json& cell : row.items())
          if (Result r = check_math_node(cell); !r) return r;
      }
      if (!math_arg(node, 2).is_string() || !math_arg(node, 3).is_string()) return fail("m: text");
      return {};
    }
    default:
      return unknown(kind, n);
  }
}

}  // namespace ov
