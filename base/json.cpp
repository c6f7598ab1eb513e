// The JSON value, its reader and its compact writer.
#include "base/json.h"

// White space is skipped sixteen bytes at a time where the processor allows: a read text
// holds long runs of it (see lift_numbers).
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/decimal.h"
#include "base/nesting.h"

namespace ov {

namespace {
const JsonArray kEmptyArray;
const JsonObject kEmptyObject;
}  // namespace

// A long string as it lies in the text read, copied out on the first reading that needs a
// std::string. Under the flag: values read by one thread may be shared with others.
struct JsonBorrowedText {
  std::string_view view;
  mutable std::once_flag copy_once;
  mutable std::string copy;
};

const std::string& Json::borrowed_copy() const {
  const auto* b = static_cast<const JsonBorrowedText*>(box_.get());
  std::call_once(b->copy_once, [b] { b->copy.assign(b->view); });
  return b->copy;
}

std::string_view Json::text_view() const {
  if (is_borrowed()) return static_cast<const JsonBorrowedText*>(box_.get())->view;
  return text_;
}

std::string Json::release_text() {
  if (is_borrowed()) return std::string(text_view());
  return std::move(text_);
}

Json::Json(JsonArray items) : kind_(Kind::Array), box_(std::make_shared<JsonArray>(std::move(items))) {}
Json::Json(JsonObject members) : kind_(Kind::Object), box_(std::make_shared<JsonObject>(std::move(members))) {}

Json Json::number_text(std::string text) {
  Json j;
  j.kind_ = Kind::Number;
  j.text_ = std::move(text);
  return j;
}

Json Json::integer(int64_t v) { return number_text(std::to_string(v)); }

Json Json::number(double v) {
  if (!std::isfinite(v)) return Json();
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, r.ptr);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return number_text(std::move(s));
}

double Json::as_double() const {
  if (kind_ != Kind::Number) return std::nan("");
  return number_text_to_double(text_);
}

bool Json::is_integer_text() const {
  return kind_ == Kind::Number && text_.find_first_of(".eE") == std::string::npos;
}

std::optional<int64_t> Json::as_int64() const {
  if (!is_integer_text()) return std::nullopt;
  int64_t v = 0;
  auto r = std::from_chars(text_.data(), text_.data() + text_.size(), v);
  if (r.ec != std::errc() || r.ptr != text_.data() + text_.size()) return std::nullopt;
  return v;
}

namespace {

JsonArray nodes_of(const JsonNumberRun& run) {
  JsonArray nodes;
  nodes.reserve(run.size());
  size_t at = 0;
  for (size_t i = 0; i < run.size(); ++i) nodes.push_back(Json::number_text(std::string(run.next_text(at))));
  return nodes;
}

}  // namespace

size_t JsonNumberRun::end_of(size_t i) const {
  // Under the flag: values read by one thread may be shared with others.
  std::call_once(ends_once_, [this] {
    if (!ends_.empty()) return;
    ends_.reserve(count);
    size_t at = 0;
    for (size_t k = 0; k < count; ++k) {
      next_text(at);
      ends_.push_back(static_cast<uint32_t>(at));
    }
  });
  return ends_[i];
}

std::string_view JsonNumberRun::text(size_t i) const {
  size_t at = i ? end_of(i - 1) : 0;
  return next_text(at);
}

const JsonNumberRun* Json::number_run() const {
  return run_ ? static_cast<const JsonNumberRun*>(box_.get()) : nullptr;
}

const JsonArray& Json::items() const {
  if (kind_ != Kind::Array || !box_) return kEmptyArray;
  if (const JsonNumberRun* run = number_run()) {
    // Built once, under the flag: values read by one thread may be shared with others.
    std::call_once(run->nodes_once_, [run] { run->nodes_ = nodes_of(*run); });
    return run->nodes_;
  }
  return *static_cast<const JsonArray*>(box_.get());
}

// Not an array: a scratch list whose changes go nowhere, as writes to a missing part should.
JsonArray& Json::items() {
  if (kind_ != Kind::Array) {
    thread_local JsonArray scratch;
    scratch.clear();
    return scratch;
  }
  if (const JsonNumberRun* run = number_run()) {
    box_ = std::make_shared<JsonArray>(nodes_of(*run));
    run_ = false;
  } else if (!box_) {
    box_ = std::make_shared<JsonArray>();
  } else if (box_.use_count() > 1) {
    box_ = std::make_shared<JsonArray>(*static_cast<const JsonArray*>(box_.get()));
  }
  return *static_cast<JsonArray*>(box_.get());
}

const JsonObject& Json::members() const {
  return kind_ == Kind::Object && box_ ? *static_cast<const JsonObject*>(box_.get()) : kEmptyObject;
}

