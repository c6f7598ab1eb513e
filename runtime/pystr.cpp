/*
 * Implements Python's str methods on UTF-8 byte strings, in two layers. The lower layer (the str_
 * functions) works on plain text: utf8_next steps through code points, byte_find searches bytes,
 * and ICU supplies case mapping and character properties. Above it, py_str_method picks a method
 * by name, checks and unpacks the arguments, calls the lower layer and wraps the result as a
 * value. Positions and widths are counted in code points and turned into byte offsets only for the
 * search or copy itself. The size limit on padding and replacement is enforced in the upper layer,
 * before the text functions start to build anything.
 */
#include "runtime/pystr.h"

#include <string.h>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/text.h"
#include "runtime/py.h"

namespace ov {

// --- UTF-8 -----------------------------------------------------------------------------------

char32_t utf8_next(std::string_view s, size_t& i) {
  // Requires i < s.size(). Both paths must move i forward, because the loops here that walk a text
  // have no other step.
  if (std::optional<char32_t> c = decode_utf8(s, i)) return *c;
  // The byte's own number becomes the code point, so a lone 0xE9 reads as U+00E9 and compares
  // equal to it.
  return static_cast<unsigned char>(s[i++]);  // a stray byte: one code point of its own
}

size_t utf8_length(std::string_view s) {
  size_t n = 0;
  bool ascii = true;
  // Pure ASCII has one byte per code point, so the byte count is the answer and the decoding walk
  // below is skipped.
  for (unsigned char c : s) ascii &= c < 0x80;
  if (ascii) return s.size();
  for (size_t i = 0; i < s.size();) {
    utf8_next(s, i);
    ++n;
  }
  return n;
}

// Byte offset of code point k, found by walking from the front. A k past the end gives s.size(),
// so the result can be passed to substr.
size_t utf8_offset(std::string_view s, size_t k) {
  size_t i = 0;
  while (k > 0 && i < s.size()) {
    utf8_next(s, i);
    --k;
  }
  return i;
}

// --- Character classes -----------------------------------------------------------------------

namespace {

bool has_prop(char32_t cp, UProperty p) { return u_hasBinaryProperty(static_cast<UChar32>(cp), p); }

// One entry per code point. The byte count is an upper bound on the entries, so the reserve is
// enough without counting first.
std::vector<char32_t> decode(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) out.push_back(utf8_next(s, i));
  return out;
}

std::string to_utf8(const icu::UnicodeString& u) {
  std::string out;
  u.toUTF8String(out);
  return out;
}

// ICU puts U+FFFD in place of ill-formed bytes, so stray bytes do not survive the case methods,
// unlike the methods that copy byte ranges.
icu::UnicodeString from_utf8(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

// Byte offset of the first occurrence of sub in s at or after byte `from`; npos when none.
// glibc's memmem is a linear-time (two-way) search.
size_t byte_find(std::string_view s, std::string_view sub, size_t from) {
  // An empty sub matches right at `from`, the end of the text included.
  if (sub.empty()) return from <= s.size() ? from : std::string_view::npos;
  // Keeps the unsigned s.size() - from below from wrapping round.
  if (from > s.size()) return std::string_view::npos;
  const void* p = memmem(s.data() + from, s.size() - from, sub.data(), sub.size());
  return p ? static_cast<size_t>(static_cast<const char*>(p) - s.data()) : std::string_view::npos;
}

// An empty text gives false, which is Python's answer for isdigit, isalpha and isspace on "".
bool all_of_cps(std::string_view s, bool (*pred)(char32_t)) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size();)
    if (!pred(utf8_next(s, i))) return false;
  return true;
}

}  // namespace

// --- Text-level methods ----------------------------------------------------------------------

int64_t str_find(std::string_view s, std::string_view sub, size_t start) {
  // start must not exceed the text's length in code points: utf8_offset would clamp the offset,
  // but the unclamped start still goes into the result. start_range rules that case out for
  // search_method.
  size_t from = utf8_offset(s, start);
  size_t at = byte_find(s, sub, from);
  if (at == std::string_view::npos) return -1;
  // Only the stretch between the start and the hit is counted. For "héllo", "l" and start 1, the
  // hit is at byte 3, bytes 1 to 3 hold one code point, and the result is 1 + 1 = 2.
  return static_cast<int64_t>(start + utf8_length(s.substr(from, at - from)));
}

