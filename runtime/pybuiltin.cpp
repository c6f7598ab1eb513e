/*
 * Implements Python's built-in operations on PyValue: subscripts and slices, conversions to int,
 * float, complex and Fraction, then sum, zip, reversed, enumerate, membership tests and
 * itertools.combinations. Public functions branch on the value's type, and the helpers in the
 * unnamed namespace hold the rules they share, such as index checks and stepping through index
 * vectors. Failures come back as PyError values in the result, so a caller has to test a result
 * before dereferencing it. Functions that accept general iterables gather the items through
 * py_collect first and return finished lists; CombinationsIter is the exception, keeping its items
 * and position between calls and building one tuple per call.
 */
#include "runtime/pybuiltin.h"

#include <cmath>
#include <string>

#include "base/decimal.h"
#include "base/text.h"
#include "runtime/pyfrac.h"
#include "runtime/pymath.h"
#include "runtime/pyre.h"
#include "runtime/pystr.h"
#include "runtime/pysym.h"

namespace ov {

namespace {

// The index rule: bool or int key, negative counts from the end, then within [0, n).
Expected<size_t, PyError> index_in(const PyValue& key, size_t n) {
  // With n = 3, key -1 becomes 2, while key -4 becomes -1 and fails, since n is added only once.
  // When n is 0 no key passes.
  auto i = py_as_i64(key);
  if (!i) return unexpected(i.error());
  int64_t k = *i;
  if (k < 0) k += static_cast<int64_t>(n);
  if (k < 0 || static_cast<uint64_t>(k) >= n) return unexpected(py_index_error());
  return static_cast<size_t>(k);
}

bool is_number(const PyValue& v) {
  return v.is_integer() || v.is_float() || v.is_mpf();
}

// The digits of int(text), or none when the text breaks a rule.
std::optional<std::string> int_digits(std::string_view body) {
  // Underscores may only stand singly between digits: "1_000" gives "1000", while "_1", "1_" and
  // "1__0" are refused. Leading zeros are kept in the result.
  if (body.empty() || body.front() == '_' || body.back() == '_') return std::nullopt;
  std::string digits;
  digits.reserve(body.size());
  char prev = 0;
  for (char c : body) {
    if (c == '_') {
      if (prev == '_') return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      digits += c;
    } else {
      return std::nullopt;
    }
    prev = c;
  }
  return digits;
}

// Text with Unicode white space trimmed from both ends.
std::string_view trim_py_space(std::string_view s) {
  size_t b = 0;
  while (b < s.size()) {
    size_t at = b;
    char32_t cp = utf8_next(s, at);
    if (!is_white_space(cp)) break;
    b = at;
  }
  size_t e = s.size();
  // Going backwards, a code point has to be found from its last byte: continuation bytes have the
  // form 10xxxxxx, so start moves left past them to the lead byte before decoding. Stopping at b
  // keeps the walk inside the part that the forward pass left.
  while (e > b) {
    size_t start = e - 1;
    while (start > b && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    size_t at = start;
    char32_t cp = utf8_next(s, at);
    if (!is_white_space(cp)) break;
    e = start;
  }
  return s.substr(b, e - b);
}

// Trims white space, takes at most one sign, then leaves the rest to int_digits, so "- 5" fails
// because of the inner space. The error message quotes the text as given, before trimming.
PyResult int_from_text(const std::string& text) {
  auto bad = [&] {
    return unexpected(py_value_error("invalid literal for int() with base 10: " + py_str_repr(text)));
  };
  std::string_view body = trim_py_space(text);
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  auto digits = int_digits(body);
  if (!digits) return bad();
  // The limit counts digits only, leading zeros included; the sign and underscores are already
  // gone.
  if (digits->size() > 4300)
    return unexpected(py_value_error(
        "Exceeds the limit (4300 digits) for integer string conversion: value has " +
        std::to_string(digits->size()) +
        " digits; use sys.set_int_max_str_digits() to increase the limit"));
  // Eighteen digits reach at most 10^18 - 1, which fits in int64_t, so neither the loop nor the
  // negation can overflow. Nineteen digits might not fit, so longer text goes through GMP.
  if (digits->size() <= 18) {
    int64_t v = 0;
    for (char c : *digits) v = v * 10 + (c - '0');
    return py_int(negative ? -v : v);
  }
  mpz_class v(*digits, 10);
  if (negative) v = -v;
  return py_int_from_bigint_checked(std::move(v));
}

// NaN and infinity must be sorted out first, because trunc returns them unchanged and they have no
// integer value. The rest is cut towards zero: -2.7 gives -2.
PyResult int_from_f64(double d) {
  if (std::isnan(d)) return unexpected(py_value_error("cannot convert float NaN to integer"));
  if (std::isinf(d)) return unexpected(py_overflow());
  return int_from_whole_f64(std::trunc(d));
}

mpz_class trunc_rational(const Rational& q) {
  // Floor rounds down, so a negative value is negated before and after to cut towards zero: -7/2
  // becomes 7/2, floors to 3 and returns as -3.
  return sgn(q) < 0 ? mpz_class(-rational_floor(-q)) : rational_floor(q);
}

// Reads a list, tuple or set in place (none of the callers can change it while reading),
// anything else through py_collect.
template <class F>
PyStatus for_items(const PyValue& v, F&& f) {
  // The callback returns true to stop the walk. Stopping early still counts as success; the only
  // error here is a failed py_collect.
  if (v.is_list() || v.is_tuple() || v.is_set()) {
    for (const PyValue& x : v.items())
      if (f(x)) break;
    return {};
  }
  auto items = py_collect(v);
  if (!items) return unexpected(items.error());
  for (const PyValue& x : *items)
    if (f(x)) break;
  return {};
}

// A big integer is refused before the sign is looked at, so a hugely negative r gets the 64-bit
// error and not the "non-negative" one.
Expected<size_t, PyError> combinations_r(const PyValue& r) {
  if (r.is_none()) return unexpected(py_unsupported_operand("combinations"));
  if (r.is_bigint()) return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
  if (!r.is_small_int()) return unexpected(py_type_error(pymsg::INTEGER_REQUIRED));
  if (r.int_value() < 0) return unexpected(py_value_error("r must be non-negative"));
  return static_cast<size_t>(r.int_value());
}

// Caps how many tuples itertools_combinations builds in one list; the iterator form doesn't use
// it.
constexpr uint64_t MAX_COMBINATIONS = 10'000'000;

// C(n, r), saturated just above the limit.
uint64_t combinations_count(uint64_t n, uint64_t r) {
  if (r > n) return 0;
  // C(n, r) equals C(n, n - r), so the smaller one shortens the loop: C(50, 48) takes two rounds.
  // It also makes the partial results grow steadily, so once one passes the limit the final count
  // must too.
  r = std::min(r, n - r);
  unsigned __int128 c = 1;
  for (uint64_t i = 0; i < r; ++i) {
    // The division is exact, because after round i the value is C(n, i + 1). For C(5, 2): 1 * 5 /
    // 1 = 5, then 5 * 4 / 2 = 10. Before each product c is at most the limit, so the result fits
    // in 128 bits for any 64-bit n.
    c = c * (n - i) / (i + 1);
    if (c > MAX_COMBINATIONS) return MAX_COMBINATIONS + 1;
  }
  return static_cast<uint64_t>(c);
}

// The next index vector in lexicographic order: the rightmost index i below i + n - r goes
// up by one and the indices after it follow consecutively. False after the last vector.
bool next_indices(std::vector<size_t>& idx, size_t n) {
  // For n = 4 and r = 2, {0, 3} has its last index at the maximum of 3, so index 0 goes up and the
  // rest is reset, giving {1, 2}. Needs r <= n, or the unsigned bound i + n - r can wrap. An empty
  // vector returns false at once.
  const size_t r = idx.size();
  size_t i = r;
  while (i > 0) {
    --i;
    if (idx[i] < i + n - r) {
      ++idx[i];
      for (size_t j = i + 1; j < r; ++j) idx[j] = idx[j - 1] + 1;
      return true;
    }
  }
  return false;
}

PyValue tuple_at(const std::vector<PyValue>& items, const std::vector<size_t>& idx) {
  std::vector<PyValue> t;
  t.reserve(idx.size());
  for (size_t i : idx) t.push_back(items[i]);
  return py_tuple_from_vec(std::move(t));
}

}  // namespace

// ---- Subscripts -----------------------------------------------------------------------------

PyResult py_getitem(const PyValue& c, const PyValue& key) {
  switch (c.tag()) {
    case PyTag::Str: {
      const std::string& s = c.str();
      // Indexes count code points, not bytes. In "aéb", key 1 gives at = 1, and utf8_next moves
      // end to 3, so both bytes of "é" are returned.
      auto i = index_in(key, utf8_length(s));
      if (!i) return unexpected(i.error());
      size_t at = utf8_offset(s, *i), end = at;
      (void)utf8_next(s, end);
      return py_str_from(std::string_view(s).substr(at, end - at));
    }
    case PyTag::List:
    case PyTag::Tuple: {
      auto i = index_in(key, c.items().size());
      if (!i) return unexpected(i.error());
      return c.items()[*i];
    }
    case PyTag::Dict:
      // The dict is a sequence of pairs, so lookup is a linear scan with py_eq and the first equal
      // key wins.
      for (const auto& [k, v] : c.dict_items())
        if (py_eq(k, key)) return v;
      return unexpected(py_key_error(py_repr(key)));
    case PyTag::Match: return match_group(c, key);
    default: return unexpected(py_type_error("object is not subscriptable"));
  }
}

PyStatus py_setitem(const PyValue& c, const PyValue& key, PyValue value) {
  // Although c is const, items() and dict_items() give writable references, so the change is made
  // in the container's own storage. Assignment to a list never makes it longer: an index equal to
  // its length is an error.
  if (c.is_list()) {
    auto i = index_in(key, c.items().size());
    if (!i) return unexpected(i.error());
    c.items()[*i] = std::move(value);
    return {};
  }
  if (c.is_dict()) {
    auto& pairs = c.dict_items();
    for (auto& [k, v] : pairs) {
      if (py_eq(k, key)) {
        v = std::move(value);  // the stored key stays
        return {};
      }
    }
    // A new key goes to the end, which keeps the pairs in insertion order.
    pairs.emplace_back(key, std::move(value));
    return {};
  }
  return unexpected(py_type_error("object does not support item assignment"));
}

PyResult py_getslice(const PyValue& v, std::optional<int64_t> start, std::optional<int64_t> stop,
                     std::optional<int64_t> step) {
  // A str is sliced over its code-point offsets and a list or tuple read in place: the same
  // selection as slicing the collected items, without a value per code point.
  std::vector<size_t> cp_offsets;
  // Owns the items when py_collect supplies them; the items pointer below only refers to them.
  std::vector<PyValue> collected;
  const std::vector<PyValue>* items = nullptr;
  int64_t n;
  if (v.is_str()) {
    std::string_view t = v.str();
    for (size_t i = 0; i < t.size();) {
      cp_offsets.push_back(i);
      (void)utf8_next(t, i);
    }
    n = static_cast<int64_t>(cp_offsets.size());
    // The extra end offset lets cp_offsets[k + 1] close the last code point too. "aéb" gives 0, 1,
    // 3, 4 with n = 3.
    cp_offsets.push_back(t.size());
  } else if (v.is_list() || v.is_tuple()) {
    items = &v.items();
    n = static_cast<int64_t>(items->size());
  } else {
    auto c = py_collect(v);
    if (!c) return unexpected(c.error());
    collected = std::move(*c);
    items = &collected;
    n = static_cast<int64_t>(collected.size());
  }
  // A bound still negative after adding n lies before the start, and the clamping below deals with
  // it.
  if (start && *start < 0) *start += n;
  if (stop && *stop < 0) *stop += n;
  const int64_t s = step.value_or(1);
  if (s == 0) return unexpected(py_value_error("slice step cannot be zero"));
  auto clamp = [](int64_t x, int64_t lo, int64_t hi) { return x < lo ? lo : x > hi ? hi : x; };
  int64_t first, last;
  if (s > 0) {
    first = start ? clamp(*start, 0, n) : 0;
    last = stop ? clamp(*stop, 0, n) : n;
  } else {
    // Walking down, -1 stands for "before the first item", so that index 0 can be reached. With n
    // = 5, no bounds and step -2, first is 4 and last is -1, which picks 4, 2, 0. A stop passed in
    // as -1 has already become n - 1 and isn't confused with this marker. For n = 0 both ends are
    // -1 and nothing is picked.
    first = start ? clamp(*start, -1, n - 1) : n - 1;
    last = stop ? clamp(*stop, -1, n - 1) : -1;
  }
  // Positions are walked in 128 bits: a step near the 64-bit limits (such as -2^63) would
  // overflow start + step.
  std::vector<size_t> picked;
  if (s > 0) {
    for (__int128 i = first; i < last; i += s) picked.push_back(static_cast<size_t>(i));
  } else {
    for (__int128 i = first; i > last; i += s) picked.push_back(static_cast<size_t>(i));
  }
  if (v.is_str()) {
    std::string_view t = v.str();
    // Step 1 picks a contiguous run, so a single substring is enough: "aéb" sliced 1 to 3 takes 4
    // - 1 = 3 bytes from offset 1. If nothing is picked, first may equal n, which the extra end
    // offset keeps within the vector.
    if (s == 1) return py_str_from(t.substr(cp_offsets[static_cast<size_t>(first)],
                                            picked.empty() ? 0 : cp_offsets[picked.back() + 1] - cp_offsets[static_cast<size_t>(first)]));
    std::string text;
    for (size_t k : picked) text.append(t.substr(cp_offsets[k], cp_offsets[k + 1] - cp_offsets[k]));
    return py_str_from(std::move(text));
  }
  std::vector<PyValue> out;
  out.reserve(picked.size());
  for (size_t k : picked) out.push_back((*items)[k]);
  // A tuple gives a tuple; lists and collected values give a list.
  if (v.is_tuple()) return py_tuple_from_vec(std::move(out));
  return py_list_from_vec(std::move(out));
}

PyResult py_len(const PyValue& v) {
  switch (v.tag()) {
    case PyTag::Str: return py_int(static_cast<int64_t>(utf8_length(v.str())));
    case PyTag::List:
    case PyTag::Tuple:
    case PyTag::Set: return py_int(static_cast<int64_t>(v.items().size()));
    case PyTag::Dict: return py_int(static_cast<int64_t>(v.dict_items().size()));
    default: return unexpected(py_type_error("object has no len()"));
  }
}

// ---- Conversions ----------------------------------------------------------------------------

PyResult py_int(const PyValue& v) {
  switch (v.tag()) {
    case PyTag::Bool: return py_int(v.int_value());
    case PyTag::Int:
    case PyTag::BigInt: return v;
    case PyTag::Float: return int_from_f64(v.float_value());
    case PyTag::Fraction: return py_int_from_bigint(trunc_rational(v.fraction()));
    case PyTag::Expr: {
      const Expr& e = py_expr_obj(v).e;
      // An exact number is truncated as a rational. Other expressions are evaluated to a double
      // first, so digits beyond double precision are lost before truncation.
      if (e.kind() == ExprKind::Number) return py_int_from_bigint(trunc_rational(e.number_value()));
      auto d = py_as_f64(v);
      if (!d) return unexpected(d.error());
      return int_from_f64(*d);
    }
    case PyTag::Mpf: {
      auto d = py_as_f64(v);
      if (!d) return unexpected(d.error());
      return int_from_f64(*d);
    }
    case PyTag::Str: return int_from_text(v.str());
    default: return unexpected(py_unsupported_operand("int"));
  }
}

PyResult py_float(const PyValue& v) {
  if (v.is_str()) {
    auto d = parse_float_text(v.str());
    if (!d) return unexpected(py_value_error("could not convert string to float: " + py_str_repr(v.str())));
    return py_float(*d);
  }
  auto d = py_as_f64(v);
  if (!d) return unexpected(d.error());
  return py_float(*d);
}

PyResult py_complex(const PyValue& re, const PyValue& im) {
  auto a = py_as_complex(re);
  auto b = py_as_complex(im);
  // Either conversion failing gives the same operand error; the converters' own errors are
  // dropped.
  if (!a || !b) return unexpected(py_unsupported_operand("complex"));
  // Only complex arguments mix their parts in, so a signed zero of a real argument survives.
  double real = im.is_complex() ? a->re - b->im : a->re;
  // The result is re + im * i. With re = 1+2j and im = 3+4j, the real part is 1 - 4 = -3 and the
  // imaginary part 3 + 2 = 5. Adding a real argument's zero part unconditionally would turn -0.0
  // into 0.0.
  double imag = re.is_complex() ? b->re + a->im : b->re;
  return py_complex(real, imag);
}

PyResult py_fraction(const PyValue& v) {
  if (v.is_float()) {
    auto q = rational_from_f64(v.float_value());
    if (!q) return unexpected(q.error());
    return py_fraction_from(std::move(*q));
  }
  if (v.is_str()) {
    auto q = pyfrac_parse(v.str());
    if (!q) return unexpected(q.error());
    return py_fraction_from(std::move(*q));
  }
  // The result is dereferenced unchecked, so the test must admit only types that py_as_rational
  // always converts.
  if (v.is_integer() || v.is_fraction()) return py_fraction_from(*py_as_rational(v));
  return unexpected(py_type_error("argument should be a string or a Rational instance"));
}

// ---- sum, zip, reversed, enumerate, in -------------------------------------------------------

PyResult py_sum(const PyValue& iterable, const std::optional<PyValue>& start) {
  auto collected = py_collect(iterable);
  if (!collected) return unexpected(collected.error());
  const std::vector<PyValue>& items = *collected;
  PyValue acc = start ? *start : py_int(0);
  size_t i = 0;
  // Integer phase: exact additions while both sides are integers.
  while (i < items.size() && (acc.is_int() || acc.is_bigint()) && items[i].is_integer()) {
    auto r = py_add(acc, items[i]);
    if (!r) return unexpected(r.error());
    acc = std::move(*r);
    ++i;
  }
  // With no items left, the total is returned as it is, so an empty iterable gives back start, or
  // 0 without one.
  if (i == items.size()) return acc;
  // The whole remainder is checked before the float phase begins. A single item that is_number
  // rejects sends all of it through py_add, in order, with no compensation.
  bool numeric = is_number(acc);
  for (size_t j = i; numeric && j < items.size(); ++j) numeric = is_number(items[j]);
  if (!numeric) {
    for (; i < items.size(); ++i) {
      auto r = py_add(acc, items[i]);
      if (!r) return unexpected(r.error());
      acc = std::move(*r);
    }
    return acc;
  }
  // Float phase: Neumaier's compensated sum from the total so far.
  auto f0 = py_as_f64(acc);
  if (!f0) return unexpected(f0.error());
  // The compensation recovers low bits that plain addition drops: 1e100, 1.0, -1e100 sums to 1.0
  // instead of 0.0. Integers that follow the first float are converted to double and added here
  // too.
  NeumaierSum sum{*f0};
  for (; i < items.size(); ++i) {
    if (items[i].is_float()) {
      sum.add(items[i].float_value());
    } else {
      auto xd = py_as_f64(items[i]);
      if (!xd) return unexpected(xd.error());
      sum.add(*xd);
    }
  }
  return py_float(sum.value());
}

PyResult py_zip(std::span<const PyValue> iterables) {
  std::vector<std::vector<PyValue>> cols;
  cols.reserve(iterables.size());
  size_t len = SIZE_MAX;
  for (const PyValue& it : iterables) {
    auto c = py_collect(it);
    if (!c) return unexpected(c.error());
    len = std::min(len, c->size());
    cols.push_back(std::move(*c));
  }
  // With no inputs len is still SIZE_MAX, and the reserve below would fail; the result is an empty
  // list.
  if (cols.empty()) len = 0;
  std::vector<PyValue> out;
  out.reserve(len);
  for (size_t i = 0; i < len; ++i) {
    std::vector<PyValue> t;
    t.reserve(cols.size());
    for (const auto& col : cols) t.push_back(col[i]);
    out.push_back(py_tuple_from_vec(std::move(t)));
  }
  return py_list_from_vec(std::move(out));
}

PyResult py_reversed(const PyValue& iterable) {
  auto c = py_collect(iterable);
  if (!c) return unexpected(c.error());
  return py_list_from_vec(std::vector<PyValue>(c->rbegin(), c->rend()));
}

PyResult py_enumerate(const PyValue& iterable) {
  auto c = py_collect(iterable);
  if (!c) return unexpected(c.error());
  std::vector<PyValue> out;
  out.reserve(c->size());
  // The collected vector is local and each item is used once, so items can be moved out.
  for (size_t i = 0; i < c->size(); ++i)
    out.push_back(py_tuple_from_vec({py_int(static_cast<int64_t>(i)), std::move((*c)[i])}));
  return py_list_from_vec(std::move(out));
}

Expected<bool, PyError> py_contains(const PyValue& container, const PyValue& item) {
  if (container.is_str()) {
    if (!item.is_str()) return unexpected(py_type_error("a str is required"));
    // Searching bytes finds whole code points, since in valid UTF-8 a lead byte never looks like a
    // continuation byte. An empty item is found in every string.
    return container.str().find(item.str()) != std::string::npos;
  }
  if (container.is_dict()) {
    for (const auto& kv : container.dict_items())
      if (py_eq(kv.first, item)) return true;
    return false;
  }
  bool found = false;
  // The lambda both stores the comparison and returns it, so the walk ends at the first match with
  // found still true.
  auto ok = for_items(container, [&](const PyValue& x) { return found = py_eq(x, item); });
  if (!ok) return unexpected(ok.error());
  return found;
}

// ---- itertools.combinations -----------------------------------------------------------------

PyResult itertools_combinations(const PyValue& iterable, const PyValue& rv) {
  auto c = py_collect(iterable);
  if (!c) return unexpected(c.error());
  auto r = combinations_r(rv);
  if (!r) return unexpected(r.error());
  const size_t n = c->size();
  // This must come before the index loop, because next_indices relies on r <= n.
  if (*r > n) return py_list_from_vec({});
  uint64_t count = combinations_count(n, *r);
  // Checked before the reserve, so an oversized request fails without allocating the list.
  if (count > MAX_COMBINATIONS) return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
  std::vector<PyValue> out;
  out.reserve(count);
  std::vector<size_t> idx(*r);
  for (size_t i = 0; i < *r; ++i) idx[i] = i;
  // The starting vector 0..r-1 is itself a result, hence the test at the end. For n = 3 and r = 2
  // the vectors are {0, 1}, {0, 2}, {1, 2}; r = 0 yields one empty tuple.
  do {
    out.push_back(tuple_at(*c, idx));
  } while (next_indices(idx, n));
  return py_list_from_vec(std::move(out));
}

Expected<CombinationsIter, PyError> itertools_combinations_iter(const PyValue& iterable,
                                                                const PyValue& rv) {
  auto c = py_collect(iterable);
  if (!c) return unexpected(c.error());
  auto r = combinations_r(rv);
  if (!r) return unexpected(r.error());
  CombinationsIter it;
  it.items_ = std::move(*c);
  it.r_ = *r;
  // Reads the size from it.items_, as c has been moved from. When r exceeds the item count the
  // iterator starts finished, so next never hands next_indices an invalid r.
  it.done_ = *r > it.items_.size();
  it.idx_.resize(*r);
  for (size_t i = 0; i < *r; ++i) it.idx_[i] = i;
  return it;
}

std::optional<PyValue> CombinationsIter::next() {
  if (done_) return std::nullopt;
  // The tuple is built before the indices advance. Reaching the last vector sets done_ but still
  // returns its tuple; later calls keep returning nullopt.
  PyValue t = tuple_at(items_, idx_);
  if (!next_indices(idx_, items_.size())) done_ = true;
  return t;
}

}  // namespace ov