JsonObject& Json::members() {
  if (kind_ != Kind::Object) {
    thread_local JsonObject scratch;
    scratch.clear();
    return scratch;
  }
  if (!box_) box_ = std::make_shared<JsonObject>();
  else if (box_.use_count() > 1) box_ = std::make_shared<JsonObject>(*static_cast<const JsonObject*>(box_.get()));
  return *static_cast<JsonObject*>(box_.get());
}

size_t Json::size() const {
  if (const JsonNumberRun* run = number_run()) return run->size();
  if (kind_ == Kind::Array) return items().size();
  if (kind_ == Kind::Object) return members().size();
  return 0;
}

const Json* Json::find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  const JsonObject& m = members();
  for (auto it = m.rbegin(); it != m.rend(); ++it)
    if (it->first == key) return &it->second;
  return nullptr;
}

Json* Json::find(std::string_view key) {
  if (kind_ != Kind::Object) return nullptr;
  JsonObject& m = members();
  for (auto it = m.rbegin(); it != m.rend(); ++it)
    if (it->first == key) return &it->second;
  return nullptr;
}

void Json::set(std::string key, Json value) {
  if (kind_ != Kind::Object) *this = Json::object();
  if (Json* slot = find(key)) {
    *slot = std::move(value);
    return;
  }
  members().emplace_back(std::move(key), std::move(value));
}

void Json::push_back(Json value) {
  if (kind_ != Kind::Array) *this = Json::array();
  items().push_back(std::move(value));
}

bool operator==(const Json& a, const Json& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case Json::Kind::Null: return true;
    case Json::Kind::Bool: return a.bool_ == b.bool_;
    case Json::Kind::Number: return a.text_ == b.text_;
    case Json::Kind::String: return a.text_view() == b.text_view();
    case Json::Kind::Array: return a.items() == b.items();
    case Json::Kind::Object: return a.members() == b.members();
  }
  return false;
}