int64_t str_count(std::string_view s, std::string_view sub, size_t start) {
  size_t from = utf8_offset(s, start);
  // An empty sub matches before each remaining code point and once at the end: "abc" from 1 gives
  // 2 + 1 = 3.
  if (sub.empty()) return static_cast<int64_t>(utf8_length(s.substr(from)) + 1);
  int64_t n = 0;
  // Resuming after the whole hit keeps matches from overlapping, so "aa" occurs twice in "aaaa".
  // str_replace advances in the same way, which lets py_str_method size its result from this
  // count.
  for (size_t at = byte_find(s, sub, from); at != std::string_view::npos; at = byte_find(s, sub, at + sub.size())) ++n;
  return n;
}

// The root locale keeps the result independent of the machine's language settings. Full case
// mapping may change the length: "ß" becomes "SS".
std::string str_upper(std::string_view s) {
  icu::UnicodeString u = from_utf8(s);
  u.toUpper(icu::Locale::getRoot());
  return to_utf8(u);
}

std::string str_lower(std::string_view s) {
  icu::UnicodeString u = from_utf8(s);
  u.toLower(icu::Locale::getRoot());
  return to_utf8(u);
}

// Only the space character separates words here, so a letter after a tab or hyphen is lowered.
// Runs of spaces give empty pieces, which add no text but keep each space in the output.
std::string str_title(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  while (true) {
    size_t sp = s.find(' ', pos);
    std::string_view piece = s.substr(pos, sp == std::string_view::npos ? std::string_view::npos : sp - pos);
    if (!piece.empty()) {
      size_t i = 0;
      utf8_next(piece, i);
      std::string_view first = piece.substr(0, i);
      out += str_upper(first);
      // Lower the whole piece so a final sigma sees its context, then drop the first code
      // point's own lowercase form (which never depends on context: nothing precedes it).
      std::string lowered = str_lower(piece);
      // The length is taken from the lowered form because it can differ from the original: "İ" has
      // two bytes, its lowercase three.
      size_t first_len = str_lower(first).size();
      out.append(lowered, first_len, std::string::npos);
    }
    if (sp == std::string_view::npos) break;
    out.push_back(' ');
    pos = sp + 1;
  }
  return out;
}

// Without chars, white space is stripped. With chars, each code point in it is stripped in
// whatever order it occurs, and an empty chars strips nothing.
std::string str_strip(std::string_view s, const std::optional<std::string_view>& chars, StripSide side) {
  std::vector<char32_t> set;
  if (chars) set = decode(*chars);
  auto strip_it = [&](char32_t cp) {
    if (!chars) return is_white_space(cp);
    for (char32_t c : set)
      if (c == cp) return true;
    return false;
  };
  size_t begin = 0, end = s.size();
  if (side != StripSide::Right) {
    while (begin < end) {
      size_t i = begin;
      if (!strip_it(utf8_next(s, i))) break;
      begin = i;
    }
  }
  if (side != StripSide::Left) {
    while (end > begin) {
      // Going backwards, step over continuation bytes to a possible lead byte, then decode
      // forwards from there. The walk stops at begin, so it cannot reach into what the left side
      // removed.
      size_t k = end - 1;
      while (k > begin && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) --k;
      size_t i = k;
      char32_t cp = utf8_next(s, i);
      // If decoding does not finish exactly at end, the last byte is not part of that character.
      // In "é" followed by 0x80, decoding from byte 0 stops at 2 rather than 3, so the 0x80 is
      // tested alone.
      if (i != end) k = end - 1, cp = static_cast<unsigned char>(s[k]);  // a stray byte
      if (!strip_it(cp)) break;
      end = k;
    }
  }
  return std::string(s.substr(begin, end - begin));
}

std::vector<std::string> str_split_whitespace(std::string_view s) {
  std::vector<std::string> out;
  // word is the byte offset where the current word began, or npos between words. Runs of white
  // space therefore produce no empty parts, and a blank text gives an empty list.
  size_t i = 0, word = std::string_view::npos;
  while (i < s.size()) {
    size_t at = i;
    char32_t cp = utf8_next(s, i);
    if (is_white_space(cp)) {
      if (word != std::string_view::npos) out.emplace_back(s.substr(word, at - word));
      word = std::string_view::npos;
    } else if (word == std::string_view::npos) {
      word = at;
    }
  }
  if (word != std::string_view::npos) out.emplace_back(s.substr(word));
  return out;
}

