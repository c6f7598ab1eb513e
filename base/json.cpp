// The JSON value, its reader and its compact writer.
#include "base/json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ov {

namespace {
const JsonArray kEmptyArray;
const JsonObject kEmptyObject;
constexpr int kMaxDepth = 512;
}  // namespace

Json::Json(JsonArray items) : kind_(Kind::Array), array_(std::make_shared<JsonArray>(std::move(items))) {}
Json::Json(JsonObject members)
    : kind_(Kind::Object), object_(std::make_shared<JsonObject>(std::move(members))) {}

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
  double v = 0;
  const char* b = text_.data();
  const char* e = b + text_.size();
  if (b != e && *b == '+') ++b;
  auto r = std::from_chars(b, e, v);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves v untouched on range errors: decide by the sign and exponent.
    return std::strtod(text_.c_str(), nullptr);
  }
  return v;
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

const JsonArray& Json::items() const { return array_ ? *array_ : kEmptyArray; }
JsonArray& Json::items() {
  if (!array_) array_ = std::make_shared<JsonArray>();
  else if (array_.use_count() > 1) array_ = std::make_shared<JsonArray>(*array_);
  return *array_;
}
const JsonObject& Json::members() const { return object_ ? *object_ : kEmptyObject; }
JsonObject& Json::members() {
  if (!object_) object_ = std::make_shared<JsonObject>();
  else if (object_.use_count() > 1) object_ = std::make_shared<JsonObject>(*object_);
  return *object_;
}

size_t Json::size() const {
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
    case Json::Kind::Number:
    case Json::Kind::String: return a.text_ == b.text_;
    case Json::Kind::Array: return a.items() == b.items();
    case Json::Kind::Object: return a.members() == b.members();
  }
  return false;
}

std::string JsonError::description() const {
  return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

namespace {

// Builds a Json tree from RapidJSON's SAX events; numbers arrive as their raw text.
struct TreeBuilder {
  std::vector<std::string>* numbers = nullptr;  // original texts, in document order, each taken once
  size_t next_number = 0;
  std::vector<Json> stack;        // open containers, innermost last
  std::vector<std::string> keys;  // pending member names of open objects
  Json root;
  bool have_root = false;
  bool too_deep = false;

  bool add(Json v) {
    if (stack.empty()) {
      root = std::move(v);
      have_root = true;
      return true;
    }
    Json& top = stack.back();
    if (top.is_array()) {
      top.items().push_back(std::move(v));
    } else {
      top.members().emplace_back(std::move(keys.back()), std::move(v));
      keys.pop_back();
    }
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
    // A number that was not lifted (the start of a malformed one) is about to be refused.
    if (next_number >= numbers->size()) return add(Json::number_text(std::string(s, n)));
    return add(Json::number_text(std::move((*numbers)[next_number++])));
  }
  bool String(const char* s, rapidjson::SizeType n, bool) { return add(Json(std::string(s, n))); }
  bool open(Json v) {
    if (stack.size() >= kMaxDepth) {
      too_deep = true;
      return false;
    }
    stack.push_back(std::move(v));
    return true;
  }
  bool StartObject() { return open(Json::object()); }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    keys.emplace_back(s, n);
    return true;
  }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(Json::array()); }
  bool EndArray(rapidjson::SizeType) { return close(); }
  bool close() {
    Json v = std::move(stack.back());
    stack.pop_back();
    return add(std::move(v));
  }
};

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

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether `t` is a number as JSON's grammar writes it.
bool valid_number(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  if (i >= t.size()) return false;
  if (t[i] == '0') {
    ++i;
  } else if (is_digit(t[i])) {
    while (i < t.size() && is_digit(t[i])) ++i;
  } else {
    return false;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (i >= t.size() || !is_digit(t[i])) return false;
    while (i < t.size() && is_digit(t[i])) ++i;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i >= t.size() || !is_digit(t[i])) return false;
    while (i < t.size() && is_digit(t[i])) ++i;
  }
  return i == t.size();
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