std::string JsonError::description() const {
  return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

namespace {

void line_and_column(std::string_view text, size_t offset, size_t& line, size_t& column) {
  line = 1;
  column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

std::string lower_first(const char* s) {
  std::string m = s;
  if (!m.empty() && m[0] >= 'A' && m[0] <= 'Z') m[0] = static_cast<char>(m[0] - 'A' + 'a');
  while (!m.empty() && m.back() == '.') m.pop_back();
  return m;
}

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The characters a number's text may hold; a run of them is one token.
constexpr bool is_number_char(char c) {
  return is_digit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The length of the run of number characters from `at`.
size_t number_token_size(std::string_view text, size_t at) {
  size_t j = at;
  while (j < text.size() && is_number_char(text[j])) ++j;
  return j - at;
}

struct NumberToken {
  size_t size;    // of the whole run of number characters
  bool valid;     // the run is one number as JSON's grammar writes it
  bool exponent;  // it has one
};

// The end of the run of digits from `i`. Eight bytes are looked at together where they lie
// in memory in reading order (a number's digits come in runs of a dozen or more).
size_t digits_end(std::string_view t, size_t i) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kZeros = 0x3030303030303030ull, kOver9 = 0x7676767676767676ull,
                       kHigh = 0x8080808080808080ull;
    for (; i + 8 <= t.size(); i += 8) {
      uint64_t word;
      std::memcpy(&word, t.data() + i, 8);
      // A digit byte becomes 0..9; any other byte gets its high bit set, by itself or by the
      // addition (whose carry can only reach the bytes after a byte already marked).
      const uint64_t v = word ^ kZeros;
      const uint64_t other = ((v + kOver9) | v) & kHigh;
      if (other) return i + static_cast<size_t>(std::countr_zero(other) / 8);
    }
  }
  while (i < t.size() && is_digit(t[i])) ++i;
  return i;
}

NumberToken scan_number(std::string_view t, size_t at) {
  size_t i = at;
  const size_t n = t.size();
  auto digits = [&] {
    const size_t from = i;
    i = digits_end(t, i);
    return i > from;
  };
  bool valid = true;
  if (i < n && t[i] == '-') ++i;
  if (i < n && t[i] == '0') ++i;
  else valid = digits();
  if (valid && i < n && t[i] == '.') {
    ++i;
    valid = digits();
  }
  const bool exponent = valid && i < n && (t[i] == 'e' || t[i] == 'E');
  if (exponent) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    valid = digits();
  }
  // More number characters make the run something other than one number.
  const size_t rest = number_token_size(t, i);
  return NumberToken{i - at + rest, valid && rest == 0, exponent};
}

// The code unit of the escape "\uXXXX" starting at `at`, or -1 when there is none.
int escaped_unit(std::string_view t, size_t at) {
  if (at + 6 > t.size() || t[at] != '\\' || t[at + 1] != 'u') return -1;
  int v = 0;
  for (size_t k = at + 2; k < at + 6; ++k) {
    char c = t[k];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// A long string whose text is plain (printable ASCII, no escape) is left out of the lifted
// text, which keeps only its quotes: the builder takes the text from the original. A request
// that is mostly one long text is then not copied whole for the reader. So is a long array of
// numbers alone, which the lifted text holds as [""] and the builder makes a run of: its
// numbers are neither copied nor read one by one.
constexpr size_t kLeaveOutAt = 1024;
constexpr size_t kLeaveOutRunAt = 32;  // numbers; a run (JsonTreeBuilder::kMinRun) either way

struct LeftOut {
  size_t at;                // in the lifted text: where the string's text would begin
  size_t original;          // where the part left out begins in the original
  size_t size;              // its length there
  size_t lifted_size = 0;   // what stands for it in the lifted text: "" for a run
  bool run = false;         // an array's numbers: `count` of them, from `first` to first + end
  size_t first = 0;
  size_t count = 0, end = 0;
  bool plain = true;        // every number -?digits[.digits], at most 300 characters
  bool short_numbers = true;  // every one without an exponent has at most 300 characters
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The numbers of an array written as json.dumps and most writers write them: each
// -?(0|[1-9]digits)[.digits][(e|E)[+|-]digits], ", " or "," between two of them, the ']'
// right after the last. From `from` (the first number's first byte) their count, the place of
// the ']' in `close` and whether any number has an exponent, or none when the text is written
// any other way (it is then read number by number). Sixty-four bytes at a time as bit masks,
// each rule a test of a byte against the one before it (the bits of the block before carried
// in): a ',' follows a digit, a ' ' a ','; after a separator comes a number's '-' or first
// digit (or the ' ' after a ','); a '-' opens a number or its exponent, a '+' only its
// exponent, and a digit follows either; a '.' and an 'e' follow a digit, a digit follows the
// '.', a sign or a digit follows the 'e'; a number's first digit 0 is not followed by a digit;
// and the digits after a '.' run to a byte that is not a '.', those of an exponent to one that
// is neither a '.' nor an 'e' (adding the first bit of such a run carries past its end). A
// block of 64 digits, which a run of more than 126 digits always fills, is left to the reading
// number by number: every number here then has at most 300 characters but for its exponent.
struct PlainRun {
  size_t count = 0;
  bool exponents = false;
};

std::optional<PlainRun> plain_number_run(std::string_view t, size_t from, size_t& close) {
  PlainRun run;
  // What the byte before the block was, as its bit 0 shifted in; a separator before the first.
  uint64_t digit_before = 0, zero_start_before = 0, minus_before = 0, exp_minus_before = 0, plus_before = 0,
           dot_before = 0, e_before = 0, comma_before = 0, space_before = 1, fraction_carry = 0, exponent_carry = 0;
  unsigned char tail[64];
  for (size_t at = from; at < t.size(); at += 64) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(t.data()) + at;
    if (t.size() - at < 64) {
      std::memset(tail, 0, sizeof tail);  // NUL: the end, never the ']' the run needs
      std::memcpy(tail, p, t.size() - at);
      p = tail;
    }
    uint64_t digit = 0, zero = 0, minus = 0, plus = 0, dot = 0, e = 0, comma = 0, space = 0;
#if defined(__SSE2__)
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      const auto bits = [k](__m128i m) { return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(m))} << (16 * k); };
      const auto eq = [&v, &bits](char b) { return bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(b))); };
      digit |= bits(_mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1))));
      zero |= eq('0'), minus |= eq('-'), plus |= eq('+'), dot |= eq('.'), e |= eq('e') | eq('E');
      comma |= eq(','), space |= eq(' ');
    }
#else
    for (int k = 0; k < 64; ++k) {
      const uint64_t bit = uint64_t{1} << k;
      const unsigned char b = p[k];
      if (b >= '0' && b <= '9') digit |= bit;
      if (b == '0') zero |= bit;
      if (b == '-') minus |= bit;
      if (b == '+') plus |= bit;
      if (b == '.') dot |= bit;
      if (b == 'e' || b == 'E') e |= bit;
      if (b == ',') comma |= bit;
      if (b == ' ') space |= bit;
    }