std::vector<std::string> str_split(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  // An empty separator splits around each code point, with an empty part at both ends: "ab" gives
  // "", "a", "b", "".
  if (sep.empty()) {
    out.emplace_back();
    for (size_t i = 0; i < s.size();) {
      size_t at = i;
      utf8_next(s, i);
      out.emplace_back(s.substr(at, i - at));
    }
    out.emplace_back();
    return out;
  }
  size_t pos = 0;
  for (size_t at = byte_find(s, sep, 0); at != std::string_view::npos; at = byte_find(s, sep, pos)) {
    out.emplace_back(s.substr(pos, at - pos));
    pos = at + sep.size();
  }
  // The tail is added even when empty, so n separators give n + 1 parts: "a,,b" gives "a", "",
  // "b", and an empty text gives one empty part.
  out.emplace_back(s.substr(pos));
  return out;
}

std::string str_replace(std::string_view s, std::string_view old_text, std::string_view new_text) {
  std::string out;
  // With an empty old text, the new text goes before each code point and once at the end: "ab"
  // with "-" becomes "-a-b-". The hit count in py_str_method relies on this being length + 1
  // insertions.
  if (old_text.empty()) {
    for (size_t i = 0; i < s.size();) {
      size_t at = i;
      utf8_next(s, i);
      out.append(new_text).append(s.substr(at, i - at));
    }
    out.append(new_text);
    return out;
  }
  size_t pos = 0;
  for (size_t at = byte_find(s, old_text, 0); at != std::string_view::npos; at = byte_find(s, old_text, pos)) {
    out.append(s.substr(pos, at - pos)).append(new_text);
    pos = at + old_text.size();
  }
  out.append(s.substr(pos));
  return out;
}

std::string str_zfill(std::string_view s, int64_t width) {
  int64_t n = static_cast<int64_t>(utf8_length(s));
  if (width <= n) return std::string(s);
  size_t pad = static_cast<size_t>(width - n);
  std::string out;
  out.reserve(s.size() + pad);
  // Zeros go after a leading sign, which counts towards the width: "-5" at width 4 becomes "-005".
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    out.push_back(s[0]);
    out.append(pad, '0');
    out.append(s.substr(1));
  } else {
    out.append(pad, '0');
    out.append(s);
  }
  return out;
}

std::string str_pad(std::string_view s, int64_t width, char32_t fill, PadKind kind) {
  int64_t n = static_cast<int64_t>(utf8_length(s));
  if (width <= n) return std::string(s);
  int64_t pad = width - n;
  // PadKind names the side the text stays on, so Left puts all the fill after it. When centring
  // with an odd pad, the spare fill goes left only if width is odd too: "ab" at width 5 gets 2
  // left and 1 right, "a" at width 4 gets 1 left and 2 right.
  int64_t left = kind == PadKind::Left ? 0 : kind == PadKind::Right ? pad : pad / 2 + ((pad & width & 1) ? 1 : 0);
  std::string f;
  append_utf8(f, fill);
  std::string out;
  out.reserve(s.size() + static_cast<size_t>(pad) * f.size());
  for (int64_t k = 0; k < left; ++k) out += f;
  out.append(s);
  for (int64_t k = left; k < pad; ++k) out += f;
  return out;
}