// RapidJSON refuses number texts beyond the double range (1e400, a 400-digit integer) even
// when it hands numbers over as text, but such numbers are valid JSON and must keep their
// text. So every valid number is lifted out first and replaced by "0" padded with spaces to
// the same length (error positions stay right); the builder puts the texts back in order.
// The same walk finds the first escaped low surrogate without its high half ("\udc00"):
// RapidJSON would turn it into bytes that are not UTF-8, so such a text is refused as well
// as a lone high half is (`lone_low` is its offset, npos when there is none).
std::string lift_numbers(std::string_view text, std::vector<std::string>& numbers, size_t& lone_low) {
  std::string out(text);
  lone_low = std::string_view::npos;
  bool in_string = false;
  for (size_t i = 0; i < out.size(); ++i) {
    char c = out[i];
    if (in_string) {
      if (c == '\\') {
        int unit = escaped_unit(text, i);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          int next = escaped_unit(text, i + 6);
          if (next >= 0xDC00 && next <= 0xDFFF) i += 6;  // a whole pair
          i += 5;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
          if (lone_low == std::string_view::npos) lone_low = i;
          i += 5;
        } else {
          ++i;
        }
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
      continue;
    }
    if (c != '-' && !is_digit(c)) continue;
    size_t j = i;
    while (j < out.size() && (is_digit(out[j]) || out[j] == '-' || out[j] == '+' || out[j] == '.' ||
                              out[j] == 'e' || out[j] == 'E'))
      ++j;
    std::string_view token(text.data() + i, j - i);
    if (valid_number(token)) {
      numbers.emplace_back(token);
      out[i] = '0';
      for (size_t k = i + 1; k < j; ++k) out[k] = ' ';
    }
    i = j - 1;
  }
  return out;
}

}  // namespace

Expected<Json, JsonError> json_parse(std::string_view original) {
  std::vector<std::string> numbers;
  size_t lone_low = std::string_view::npos;
  const std::string lifted = lift_numbers(original, numbers, lone_low);
  std::string_view text = lifted;
  TreeBuilder builder;
  builder.numbers = &numbers;
  // The reader's stack holds a string while it is read: room for the whole text up front
  // spares a long string its repeated doubling (and the copies and page faults that go with it).
  rapidjson::Reader reader(nullptr, text.size() + 1);
  rapidjson::MemoryStream stream(text.data(), text.size());
  constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag |
                              rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag;
  rapidjson::ParseResult ok = reader.Parse<kFlags>(stream, builder);
  JsonError err;
  if (lone_low != std::string_view::npos && (ok || lone_low < ok.Offset())) {
    err.message = lower_first(rapidjson::GetParseError_En(rapidjson::kParseErrorStringUnicodeSurrogateInvalid));
    line_and_column(text, lone_low, err.line, err.column);
    return unexpected(err);
  }
  if (!ok) {
    size_t offset = ok.Offset();
    if (builder.too_deep) {
      err.message = "recursion limit exceeded";
    } else if (ok.Code() == rapidjson::kParseErrorDocumentEmpty) {
      err.message = "expected value";
    } else {
      err.message = lower_first(rapidjson::GetParseError_En(ok.Code()));
    }
    line_and_column(text, offset, err.line, err.column);
    return unexpected(err);
  }
  size_t pos = stream.Tell();
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) ++pos;
  if (pos != text.size()) {
    err.message = "trailing characters";
    line_and_column(text, pos, err.line, err.column);
    return unexpected(err);
  }
  return std::move(builder.root);
}

void json_write_string(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void json_write_to(std::string& out, const Json& v) {
  switch (v.kind()) {
    case Json::Kind::Null: out += "null"; break;
    case Json::Kind::Bool: out += v.as_bool() ? "true" : "false"; break;
    case Json::Kind::Number: out += v.number_text(); break;
    case Json::Kind::String: json_write_string(out, v.as_string()); break;
    case Json::Kind::Array: {
      out += '[';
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