#endif
    if (digit == ~uint64_t{0}) return std::nullopt;
    const uint64_t other = ~(digit | minus | plus | dot | e | comma | space);
    // The bytes up to the first other one, which must be the ']' right after a digit.
    const int end = other ? std::countr_zero(other) : 64;
    const uint64_t within = end == 64 ? ~uint64_t{0} : (uint64_t{1} << end) - 1;
    const uint64_t after_digit = digit << 1 | digit_before, after_minus = minus << 1 | minus_before;
    const uint64_t after_plus = plus << 1 | plus_before, after_dot = dot << 1 | dot_before;
    const uint64_t after_e = e << 1 | e_before, after_comma = comma << 1 | comma_before;
    const uint64_t after_space = space << 1 | space_before;
    const uint64_t exp_minus = minus & after_e, after_exp_minus = exp_minus << 1 | exp_minus_before;
    const uint64_t after_separator = after_comma | after_space;
    // The first digit of a number (after a separator or its '-') and of an exponent.
    const uint64_t exponent_starts = digit & (after_e | after_plus | after_exp_minus);
    const uint64_t zero_starts = zero & ~(after_digit | after_dot) & ~exponent_starts;
    const uint64_t after_zero_start = zero_starts << 1 | zero_start_before;
    const uint64_t broken = (comma & ~after_digit) | (space & ~after_comma) | (after_comma & ~(space | digit | minus)) |
                            (after_space & ~(digit | minus)) | (minus & ~(after_separator | after_e)) |
                            (plus & ~after_e) | ((after_minus | after_plus | after_dot) & ~digit) |
                            ((dot | e) & ~after_digit) | (after_e & ~(digit | minus | plus)) |
                            (after_zero_start & digit);
    if (broken & within) return std::nullopt;
    const unsigned __int128 fraction = static_cast<unsigned __int128>(digit) + (after_dot & digit) + fraction_carry;
    const unsigned __int128 exponent = static_cast<unsigned __int128>(digit) + exponent_starts + exponent_carry;
    if (((static_cast<uint64_t>(fraction) & dot) | (static_cast<uint64_t>(exponent) & (dot | e))) & ~digit & within)
      return std::nullopt;
    run.count += static_cast<size_t>(std::popcount((digit | minus) & after_separator & within));
    run.exponents = run.exponents || (e & within) != 0;
    if (end < 64) {
      if (p[end] != ']' || !(after_digit >> end & 1)) return std::nullopt;
      close = at + static_cast<size_t>(end);
      return run;
    }
    fraction_carry = static_cast<uint64_t>(fraction >> 64), exponent_carry = static_cast<uint64_t>(exponent >> 64);
    digit_before = digit >> 63, zero_start_before = zero_starts >> 63, minus_before = minus >> 63;
    exp_minus_before = exp_minus >> 63, plus_before = plus >> 63, dot_before = dot >> 63, e_before = e >> 63;
    comma_before = comma >> 63, space_before = space >> 63;
  }
  return std::nullopt;
}

// The numbers of the array whose '[' is at `open`, when it holds numbers alone: how many
// (0 when it holds anything else or nothing), with `run` told where they lie (first, end),
// whether any has an exponent and the longest, and `close` the place of the ']'. Only the
// count is kept: where each number ends is found again only if they are read out of order.
size_t scan_number_run(std::string_view t, size_t open, size_t& close, LeftOut& run) {
  size_t j = open + 1, first = 0, count = 0;
  while (j < t.size() && is_blank(t[j])) ++j;
  if (j < t.size() && (t[j] == '-' || is_digit(t[j]))) {
    if (const std::optional<PlainRun> plain = plain_number_run(t, j, close); plain && close - j <= UINT32_MAX) {
      run.first = j;
      run.end = close - j;
      run.count = plain->count;
      run.plain = !plain->exponents;
      run.short_numbers = true;
      return run.count;
    }
  }
  while (j < t.size() && (t[j] == '-' || is_digit(t[j]))) {
    const NumberToken token = scan_number(t, j);
    if (!token.valid) return 0;
    if (count++ == 0) first = j;
    const size_t after = j + token.size;
    run.plain = run.plain && !token.exponent && token.size <= 300;
    run.short_numbers = run.short_numbers && (token.exponent || token.size <= 300);
    j = after;
    if (j - first > UINT32_MAX) return 0;
    while (j < t.size() && is_blank(t[j])) ++j;
    if (j < t.size() && t[j] == ']') {
      close = j;
      run.first = first;
      run.end = after - first;
      run.count = count;
      return count;
    }
    if (j >= t.size() || t[j] != ',') return 0;
    ++j;
    while (j < t.size() && is_blank(t[j])) ++j;
  }
  return 0;
}

// No byte below 0x20 (those must be escaped) and none from 0x80 on (those need checking as
// UTF-8); a byte below 0x20 borrows into the bytes above it, which can only add a finding.
bool plain_ascii(const char* p, size_t n) {
  constexpr uint64_t kBlanks = 0x2020202020202020ull, kHigh = 0x8080808080808080ull;
  uint64_t seen = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    seen |= (word - kBlanks) | word;
  }
  for (; i < n; ++i) seen |= static_cast<unsigned char>(p[i]) < 0x20 ? 0x80 : static_cast<unsigned char>(p[i]);
  return (seen & kHigh) == 0;
}

// The place of the first byte 0x01-0x1F in text[from, upto), or npos. Eight bytes at a time:
// a word holds such a byte exactly when some byte b has b - 1 < 0x1F unsigned, and the
// borrow-free test below flags the lowest one for certain (any flag is then confirmed bytewise).
size_t first_control(std::string_view text, size_t from, size_t upto) {
  constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  size_t i = from;
  for (; i + 8 <= upto; i += 8) {
    uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    if (((w - ones * 0x20) & ~w & highs) != 0) break;  // some byte below 0x20 (or a false flag)
  }
  for (; i < upto; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c != 0 && c < 0x20) return i;
  }
  return std::string_view::npos;
}