// Accepts ASCII digits only, so "²" and digits of other scripts give false.
bool str_isdigit(std::string_view s) {
  return all_of_cps(s, [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

// An empty text gives true here, unlike the checks built on all_of_cps.
bool str_isascii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// Unicode's Alphabetic property is wider than letters: it also covers letter-like numbers such as
// the Roman numeral U+2167.
bool str_isalpha(std::string_view s) {
  return all_of_cps(s, [](char32_t c) { return has_prop(c, UCHAR_ALPHABETIC); });
}

bool str_isspace(std::string_view s) { return all_of_cps(s, is_white_space); }

namespace {
// At least one alphabetic code point and none with the `forbidden` case property.
bool cased_check(std::string_view s, UProperty forbidden) {
  bool alpha = false;
  for (size_t i = 0; i < s.size();) {
    char32_t c = utf8_next(s, i);
    if (has_prop(c, forbidden)) return false;
    alpha |= has_prop(c, UCHAR_ALPHABETIC);
  }
  return alpha;
}
}  // namespace

// The forbidden property is the opposite case, so characters without case do not matter: "A1"
// passes, "Ab" fails on the b, and "12" fails for want of an alphabetic character.
bool str_isupper(std::string_view s) { return cased_check(s, UCHAR_LOWERCASE); }
bool str_islower(std::string_view s) { return cased_check(s, UCHAR_UPPERCASE); }

}  // namespace ov

// --- Bound to values -------------------------------------------------------------------------


namespace ov {

namespace {

constexpr std::string_view kMissingArgument = "missing argument";
constexpr std::string_view kStrRequired = "a str is required";
// Padding and replace build texts whose length their arguments decide (a width, an empty
// old text): past this many bytes the result is refused instead of exhausting memory.
constexpr uint64_t kMaxTextBytes = uint64_t{1} << 30;

// The figure in the message is kMaxTextBytes written out; the two must change together.
PyError text_too_long() { return py_unsupported("a text of more than 1073741824 bytes"); }

// Whether s padded to `width` code points with a fill of `fill_bytes` bytes stays in bounds.
bool padded_fits(std::string_view s, int64_t width, size_t fill_bytes) {
  uint64_t n = utf8_length(s);
  if (width <= 0 || static_cast<uint64_t>(width) <= n) return true;
  uint64_t pad = static_cast<uint64_t>(width) - n;
  // Dividing the room left avoids the overflow that pad * fill_bytes could cause, and the size
  // test comes first so that the subtraction cannot wrap. With 4 bytes of text and a 2-byte fill,
  // pad may reach 536870910. fill_bytes must not be 0.
  return s.size() <= kMaxTextBytes && pad <= (kMaxTextBytes - s.size()) / fill_bytes;
}

// The text of argument i.
Expected<std::string_view, PyError> text_arg(std::span<const PyValue> args, size_t i) {
  if (args.size() <= i) return unexpected(py_type_error(kMissingArgument));
  if (!args[i].is_str()) return unexpected(py_type_error(kStrRequired));
  return std::string_view(args[i].str());
}

// The start position (code points) that find, index and count read from their second
// argument; nullopt when it lies past the end (no part of the text to search).
Expected<std::optional<size_t>, PyError> start_range(std::string_view s, std::span<const PyValue> args) {
  if (args.size() < 2 || args[1].is_none()) return std::optional<size_t>(0);
  auto k = py_as_i64(args[1]);
  if (!k) return unexpected(k.error());
  int64_t n = static_cast<int64_t>(utf8_length(s));
  // A negative start counts from the end and stops at 0: for length 5, -2 gives 3 and -9 gives 0.
  int64_t start = *k >= 0 ? *k : std::max<int64_t>(n + *k, 0);
  // start == n is still valid, since an empty sub matches at the very end.
  if (start > n) return std::optional<size_t>();
  return std::optional<size_t>(static_cast<size_t>(start));
}

PyValue str_list(std::vector<std::string> parts) {
  std::vector<PyValue> items;
  items.reserve(parts.size());
  for (auto& p : parts) items.push_back(py_str_from(std::move(p)));
  return py_list_from_vec(std::move(items));
}

// Serves zfill, ljust, rjust and center. The size check must come before the text is built, as the
// width is the caller's and str_pad appends one fill at a time.
Expected<PyValue, PyError> pad_method(std::string_view s, std::string_view name, std::span<const PyValue> args) {
  bool zfill = name == "zfill";
  if (args.empty()) return unexpected(py_type_error(zfill ? "zfill" : "width"));
  auto width = py_as_i64(args[0]);
  if (!width) return unexpected(width.error());
  if (zfill) {
    if (!padded_fits(s, *width, 1)) return unexpected(text_too_long());
    return py_str_from(str_zfill(s, *width));
  }
  char32_t fill = U' ';
  if (args.size() > 1) {
    auto f = text_arg(args, 1);
    if (!f) return unexpected(f.error());
    // Only the first code point of the fill argument is used; an empty one leaves the space.
    if (!f->empty()) {
      size_t i = 0;
      fill = utf8_next(*f, i);
    }
  }
  std::string fill_text;
  // The fill is measured as str_pad will write it, because the limit is in bytes while the width
  // is in code points.
  append_utf8(fill_text, fill);
  if (!padded_fits(s, *width, fill_text.size())) return unexpected(text_too_long());
  PadKind kind = name == "ljust" ? PadKind::Left : name == "rjust" ? PadKind::Right : PadKind::Center;
  return py_str_from(str_pad(s, *width, fill, kind));
}

Expected<PyValue, PyError> search_method(std::string_view s, std::string_view name, std::span<const PyValue> args) {
  auto sub = text_arg(args, 0);
  if (!sub) return unexpected(sub.error());
  auto start = start_range(s, args);
  if (!start) return unexpected(start.error());
  // A start past the end holds no match of any kind, not even an empty one: count gives 0, find
  // gives -1 and index fails.
  if (name == "count") return py_int(*start ? str_count(s, *sub, **start) : 0);
  int64_t at = *start ? str_find(s, *sub, **start) : -1;
  if (at < 0 && name == "index") return unexpected(py_value_error("substring not found"));
  return py_int(at);
}

Expected<PyValue, PyError> join_method(std::string_view s, std::span<const PyValue> args) {
  if (args.empty()) return unexpected(py_type_error("join"));
  // The items are gathered first because they are gone through twice, once to check and measure
  // and once to append. An item that is not a str thus fails before any text is built.
  auto items = py_collect(args[0]);
  if (!items) return unexpected(items.error());
  size_t total = 0;
  for (const auto& it : *items) {
    if (!it.is_str()) return unexpected(py_type_error(kStrRequired));
    // Counts one separator per item, one more than is written, so total is an upper bound: ", "
    // with "a" and "b" reserves 6 bytes and uses 4.
    total += it.str().size() + s.size();
  }
  std::string out;
  out.reserve(total);
  for (size_t i = 0; i < items->size(); ++i) {
    if (i > 0) out.append(s);
    out.append((*items)[i].str());
  }
  return py_str_from(std::move(out));
}

Expected<PyValue, PyError> strip_method(std::string_view s, std::string_view name, std::span<const PyValue> args) {
  StripSide side = name == "strip" ? StripSide::Both : name == "lstrip" ? StripSide::Left : StripSide::Right;
  // Left unset when no argument is given, which str_strip takes as white space; an empty str is a
  // different case and strips nothing.
  std::optional<std::string_view> chars;
  if (!args.empty()) {
    auto c = text_arg(args, 0);
    if (!c) return unexpected(c.error());
    chars = *c;
  }
  return py_str_from(str_strip(s, chars, side));
}

}  // namespace

// Each branch checks its own arguments, as the text functions take them on trust. A name that
// matches no branch gives an unsupported error, not a type error.
Expected<PyValue, PyError> py_str_method(std::string_view s, std::string_view name, std::span<const PyValue> args) {
  if (name == "join") return join_method(s, args);
  if (name == "find" || name == "index" || name == "count") return search_method(s, name, args);
  if (name == "upper") return py_str_from(str_upper(s));
  if (name == "lower") return py_str_from(str_lower(s));
  if (name == "title") return py_str_from(str_title(s));
  if (name == "strip" || name == "lstrip" || name == "rstrip") return strip_method(s, name, args);
  if (name == "split") {
    if (args.empty()) return str_list(str_split_whitespace(s));
    auto sep = text_arg(args, 0);
    if (!sep) return unexpected(sep.error());
    return str_list(str_split(s, *sep));
  }
  if (name == "replace") {
    auto old_text = text_arg(args, 0);
    if (!old_text) return unexpected(old_text.error());
    auto new_text = text_arg(args, 1);
    if (!new_text) return unexpected(new_text.error());
    // The result's length, known before it is built.
    uint64_t hits = old_text->empty() ? utf8_length(s) + 1 : static_cast<uint64_t>(str_count(s, *old_text));
    // Bytes of s outside the matches. Matches do not overlap, so hits * old_text->size() is at
    // most s.size() and the subtraction cannot wrap.
    uint64_t kept = s.size() - (old_text->empty() ? 0 : hits * old_text->size());
    // Tests kept + hits * new size against the limit by division, so the product cannot overflow;
    // the min stops the subtraction from wrapping. An empty new text is let through, since the
    // result cannot then be longer than s, and this also avoids dividing by zero.
    if (new_text->size() > 0 && hits > (kMaxTextBytes - std::min<uint64_t>(kept, kMaxTextBytes)) / new_text->size())
      return unexpected(text_too_long());
    return py_str_from(str_replace(s, *old_text, *new_text));
  }
  if (name == "zfill" || name == "ljust" || name == "rjust" || name == "center") return pad_method(s, name, args);
  if (name == "isdigit") return py_bool(str_isdigit(s));
  if (name == "isascii") return py_bool(str_isascii(s));
  if (name == "isalpha") return py_bool(str_isalpha(s));
  if (name == "isupper") return py_bool(str_isupper(s));
  if (name == "islower") return py_bool(str_islower(s));
  if (name == "isspace") return py_bool(str_isspace(s));
  return unexpected(py_unsupported("str." + std::string(name)));
}

}  // namespace ov
