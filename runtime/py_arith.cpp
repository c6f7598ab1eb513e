// The arithmetic operators: + - * / // % ** on values by a fixed ladder of operand-pair
// rules (work step, mpf hand-off, symbolic hand-off, then the numeric, text and container
// rules), unary minus, abs(), +=, and the shared routines vector_norm and rational_horner.
// Small-int arithmetic stays in 64 bits with overflow checks and never touches GMP.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/fp.h"
#include "runtime/py.h"
#include "runtime/internal/pympf.h"
#include "runtime/pysym.h"

namespace ov {

namespace {

using Op = std::string_view;
// Has no positive counterpart in int64_t, so negation, abs and division by -1 branch on it before
// they compute.
constexpr int64_t I64_MIN = std::numeric_limits<int64_t>::min();
// A repetition or concatenation longer than this many bytes (str) or items (list) is
// refused with Overflow instead of exhausting memory.
constexpr uint64_t MAX_SEQ_RESULT = uint64_t{1} << 31;

PyResult type_err(Op op) { return unexpected(py_unsupported_operand(op)); }

// The kinds that number_pair may turn into doubles. Fraction and complex are left out: they have
// their own rules higher on the ladder, and one that reaches number_pair is a type error.
bool is_number(const PyValue& v) {
  return v.is_small_int() || v.is_bigint() || v.is_float() || v.is_mpf();
}

// Requires an integer value: whatever is not a bigint is read through int_value. The cast to long
// keeps the full 64 bits only where long is that wide.
mpz_class to_mpz(const PyValue& v) {
  if (v.is_bigint()) return v.bigint();
  return mpz_class(static_cast<long>(v.int_value()));
}

// True when both are integers and at least one is a bigint. Two small ints do not match, so an
// operator has to treat that pair in a rule of its own.
bool bigint_pair(const PyValue& a, const PyValue& b) {
  return (a.is_bigint() || b.is_bigint()) && a.is_integer() && b.is_integer();
}

// Matches when at least one side is complex and both convert. A failed conversion gives no pair
// rather than an error, so the ladder goes on and a later rule reports the operand types.
std::optional<std::pair<PyComplex, PyComplex>> complex_pair(const PyValue& a, const PyValue& b) {
  if (!a.is_complex() && !b.is_complex()) return std::nullopt;
  auto x = py_as_complex(a);
  if (!x) return std::nullopt;
  auto y = py_as_complex(b);
  if (!y) return std::nullopt;
  return std::make_pair(*x, *y);
}

// Same pattern as complex_pair for a Fraction with anything py_as_rational accepts; the arithmetic
// on the pair is then exact.
std::optional<std::pair<Rational, Rational>> rational_pair(const PyValue& a, const PyValue& b) {
  if (!a.is_fraction() && !b.is_fraction()) return std::nullopt;
  auto x = py_as_rational(a);
  if (!x) return std::nullopt;
  auto y = py_as_rational(b);
  if (!y) return std::nullopt;
  return std::make_pair(std::move(*x), std::move(*y));
}

// A Fraction beside a float loses its exactness: both sides come back as float values. Callers run
// their own operator again on that pair, and since it holds two floats the second pass cannot come
// back here.
std::optional<std::pair<PyValue, PyValue>> fraction_float_pair(const PyValue& a, const PyValue& b) {
  if (!((a.is_fraction() && b.is_float()) || (a.is_float() && b.is_fraction()))) return std::nullopt;
  auto x = py_as_f64(a);
  if (!x) return std::nullopt;
  auto y = py_as_f64(b);
  if (!y) return std::nullopt;
  return std::make_pair(py_float(*x), py_float(*y));
}

// Number pair: both through py_as_f64, left first.
Expected<std::pair<double, double>, PyError> number_pair(const PyValue& a, const PyValue& b, Op op) {
  if (!is_number(a) || !is_number(b)) return unexpected(py_unsupported_operand(op));
  auto x = py_as_f64(a);
  if (!x) return unexpected(std::move(x).error());
  auto y = py_as_f64(b);
  if (!y) return unexpected(std::move(y).error());
  return std::make_pair(*x, *y);
}

// The hand-offs shared by + - * / **: mpf first, then the symbolic layer.
std::optional<PyResult> handoffs(const PyValue& a, const PyValue& b, Op op) {
  // An empty answer from mpf_binop is not an error; the pair then goes on to the symbolic check
  // and, failing that, back to the caller's ladder.
  if (a.is_mpf() || b.is_mpf()) {
    if (auto r = mpf_binop(a, b, op)) return r;
  }
  // This answer is final, errors included: once an expr or poly is involved, the numeric and
  // container rules are not tried.
  if (a.is_expr() || a.is_poly() || b.is_expr() || b.is_poly()) return pysym_binop(a, b, op);
  return std::nullopt;
}

PyValue complex_value(PyComplex c) { return py_complex(c.re, c.im); }

PyResult concat_seq(const PyValue& a, const PyValue& b, bool tuple) {
  const auto& x = a.items();
  const auto& y = b.items();
  // Checked before reserve, so a refused concatenation allocates nothing.
  if (x.size() + y.size() > MAX_SEQ_RESULT) return unexpected(py_overflow());
  std::vector<PyValue> out;
  out.reserve(x.size() + y.size());
  out.insert(out.end(), x.begin(), x.end());
  out.insert(out.end(), y.begin(), y.end());
  return tuple ? py_tuple_from_vec(std::move(out)) : py_list_from_vec(std::move(out));
}

// str * n / list * n with an int count (tag Int only).
std::optional<PyResult> repetition(const PyValue& a, const PyValue& b) {
  // Finds which side is the sequence, so that 3 * "ab" and "ab" * 3 share the code below. Other
  // pairs return none, and py_mul_general then passes them to number_pair, which rejects str and
  // list.
  const PyValue* seq = nullptr;
  int64_t n = 0;
  if ((a.is_str() || a.is_list()) && b.is_int()) {
    seq = &a;
    n = b.int_value();
  } else if (a.is_int() && (b.is_str() || b.is_list())) {
    seq = &b;
    n = a.int_value();
  } else {
    return std::nullopt;
  }
  // Zero and negative counts both give an empty result: "ab" * -3 is "".
  uint64_t count = n > 0 ? static_cast<uint64_t>(n) : 0;
  // An empty operand repeats to an empty result at once, however large the count.
  if (seq->is_str() ? seq->str().empty() : seq->items().empty()) count = 0;
  if (seq->is_str()) {
    const std::string& s = seq->str();
    // Dividing the limit avoids the product size * count, which could wrap; testing count first
    // avoids dividing by zero. With 3 bytes and a count of 2^30 the quotient is 2, and 3 > 2
    // refuses the result.
    if (count && s.size() > MAX_SEQ_RESULT / count) return PyResult(unexpected(py_overflow()));
    std::string out;
    out.reserve(s.size() * count);
    for (uint64_t i = 0; i < count; ++i) out += s;
    return PyResult(py_str_from(std::move(out)));
  }
  const auto& items = seq->items();
  if (count && items.size() > MAX_SEQ_RESULT / count) return PyResult(unexpected(py_overflow()));
  std::vector<PyValue> out;
  out.reserve(items.size() * count);
  for (uint64_t i = 0; i < count; ++i) out.insert(out.end(), items.begin(), items.end());
  return PyResult(py_list_from_vec(std::move(out)));
}

// Keeps the items of a that equal no item of b, comparing pairwise with py_eq, so the cost grows
// with the product of the sizes. The operands may be lists, which can repeat an item, hence the
// dedupe: [1, 1, 2] - [2] gives the set {1}.
PyResult set_difference(const PyValue& a, const PyValue& b) {
  const auto& left = a.items();
  const auto& right = b.items();
  std::vector<PyValue> keep;
  for (const auto& x : left) {
    bool found = false;
    for (const auto& y : right) {
      if (py_eq(x, y)) {
        found = true;
        break;
      }
    }
    if (!found) keep.push_back(x);
  }
  return py_set_from_vec(dedupe_by_eq(std::move(keep)));
}

// Floor division and modulo of two 64-bit values (b != 0).
PyValue int_floordiv(int64_t a, int64_t b) {
  // The one quotient that does not fit: -2^63 / -1 is 2^63. The C++ division would overflow, so it
  // is done as a bigint.
  if (a == I64_MIN && b == -1) return py_int_from_bigint(-mpz_class(static_cast<long>(a)));
  int64_t q = a / b, r = a % b;
  // C++ truncates toward zero, while floor division rounds down. They differ only when there is a
  // remainder whose sign is not the divisor's: -7 / 2 gives q = -3, r = -1, and q becomes -4.
  if (r != 0 && ((r < 0) != (b < 0))) --q;
  return py_int(q);
}
int64_t int_mod(int64_t a, int64_t b) {
  // Anything modulo -1 is 0, and returning early avoids I64_MIN % -1, which is undefined in C++.
  if (b == -1) return 0;
  int64_t r = a % b;
  // Moves the remainder to the divisor's sign, matching the step down in int_floordiv: -7 % 2 has
  // r = -1, which becomes 1, and -4 * 2 + 1 is -7 again.
  if (r != 0 && ((r < 0) != (b < 0))) r += b;
  return r;
}

enum class DivKind { Floor, Mod };

// One ladder for // and %, so that quotient and remainder come from the same rounding rule in each
// kind of number. It has no hand-off step: an mpf operand counts as a number here, goes through
// py_as_f64 and yields a float.
PyResult floor_or_mod(const PyValue& a, const PyValue& b, DivKind kind) {
  Op op = kind == DivKind::Floor ? "//" : "%";
  if (a.is_small_int() && b.is_small_int()) {
    int64_t x = a.int_value(), y = b.int_value();
    if (y == 0) return unexpected(py_zero_division());
    return kind == DivKind::Floor ? int_floordiv(x, y) : py_int(int_mod(x, y));
  }
  if (bigint_pair(a, b)) {
    mpz_class x = to_mpz(a), y = to_mpz(b);
    if (sgn(y) == 0) return unexpected(py_zero_division());
    mpz_class q, r;
    // The fdiv family rounds the quotient toward minus infinity, so the remainder takes the
    // divisor's sign as on the 64-bit path.
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
    return py_int_from_bigint(kind == DivKind::Floor ? std::move(q) : std::move(r));
  }
  if (auto rp = rational_pair(a, b)) {
    auto& [x, y] = *rp;
    if (sgn(y) == 0) return unexpected(py_zero_division());
    // The remainder follows from the floored exact quotient. For 7/2 and -1 the quotient -7/2
    // floors to -4, and 7/2 - (-1)(-4) leaves -1/2. Floor gives an int, modulo a Fraction.
    mpz_class f = rational_floor(Rational(x / y));
    if (kind == DivKind::Floor) return py_int_from_bigint(std::move(f));
    return py_fraction_from(Rational(x - y * Rational(f)));
  }
  if (auto ff = fraction_float_pair(a, b)) return floor_or_mod(ff->first, ff->second, kind);
  auto np = number_pair(a, b, op);
  if (!np) return unexpected(std::move(np).error());
  auto dm = float_divmod(np->first, np->second);
  if (!dm) return unexpected(std::move(dm).error());
  return py_float(kind == DivKind::Floor ? dm->first : dm->second);
}

// (a)^n for 64-bit a and 0 <= n < 2^32 by repeated squaring; none on overflow.
std::optional<int64_t> i64_pow(int64_t a, uint64_t n) {
  // After k rounds base is a^(2^k), and result holds the product of those powers whose bits were
  // set in n. For 3^40, bits 3 and 5 are set: result becomes 3^8, and multiplying by 3^32
  // overflows, so there is no value.
  int64_t result = 1, base = a;
  while (n) {
    if (n & 1) {
      if (__builtin_mul_overflow(result, base, &result)) return std::nullopt;
    }
    n >>= 1;
    // The base is squared only while bits remain. 3^32 fits in 64 bits, but one more squaring
    // after its last bit would overflow and wrongly discard the result.
    if (n && __builtin_mul_overflow(base, base, &base)) return std::nullopt;
  }
  return result;
}

// A negative exponent leaves the integers and gives a float, except that base 0 is a zero
// division. Otherwise the result is an exact integer, tried in 64 bits first and as a bigint after
// an overflow.
PyResult int_pair_pow(int64_t a, int64_t n) {
  if (n < 0) {
    if (a == 0) return unexpected(py_zero_division());
    return float_pow(static_cast<double>(a), static_cast<double>(n));
  }
  // Bases -1, 0 and 1 are answered before the exponent limit, since their powers stay small
  // however large n is.
  if (a == -1) return py_int(n % 2 == 0 ? 1 : -1);
  if (a == 0) return py_int(n == 0 ? 1 : 0);
  if (a == 1) return py_int(1);
  // Any other base has magnitude 2 or more, so an exponent of 2^32 would need over 2^32 bits.
  if (static_cast<uint64_t>(n) >= (uint64_t{1} << 32)) return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
  // No value here means only that 64 bits were too few, as for 3 ** 40; bigint_pow then starts
  // again from a.
  if (auto r = i64_pow(a, static_cast<uint64_t>(n))) return py_int(*r);
  return bigint_pow(mpz_class(static_cast<long>(a)), n);
}

PyResult bigint_pair_pow(const mpz_class& a, const mpz_class& n) {
  if (sgn(n) >= 0) {
    if (sgn(a) == 0) return py_int(0);
    if (a == 1) return py_int(1);
    // Only the parity of n matters for base -1, so this works for exponents that do not fit in 64
    // bits.
    if (a == -1) return py_int(mpz_even_p(n.get_mpz_t()) ? 1 : -1);
    auto n64 = bigint_to_i64(n);
    if (!n64) return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
    return bigint_pow(a, *n64);
  }
  // A negative exponent gives a float, so both operands must fit a double first. ovf is tested
  // after each conversion so that either one can refuse.
  bool ovf = false;
  double x = bigint_to_f64(a, &ovf);
  if (ovf) return unexpected(py_overflow());
  double y = bigint_to_f64(n, &ovf);
  if (ovf) return unexpected(py_overflow());
  return float_pow(x, y);
}

// Powers with a Fraction operand.
PyResult fraction_involved_pow(const PyValue& a, const PyValue& b) {
  // Set only when the exponent is a whole number, held as a small int or as a Fraction with
  // denominator 1. An empty n sends the power through doubles.
  std::optional<int64_t> n;
  if (b.is_small_int()) {
    n = b.int_value();
  } else if (b.is_fraction() && b.fraction().get_den() == 1) {
    n = bigint_to_i64(b.fraction().get_num());
    if (!n) return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
  }
  if (!n) {
    if (!is_number(a) && !a.is_fraction()) return type_err("**");
    auto x = py_as_f64(a);
    if (!x) return unexpected(std::move(x).error());
    auto y = py_as_f64(b);
    if (!y) return unexpected(std::move(y).error());
    return float_pow(*x, *y);
  }
  // The caller guarantees a Fraction on one side, so an integer base means the exponent is the
  // Fraction. A negative one stays exact: 2 ** Fraction(-3) is the Fraction 1/8, whereas 2 ** -3
  // is a float. A nonnegative one gives a plain integer power.
  if (a.is_integer()) {
    if (*n < 0) return fraction_pow(*py_as_rational(a), *n);
    if (a.is_bigint()) return bigint_pair_pow(a.bigint(), mpz_class(static_cast<long>(*n)));
    return int_pair_pow(a.int_value(), *n);
  }
  if (a.is_float() || a.is_mpf()) {
    auto x = py_as_f64(a);
    if (!x) return unexpected(std::move(x).error());
    return float_pow(*x, static_cast<double>(*n));
  }
  if (a.is_fraction()) return fraction_pow(a.fraction(), *n);
  return type_err("**");
}

}  // namespace

// ---- Binary operators -------------------------------------------------------------------

PyResult py_add_general(const PyValue& a, const PyValue& b) {
  // The step is charged before any operand is looked at, so operations that end in a type error
  // count too.
  if (!count_work_step_ok()) return unexpected(work_limit_error());
  if (a.is_small_int() && b.is_small_int()) {
    int64_t r;
    if (!__builtin_add_overflow(a.int_value(), b.int_value(), &r)) return py_int(r);
    // Reached only on overflow, and r is unusable then, so the sum is formed again as a bigint.
    return py_int_from_bigint(mpz_class(static_cast<long>(a.int_value())) + static_cast<long>(b.int_value()));
  }
  if (a.is_float() && b.is_float()) return py_float(a.float_value() + b.float_value());
  if (auto h = handoffs(a, b, "+")) return std::move(*h);
  if (bigint_pair(a, b)) return py_int_from_bigint(to_mpz(a) + to_mpz(b));
  if (auto cp = complex_pair(a, b))
    return py_complex(cp->first.re + cp->second.re, cp->first.im + cp->second.im);
  if (auto rp = rational_pair(a, b)) return py_fraction_from(Rational(rp->first + rp->second));
  if (auto ff = fraction_float_pair(a, b)) return py_add(ff->first, ff->second);
  // A numeric left side settles the case: number_pair either converts both or reports the type
  // error. Only a nonnumeric left side goes on to the text and container rules.
  if (is_number(a)) {
    auto np = number_pair(a, b, "+");
    if (!np) return unexpected(std::move(np).error());
    return py_float(np->first + np->second);
  }
  if (a.is_str() && b.is_str()) {
    if (a.str().size() + b.str().size() > MAX_SEQ_RESULT) return unexpected(py_overflow());
    return py_str_from(a.str() + b.str());
  }
  if (a.is_list() && b.is_list()) return concat_seq(a, b, false);
  if (a.is_tuple() && b.is_tuple()) return concat_seq(a, b, true);
  return type_err("+");
}

PyResult py_sub_general(const PyValue& a, const PyValue& b) {
  if (!count_work_step_ok()) return unexpected(work_limit_error());
  if (a.is_float() && b.is_float()) return py_float(a.float_value() - b.float_value());
  if (auto h = handoffs(a, b, "-")) return std::move(*h);
  // Lists and sets may be mixed here, and the result is a set even for two lists.
  if ((a.is_list() || a.is_set()) && (b.is_list() || b.is_set())) return set_difference(a, b);
  if (a.is_small_int() && b.is_small_int()) {
    int64_t r;
    if (!__builtin_sub_overflow(a.int_value(), b.int_value(), &r)) return py_int(r);
    return py_int_from_bigint(mpz_class(static_cast<long>(a.int_value())) - static_cast<long>(b.int_value()));
  }
  if (bigint_pair(a, b)) return py_int_from_bigint(to_mpz(a) - to_mpz(b));
  if (auto cp = complex_pair(a, b))
    return py_complex(cp->first.re - cp->second.re, cp->first.im - cp->second.im);
  if (auto rp = rational_pair(a, b)) return py_fraction_from(Rational(rp->first - rp->second));
  if (auto ff = fraction_float_pair(a, b)) return py_sub(ff->first, ff->second);
  auto np = number_pair(a, b, "-");
  if (!np) return unexpected(std::move(np).error());
  return py_float(np->first - np->second);
}

PyResult py_mul_general(const PyValue& a, const PyValue& b) {
  if (!count_work_step_ok()) return unexpected(work_limit_error());
  if (a.is_small_int() && b.is_small_int()) {
    int64_t r;
    if (!__builtin_mul_overflow(a.int_value(), b.int_value(), &r)) return py_int(r);
    return py_int_from_bigint(mpz_class(static_cast<long>(a.int_value())) * static_cast<long>(b.int_value()));
  }
  if (a.is_float() && b.is_float()) return py_float(a.float_value() * b.float_value());
  if (auto h = handoffs(a, b, "*")) return std::move(*h);
  if (bigint_pair(a, b)) {
    // A product of a p-bit and a q-bit nonzero number has at least p + q - 1 bits, so a sum above
    // MAX_INT_BITS + 1 proves it too long. 4 * 4 shows the bound being met: 3 + 3 - 1 = 5 bits,
    // and 16 has 5.
    const mpz_class x = to_mpz(a), y = to_mpz(b);
    // The product's length is at most the sum of the lengths: refuse clearly oversized
    // products before computing them (the exact check below decides the rest).
    if (bigint_bit_length(x) + bigint_bit_length(y) > MAX_INT_BITS + 1)
      return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
    return py_int_from_bigint_checked(x * y);
  }
  if (auto cp = complex_pair(a, b)) {
    auto [x, y] = *cp;
    double p1 = x.re * y.re, p2 = x.im * y.im, p3 = x.re * y.im, p4 = x.im * y.re;
    return py_complex(p1 - p2, p3 + p4);
  }
  if (auto rp = rational_pair(a, b)) return py_fraction_from(Rational(rp->first * rp->second));
  if (auto ff = fraction_float_pair(a, b)) return py_mul(ff->first, ff->second);
  // Comes before number_pair, which would turn a str or list operand into a type error.
  if (auto rep = repetition(a, b)) return std::move(*rep);
  auto np = number_pair(a, b, "*");
  if (!np) return unexpected(std::move(np).error());
  return py_float(np->first * np->second);
}

PyResult py_truediv_general(const PyValue& a, const PyValue& b) {
  if (!count_work_step_ok()) return unexpected(work_limit_error());
  if (a.is_float() && b.is_float()) {
    // Tested by hand because a C++ double division by zero would quietly give an infinity or NaN.
    // The comparison also holds for -0.0.
    if (b.float_value() == 0.0) return unexpected(py_zero_division());
    return py_float(a.float_value() / b.float_value());
  }
  if (auto h = handoffs(a, b, "/")) return std::move(*h);
  if (auto cp = complex_pair(a, b)) {
    auto r = complex_div(cp->first, cp->second);
    if (!r) return unexpected(std::move(r).error());
    return complex_value(*r);
  }
  if (auto rp = rational_pair(a, b)) {
    if (sgn(rp->second) == 0) return unexpected(py_zero_division());
    return py_fraction_from(Rational(rp->first / rp->second));
  }
  if (auto ff = fraction_float_pair(a, b)) return py_truediv(ff->first, ff->second);
  if (bigint_pair(a, b)) {
    mpz_class x = to_mpz(a), y = to_mpz(b);
    if (sgn(y) == 0) return unexpected(py_zero_division());
    bool ovf = false;
    // Rounds the exact ratio once instead of converting the operands first, so two integers beyond
    // the double range can still have an ordinary quotient.
    double d = rational_to_f64(rational_make(x, y), &ovf);
    if (ovf) return unexpected(py_overflow());
    // A zero quotient keeps the sign of the operands' product, as Python's 0 / -n is -0.0.
    if (d == 0.0 && sgn(y) < 0) d = -0.0;
    return py_float(d);
  }
  if (!is_number(a) || !is_number(b)) return type_err("/");
  // The divisor is converted and tested first, so a zero divisor is reported even when converting
  // a would fail.
  auto y = py_as_f64(b);
  if (!y) return unexpected(std::move(y).error());
  if (*y == 0.0) return unexpected(py_zero_division());
  auto x = py_as_f64(a);
  if (!x) return unexpected(std::move(x).error());
  return py_float(*x / *y);
}

PyResult py_floordiv(const PyValue& a, const PyValue& b) { return floor_or_mod(a, b, DivKind::Floor); }
PyResult py_mod(const PyValue& a, const PyValue& b) { return floor_or_mod(a, b, DivKind::Mod); }

// Fractions are taken before the integer rules because either side may be one. A complex operand
// whose partner does not convert falls through to number_pair, which reports the type error.
PyResult py_pow(const PyValue& a, const PyValue& b) {
  if (auto h = handoffs(a, b, "**")) return std::move(*h);
  if (a.is_complex() || b.is_complex()) {
    if (auto cp = complex_pair(a, b)) {
      auto r = complex_pow(cp->first, cp->second);
      if (!r) return unexpected(std::move(r).error());
      return complex_value(*r);
    }
  }
  if (a.is_fraction() || b.is_fraction()) return fraction_involved_pow(a, b);
  if (a.is_small_int() && b.is_small_int()) return int_pair_pow(a.int_value(), b.int_value());
  if (bigint_pair(a, b)) return bigint_pair_pow(to_mpz(a), to_mpz(b));
  auto np = number_pair(a, b, "**");
  if (!np) return unexpected(std::move(np).error());
  return float_pow(np->first, np->second);
}

// ---- Unary operators and += -------------------------------------------------------------

PyResult py_neg(const PyValue& a) {
  switch (a.tag()) {
    // A bool negates to an int: -True is -1.
    case PyTag::Bool: return py_int(-a.int_value());
    case PyTag::Int:
      if (a.int_value() == I64_MIN) return py_int_from_bigint(-mpz_class(static_cast<long>(I64_MIN)));
      return py_int(-a.int_value());
    case PyTag::BigInt: return py_int_from_bigint(mpz_class(-a.bigint()));
    case PyTag::Float: return py_float(-a.float_value());
    case PyTag::Complex: return py_complex(-a.complex_value().re, -a.complex_value().im);
    case PyTag::Fraction: return py_fraction_from(Rational(-a.fraction()));
    case PyTag::Expr: return py_expr_from_sym(sym_neg(py_expr_obj(a).e));
    case PyTag::Poly: return py_poly_from_sym(poly_neg(py_poly_obj(a).p));
    case PyTag::Mpf: {
      BigFloat r = py_mpf_obj(a).v;
      mpfr_neg(r.get(), r.get(), MPFR_RNDN);
      return mpf_result(r);
    }
    default: return type_err("unary -");
  }
}

PyResult py_abs(const PyValue& a) {
  switch (a.tag()) {
    case PyTag::Bool: return py_int(a.int_value());
    case PyTag::Int:
      if (a.int_value() == I64_MIN) return py_int_from_bigint(-mpz_class(static_cast<long>(I64_MIN)));
      return py_int(a.int_value() < 0 ? -a.int_value() : a.int_value());
    case PyTag::BigInt: return py_int_from_bigint(mpz_class(abs(a.bigint())));
    case PyTag::Float: return py_float(std::fabs(a.float_value()));
    case PyTag::Complex: {
      PyComplex c = a.complex_value();
      // Infinity is tested before NaN, so a value with one infinite and one NaN part has an
      // infinite magnitude.
      if (std::isinf(c.re) || std::isinf(c.im)) return py_float(HUGE_VAL);
      if (std::isnan(c.re) || std::isnan(c.im)) return py_float(NAN);
      double v[2] = {std::fabs(c.re), std::fabs(c.im)};
      double r = vector_norm(v, std::max(v[0], v[1]), false);
      // Both parts are finite here, so an infinite norm is an overflow: parts of 1.5e308 and
      // 1.5e308 give about 2.1e308, past the largest double.
      if (std::isinf(r)) return unexpected(py_overflow());
      return py_float(r);
    }
    case PyTag::Fraction: return py_fraction_from(Rational(abs(a.fraction())));
    case PyTag::Mpf: {
      BigFloat r = py_mpf_obj(a).v;
      mpfr_abs(r.get(), r.get(), MPFR_RNDN);
      return mpf_result(r);
    }
    default: return type_err("abs");
  }
}

// A list target is extended in place and returned, so other references to that list see the new
// items. Other targets get a new value from py_add.
PyResult py_iadd(const PyValue& target, const PyValue& b) {
  if (target.is_list() && (b.is_list() || b.is_tuple())) {
    std::vector<PyValue> extra = b.items();  // snapshot first: x += x doubles x
    auto& items = target.items();
    // Checked before the insert, so a refused += leaves the target as it was.
    if (items.size() + extra.size() > MAX_SEQ_RESULT) return unexpected(py_overflow());
    items.insert(items.end(), std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
    return target;
  }
  return py_add(target, b);
}

// ---- Numeric routines -------------------------------------------------------------------

Expected<std::pair<double, double>, PyError> float_divmod(double a, double b) {
  if (b == 0.0) return unexpected(py_zero_division());
  // fmod is exact and takes the sign of a. Subtracting m first makes a - m close to a multiple of
  // b, so d is near a whole number.
  double m = std::fmod(a, b);
  double d = (a - m) / b;
  if (m != 0.0) {
    // Shifts to the floor convention when the remainder's sign is not the divisor's: -7.0 and 2.0
    // give m = -1 and d = -3, which become 1 and -4.
    if ((b < 0) != (m < 0)) {
      m += b;
      d -= 1.0;
    }
  } else {
    // A zero remainder takes the divisor's sign: fmod(-4.0, 2.0) is -0.0 and comes back as 0.0.
    m = std::copysign(0.0, b);
  }
  double q;
  if (d != 0.0) {
    q = std::floor(d);
    // Rounding may leave d just below the whole number it stands for, and floor would then be one
    // too low; a gap above one half shows this and is undone.
    if (d - q > 0.5) q += 1.0;
  } else {
    // A zero quotient keeps the sign of the true ratio.
    q = std::copysign(0.0, a / b);
  }
  return std::make_pair(q, m);
}

// Divides through by the larger part of b, so the ratio r is at most 1 in magnitude and b.re² +
// b.im², which could overflow, is not formed. For (1+2i)/(3+4i) the second branch has r = 0.75 and
// den = 6.25, giving 0.44 + 0.08i.
Expected<PyComplex, PyError> complex_div(PyComplex a, PyComplex b) {
  double abs_br = std::fabs(b.re), abs_bi = std::fabs(b.im);
  if (abs_br >= abs_bi) {
    // The larger part being zero means both are, so this one test covers a zero divisor.
    if (abs_br == 0.0) return unexpected(py_zero_division());
    double r = b.im / b.re;
    double den = b.re + b.im * r;
    return PyComplex{(a.re + a.im * r) / den, (a.im - a.re * r) / den};
  }
  if (abs_bi >= abs_br) {
    double r = b.re / b.im;
    double den = b.re * r + b.im;
    return PyComplex{(a.re * r + a.im) / den, (a.im * r - a.re) / den};
  }
  // Reached only when a part of b is NaN, which makes both comparisons false.
  return PyComplex{NAN, NAN};
}

namespace {

PyComplex c_mul(PyComplex x, PyComplex y) {
  double p1 = x.re * y.re, p2 = x.im * y.im, p3 = x.re * y.im, p4 = x.im * y.re;
  return PyComplex{p1 - p2, p3 + p4};
}

// p runs through x, x², x⁴ and so on, and r collects those whose bit is set in n: for n = 5 it
// takes x and x⁴. n = 0 gives 1. The mask > 0 test ends the loop should the shift run past the top
// bit.
PyComplex c_powu(PyComplex x, int64_t n) {
  PyComplex r{1.0, 0.0}, p = x;
  int64_t mask = 1;
  while (mask > 0 && n >= mask) {
    if (n & mask) r = c_mul(r, p);
    mask <<= 1;
    p = c_mul(p, p);
  }
  return r;
}

}  // namespace

Expected<PyComplex, PyError> complex_pow(PyComplex a, PyComplex b) {
  PyComplex r;
  // Whole real exponents up to 100 in magnitude use repeated multiplication, avoiding the rounding
  // of logarithm and angle. Zero and negative ones take the reciprocal, where complex_div reports
  // a zero base raised to a negative power.
  if (b.im == 0.0 && b.re == std::floor(b.re) && std::fabs(b.re) <= 100.0) {
    int64_t n = static_cast<int64_t>(b.re);
    if (n > 0) {
      r = c_powu(a, n);
    } else {
      auto q = complex_div(PyComplex{1.0, 0.0}, c_powu(a, -n));
      if (!q) return q;
      r = *q;
    }
  } else if (b.re == 0.0 && b.im == 0.0) {
    r = PyComplex{1.0, 0.0};
  } else if (a.re == 0.0 && a.im == 0.0) {
    if (b.re < 0.0 || b.im != 0.0) return unexpected(py_zero_division());
    r = PyComplex{0.0, 0.0};
  } else {
    // Polar form: the length is |a|^b.re * e^(-angle * b.im) and the phase is b.re * angle + b.im
    // * log|a|. The zero base was dealt with above, so the logarithm is of a nonzero length.
    double vabs = std::hypot(a.re, a.im);
    double len = fp_pow(vabs, b.re);
    double at = std::atan2(a.im, a.re);
    double phase = b.re * at;
    if (b.im != 0.0) {
      len = len / fp_exp(at * b.im);
      phase = phase + b.im * fp_log(vabs);
    }
    r = PyComplex{len * std::cos(phase), len * std::sin(phase)};
  }
  bool finite_in = std::isfinite(a.re) && std::isfinite(a.im) && std::isfinite(b.re) && std::isfinite(b.im);
  // Only finite inputs make a nonfinite result an overflow; infinities and NaNs that came in with
  // the operands pass through.
  if (finite_in && (!std::isfinite(r.re) || !std::isfinite(r.im))) return unexpected(py_overflow());
  return r;
}

PyResult float_pow(double a, double b) {
  // The order of these tests matters: x ** 0 is 1 even for a NaN base, and 1 ** NaN is 1, so both
  // exceptions are decided before NaN spreads.
  if (b == 0.0) return py_float(1.0);
  if (std::isnan(a)) return py_float(a);
  if (std::isnan(b)) return py_float(a == 1.0 ? 1.0 : b);
  // An exponent of minus infinity is left out on purpose of this error and reaches fp_pow.
  if (a == 0.0 && std::isfinite(b) && b < 0.0) return unexpected(py_zero_division());
  // A negative finite base to a fractional power is complex; an infinite base is not
  // (Python's (-inf) ** 0.5 is inf), so it goes to fp_pow.
  if (a < 0.0 && std::isfinite(a) && std::isfinite(b) && b != std::floor(b)) {
    // The exponent is not whole, so complex_pow takes its polar branch: for -8 and 1/3 the length
    // is 2 and the phase a third of pi, about 1 + 1.732i.
    auto c = complex_pow(PyComplex{a, 0.0}, PyComplex{b, 0.0});
    if (!c) return unexpected(std::move(c).error());
    return py_complex(c->re, c->im);
  }
  double r = fp_pow(a, b);
  if (std::isfinite(a) && std::isfinite(b) && std::isinf(r)) return unexpected(py_overflow());
  return py_float(r);
}

namespace {
constexpr int64_t MAX_EXACT_POWER = 100000;

// Refuses a power whose integer part would be longer than MAX_INT_BITS: the lower bound
// (bits - 1) * n of its length decides before anything is computed.
bool power_too_long(const mpz_class& base, uint64_t n) {
  uint64_t b = bigint_bit_length(base);
  if (b <= 1) return false;
  // A b-bit base is at least 2^(b-1), so its nth power has more than (b - 1) * n bits. For 1000
  // (10 bits) and n = 100 the estimate is 900 and the true length 997. The 128-bit product cannot
  // wrap.
  unsigned __int128 est = static_cast<unsigned __int128>(b - 1) * n;
  return est > MAX_INT_BITS;
}
}  // namespace

PyResult fraction_pow(const Rational& q, int64_t n) {
  // Checking the range first also makes the later n = -n safe from overflow.
  if (n > MAX_EXACT_POWER || n < -MAX_EXACT_POWER) return unexpected(py_unsupported(pymsg::EXACT_POWER_LIMIT));
  mpz_class num = q.get_num(), den = q.get_den();
  if (n < 0) {
    if (sgn(num) == 0) return unexpected(py_zero_division());
    // A negative power inverts the fraction, and the sign moves back to the numerator because a
    // reduced Rational needs a positive denominator. (-2/3)^-3 becomes (-3/2)^3, which is -27/8.
    std::swap(num, den);
    if (sgn(den) < 0) {
      num = -num;
      den = -den;
    }
    n = -n;
  }
  uint64_t e = static_cast<uint64_t>(n);
  // Screens both parts by estimate before any power is computed; the exact lengths are tested
  // afterwards because the estimate can fall short.
  if (power_too_long(num, e) || power_too_long(den, e)) return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
  mpz_class pn, pd;
  mpz_pow_ui(pn.get_mpz_t(), num.get_mpz_t(), e);
  mpz_pow_ui(pd.get_mpz_t(), den.get_mpz_t(), e);
  if (bigint_bit_length(pn) > MAX_INT_BITS || bigint_bit_length(pd) > MAX_INT_BITS)
    return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
  Rational r;
  r.get_num() = std::move(pn);
  r.get_den() = std::move(pd);  // a reduced rational's powers stay reduced
  return py_fraction_from(std::move(r));
}

PyResult bigint_pow(const mpz_class& a, int64_t n) {
  if (n < 0) return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
  if (power_too_long(a, static_cast<uint64_t>(n))) return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
  mpz_class r;
  mpz_pow_ui(r.get_mpz_t(), a.get_mpz_t(), static_cast<unsigned long>(n));
  // The estimate is only a lower bound: every result past the limit is refused.
  return py_int_from_bigint_checked(std::move(r));
}

namespace {

// The norm of the magnitudes v times `scale` (the power of two that brings the greatest into
// [0.5, 1)), still scaled: the sum of squares with the rounding of each square and each
// addition carried beside it, its square root, and one correcting step.
template <class Magnitudes>
double scaled_norm(const Magnitudes& v, double scale) {
  // Starting the sum at 1.0 keeps it no smaller than any square added, since the scaled values are
  // below 1. That makes (csum - t) + hi the exact rounding error of the addition. The 1.0 is taken
  // off before the root.
  double csum = 1.0, frac1 = 0.0, frac2 = 0.0;
  for (double x0 : v) {
    double x = x0 * scale;
    double hi = x * x;
    // The fused multiply-add recovers exactly what rounding x * x lost, barring underflow.
    double lo = std::fma(x, x, -hi);
    double t = csum + hi;
    frac2 += (csum - t) + hi;
    csum = t;
    frac1 += lo;
  }
  double h = std::sqrt(csum - 1.0 + (frac1 + frac2));
  // Adds -h² to the same running sum, so x is what is left of the sum of squares after the root. h
  // + x / (2h) is then one Newton step, and h is not zero because the greatest scaled value is at
  // least 0.5.
  double hi = -h * h;
  double lo = std::fma(-h, h, -hi);
  double t = csum + hi;
  frac2 += (csum - t) + hi;
  csum = t;
  frac1 += lo;
  double x = csum - 1.0 + (frac1 + frac2);
  return h + x / (2.0 * h);
}

}  // namespace

// Expects nonnegative magnitudes with max the greatest of them. An infinity wins over a NaN.
// Scaling by a power of two shifts exponents only: for 3 and 4 the scale is 1/8, the scaled norm
// 0.625 and the result 5.
double vector_norm(std::span<double> v, double max, bool found_nan) {
  size_t n = v.size();
  if (std::isinf(max)) return max;
  if (found_nan) return NAN;
  if (max == 0.0 || n <= 1) return max;
  int e = 0;
  std::frexp(max, &e);
  // For so small a maximum, 2^-e would exceed the double range. The values are raised by 2^1022
  // and the result lowered again. This overwrites the caller's array through the span.
  if (e < -1023) {
    const double up = std::ldexp(1.0, 1022);
    for (double& x : v) x *= up;
    return vector_norm(v, max * up, found_nan) * std::ldexp(1.0, -1022);
  }
  double scale = std::ldexp(1.0, -e);
  return scaled_norm(v, scale) / scale;
}

double vector_norm2(double a, double b) {
  double max = 0.0;
  // Comparisons with NaN are false, so max skips a NaN, and an infinity beside it still reaches
  // vector_norm as the maximum.
  if (a > max) max = a;
  if (b > max) max = b;
  double v[2] = {a, b};
  // A normal greatest magnitude m * 2^e, m in [0.5, 1), gives its scale 2^-e from its
  // exponent bits; a zero, a subnormal, one near the top of the range, an infinity and a NaN
  // go the general way.
  const uint64_t biased = std::bit_cast<uint64_t>(max) >> 52;
  if (std::isnan(a) || std::isnan(b) || biased == 0 || biased > 2044)
    return vector_norm(v, max, std::isnan(a) || std::isnan(b));
  // biased is e + 1022, and 2^-e needs the exponent field 1023 - e, which is 2045 - biased. A
  // maximum of 4 has biased = 1025, and the field 1020 means 2^-3.
  const double scale = std::bit_cast<double>((2045 - biased) << 52);
  return scaled_norm(v, scale) / scale;
}

// c[0] is the constant term, so the loop starts at the highest index. For {1, 2, 3} at x = 2, acc
// goes 3, 8, 17. No coefficients give 0.
Rational rational_horner(std::span<const Rational> c, const Rational& x) {
  Rational acc(0);
  for (size_t i = c.size(); i-- > 0;) acc = acc * x + c[i];
  return acc;
}

}  // namespace ov
