// The values read from fractions and roots, kept and quoted as written (see written_numbers.h).
#include "reader/internal/written_numbers.h"

#include <algorithm>
#include <cmath>

#include "base/decimal.h"
#include "base/json.h"
#include "base/typed_number.h"

namespace ov {

namespace {

// Replaces the numbers of a JSON value (a list, lists of lists) that `written` holds.
void keep_in_json(Json& value, const std::vector<WrittenNumber>& written) {
  if (value.is_array()) {
    for (Json& item : value.items()) keep_in_json(item, written);
    return;
  }
  if (!value.is_number()) return;
  const double x = value.as_double();
  const auto at = std::find_if(written.begin(), written.end(), [x](const WrittenNumber& w) { return w.first == x; });
  if (at != written.end()) value = Json(at->second);
}

// The pieces of a tuple's text "(a, b, c)".
std::vector<std::string> split_tuple(std::string_view text) {
  std::vector<std::string> out;
  if (text.size() < 2) return out;
  text = text.substr(1, text.size() - 2);
  for (size_t at = 0;;) {
    const size_t comma = text.find(", ", at);
    out.emplace_back(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (comma == std::string_view::npos) return out;
    at = comma + 2;
  }
}

}  // namespace

std::vector<WrittenNumber> written_numbers(const std::vector<Token>& tokens, const std::vector<WrittenNumber>& more) {
  // A fraction, or a root whose value no decimal writes.
  const auto quoted = [](std::string_view text, double value) {
    const Expected<TypedNumber, NumberFault> typed = read_typed_number(text);
    return typed && typed->value == value && (typed->form == NumberForm::Fraction || written_beyond_its_double(*typed));
  };
  std::vector<WrittenNumber> written;
  for (const WrittenNumber& w : more)
    if (quoted(w.second, w.first)) written.push_back(w);
  std::vector<double> otherwise;  // doubles the question writes as decimals
  auto note = [&](std::string_view text, double value) {
    if (quoted(text, value)) written.emplace_back(value, std::string(text));
    else otherwise.push_back(value);
  };
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::Number && std::isfinite(t.value)) note(t.text, t.value);
    if (t.kind != TokenKind::List || t.written.empty()) continue;
    // "(2/3, 5)" beside its doubles "(0.6666666666666666, 5)": the pieces in order.
    const std::vector<std::string> as_written = split_tuple(t.written), read = split_tuple(t.text);
    for (size_t i = 0; i < as_written.size() && i < read.size(); ++i)
      if (const std::optional<double> x = read_decimal_double(read[i])) note(as_written[i], *x);
  }
  // One double, two values: neither text is the value of every place it stands in.
  std::vector<WrittenNumber> kept;
  for (const WrittenNumber& w : written) {
    const bool alone = std::find(otherwise.begin(), otherwise.end(), w.first) == otherwise.end() &&
                       std::none_of(written.begin(), written.end(),
                                    [&](const WrittenNumber& o) { return o.first == w.first && o.second != w.second; });
    if (alone && std::find(kept.begin(), kept.end(), w) == kept.end()) kept.push_back(w);
  }
  return kept;
}

void keep_written_numbers(const std::vector<WrittenNumber>& written, Candidate& candidate) {
  // Only the values no decimal writes: "1/4" is 0.25, which the form computes with as it is.
  std::vector<WrittenNumber> kept;
  for (const WrittenNumber& w : written) {
    const Expected<TypedNumber, NumberFault> typed = read_typed_number(w.second);
    if (typed && written_beyond_its_double(*typed)) kept.push_back(w);
  }
  if (kept.empty()) return;
  for (auto& [symbol, value] : candidate.inputs) {
    if (value.is_float()) {
      const double x = value.number;
      const auto at = std::find_if(kept.begin(), kept.end(), [x](const WrittenNumber& w) { return w.first == x; });
      if (at != kept.end()) value = InputValue::of_text(at->second);
    } else if (value.is_json()) {
      keep_in_json(value.json, kept);
    }
  }
}

}  // namespace ov