// The place of the first byte from `from` on that ends a plain stretch of a string's text: a
// quotation mark, a backslash, a control character or a byte from 0x80 on; `n` when there is
// none. Sixteen bytes at a time where the processor allows (a signed compare below 0x20 takes
// both the control characters and the bytes from 0x80 on).
size_t plain_text_end(const char* p, size_t from, size_t n) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), space = _mm_set1_epi8(0x20);
  for (; from + 16 <= n; from += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
    const __m128i stop =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)), _mm_cmplt_epi8(v, space));
    if (const int bits = _mm_movemask_epi8(stop)) return from + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(bits)));
  }
#endif
  for (; from < n; ++from) {
    const unsigned char c = static_cast<unsigned char>(p[from]);
    if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) return from;
  }
  return n;
}

struct Lifted {
  std::string text;
  std::vector<LeftOut> left_out;  // in order
  size_t lone_low = std::string_view::npos;  // in the original
  // The first raw control character (0x01-0x1F) inside a string, in the original. The reader's
  // sixteen-byte string scan lets 0x1A-0x1F through, so the walk below finds them itself; a
  // raw NUL is left to the reader, which refuses it as a missing closing quotation mark.
  size_t control = std::string_view::npos;

  // The place in the original of place `at` of the lifted text.
  size_t to_original(size_t at) const {
    size_t shift = 0;
    for (const LeftOut& l : left_out) {
      if (l.at > at) break;
      shift += l.size - l.lifted_size;
    }
    return at + shift;
  }
};

// RapidJSON refuses number texts beyond the double range (1e400, a 400-digit integer) even
// when it hands numbers over as text, and its number reading is the slow part of a text of
// numbers (it computes each value we then throw away). So every valid number is lifted out
// first and replaced by "0" padded with spaces to the same length (error positions stay
// right, apart from the long strings left out); the builder reads each number's text back
// from the original. The same walk finds the first escaped low surrogate without its high
// half ("\udc00"): RapidJSON would turn it into bytes that are not UTF-8, so such a text is
// refused as well as a lone high half is.
Lifted lift_numbers(std::string_view text) {
  Lifted out;
  // The pages of what is left out are never touched; the sixteen bytes more are for the
  // reader's scans past the end (json_parse).
  out.text.reserve(text.size() + 16);
  size_t copied = 0;
  auto copy_to = [&](size_t upto) {
    out.text.append(text.data() + copied, upto - copied);
    copied = upto;
  };
  const char* const base = text.data();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const char c = text[i];
    if (c == '"') {
      const size_t begin = ++i;
      // Most strings are plain text to their closing quote: one pass finds that.
      if (const size_t end = plain_text_end(base, begin, n); end < n && text[end] == '"') {
        if (end - begin >= kLeaveOutAt) {
          copy_to(begin);
          out.left_out.push_back(LeftOut{out.text.size(), begin, end - begin, 0, false});
          copied = end;
        }
        i = end + 1;
        continue;
      }
      // Inside a string only escapes and the closing quote matter: jump between them. The next
      // quote is searched for again only once an escape has taken the walk past it (it was
      // an escaped one): each part of the string is searched once, however many escapes it
      // holds.
      size_t q = 0;
      const void* quote = nullptr;
      while (i < n) {
        if (q < i) {
          quote = std::memchr(base + i, '"', n - i);
          q = quote ? static_cast<size_t>(static_cast<const char*>(quote) - base) : n;
        }
        const void* slash = std::memchr(base + i, '\\', q - i);
        if (out.control == std::string_view::npos) {
          const size_t upto = slash ? static_cast<size_t>(static_cast<const char*>(slash) - base) : q;
          out.control = first_control(text, i, upto);
        }
        if (!slash) {
          if (i == begin && quote && q - begin >= kLeaveOutAt && plain_ascii(base + begin, q - begin)) {
            copy_to(begin);
            out.left_out.push_back(LeftOut{out.text.size(), begin, q - begin, 0, false});
            copied = q;
          }
          i = q + 1;
          break;
        }
        const size_t at = static_cast<size_t>(static_cast<const char*>(slash) - base);
        const int unit = escaped_unit(text, at);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          const int next = escaped_unit(text, at + 6);
          i = at + (next >= 0xDC00 && next <= 0xDFFF ? 12 : 6);  // a whole pair, or a lone high half
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
          if (out.lone_low == std::string_view::npos) out.lone_low = at;
          i = at + 6;
        } else {
          i = at + 2;
        }
      }
      continue;
    }
    if (c == '[') {
      size_t close = 0;
      LeftOut run{0, i + 1, 0, 2, true};
      if (scan_number_run(text, i, close, run) >= kLeaveOutRunAt) {
        run.size = close - (i + 1);
        copy_to(i + 1);
        out.text += '"';
        run.at = out.text.size();
        out.text += '"';
        out.left_out.push_back(std::move(run));
        copied = close;
        i = close;
      }
      ++i;
      continue;
    }
    if (c != '-' && !is_digit(c)) {
      ++i;
      continue;
    }
    const NumberToken token = scan_number(text, i);
    i += token.size;
    if (token.valid) {
      copy_to(i);
      char* lifted = out.text.data() + out.text.size() - token.size;
      lifted[0] = '0';
      std::memset(lifted + 1, ' ', token.size - 1);
    }
  }
  copy_to(n);
  return out;
}

}  // namespace

