// The one JSON layer of the program: a value whose objects keep member order and whose
// numbers keep their decimal text, a reader (RapidJSON's SAX reader with numbers taken as
// raw text) and a compact writer.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/expected.h"

namespace ov {

class Json;
struct JsonNumberRun;
struct JsonBorrowedText;
using JsonMember = std::pair<std::string, Json>;
using JsonArray = std::vector<Json>;
using JsonObject = std::vector<JsonMember>;

class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  Json() = default;  // null
  Json(std::nullptr_t) {}
  Json(bool b) : kind_(Kind::Bool), bool_(b) {}
  Json(const char* s) : kind_(Kind::String), text_(s) {}
  Json(std::string s) : kind_(Kind::String), text_(std::move(s)) {}
  Json(std::string_view s) : kind_(Kind::String), text_(s) {}
  Json(JsonArray items);
  Json(JsonObject members);

  // A number from its decimal text, kept as written (the caller vouches it is valid JSON).
  static Json number_text(std::string text);
  static Json integer(int64_t v);
  // A double as the writer writes doubles: the shortest text that reads back to the same
  // value, always with a decimal point or an exponent ("1000.0", "0.5", "1e+16").
  // A NaN or an infinity has no JSON form and gives null.
  static Json number(double v);
  static Json array() { return Json(JsonArray{}); }
  static Json object() { return Json(JsonObject{}); }

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is_bool() const { return kind_ == Kind::Bool; }
  bool is_number() const { return kind_ == Kind::Number; }
  bool is_string() const { return kind_ == Kind::String; }
  bool is_array() const { return kind_ == Kind::Array; }
  bool is_object() const { return kind_ == Kind::Object; }

  bool as_bool() const { return bool_; }
  // For numbers, the decimal text as written; for strings, the text (a borrowed string is
  // copied out on the first call, once).
  const std::string& text() const { return box_ && kind_ == Kind::String ? borrowed_copy() : text_; }
  const std::string& as_string() const { return text(); }
  const std::string& number_text() const { return text_; }
  // A string's or a number's text where it lies, copying nothing (a borrowed string's view
  // into the text it was read from).
  std::string_view text_view() const;
  // Whether this string still refers to the text it was read from (see JsonText::Borrowed).
  bool is_borrowed() const { return box_ && kind_ == Kind::String; }
  // The text moved out, for a caller that gives it back (or is done with this value) before
  // the value is read again: a long string is not copied (a borrowed one is, once).
  std::string release_text();
  // The number read as the nearest double (correctly rounded).
  double as_double() const;
  // The number as a 64-bit integer when its text is an integer literal that fits.
  std::optional<int64_t> as_int64() const;
  bool is_integer_text() const;  // no '.', 'e' or 'E' in the number's text

  // An array's items. An array read as a long run of numbers holds their texts side by side
  // (see number_run) and builds its item nodes only on the first call.
  const JsonArray& items() const;
  JsonArray& items();
  // The number texts of an array the reader kept as one run (every item a number, and many
  // of them), read without a node per number; nullptr for any other value.
  const JsonNumberRun* number_run() const;
  const JsonObject& members() const;
  JsonObject& members();
  size_t size() const;

  // The member named `key` (the last one if the key repeats), or null when absent or when
  // this value is not an object.
  const Json* find(std::string_view key) const;
  Json* find(std::string_view key);
  // Replaces the member named `key`, or appends it.
  void set(std::string key, Json value);
  void push_back(Json value);

  friend bool operator==(const Json& a, const Json& b);

 private:
  friend struct JsonTreeBuilder;

  const std::string& borrowed_copy() const;

  Kind kind_ = Kind::Null;
  bool bool_ = false;
  bool run_ = false;  // an Array whose box holds a JsonNumberRun rather than a JsonArray
  std::string text_;  // string text or number text (empty for a borrowed string)
  // A JsonArray, JsonObject or JsonNumberRun by kind_ and run_, or a String's
  // JsonBorrowedText, shared between copies; the mutable accessors copy first when shared
  // (copy on write).
  std::shared_ptr<void> box_;
};

// The numbers of one array as read: the stretch of the text they were read from, where only
// commas and white space separate them, and how many there are. A long list of numbers costs
// its text and nothing a number, not a node each; read with JsonText::Borrowed, its text lies
// in the text read. The numbers are read in order with next_text; where each one ends (four
// bytes a number) is worked out only for reading them out of order, on the first call to text().
struct JsonNumberRun {
  std::string_view texts;  // in `own`, or in the text read; from the first number to the last
  size_t count = 0;
  // Whether the reader saw every number written -?digits[.digits] in at most 300 characters
  // (each then reads as a finite double), and every one without an exponent so. False when
  // it did not look.
  bool plain = false;
  bool short_numbers = false;
  std::string own;

  size_t size() const { return count; }
  // The bytes that stand between two numbers: a comma and JSON's white space.
  static bool separates(char c) { return c == ',' || c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
  // The text of the number at or after `at` (a place in `texts` where a number begins or the
  // separators before it do); `at` moves past it.
  std::string_view next_text(size_t& at) const {
    while (separates(texts[at])) ++at;
    const size_t begin = at;
    while (at < texts.size() && !separates(texts[at])) ++at;
    return texts.substr(begin, at - begin);
  }
  // The i-th number's text, and where in `texts` it ends; i < size().
  std::string_view text(size_t i) const;
  size_t end_of(size_t i) const;

 private:
  friend class Json;
  friend struct JsonTreeBuilder;
  mutable std::once_flag ends_once_;
  mutable std::vector<uint32_t> ends_;  // where each number ends; filled by the builder or by text()
  mutable std::once_flag nodes_once_;
  mutable JsonArray nodes_;  // built on the first call to Json::items()
};

struct JsonError {
  std::string message;  // what went wrong, e.g. "expected value"
  size_t line = 0;      // 1-based
  size_t column = 0;    // 1-based, in bytes
  // "expected value at line 1 column 1"
  std::string description() const;
};

// What a value read keeps of a long string (a thousand bytes and more of plain ASCII) or a
// long array of numbers: a copy, or a view into the text read (Borrowed), which the caller
// then keeps, unchanged, for as long as the value or any copy of it lives. A borrowed string
// reads as any other; only text_view() and the writer see it where it lies.
enum class JsonText { Copied, Borrowed };

// Reads exactly one JSON value; white space may surround it, anything else after it is an
// error. Depth is bounded so hostile input cannot exhaust the stack.
Expected<Json, JsonError> json_parse(std::string_view text, JsonText keep = JsonText::Copied);

// Compact JSON text: no white space, members in order, numbers as their kept text, strings
// escaped as JSON requires (quotation mark, backslash, control characters), the rest UTF-8.
std::string json_write(const Json& value);
void json_write_to(std::string& out, const Json& value);
void json_write_string(std::string& out, std::string_view s);

}  // namespace ov
