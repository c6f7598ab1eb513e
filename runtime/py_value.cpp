// Values and errors: constructors, the type-name table, truthiness, equality, the shared
// conversions (to int64, double, complex, Rational, Expr), exact comparison, collection and
// iteration, sets, and the per-thread work budget.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "base/text.h"
#include "runtime/py.h"
#include "runtime/internal/pympf.h"
#include "runtime/pysym.h"

namespace ov {

// ---- Errors -----------------------------------------------------------------------------

namespace {
// Indexed by the numeric value of PyErrorKind in diagnostic(), so the names must stay in the
// enum's order.
constexpr std::string_view ERROR_KIND_NAMES[] = {"Value", "ZeroDivision", "Overflow", "Type",
                                                 "Key",   "Index",        "Unsupported", "Other"};
PyError make_error(PyErrorKind k, std::string_view msg) { return PyError{k, std::string(msg)}; }

// Whether a code point is shown as itself in a quoted literal: letters, marks, numbers,
// punctuation, symbols and the plain space; controls, format characters, other separators,
// surrogates, private-use and unassigned code points are escaped.
bool printable(UChar32 c) {
  // The plain space belongs to U_SPACE_SEPARATOR, which the switch rejects, so it has to be
  // accepted before the switch.
  if (c == ' ') return true;
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return false;
    default:
      return true;
  }
}

std::string quoted_literal(std::string_view msg) {
  std::string out = "\"";
  int32_t i = 0, n = static_cast<int32_t>(msg.size());
  const auto* s = reinterpret_cast<const uint8_t*>(msg.data());
  while (i < n) {
    UChar32 c;
    // U8_NEXT moves i past the bytes it reads and sets c negative for an ill-formed sequence. Each
    // turn therefore makes progress, even on bad input.
    U8_NEXT(s, i, n, c);
    if (c < 0) c = 0xFFFD;  // a byte that is not UTF-8
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case 0: out += "\\0"; break;
      default:
        if (printable(c)) {
          // Four bytes are enough for any code point in UTF-8. U8_APPEND_UNSAFE does no bounds
          // check, so the buffer must not be smaller.
          char buf[4];
          int32_t k = 0;
          U8_APPEND_UNSAFE(buf, k, c);
          out.append(buf, static_cast<size_t>(k));
        } else {
          char buf[16];
          std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(c));
          out += buf;
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace

std::string PyError::diagnostic() const {
  std::string out(ERROR_KIND_NAMES[static_cast<int>(kind)]);
  // These three kinds print as the bare name; their constructors below leave the message empty.
  // The other kinds print as Value("text").
  if (kind == PyErrorKind::ZeroDivision || kind == PyErrorKind::Overflow || kind == PyErrorKind::Index)
    return out;
  return out + "(" + quoted_literal(msg) + ")";
}

PyError py_value_error(std::string_view msg) { return make_error(PyErrorKind::Value, msg); }
PyError py_type_error(std::string_view msg) { return make_error(PyErrorKind::Type, msg); }
PyError py_key_error(std::string_view msg) { return make_error(PyErrorKind::Key, msg); }
PyError py_unsupported(std::string_view msg) { return make_error(PyErrorKind::Unsupported, msg); }
PyError py_other_error(std::string_view msg) { return make_error(PyErrorKind::Other, msg); }
PyError py_zero_division() { return make_error(PyErrorKind::ZeroDivision, ""); }
PyError py_overflow() { return make_error(PyErrorKind::Overflow, ""); }
PyError py_index_error() { return make_error(PyErrorKind::Index, ""); }
PyError py_unsupported_operand(std::string_view op) {
  std::string m = "unsupported operand for ";
  m += op;
  return make_error(PyErrorKind::Type, m);
}

// ---- Constructors -----------------------------------------------------------------------

PyValue py_str_from(std::string_view text) {
  return PyValue::make_obj(PyTag::Str, new PyStrObj(std::string(text)));
}
PyValue py_str_from(std::string&& text) { return PyValue::make_obj(PyTag::Str, new PyStrObj(std::move(text))); }
// Without this overload a string literal would convert equally well to string_view and to
// std::string, and the call would be ambiguous.
PyValue py_str_from(const char* text) { return py_str_from(std::string_view(text)); }
PyValue py_list_from_vec(std::vector<PyValue> items) {
  // Lists, tuples and sets are all stored as a PySeqObj and differ only in their tag, so code that
  // switches on the tag can treat their items() alike.
  return PyValue::make_obj(PyTag::List, new PySeqObj(std::move(items)));
}
PyValue py_tuple_from_vec(std::vector<PyValue> items) {
  return PyValue::make_obj(PyTag::Tuple, new PySeqObj(std::move(items)));
}
PyValue py_list_from_floats(std::span<const double> xs) {
  std::vector<PyValue> items;
  items.reserve(xs.size());
  for (double d : xs) items.push_back(py_float(d));
  return py_list_from_vec(std::move(items));
}
PyValue py_dict_from_pairs(std::vector<std::pair<PyValue, PyValue>> pairs) {
  // The pairs are stored as given, with no check for equal keys. The caller must pass each key
  // once.
  return PyValue::make_obj(PyTag::Dict, new PyDictObj(std::move(pairs)));
}
PyValue py_set_from_vec(std::vector<PyValue> members) {
  // The members are stored as given. py_set removes equal members first, and other callers must do
  // the same, because set equality compares sizes and relies on members being distinct.
  return PyValue::make_obj(PyTag::Set, new PySeqObj(std::move(members)));
}
PyValue py_fraction_from(Rational q) { return PyValue::make_obj(PyTag::Fraction, new PyFractionObj(std::move(q))); }
PyValue py_function(PyFunction fn) { return PyValue::make_obj(PyTag::Function, new PyFunctionObj(std::move(fn))); }

PyValue py_int_from_bigint(const mpz_class& v) {
  // Keeps ints in one normal form: a value that fits a signed long becomes an Int, and only larger
  // ones stay BigInt. With a 64-bit long, 2^63 - 1 becomes an Int and 2^63 a BigInt. The small-int
  // fast paths and py_truthy depend on this.
  if (mpz_fits_slong_p(v.get_mpz_t())) return py_int(mpz_get_si(v.get_mpz_t()));
  return PyValue::make_obj(PyTag::BigInt, new PyBigIntObj(v));
}
PyValue py_int_from_bigint(mpz_class&& v) {
  if (mpz_fits_slong_p(v.get_mpz_t())) return py_int(mpz_get_si(v.get_mpz_t()));
  return PyValue::make_obj(PyTag::BigInt, new PyBigIntObj(std::move(v)));
}
PyResult py_int_from_bigint_checked(mpz_class v) {
  // The bound is inclusive: a value of exactly MAX_INT_BITS bits is accepted.
  if (bigint_bit_length(v) > MAX_INT_BITS) return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
  return py_int_from_bigint(std::move(v));
}

PyResult py_set(const PyValue& iterable) {
  auto items = py_collect(iterable);
  if (!items) return unexpected(std::move(items).error());
  // The first of several equal members is the one kept: [1, 1.0, 2] gives a set of 1 and 2, in
  // that order.
  return py_set_from_vec(dedupe_by_eq(std::move(*items)));
}

// ---- Type names and truthiness ----------------------------------------------------------

namespace {
// Indexed by the numeric value of PyTag, so the order must follow the tags. Int and BigInt are
// both called "int". The array size rejects surplus names but would leave a forgotten one empty.
constexpr std::string_view TYPE_NAMES[PY_TAG_COUNT] = {
    "NoneType", "bool", "int",  "int",      "float",      "complex",  "Fraction", "str",  "list",
    "tuple",    "dict", "set",  "function", "re.Pattern", "re.Match", "Expr",     "Poly", "mpf"};
}

std::string_view py_type_name(PyTag t) { return TYPE_NAMES[static_cast<int>(t)]; }
std::string_view py_type_name(const PyValue& v) { return py_type_name(v.tag()); }

bool py_truthy(const PyValue& v) {
  switch (v.tag()) {
    case PyTag::None: return false;
    case PyTag::Bool:
    case PyTag::Int: return v.int_value() != 0;
    // py_int_from_bigint turns zero into an Int, so the value needs no test here.
    case PyTag::BigInt: return true;
    // NaN differs from 0.0 and so is true, while -0.0 equals it and is false.
    case PyTag::Float: return v.float_value() != 0.0;
    case PyTag::Complex: {
      PyComplex c = v.complex_value();
      return c.re != 0.0 || c.im != 0.0;
    }
    case PyTag::Fraction: return sgn(v.fraction()) != 0;
    case PyTag::Str: return !v.str().empty();
    case PyTag::List:
    case PyTag::Tuple:
    case PyTag::Set: return !v.items().empty();
    case PyTag::Dict: return !v.dict_items().empty();
    case PyTag::Function:
    case PyTag::Pattern:
    case PyTag::Match: return true;
    case PyTag::Expr: {
      const Expr& e = py_expr_obj(v).e;
      // Only a literal number zero is false. A sum or product counts as true without any attempt
      // to simplify it.
      return !(e.kind() == ExprKind::Number && sgn(e.number_value()) == 0);
    }
    case PyTag::Poly: return !py_poly_obj(v).p->coeffs.empty();
    case PyTag::Mpf: return !mpfr_zero_p(py_mpf_obj(v).v.get());
  }
  return false;
}

// ---- Conversions ------------------------------------------------------------------------

Expected<int64_t, PyError> py_as_i64(const PyValue& v) {
  if (v.is_small_int()) return v.int_value();
  // A BigInt is an integer that does not fit, which is reported as Unsupported and kept apart from
  // the Type error for values that are no integer at all.
  if (v.is_bigint()) return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
  return unexpected(py_type_error(pymsg::INTEGER_REQUIRED));
}

Expected<double, PyError> py_as_f64(const PyValue& v) {
  switch (v.tag()) {
    case PyTag::Bool:
    // Ints beyond 2^53 in size may be rounded: 2^53 + 1 becomes 2^53. Callers that need the exact
    // value go through py_as_rational.
    case PyTag::Int: return static_cast<double>(v.int_value());
    case PyTag::BigInt: {
      bool ovf = false;
      double d = bigint_to_f64(v.bigint(), &ovf);
      if (ovf) return unexpected(py_overflow());
      return d;
    }
    case PyTag::Float: return v.float_value();
    case PyTag::Fraction: {
      // Python's int/int true division: a quotient past the double range is an Overflow.
      bool ovf = false;
      double d = rational_to_f64(v.fraction(), &ovf);
      if (ovf) return unexpected(py_overflow());
      return d;
    }
    case PyTag::Expr: {
      // The lookup supplies no value for any symbol name. Whatever makes the evaluation fail, the
      // caller sees a Type error.
      auto r = sym_eval_f64(py_expr_obj(v).e, [](std::string_view) { return std::optional<double>(); });
      if (!r) return unexpected(py_type_error(pymsg::EXPR_TO_FLOAT));
      return *r;
    }
    case PyTag::Mpf: return mpf_to_f64(py_mpf_obj(v));
    default: return unexpected(py_type_error(pymsg::NUMBER_REQUIRED));
  }
}

std::optional<PyComplex> py_as_complex(const PyValue& v) {
  switch (v.tag()) {
    case PyTag::Complex: return v.complex_value();
    case PyTag::Bool:
    case PyTag::Int:
    case PyTag::BigInt:
    case PyTag::Float:
    case PyTag::Fraction:
    case PyTag::Mpf:
    case PyTag::Expr: {
      auto d = py_as_f64(v);
      // The reason for the failure is dropped. A BigInt past the double range thus has no complex
      // form, and eq_inner goes on to its exact rules.
      if (!d) return std::nullopt;
      return PyComplex{*d, 0.0};
    }
    default: return std::nullopt;
  }
}

std::optional<Rational> py_as_rational(const PyValue& v) {
  switch (v.tag()) {
    case PyTag::Bool:
    case PyTag::Int: return rational_from_i64(v.int_value());
    case PyTag::BigInt: return Rational(v.bigint());
    case PyTag::Fraction: return v.fraction();
    // Floats are left out on purpose, because NaN and the infinities have no rational value.
    // Callers that accept floats go through rational_from_f64, which can report that.
    default: return std::nullopt;
  }
}

Expected<Rational, PyError> rational_from_f64(double d) {
  if (std::isnan(d)) return unexpected(py_value_error(pymsg::NAN_RATIO));
  if (std::isinf(d)) return unexpected(py_overflow());
  // Zero leaves early because frexp gives it a mantissa outside the range used below. The sign of
  // -0.0 is dropped.
  if (d == 0.0) return Rational(0);
  int e = 0;
  double m = std::frexp(d, &e);  // d = m * 2^e, 0.5 <= |m| < 1
  // A double has at most 53 significant bits, so scaling m by 2^53 gives a whole number without
  // loss, and it fits int64_t. For 6.0, m is 0.75 and e is 3; mant becomes 0.75 * 2^53 and e
  // becomes -50, and mant / 2^50 is 6 again.
  int64_t mant = static_cast<int64_t>(std::ldexp(m, 53));
  e -= 53;
  mpz_class num(static_cast<long>(mant));
  // Shift counts are unsigned, so the sign of e decides which side is shifted: the numerator for a
  // whole number, otherwise the denominator.
  if (e >= 0) {
    num <<= static_cast<mp_bitcnt_t>(e);
    return Rational(num);
  }
  mpz_class den = 1;
  den <<= static_cast<mp_bitcnt_t>(-e);
  return rational_make(num, den);
}

namespace {
PyOrd ord_of(int c) { return c < 0 ? PyOrd::Less : (c > 0 ? PyOrd::Greater : PyOrd::Equal); }
}  // namespace

// Compares without rounding and has three outcomes: an order, an empty optional when a side is
// NaN, or an error. py_cmp turns the empty result into an error, while eq_inner reads both it and
// an error as unequal. Fraction(1, 10) against the float 0.1 gives Less, because that double lies
// slightly above one tenth.
Expected<std::optional<PyOrd>, PyError> py_cmp_exact(const PyValue& a, const PyValue& b) {
  // Infinities are settled before any conversion, since rational_from_f64 would answer them with
  // an Overflow error.
  if (b.is_float() && std::isinf(b.float_value()))
    return std::optional<PyOrd>(b.float_value() > 0 ? PyOrd::Less : PyOrd::Greater);
  if (a.is_float() && std::isinf(a.float_value()))
    return std::optional<PyOrd>(a.float_value() > 0 ? PyOrd::Greater : PyOrd::Less);
  auto side = [](const PyValue& v) -> Expected<std::optional<Rational>, PyError> {
    if (v.is_float()) {
      if (std::isnan(v.float_value())) return std::optional<Rational>();
      auto r = rational_from_f64(v.float_value());
      if (!r) return unexpected(std::move(r).error());
      return std::optional<Rational>(std::move(*r));
    }
    auto r = py_as_rational(v);
    // Reached by values that are neither floats nor exact numbers, such as a string. In an
    // equality test this error simply means unequal.
    if (!r) return unexpected(py_unsupported_operand("<"));
    return r;
  };
  auto ra = side(a);
  if (!ra) return unexpected(std::move(ra).error());
  if (!*ra) return std::optional<PyOrd>();
  auto rb = side(b);
  if (!rb) return unexpected(std::move(rb).error());
  if (!*rb) return std::optional<PyOrd>();
  return std::optional<PyOrd>(ord_of(rational_cmp(**ra, **rb)));
}

// ---- Equality ---------------------------------------------------------------------------

namespace {

// Nesting depth of the current equality; a container holding itself would otherwise recurse
// without end. Past the bound the comparison answers unequal.
thread_local int eq_depth = 0;
// Two separate lists that each contain only themselves compare unequal once this depth is reached.
// The bound limits stack use, so raising it costs stack space.
constexpr int EQ_DEPTH_LIMIT = 2000;

bool is_num_tag(const PyValue& v) { return v.is_small_int() || v.is_float(); }

bool eq_inner(const PyValue& a, const PyValue& b);

bool seq_eq(const std::vector<PyValue>& x, const std::vector<PyValue>& y) {
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (!py_eq(x[i], y[i])) return false;
  return true;
}

bool contains_eq(const std::vector<PyValue>& xs, const PyValue& v) {
  for (const auto& x : xs)
    if (py_eq(x, v)) return true;
  return false;
}

bool mpf_equal(const PyValue& a, const PyValue& b) {
  auto o = mpf_cmp(a, b);
  // An empty result from mpf_cmp means the two have no order, and that counts as unequal and not
  // as an error.
  return o && *o == PyOrd::Equal;
}

bool expr_side_eq(const PyValue& a, const PyValue& b) {
  auto ea = py_to_expr(a);
  auto eb = py_to_expr(b);
  // A value with no expression form, such as a string or an infinity, is unequal to every
  // expression.
  if (!ea || !eb) return false;
  return expr_eq(*ea, *eb);
}

bool poly_eq(const Poly& x, const Poly& y) {
  // Comparing the coefficient counts here is what lets the loop below index both lists with the
  // same i.
  if (x->gen != y->gen || x->coeffs.size() != y->coeffs.size()) return false;
  for (size_t i = 0; i < x->coeffs.size(); ++i)
    if (x->coeffs[i] != y->coeffs[i]) return false;
  // The expression coefficients are optional. With none on either side the rational ones have
  // already decided, and a polynomial that has them never equals one that lacks them.
  if (!x->exprs && !y->exprs) return true;
  if (!x->exprs || !y->exprs) return false;
  if (x->exprs.get() == y->exprs.get()) return true;
  const auto& xe = x->exprs->items;
  const auto& ye = y->exprs->items;
  if (xe.size() != ye.size()) return false;
  for (size_t i = 0; i < xe.size(); ++i)
    if (!expr_eq(xe[i], ye[i])) return false;
  return true;
}

// The order of the tests is part of the result: each rule relies on the earlier ones having taken
// their cases. Mpf and Poly come before Expr, and the exact rule for big ints and fractions comes
// before the rule that compares as doubles. A new kind of value must be placed with that in mind.
bool eq_inner(const PyValue& a, const PyValue& b) {
  // Fast paths that the rules below would reach anyway.
  if (a.is_small_int() && b.is_small_int()) return a.int_value() == b.int_value();
  // Plain IEEE equality: NaN is unequal to itself, and -0.0 equals 0.0.
  if (a.is_float() && b.is_float()) return a.float_value() == b.float_value();

  if (a.is_none()) return b.is_none();
  if (a.is_str() && b.is_str()) return a.same_object(b) || a.str() == b.str();
  if ((a.is_list() && b.is_list()) || (a.is_tuple() && b.is_tuple())) return seq_eq(a.items(), b.items());
  if (a.is_set() && b.is_set()) {
    const auto& x = a.items();
    const auto& y = b.items();
    if (x.size() != y.size()) return false;
    // One direction is enough. Members are distinct and the sizes match, so if every member of x
    // is found in y, nothing in y is left over. Each member scans the other set, so the cost grows
    // with the product of the sizes.
    for (const auto& m : x)
      if (!contains_eq(y, m)) return false;
    return true;
  }
  if (a.is_poly() && b.is_poly()) return poly_eq(py_poly_obj(a).p, py_poly_obj(b).p);
  if (a.is_mpf()) return mpf_equal(a, b);

  if (b.is_mpf()) return mpf_equal(a, b);
  // Two polynomials were handled above, so here just one side is a Poly. Deciding before the Expr
  // rule means a polynomial never equals an expression, even one that writes the same terms.
  if (a.is_poly() || b.is_poly()) return false;
  if (a.is_expr()) return expr_side_eq(a, b);
  if (a.is_dict() && b.is_dict()) {
    const auto& x = a.dict_items();
    const auto& y = b.dict_items();
    if (x.size() != y.size()) return false;
    for (const auto& [k, v] : x) {
      bool found = false;
      for (const auto& [k2, v2] : y) {
        // Key and value must match within the same pair, but the position of the pair does not
        // matter: {1: 2, 3: 4} equals {3: 4, 1: 2}.
        if (py_eq(k, k2) && py_eq(v, v2)) {
          found = true;
          break;
        }
      }
      if (!found) return false;
    }
    return true;
  }
  if (b.is_expr()) return expr_side_eq(a, b);
  if (a.is_complex() || b.is_complex()) {
    auto ca = py_as_complex(a);
    auto cb = py_as_complex(b);
    // A real number takes part with imaginary part 0.0, so 1+0j equals 1. If either side has no
    // complex form the later rules run, and a string for example ends at the final false.
    if (ca && cb) return ca->re == cb->re && ca->im == cb->im;
  }
  // Big ints and fractions are compared by exact value: Fraction(1, 2) equals 0.5, but Fraction(1,
  // 10) does not equal 0.1.
  if (a.is_bigint() || b.is_bigint() || a.is_fraction() || b.is_fraction()) {
    auto o = py_cmp_exact(a, b);
    return o && *o && **o == PyOrd::Equal;
  }
  if (is_num_tag(a) && is_num_tag(b)) {
    // At least one float here: both compared as doubles (an int is rounded to a double).
    return *py_as_f64(a) == *py_as_f64(b);
  }
  return false;
}

}  // namespace

bool py_eq(const PyValue& a, const PyValue& b) {
  if (a.is_small_int() && b.is_small_int()) return a.int_value() == b.int_value();
  // The test stands before the increment, so this early return leaves the counter balanced. Small
  // ints were answered above and do not count towards the depth.
  if (eq_depth >= EQ_DEPTH_LIMIT) return false;
  ++eq_depth;
  bool r = eq_inner(a, b);
  --eq_depth;
  return r;
}

// ---- Expressions as the runtime reads them ----------------------------------------------

bool expr_eq(const Expr& a0, const Expr& b0) {
  const Expr* a = &a0;
  const Expr* b = &b0;
  // The last child (exponent, function argument) is followed in a loop: deep towers of
  // powers or nested functions do not grow the stack.
  for (;;) {
    // Shared subtrees end here without being walked.
    if (a->node() == b->node()) return true;
    if (a->kind() != b->kind()) return false;
    switch (a->kind()) {
      case ExprKind::Number: return a->number_value() == b->number_value();
      case ExprKind::Symbol: return a->name() == b->name();
      case ExprKind::Add:
      case ExprKind::Mul: {
        const auto& x = a->args();
        const auto& y = b->args();
        if (x.size() != y.size()) return false;
        // Children are compared by position, so the same terms in another order are unequal. No
        // algebra is done here.
        for (size_t i = 0; i < x.size(); ++i)
          if (!expr_eq(x[i], y[i])) return false;
        return true;
      }
      case ExprKind::Pow:
        // Only the base is compared by recursion. A tower built up in the base still uses stack,
        // unlike one in the exponent.
        if (!expr_eq(a->base(), b->base())) return false;
        a = &a->exponent();
        b = &b->exponent();
        continue;
      case ExprKind::Func:
        if (a->func() != b->func()) return false;
        a = &a->func_arg();
        b = &b->func_arg();
        continue;
      // These kinds carry no data beyond the kind itself, which was already found equal. A new
      // kind that does carry data needs its own case.
      default: return true;  // pi, E, zoo, nan
    }
  }
}

std::optional<Expr> py_to_expr(const PyValue& v) {
  switch (v.tag()) {
    case PyTag::Bool:
    case PyTag::Int:
    case PyTag::BigInt:
    // py_as_rational has a case for each of these four tags, so the dereference always finds a
    // value.
    case PyTag::Fraction: return Expr::number(*py_as_rational(v));
    case PyTag::Float: {
      // This test also makes the dereference below valid, because rational_from_f64 fails only for
      // NaN and the infinities. The conversion is exact: 0.5 becomes 1/2, while 0.1 becomes the
      // binary fraction the double really holds.
      if (!std::isfinite(v.float_value())) return std::nullopt;
      return Expr::number(*rational_from_f64(v.float_value()));
    }
    case PyTag::Expr: return py_expr_obj(v).e;
    default: return std::nullopt;
  }
}

// Coefficient k belongs to the k-th power of the generator, lowest first: coefficients 1, 0, 2 in
// x give the terms for 1 and 2*x^2. When expression coefficients are present they are used in
// place of the rational ones.
Expr poly_as_expr(const Poly& p) {
  Expr gen = Expr::symbol(p->gen);
  std::vector<Expr> terms;
  if (p->exprs) {
    const auto& cs = p->exprs->items;
    for (size_t k = 0; k < cs.size(); ++k)
      terms.push_back(sym_mul({cs[k], sym_pow(gen, Expr::number(rational_from_i64(static_cast<int64_t>(k))))}));
  } else {
    for (size_t k = 0; k < p->coeffs.size(); ++k) {
      if (sgn(p->coeffs[k]) == 0) continue;
      terms.push_back(sym_mul({Expr::number(p->coeffs[k]),
                               sym_pow(gen, Expr::number(rational_from_i64(static_cast<int64_t>(k))))}));
    }
  }
  // Covers the zero polynomial, which has no coefficients and so yields no terms.
  if (terms.empty()) return Expr::number(Rational(0));
  return sym_add(std::move(terms));
}

Expr Expr::number(Rational q) {
  auto* n = new ExprNode;
  n->kind = ExprKind::Number;
  n->num = std::move(q);
  return Expr(Rc<ExprNode>::adopt(n));
}
namespace {
// Each call allocates a new node, so two values of pi need not share one. That is why expr_eq also
// compares kinds and does not rely on node identity alone.
Expr atom(ExprKind k) {
  auto* n = new ExprNode;
  n->kind = k;
  return Expr(Rc<ExprNode>::adopt(n));
}
}  // namespace
Expr Expr::pi() { return atom(ExprKind::Pi); }
Expr Expr::e() { return atom(ExprKind::E); }
Expr Expr::complex_infinity() { return atom(ExprKind::ComplexInfinity); }
Expr Expr::nan() { return atom(ExprKind::NaN); }
Expr Expr::symbol(std::string name) {
  auto* n = new ExprNode;
  n->kind = ExprKind::Symbol;
  n->name = std::move(name);
  return Expr(Rc<ExprNode>::adopt(n));
}
// Builds the node from the children exactly as given, without simplifying them or checking their
// number. The caller must supply what the kind needs.
Expr Expr::raw(ExprKind kind, std::vector<Expr> kids, FuncKind func) {
  auto* n = new ExprNode;
  n->kind = kind;
  n->kids = std::move(kids);
  n->func = func;
  return Expr(Rc<ExprNode>::adopt(n));
}

// ---- Collection and iteration -----------------------------------------------------------

Expected<std::vector<PyValue>, PyError> py_collect(const PyValue& v) {
  switch (v.tag()) {
    case PyTag::Str: {
      const std::string& s = v.str();
      std::vector<PyValue> out;
      // The byte count is an upper bound on the number of characters, so the vector does not grow
      // again.
      out.reserve(s.size());
      for (size_t i = 0; i < s.size();) {
        // The min keeps a sequence cut off at the end of the text from reaching past it. The last
        // item then holds just the bytes that remain.
        size_t n = std::min(utf8_sequence_length(static_cast<unsigned char>(s[i])), s.size() - i);
        out.push_back(py_str_from(std::string_view(s).substr(i, n)));
        i += n;
      }
      return out;
    }
    case PyTag::List:
    case PyTag::Tuple:
    case PyTag::Set: return std::vector<PyValue>(v.items());
    case PyTag::Dict: {
      std::vector<PyValue> out;
      out.reserve(v.dict_items().size());
      // Iterating a dict yields its keys only, in stored order.
      for (const auto& kv : v.dict_items()) out.push_back(kv.first);
      return out;
    }
    default: return unexpected(py_type_error(pymsg::NOT_ITERABLE));
  }
}

// Keeps the first of each group of equal items and the order of the survivors. Every item is
// compared with those already kept, so the work is quadratic when most are distinct. NaN floats
// never equal one another and all stay.
std::vector<PyValue> dedupe_by_eq(std::vector<PyValue> items) {
  std::vector<PyValue> out;
  out.reserve(items.size());
  for (auto& it : items)
    if (!contains_eq(out, it)) out.push_back(std::move(it));
  return out;
}

Expected<PyIter, PyError> py_iter(const PyValue& v) {
  PyIter it;
  if (v.is_list()) {
    // A list is held by reference and read as the loop goes, while every other iterable is copied
    // into snap first, so later changes to it do not show.
    it.list = v;
    it.live = true;
    return it;
  }
  auto items = py_collect(v);
  if (!items) return unexpected(std::move(items).error());
  it.snap = std::move(*items);
  return it;
}

std::optional<PyValue> py_iter_next(PyIter& it) {
  if (it.live) {
    const auto& items = it.list.items();
    size_t i = it.pos++;
    // The size is read afresh on each call. Items appended during a loop are therefore visited,
    // and a list that shrinks ends the loop instead of being read past its end.
    if (i < items.size()) return items[i];
    return std::nullopt;
  }
  if (it.pos < it.snap.size()) return it.snap[it.pos++];
  return std::nullopt;
}

// ---- Work budget ------------------------------------------------------------------------

thread_local constinit uint64_t WORK_STEPS OV_TLS_IE = 0;
// The largest value stands for no limit, so a thread that never calls set_work_limit runs
// unbounded in practice.
thread_local constinit uint64_t WORK_LIMIT OV_TLS_IE = std::numeric_limits<uint64_t>::max();
thread_local constinit bool WORK_LIMIT_HIT OV_TLS_IE = false;

uint64_t work_steps() { return WORK_STEPS; }
uint64_t work_limit() { return WORK_LIMIT; }
// Leaves WORK_STEPS untouched, so steps already taken by this thread stay counted when the limit
// changes.
void set_work_limit(uint64_t limit) { WORK_LIMIT = limit; }
bool work_limit_hit() { return WORK_LIMIT_HIT; }
// Reads and clears the flag together, so one hit is reported once. work_limit_hit only looks and
// leaves it set.
bool take_work_limit_hit() {
  bool h = WORK_LIMIT_HIT;
  WORK_LIMIT_HIT = false;
  return h;
}
void clear_work_limit_hit() { WORK_LIMIT_HIT = false; }

PyError work_limit_error() { return py_unsupported(pymsg::WORK_LIMIT_TEXT); }

// The same counted step as count_work_step_ok, with the failure wrapped as a status for callers
// that pass errors upwards. Calling both for one operation would count it twice.
PyStatus count_work_step() {
  if (!count_work_step_ok()) return unexpected(work_limit_error());
  return {};
}

}  // namespace ov