// Builds a Json tree from RapidJSON's SAX events; numbers arrive as their raw text. Items
// of open containers wait on one value stack and move into a list of their exact size when
// the container closes; the numbers of an array that holds nothing else wait as text in one
// run and become a JsonNumberRun, not a node each.
struct JsonTreeBuilder {
  static constexpr size_t kMinRun = 32;  // shorter all-number arrays get plain nodes

  struct Frame {
    bool array;
    bool numbers_only;  // an array whose items so far are all in the pending run
    size_t first_value;
    size_t first_key;
    LeftOut* run = nullptr;  // the numbers of an array left out of the lifted text
  };

  // The text as given, and as read: with "0" in place of each number.
  std::string_view original;
  std::string_view lifted;
  std::vector<LeftOut>* left_out = nullptr;
  size_t next_left_out = 0;
  size_t shift = 0;  // the size of the strings left out so far: original place - lifted place
  std::vector<Frame> frames;      // open containers, innermost last
  std::vector<Json> values;       // items of the open containers
  std::vector<std::string> keys;  // member names of the open objects
  // The pending run of the innermost array: the numbers lie in the original text between
  // run_begin and the last end, separated only by commas and white space.
  const char* run_begin = nullptr;
  std::vector<uint32_t> run_ends;  // from run_begin
  Json root;
  bool too_deep = false;
  bool borrow = false;  // long strings and runs of numbers refer to `original` (JsonText::Borrowed)

  std::string_view run_text(size_t i) const {
    size_t at = i ? run_ends[i - 1] : 0;
    while (run_begin[at] == ',' || is_blank(run_begin[at])) ++at;
    return std::string_view(run_begin + at, run_ends[i] - at);
  }
  // The pending numbers become nodes: the array holds something else as well.
  void flush_run(Frame& f) {
    f.numbers_only = false;
    // Room made by doubling, never for these numbers alone: every short list of numbers among
    // many (a list of [x, y] pairs) flushes, and an exact reserve would copy the whole stack
    // each time.
    if (const size_t need = values.size() + run_ends.size(); need > values.capacity())
      values.reserve(std::max(need, 2 * values.capacity()));
    for (size_t i = 0; i < run_ends.size(); ++i) values.push_back(Json::number_text(std::string(run_text(i))));
    run_ends.clear();
  }
  bool add(Json v) {
    if (frames.empty()) {
      root = std::move(v);
      return true;
    }
    if (frames.back().numbers_only) flush_run(frames.back());
    values.push_back(std::move(v));
    return true;
  }
  bool Null() { return add(Json()); }
  bool Bool(bool b) { return add(Json(b)); }
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(int64_t) { return false; }
  bool Uint64(uint64_t) { return false; }
  bool Double(double) { return false; }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    // A lifted number reads as "0" followed by no number character; anything else is the
    // start of a malformed number, about to be refused.
    // Read in place, `s` points into the lifted text.
    const size_t after = static_cast<size_t>(s - lifted.data()) + n;
    if (n != 1 || (after < lifted.size() && is_number_char(lifted[after])))
      return add(Json::number_text(std::string(s, n)));
    const size_t at = after - 1 + shift;
    const std::string_view text = original.substr(at, number_token_size(original, at));
    if (!frames.empty() && frames.back().numbers_only) {
      if (run_ends.empty()) run_begin = text.data();
      const size_t end = static_cast<size_t>(text.data() + text.size() - run_begin);
      if (end <= UINT32_MAX) {
        run_ends.push_back(static_cast<uint32_t>(end));
        return true;
      }
      flush_run(frames.back());
    }
    return add(Json::number_text(std::string(text)));
  }
  // The part left out of the lifted text that the string read (as "") at `s` stands for.
  LeftOut* left_out_at(const char* s, size_t n) {
    if (n != 0 || next_left_out == left_out->size() ||
        (*left_out)[next_left_out].at != static_cast<size_t>(s - lifted.data()))
      return nullptr;
    LeftOut* l = &(*left_out)[next_left_out++];
    shift += l->size - l->lifted_size;
    return l;
  }
  bool String(const char* s, rapidjson::SizeType n, bool) {
    LeftOut* l = left_out_at(s, n);
    if (l && l->run) {
      frames.back().run = l;  // the array's one item
      return true;
    }
    if (l && borrow) {
      auto text = std::make_shared<JsonBorrowedText>();
      text->view = original.substr(l->original, l->size);
      Json v;
      v.kind_ = Json::Kind::String;
      v.box_ = std::move(text);
      return add(std::move(v));
    }
    return add(Json(l ? std::string(original.substr(l->original, l->size)) : std::string(s, n)));
  }
  // The numbers' texts kept by a run, copied or where they lie.
  void keep_texts(JsonNumberRun& run, std::string_view texts) const {
    if (!borrow) {
      run.own.assign(texts);
      texts = run.own;
    }
    run.texts = texts;
  }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    const LeftOut* l = left_out_at(s, n);
    keys.emplace_back(l ? original.substr(l->original, l->size) : std::string_view(s, n));
    return true;
  }
  bool open(bool array) {
    if (frames.size() >= MAX_NESTING) {
      too_deep = true;
      return false;
    }
    if (!frames.empty() && frames.back().numbers_only) flush_run(frames.back());
    frames.push_back(Frame{array, array, values.size(), keys.size(), nullptr});
    return true;
  }
  bool StartObject() { return open(false); }
  bool StartArray() { return open(true); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool EndArray(rapidjson::SizeType) { return close(); }
  bool close() {
    Frame f = frames.back();
    frames.pop_back();
    Json v;
    if (f.run) {
      auto run = std::make_shared<JsonNumberRun>();
      keep_texts(*run, original.substr(f.run->first, f.run->end));
      run->count = f.run->count;
      run->plain = f.run->plain;
      run->short_numbers = f.run->short_numbers;
      v.kind_ = Json::Kind::Array;
      v.run_ = true;
      v.box_ = std::move(run);
    } else if (f.array && f.numbers_only && run_ends.size() >= kMinRun) {
      auto run = std::make_shared<JsonNumberRun>();
      keep_texts(*run, std::string_view(run_begin, run_ends.back()));
      run->count = run_ends.size();
      run->ends_ = std::move(run_ends);
      run_ends.clear();
      v.kind_ = Json::Kind::Array;
      v.run_ = true;
      v.box_ = std::move(run);
    } else if (f.array) {
      if (f.numbers_only) flush_run(f);
      v = Json(JsonArray(std::make_move_iterator(values.begin() + static_cast<ptrdiff_t>(f.first_value)),
                         std::make_move_iterator(values.end())));
    } else {
      JsonObject members;
      members.reserve(values.size() - f.first_value);
      for (size_t i = f.first_value; i < values.size(); ++i)
        members.emplace_back(std::move(keys[f.first_key + i - f.first_value]), std::move(values[i]));
      keys.resize(f.first_key);
      v = Json(std::move(members));
    }
    values.resize(f.first_value);
    return add(std::move(v));
  }
};

