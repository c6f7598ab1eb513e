// The engine's boundary records and the answer's JSON text.
#include "engine/records.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/decimal.h"
#include "base/num.h"

namespace ov {

// ---- InputValue -------------------------------------------------------------------------

InputValue InputValue::of_json(ov::Json v) {
  InputValue r;
  r.kind = Kind::Json;
  r.json = std::move(v);
  return r;
}

InputValue InputValue::of_text(std::string s) {
  InputValue r;
  r.kind = Kind::Text;
  r.text = std::move(s);
  return r;
}

// The characters stay in `json` and `text` remains empty. text_view() looks at `json` only while
// it reports itself borrowed, so a Json that owns its string would read here as an empty text.
InputValue InputValue::of_borrowed_text(ov::Json s) {
  InputValue r;
  r.kind = Kind::Text;
  r.json = std::move(s);
  return r;
}

// Copies borrowed characters into `text`, so the result no longer leans on the request's storage.
// Any other value, an owned text included, comes back as a plain copy.
InputValue InputValue::with_own_text() const {
  return borrows_text() ? of_text(std::string(json.text_view())) : *this;
}

InputValue InputValue::of_integer(int64_t i) {
  InputValue r;
  r.kind = Kind::Integer;
  r.integer = i;
  return r;
}

InputValue InputValue::of_float(double d, std::string_view text) {
  InputValue r;
  r.kind = Kind::Float;
  r.number = d;
  // Counts digit characters only: sign, point and exponent letter are skipped, but leading zeros
  // and exponent digits count. "1234567890.123456" has 16 and is kept; "-1.5e300" has 5 and leaves
  // `text` empty.
  if (std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) > 15) r.text = text;
  return r;
}

namespace {

// Optional sign, then digits only, within the signed 64-bit range.
std::optional<int64_t> read_int64_text(std::string_view s) {
  std::string_view body = s;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  // Turns away "" and a lone sign, which also makes the s[0] below valid to read.
  if (body.empty()) return std::nullopt;
  // Checking the digits first keeps "+-5" out: once its plus is skipped, from_chars would accept
  // the "-5" that is left.
  for (char c : body) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // from_chars reads the '-' itself, so INT64_MIN, whose magnitude has no positive form, reads.
  const char* b = s[0] == '+' ? s.data() + 1 : s.data();
  const char* e = s.data() + s.size();
  int64_t v = 0;
  auto r = std::from_chars(b, e, v);
  // A value past the range fails here: "9223372036854775808" is one above the maximum, so the
  // caller falls back to a Float, which keeps the 19 digits as text.
  if (r.ec != std::errc() || r.ptr != e) return std::nullopt;
  return v;
}

}  // namespace

// Underflow reads as the nearest value (zero or a subnormal), as float() does.
double read_number_text(std::string_view s) {
  const double v = number_text_to_double(s);
  return std::isinf(v) ? std::nan("") : v;
}

InputValue input_value_from_number_text(std::string_view text) {
  // The integer reading comes first because a double cannot hold every 64-bit integer:
  // 9007199254740993 would become 9007199254740992. "1.0" and "1e3" fail the digit test and go on
  // to Float.
  if (auto i = read_int64_text(text)) return InputValue::of_integer(*i);
  return InputValue::of_float(read_number_text(text), text);
}

Json input_value_to_json(const InputValue& v) {
  switch (v.kind) {
    case InputValue::Kind::Json: return v.json;
    case InputValue::Kind::Text: return Json(v.text_view());
    case InputValue::Kind::Integer: return Json::integer(v.integer);
    // Only the double is used, not the digits kept in `text`, so a long decimal input may come
    // back shorter than it was typed.
    case InputValue::Kind::Float: return Json::number(v.number);
  }
  return Json();
}

InputValue input_value_from_json(const Json& v) {
  switch (v.kind()) {
    // Passes the number's text rather than a double, so that large integers and long decimals
    // reach the reader with their digits intact.
    case Json::Kind::Number: return input_value_from_number_text(v.number_text());
    case Json::Kind::String:
      return InputValue::of_text(v.as_string());
    default:
      return InputValue::of_json(v);
  }
}