static_assert(kLeaveOutRunAt >= JsonTreeBuilder::kMinRun, "a run left out is a run when read as well");

namespace {

struct ReadResult {
  rapidjson::ParseResult ok;
  size_t end = 0;  // where the reader stopped
};

// Reads the lifted text in place: a string's text is unescaped where it stands rather than
// copied to the reader's stack first (for a long string, a second copy of it in fresh
// memory). The text must end with a NUL, as a std::string's does; only the stretches of
// strings already read are overwritten.
template <unsigned kFlags>
ReadResult read_in_place(char* text, JsonTreeBuilder& builder) {
  rapidjson::Reader reader;
  rapidjson::InsituStringStream stream(text);
  ReadResult r;
  r.ok = reader.Parse<kFlags>(stream, builder);
  r.end = stream.Tell();
  return r;
}

// A text of ASCII bytes alone (and the strings left out of it are) is valid UTF-8 throughout:
// its strings need no byte-by-byte check (which also keeps the reader from scanning them sixteen bytes at a time).
bool all_ascii(std::string_view t) {
  uint64_t seen = 0;
  size_t i = 0;
  for (; i + 8 <= t.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, t.data() + i, 8);
    seen |= word;
  }
  for (; i < t.size(); ++i) seen |= static_cast<unsigned char>(t[i]);
  return (seen & 0x8080808080808080ull) == 0;
}

// A leading byte order mark stays an error: the in-place stream, unlike RapidJSON's UTF-8
// wrapper, does not drop one.
ReadResult read_into(std::string& text, JsonTreeBuilder& builder) {
  constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag |
                              rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseInsituFlag;
  if (all_ascii(text)) return read_in_place<kFlags>(text.data(), builder);
  return read_in_place<kFlags | rapidjson::kParseValidateEncodingFlag>(text.data(), builder);
}

}  // namespace

Expected<Json, JsonError> json_parse(std::string_view original, JsonText keep) {
  Lifted lifted = lift_numbers(original);
  // The reader scans white space and strings sixteen bytes at a time with aligned loads, which
  // can reach up to fifteen bytes past the closing NUL: those bytes must belong to the block
  // (lift_numbers leaves that room already; this only keeps it so).
  lifted.text.reserve(lifted.text.size() + 16);
  JsonTreeBuilder builder;
  builder.original = original;
  builder.lifted = lifted.text;
  builder.left_out = &lifted.left_out;
  builder.borrow = keep == JsonText::Borrowed;
  const ReadResult read = read_into(lifted.text, builder);
  // Positions are told in the original: the read changed the strings it unescaped in place
  // (an escaped "\n" is a line break there now), and lifting moved no line break.
  const std::string_view text = original;
  const rapidjson::ParseResult& ok = read.ok;
  JsonError err;
  const size_t lone_low = lifted.lone_low;
  const size_t control = lifted.control;
  if (control != std::string_view::npos && control < lone_low &&
      (ok || control < lifted.to_original(ok.Offset()))) {
    err.message = lower_first(rapidjson::GetParseError_En(rapidjson::kParseErrorStringEscapeInvalid));
    line_and_column(text, control, err.line, err.column);
    return unexpected(err);
  }
  if (lone_low != std::string_view::npos && (ok || lone_low < lifted.to_original(ok.Offset()))) {
    err.message = lower_first(rapidjson::GetParseError_En(rapidjson::kParseErrorStringUnicodeSurrogateInvalid));
    line_and_column(text, lone_low, err.line, err.column);
    return unexpected(err);
  }
  if (!ok) {
    if (builder.too_deep) {
      err.message = "recursion limit exceeded";
    } else if (ok.Code() == rapidjson::kParseErrorDocumentEmpty) {
      err.message = "expected value";
    } else {
      err.message = lower_first(rapidjson::GetParseError_En(ok.Code()));
    }
    line_and_column(text, lifted.to_original(ok.Offset()), err.line, err.column);
    return unexpected(err);
  }
  // What follows the value is read as lifted (a number there is "0" and blanks), as the
  // reader would have gone on to read it.
  const std::string& rest = lifted.text;
  size_t pos = read.end;
  while (pos < rest.size() && is_blank(rest[pos])) ++pos;
  if (pos != rest.size()) {
    err.message = "trailing characters";
    line_and_column(text, lifted.to_original(pos), err.line, err.column);
    return unexpected(err);
  }
  return std::move(builder.root);
}

namespace {

// Whether any of 8 bytes needs an escape: a control character, a quotation mark or a
// backslash. Each test flags the lowest such byte for certain (no borrow reaches it), so a
// word without a flag holds none; a flag only sends the word through the byte loop.
bool word_needs_escape(uint64_t w) {
  constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  const uint64_t quote = w ^ (ones * '"'), backslash = w ^ (ones * '\\');
  return (((w - ones * 0x20) & ~w) | ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash)) & highs;
}

}  // namespace

void json_write_string(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  // Runs of characters that need no escape go out whole; a word at a time is scanned first.
  size_t plain = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    while (i + 8 <= s.size()) {
      uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      if (word_needs_escape(w)) break;
      i += 8;
    }
    if (i >= s.size()) break;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s.data() + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
    }
  }
  out.append(s.data() + plain, s.size() - plain);
  out += '"';
}

namespace {

// Whether the numbers of a run stand apart by one comma each, as they are written: the run's
// text is then its written form. Its text holds no white space then (one comma stands between
// two numbers, and white space only ever beside one).
bool single_commas_between(const JsonNumberRun& run) {
  return std::none_of(run.texts.begin(), run.texts.end(), is_blank);
}

}  // namespace

void json_write_to(std::string& out, const Json& v) {
  switch (v.kind()) {
    case Json::Kind::Null: out += "null"; break;
    case Json::Kind::Bool: out += v.as_bool() ? "true" : "false"; break;
    case Json::Kind::Number: out += v.number_text(); break;
    case Json::Kind::String: json_write_string(out, v.text_view()); break;
    case Json::Kind::Array: {
      out += '[';
      if (const JsonNumberRun* run = v.number_run()) {
        if (single_commas_between(*run)) {
          out += run->texts;
          out += ']';
          break;
        }
        size_t at = 0;
        for (size_t i = 0; i < run->size(); ++i) {
          if (i) out += ',';
          out += run->next_text(at);
        }
        out += ']';
        break;
      }
      bool first = true;
      for (const Json& item : v.items()) {
        if (!first) out += ',';
        first = false;
        json_write_to(out, item);
      }
      out += ']';
      break;
    }
    case Json::Kind::Object: {
      out += '{';
      bool first = true;
      for (const auto& [key, value] : v.members()) {
        if (!first) out += ',';
        first = false;
        json_write_string(out, key);
        out += ':';
        json_write_to(out, value);
      }
      out += '}';
      break;
    }
  }
}

std::string json_write(const Json& value) {
  std::string out;
  json_write_to(out, value);
  return out;
}

}  // namespace ov