// ---- ProcInput --------------------------------------------------------------------------

ProcInput ProcInput::of_number(double d) {
  // ProcInput's defaulted == compares every payload field, not just the one `kind` selects. Each
  // factory therefore starts from a default record and sets one payload; a leftover value
  // elsewhere would make equal inputs differ.
  ProcInput r;
  r.kind = Kind::Number;
  r.number = d;
  return r;
}

ProcInput ProcInput::of_integer(int64_t i) {
  ProcInput r;
  r.kind = Kind::Integer;
  r.integer = i;
  return r;
}

ProcInput ProcInput::of_text(std::string s) {
  ProcInput r;
  r.kind = Kind::Text;
  r.text = std::move(s);
  return r;
}

ProcInput ProcInput::of_bool(bool b) {
  ProcInput r;
  r.kind = Kind::Bool;
  r.flag = b;
  return r;
}

ProcInput ProcInput::of_vector(std::vector<double> v) {
  ProcInput r;
  r.kind = Kind::Vector;
  r.vector = std::move(v);
  return r;
}

// The matrix is taken as given: having at least one row, and rows of one non-zero length, is for
// the caller to ensure.
ProcInput ProcInput::of_matrix(std::vector<std::vector<double>> m) {
  ProcInput r;
  r.kind = Kind::Matrix;
  r.matrix = std::move(m);
  return r;
}

ProcInput ProcInput::of_edges(std::vector<Edge> e) {
  ProcInput r;
  r.kind = Kind::Edges;
  r.edges = std::move(e);
  return r;
}

// ---- Answer -----------------------------------------------------------------------------

namespace {

// Read in both directions, so each outcome and each code must appear once. An enumerator added
// without a row here would be written as INTERNAL_ERROR and could not be read back.
constexpr std::pair<Outcome, std::string_view> kOutcomeCodes[] = {
    {Outcome::Solved, "SOLVED"},
    {Outcome::InvalidInput, "INVALID_INPUT"},
    {Outcome::NeedsInput, "NEEDS_INPUT"},
    {Outcome::InternalError, "INTERNAL_ERROR"},
    {Outcome::OutOfScope, "OUT_OF_SCOPE"},
    {Outcome::UnrecognizedFormat, "UNRECOGNIZED_FORMAT"},
    {Outcome::Ambiguous, "AMBIGUOUS"},
};

}  // namespace

std::string_view outcome_code(Outcome outcome) {
  for (const auto& [o, code] : kOutcomeCodes)
    if (o == outcome) return code;
  return "INTERNAL_ERROR";
}

std::optional<Outcome> outcome_of_code(std::string_view code) {
  for (const auto& [o, c] : kOutcomeCodes)
    if (c == code) return o;
  return std::nullopt;
}

Answer error_answer(Outcome outcome, std::string_view message) {
  Answer a;
  a.outcome = outcome;
  a.message = std::string(message);
  return a;
}

namespace {

// Json copies share their arrays and objects until one side writes (copy on write), and the
// share count is the only guard. A clone that may travel to another thread holds its own.
Json deep_copy_json(const Json& v) {
  switch (v.kind()) {
    case Json::Kind::Array: {
      JsonArray items;
      items.reserve(v.items().size());
      for (const Json& item : v.items()) items.push_back(deep_copy_json(item));
      return Json(std::move(items));
    }
    case Json::Kind::Object: {
      JsonObject members;
      members.reserve(v.members().size());
      // Members are appended in their stored order, so the clone is written with the same key
      // order.
      for (const JsonMember& m : v.members()) members.emplace_back(m.first, deep_copy_json(m.second));
      return Json(std::move(members));
    }
    default:
      return v;
  }
}

}  // namespace

Answer clone_answer(const Answer& a) {
  Answer c = a;
  // The record copy above already duplicates the strings and vectors, but each output's Json would
  // still share its arrays and objects with `a`; this replaces them with separate ones.
  for (OutputValue& o : c.values) o.value = deep_copy_json(o.value);
  return c;
}

Json answer_number_json(double v) {
  // JSON has no spelling for NaN or an infinity, so these become null before any formatting.
  if (!std::isfinite(v)) return Json();
  return Json::number_text(answer_number_text(v));
}

namespace {

void write_number_or_null(std::string& out, double v) {
  if (std::isfinite(v)) {
    out += answer_number_text(v);
  } else {
    out += "null";
  }
}

// Begins with a comma, so it fits only after an earlier member; that is why "outcome" is written
// by hand.
void write_key(std::string& out, std::string_view key) {
  out += ',';
  json_write_string(out, key);
  out += ':';
}

void write_answer(std::string& out, const Answer& a) {
  out += "{\"outcome\":";
  json_write_string(out, outcome_code(a.outcome));
  write_key(out, "message");
  json_write_string(out, a.message);
  write_key(out, "value");
  if (a.value) {
    write_number_or_null(out, *a.value);
  } else {
    out += "null";
  }
  write_key(out, "unit");
  // A present but empty unit is written as "", which stays distinct from null for an absent one.
  if (a.unit) {
    json_write_string(out, *a.unit);
  } else {
    out += "null";
  }
  if (a.solved_for) {
    write_key(out, "solved_for");
    json_write_string(out, *a.solved_for);
  }
  // Pairs are written as two-element arrays, not object members, so order and repeated symbols
  // survive. A non-finite number becomes null within its pair.
  if (!a.si.empty()) {
    write_key(out, "si");
    out += '[';
    for (size_t i = 0; i < a.si.size(); ++i) {
      if (i) out += ',';
      out += '[';
      json_write_string(out, a.si[i].first);
      out += ',';
      write_number_or_null(out, a.si[i].second);
      out += ']';
    }
    out += ']';
  }
  if (!a.values.empty()) {
    write_key(out, "values");
    out += '[';
    for (size_t i = 0; i < a.values.size(); ++i) {
      if (i) out += ',';
      out += '[';
      json_write_string(out, a.values[i].symbol);
      out += ',';
      // Each entry is a [symbol, value, unit] triple. The value goes through the general JSON
      // writer, since it may be an array or object as well as a number.
      json_write_to(out, a.values[i].value);
      out += ',';
      json_write_string(out, a.values[i].unit);
      out += ']';
    }
    out += ']';
  }
  // Presence decides here, so an empty target is still written, while the plain strings below are
  // dropped when empty.
  if (a.target) {
    write_key(out, "target");
    json_write_string(out, *a.target);
  }
  if (!a.phrase.empty()) {
    write_key(out, "phrase");
    json_write_string(out, a.phrase);
  }
  if (!a.assumptions.empty()) {
    write_key(out, "assumptions");
    out += '[';
    for (size_t i = 0; i < a.assumptions.size(); ++i) {
      if (i) out += ',';
      json_write_string(out, a.assumptions[i]);
    }
    out += ']';
  }
  if (!a.name.empty()) {
    write_key(out, "name");
    json_write_string(out, a.name);
  }
  if (!a.equation.empty()) {
    write_key(out, "equation");
    json_write_string(out, a.equation);
  }
  out += '}';
}

}  // namespace

std::string answer_to_json(const Answer& a) {
  // Written where the thread keeps its room, then copied out at its exact size: one
  // allocation of the answer's own size (a small one, which the allocator serves quickest),
  // rather than the string's doubling steps.
  thread_local std::string room;
  // Drops the previous answer's text but normally keeps the capacity, which is what makes the
  // buffer worth reusing.
  room.clear();
  write_answer(room, a);
  // This must be a copy: moving from `room` would give its buffer away with the result.
  std::string out(room);
  // Above 65536 bytes the buffer is swapped into a temporary that frees it at once; clear() would
  // leave the memory held by the thread. The copy has to be made before this.
  if (room.capacity() > (size_t{1} << 16)) std::string().swap(room);  // a huge answer's room is not kept
  return out;
}

}  // namespace ov
