// The value runtime's core: the dynamic value `PyValue` with Python semantics, the error
// `PyError`, constructors and accessors, truthiness, equality, conversions, iteration, the
// per-thread work budget, calls, JSON interop, text (str/repr),
// ordering and the arithmetic operators. Implemented across runtime/py_*.cpp by role:
//   py_value.cpp   values, errors, budget, conversions, equality, iteration
//   py_text.cpp    str() / repr() and the decimal text of big ints
//   py_call.cpp    calls, SelfRef, py_to_json
//   py_compare.cpp three-way comparison, < and <=, min/max, sorting
//   py_arith.cpp   + - * / // % ** unary -, abs(), +=, vector_norm, rational_horner
// Values are single-threaded: reference counts are plain counters.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/expected.h"
#include "base/rational.h"

namespace ov {

class Json;
struct PyMpfObj;  // runtime/internal/pympf.h
struct PyExprObj;  // runtime/pysym.h
struct PyPolyObj;  // runtime/pysym.h

// ---- Limits and message texts -----------------------------------------------------------

// The longest integer result, in bits of its magnitude (a result of exactly this length is
// accepted, one bit more is refused).
inline constexpr uint64_t MAX_INT_BITS = 4194304;

// Error texts shared by several runtime files (each text lives in one place).
namespace pymsg {
inline constexpr std::string_view INT_BEYOND_64 = "an integer beyond 64 bits";
inline constexpr std::string_view INTEGER_REQUIRED = "an integer is required";
inline constexpr std::string_view NUMBER_REQUIRED = "a number is required";
inline constexpr std::string_view EXPR_TO_FLOAT = "Cannot convert expression to float";
inline constexpr std::string_view NAN_RATIO = "cannot convert NaN to integer ratio";
inline constexpr std::string_view NOT_ITERABLE = "object is not iterable";
inline constexpr std::string_view NOT_CALLABLE = "object is not callable";
inline constexpr std::string_view WORK_LIMIT_TEXT = "work limit";
inline constexpr std::string_view SCOPE_ENDED = "a recursive inner function called after its scope ended";
inline constexpr std::string_view NOT_SUPPORTED_LT = "'<' not supported";
inline constexpr std::string_view NAN_ORDER = "nan";
inline constexpr std::string_view MPF_NO_ORDER = "nan or not a number";
inline constexpr std::string_view MIN_EMPTY = "min() arg is an empty sequence";
inline constexpr std::string_view MAX_EMPTY = "max() arg is an empty sequence";
inline constexpr std::string_view SORT_NON_LIST = "sort of a non-list";
inline constexpr std::string_view LIST_MODIFIED_IN_SORT = "list modified during sort";
inline constexpr std::string_view EXACT_POWER_LIMIT = "an exact power beyond 100000";
inline constexpr std::string_view INT_STR_LIMIT =
    "Exceeds the limit (4300 digits) for integer string conversion; use "
    "sys.set_int_max_str_digits() to increase the limit";
}  // namespace pymsg

// ---- Errors -----------------------------------------------------------------------------

enum class PyErrorKind : uint8_t { Value, ZeroDivision, Overflow, Type, Key, Index, Unsupported, Other };

// A Python exception: a kind and, for Value, Type, Key, Unsupported and Other, a message.
struct PyError {
  PyErrorKind kind = PyErrorKind::Other;
  std::string msg;

  // "ZeroDivision" / "Overflow" / "Index", else Name("message"), the message a quoted literal:
  // \\ \" \n \r \t \0 escaped, other characters that are not printable (controls, format
  // characters, separators other than the space, surrogates, private use, unassigned) as
  // \u{hex}, a byte that is not UTF-8 as U+FFFD, a single quote as itself. The form the
  // framework's OV_DEBUG lines print.
  std::string diagnostic() const;
  friend bool operator==(const PyError&, const PyError&) = default;
};

PyError py_value_error(std::string_view msg);
PyError py_type_error(std::string_view msg);
PyError py_key_error(std::string_view msg);
PyError py_unsupported(std::string_view msg);
PyError py_other_error(std::string_view msg);
PyError py_zero_division();
PyError py_overflow();
PyError py_index_error();
// Type "unsupported operand for {}" filled with the operator's text ("+", "unary -", ...).
PyError py_unsupported_operand(std::string_view op);

// ---- Shared objects ---------------------------------------------------------------------

// Base of every shared payload. Plain (non-atomic) count: a value and everything reachable
// from it belong to one thread.
struct PyObj {
  uint64_t refs = 1;
  virtual ~PyObj() = default;
};

// A non-atomic intrusive pointer to any type with a `refs` counter that starts at 1 and a
// virtual or own destructor; used for the runtime's and the symbolic layer's shared nodes.
template <class T>
class Rc {
 public:
  Rc() = default;
  // Takes over a fresh object (refs == 1).
  static Rc adopt(T* p) { Rc r; r.p_ = p; return r; }
  Rc(const Rc& o) : p_(o.p_) { if (p_) ++p_->refs; }
  Rc(Rc&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  Rc& operator=(const Rc& o) { Rc t(o); std::swap(p_, t.p_); return *this; }
  Rc& operator=(Rc&& o) noexcept { std::swap(p_, o.p_); return *this; }
  ~Rc() { if (p_ && --p_->refs == 0) delete p_; }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// ---- The value --------------------------------------------------------------------------

// Tags in type-table order; BigInt holds only values outside the signed 64-bit range.
enum class PyTag : uint8_t {
  None, Bool, Int, BigInt, Float, Complex, Fraction, Str, List, Tuple, Dict, Set,
  Function, Pattern, Match, Expr, Poly, Mpf
};
inline constexpr int PY_TAG_COUNT = 18;

class PyValue;
struct PyError;
using PyResult = Expected<PyValue, PyError>;
// Success or an error, for operations with no result value.
using PyStatus = Expected<void, PyError>;

// A callable: positional arguments in, a value or an error out. Captured values live in
// the closure; a function value takes no keyword arguments.
using PyFunction = std::function<PyResult(std::span<const PyValue>)>;

struct PyComplex {
  double re = 0.0;
  double im = 0.0;
};

enum class PyOrd : int8_t { Less = -1, Equal = 0, Greater = 1 };

class PyValue {
 public:
  PyValue() noexcept : tag_(PyTag::None) {}
  PyValue(const PyValue& o) noexcept : tag_(o.tag_) {
    copy_payload(o);
    if (o.shared()) ++obj()->refs;
  }
  PyValue(PyValue&& o) noexcept : tag_(o.tag_) {
    copy_payload(o);
    o.tag_ = PyTag::None;
  }
  PyValue& operator=(const PyValue& o) noexcept {
    if (o.shared()) ++o.obj()->refs;
    release();
    tag_ = o.tag_;
    copy_payload(o);
    return *this;
  }
  PyValue& operator=(PyValue&& o) noexcept {
    if (this != &o) {
      release();
      tag_ = o.tag_;
      copy_payload(o);
      o.tag_ = PyTag::None;
    }
    return *this;
  }
  ~PyValue() { release(); }

  // Raw makers (prefer the py_* constructors below).
  static PyValue make_bool(bool b) { PyValue v; v.tag_ = PyTag::Bool; v.w0_ = b ? 1 : 0; return v; }
  static PyValue make_int(int64_t i) {
    PyValue v; v.tag_ = PyTag::Int; v.w0_ = static_cast<uint64_t>(i); return v;
  }
  static PyValue make_float(double d) {
    PyValue v; v.tag_ = PyTag::Float; v.w0_ = std::bit_cast<uint64_t>(d); return v;
  }
  static PyValue make_complex(double re, double im) {
    PyValue v;
    v.tag_ = PyTag::Complex;
    v.w0_ = std::bit_cast<uint64_t>(re);
    v.w1_ = std::bit_cast<uint64_t>(im);
    return v;
  }
  // Takes over a fresh object (refs == 1) under a shared tag.
  static PyValue make_obj(PyTag t, PyObj* taken) {
    PyValue v; v.tag_ = t; v.w0_ = reinterpret_cast<uintptr_t>(taken); return v;
  }

  PyTag tag() const { return tag_; }
  bool is(PyTag t) const { return tag_ == t; }
  bool is_none() const { return tag_ == PyTag::None; }
  bool is_bool() const { return tag_ == PyTag::Bool; }
  bool is_int() const { return tag_ == PyTag::Int; }
  bool is_bigint() const { return tag_ == PyTag::BigInt; }
  bool is_float() const { return tag_ == PyTag::Float; }
  bool is_complex() const { return tag_ == PyTag::Complex; }
  bool is_fraction() const { return tag_ == PyTag::Fraction; }
  bool is_str() const { return tag_ == PyTag::Str; }
  bool is_list() const { return tag_ == PyTag::List; }
  bool is_tuple() const { return tag_ == PyTag::Tuple; }
  bool is_dict() const { return tag_ == PyTag::Dict; }
  bool is_set() const { return tag_ == PyTag::Set; }
  bool is_function() const { return tag_ == PyTag::Function; }
  bool is_expr() const { return tag_ == PyTag::Expr; }
  bool is_poly() const { return tag_ == PyTag::Poly; }
  bool is_mpf() const { return tag_ == PyTag::Mpf; }
  // bool or int (tags 1 and 2): the "int pair" operands.
  bool is_small_int() const { return tag_ == PyTag::Bool || tag_ == PyTag::Int; }
  // bool, int or big int.
  bool is_integer() const { return is_small_int() || tag_ == PyTag::BigInt; }
  bool shared() const {
    return tag_ == PyTag::BigInt || static_cast<uint8_t>(tag_) >= static_cast<uint8_t>(PyTag::Fraction);
  }

  // Payload access; the caller has checked the tag.
  bool bool_value() const { return w0_ != 0; }
  int64_t int_value() const { return static_cast<int64_t>(w0_); }  // bool (0/1) or int
  double float_value() const { return std::bit_cast<double>(w0_); }
  PyComplex complex_value() const {
    return PyComplex{std::bit_cast<double>(w0_), std::bit_cast<double>(w1_)};
  }
  PyObj* obj() const { return reinterpret_cast<PyObj*>(static_cast<uintptr_t>(w0_)); }
  const mpz_class& bigint() const;          // BigInt
  const Rational& fraction() const;         // Fraction
  const std::string& str() const;           // Str
  std::vector<PyValue>& items() const;      // List, Tuple or Set (tuples are never changed)
  std::vector<std::pair<PyValue, PyValue>>& dict_items() const;  // Dict
  const PyFunction& function() const;       // Function
  // Mpf, Expr and Poly payloads: py_mpf_obj (pympf.h), py_expr_obj / py_poly_obj (pysym.h).
  // The same shared object (identity of str, list, tuple, dict and set values).
  bool same_object(const PyValue& o) const { return tag_ == o.tag_ && shared() && w0_ == o.w0_; }

 private:
  void release() noexcept {
    if (shared() && --obj()->refs == 0) delete obj();
  }
  // Only a complex uses the payload's second word; every other payload is one 8-byte word
  // and is copied as one. A 16-byte copy would read an 8-byte store back as one block, which
  // defeats the processor's store forwarding: a chain of float operations, each result
  // passing through a temporary, would then wait on memory at every step (2-3x slower).
  void copy_payload(const PyValue& o) noexcept {
    w0_ = o.w0_;
    if (o.tag_ == PyTag::Complex) w1_ = o.w1_;
  }

  // A copy that takes no reference (see PyBorrowed).
  struct BorrowTag {};
  PyValue(BorrowTag, const PyValue& o) noexcept : tag_(o.tag_) { copy_payload(o); }
  friend class PyBorrowed;

  PyTag tag_;
  // Payload: int, bool (0/1), float bits, object pointer, or a complex's real part ...
  uint64_t w0_ = 0;
  // ... and its imaginary part (read only under the Complex tag).
  uint64_t w1_ = 0;
};

// ---- Shared payload types ---------------------------------------------------------------

struct PyBigIntObj : PyObj {
  mpz_class v;
  explicit PyBigIntObj(mpz_class x) : v(std::move(x)) {}
};
struct PyFractionObj : PyObj {
  Rational q;
  explicit PyFractionObj(Rational x) : q(std::move(x)) {}
};
struct PyStrObj : PyObj {
  std::string s;
  explicit PyStrObj(std::string x) : s(std::move(x)) {}
};
// The payload of list, tuple and set values.
struct PySeqObj : PyObj {
  std::vector<PyValue> items;
  explicit PySeqObj(std::vector<PyValue> x) : items(std::move(x)) {}
};
struct PyDictObj : PyObj {
  std::vector<std::pair<PyValue, PyValue>> items;
  explicit PyDictObj(std::vector<std::pair<PyValue, PyValue>> x) : items(std::move(x)) {}
};
struct FnLife;  // liveness block read by SelfRef cells
struct PyFunctionObj : PyObj {
  PyFunction fn;
  FnLife* life = nullptr;  // created on the first set_self_ref
  explicit PyFunctionObj(PyFunction f) : fn(std::move(f)) {}
  ~PyFunctionObj() override;
};
// Base of compiled patterns (the regular-expression module derives its own object from it);
// repr() reads only the pattern text.
struct PyPatternObj : PyObj {
  std::string pattern;
};
// Base of match results (derived by the regular-expression module); repr() reads the
// searched text and group 0's byte span in it. The text is the searched str value itself,
// shared, not a copy: every match of a walk over a long text would otherwise copy all of it.
struct PyMatchObj : PyObj {
  PyValue subject;    // a str (anything else reads as empty text)
  int64_t start = 0;  // byte offsets of group 0 in subject
  int64_t end = 0;
  std::string_view subject_text() const {
    return subject.is_str() ? std::string_view(subject.str()) : std::string_view();
  }
};

inline const mpz_class& PyValue::bigint() const { return static_cast<PyBigIntObj*>(obj())->v; }
inline const Rational& PyValue::fraction() const { return static_cast<PyFractionObj*>(obj())->q; }
inline const std::string& PyValue::str() const { return static_cast<PyStrObj*>(obj())->s; }
inline std::vector<PyValue>& PyValue::items() const { return static_cast<PySeqObj*>(obj())->items; }
inline std::vector<std::pair<PyValue, PyValue>>& PyValue::dict_items() const {
  return static_cast<PyDictObj*>(obj())->items;
}
inline const PyFunction& PyValue::function() const { return static_cast<PyFunctionObj*>(obj())->fn; }

// ---- Constructors -----------------------------------------------------------------------

inline PyValue py_none() { return PyValue(); }
inline PyValue py_bool(bool b) { return PyValue::make_bool(b); }
// An int value (the builtin int(x) is the overload taking a PyValue).
inline PyValue py_int(int64_t i) { return PyValue::make_int(i); }
inline PyValue py_float(double d) { return PyValue::make_float(d); }
inline PyValue py_complex(double re, double im) { return PyValue::make_complex(re, im); }
// A str holding a copy of the UTF-8 text.
PyValue py_str_from(std::string_view text);
PyValue py_str_from(std::string&& text);
PyValue py_str_from(const char* text);
PyValue py_list_from_vec(std::vector<PyValue> items);
PyValue py_tuple_from_vec(std::vector<PyValue> items);
PyValue py_list_from_floats(std::span<const double> xs);
// The caller supplies distinct keys.
PyValue py_dict_from_pairs(std::vector<std::pair<PyValue, PyValue>> pairs);
// The caller supplies members no two of which are py_eq-equal.
PyValue py_set_from_vec(std::vector<PyValue> members);
// A Fraction value (stays a Fraction when the denominator is 1).
PyValue py_fraction_from(Rational q);
PyValue py_function(PyFunction fn);
// Normalised integer: Int when it fits in 64 bits, else BigInt.
PyValue py_int_from_bigint(const mpz_class& v);
PyValue py_int_from_bigint(mpz_class&& v);
// As py_int_from_bigint, or Unsupported "an integer beyond 64 bits" past MAX_INT_BITS.
PyResult py_int_from_bigint_checked(mpz_class v);
// Python's set(iterable).
PyResult py_set(const PyValue& iterable);

// ---- Basic queries ----------------------------------------------------------------------

std::string_view py_type_name(const PyValue& v);
std::string_view py_type_name(PyTag t);
bool py_truthy(const PyValue& v);
// Python ==; never fails (a self-containing container compares unequal past a depth bound).
bool py_eq(const PyValue& a, const PyValue& b);

// ---- Conversions ------------------------------------------------------------------------

Expected<int64_t, PyError> py_as_i64(const PyValue& v);
Expected<double, PyError> py_as_f64(const PyValue& v);
std::optional<PyComplex> py_as_complex(const PyValue& v);
std::optional<Rational> py_as_rational(const PyValue& v);
Expected<Rational, PyError> rational_from_f64(double d);
// Exact comparison whenever a big int or Fraction takes part; none when a NaN takes part.
Expected<std::optional<PyOrd>, PyError> py_cmp_exact(const PyValue& a, const PyValue& b);

// ---- Collection and iteration -----------------------------------------------------------

// A new sequence: str by code point, list/tuple/set items, dict keys.
Expected<std::vector<PyValue>, PyError> py_collect(const PyValue& v);
// The first of each group of py_eq-equal items, in order.
std::vector<PyValue> dedupe_by_eq(std::vector<PyValue> items);

// A list is walked live by index; any other iterable as a snapshot taken at the start.
struct PyIter {
  PyValue list;                // live form: the list itself
  std::vector<PyValue> snap;   // snapshot form
  size_t pos = 0;
  bool live = false;
};
Expected<PyIter, PyError> py_iter(const PyValue& v);
std::optional<PyValue> py_iter_next(PyIter& it);

// ---- Work budget (per thread) -----------------------------------------------------------

// constinit: statically initialised, so other files reach them without a TLS init call;
// initial-exec: the engine is linked into executables (never loaded with dlopen), so each
// access is a plain thread-pointer offset instead of a __tls_get_addr call per step.
#define OV_TLS_IE __attribute__((tls_model("initial-exec")))
extern thread_local constinit uint64_t WORK_STEPS OV_TLS_IE;
extern thread_local constinit uint64_t WORK_LIMIT OV_TLS_IE;
extern thread_local constinit bool WORK_LIMIT_HIT OV_TLS_IE;

uint64_t work_steps();
uint64_t work_limit();
void set_work_limit(uint64_t limit);
// Sets this thread's work limit for a scope and puts the previous one back when the scope is
// left, by return or by exception, so a bounded computation never leaves its bound (or none)
// behind for the thread's next one.
class WorkLimitScope {
 public:
  explicit WorkLimitScope(uint64_t limit) : saved_(work_limit()) { set_work_limit(limit); }
  ~WorkLimitScope() { set_work_limit(saved_); }
  WorkLimitScope(const WorkLimitScope&) = delete;
  WorkLimitScope& operator=(const WorkLimitScope&) = delete;

 private:
  uint64_t saved_;
};
bool work_limit_hit();
// Reads and clears the flag.
bool take_work_limit_hit();
void clear_work_limit_hit();
// One counted step (+, -, *, /, <, <=): Unsupported "work limit" past WORK_LIMIT.
PyStatus count_work_step();
// The same step for the runtime's hot paths: false (flag set) past the limit; the caller
// then fails with work_limit_error().
inline bool count_work_step_ok() {
  if (++WORK_STEPS <= WORK_LIMIT) return true;
  WORK_LIMIT_HIT = true;
  return false;
}
PyError work_limit_error();

// ---- Text (str() and repr()) ------------------------------------------------------------

std::string py_str(const PyValue& v);
std::string py_repr(const PyValue& v);
// The text as a Python str literal.
std::string py_str_repr(std::string_view text);
// Decimal text, or Value INT_STR_LIMIT past 4300 digits.
Expected<std::string, PyError> bigint_to_decimal(const mpz_class& v);
// One part of a complex number's text: "nan", "inf", "-inf" or num_repr without ".0".
std::string complex_part_text(double d);

// ---- Calls, keyword arguments, JSON -----------------------------------------------------

PyResult py_call(const PyValue& callee, std::span<const PyValue> args);

// A comprehension applying a function value to each item; the first error ends the walk.
struct MapCallState {
  PyValue fn;
  std::vector<PyValue> items;
  size_t pos = 0;
  std::optional<PyError> error;
};
std::optional<PyValue> map_call_next(MapCallState& st);

// The cell through which a recursive inner function reaches itself: a weak reference, so
// the function and its cell form no cycle.
struct SelfRefCell;
class SelfRef {
 public:
  SelfRef();
  SelfRef(const SelfRef&);
  SelfRef& operator=(const SelfRef&);
  ~SelfRef();
  SelfRefCell* cell() const { return cell_; }

 private:
  SelfRefCell* cell_;
};
SelfRef new_self_cell();
// Only a function value is stored (replacing the earlier one); anything else is ignored.
void set_self_ref(SelfRef& cell, const PyValue& fn);
// The function value, or Unsupported SCOPE_ENDED when the cell is empty or it is gone.
PyResult self_ref_get(const SelfRef& cell);

Json py_to_json(const PyValue& v);

// ---- Comparison and ordering ------------------------------------------------------------

Expected<PyOrd, PyError> py_cmp(const PyValue& a, const PyValue& b);
Expected<bool, PyError> py_lt(const PyValue& a, const PyValue& b);
Expected<bool, PyError> py_le(const PyValue& a, const PyValue& b);
bool set_is_subset(const PyValue& a, const PyValue& b);
PyResult py_min_max(std::span<const PyValue> args, bool is_max);
PyResult py_sorted(const PyValue& iterable, bool reverse);
// sorted(iterable, key=key): key is called once per item, in order (its first error passes
// up at once), and the items are ordered by their keys as py_sorted orders items.
PyResult py_sorted_key(const PyValue& iterable, const PyValue& key, bool reverse);
PyResult py_list_sort(const PyValue& list);
// list.sort(key=key). While it runs the list reads as empty; if the key stores into it,
// the sort still completes, the list holds the sorted items (what was stored is dropped)
// and the result is Value "list modified during sort". On a key or comparison error the
// list is left as it was.
PyResult py_list_sort_key(const PyValue& list, const PyValue& key);

// ---- Arithmetic -------------------------------------------------------------------------

// The full ladders of operand-pair rules of + - * /. py_add, py_sub, py_mul and py_truediv
// below take the commonest pairs inline (two floats; two small ints whose result stays in
// 64 bits) and hand every other pair to these, so a loop of float arithmetic makes no
// call per operation.
PyResult py_add_general(const PyValue& a, const PyValue& b);
PyResult py_sub_general(const PyValue& a, const PyValue& b);
PyResult py_mul_general(const PyValue& a, const PyValue& b);
PyResult py_truediv_general(const PyValue& a, const PyValue& b);

// A copy of a value that takes no reference and is never destroyed, for the span of one call
// while the caller's value stays alive. The inline operators hand their general ladders
// these instead of the caller's values: passing a value's own address to an out-of-line
// call makes the compiler keep it, and every temporary that feeds it, in memory on the fast
// path as well, where each float would then make a round trip through the stack.
class PyBorrowed {
 public:
  explicit PyBorrowed(const PyValue& v) noexcept : v_(PyValue::BorrowTag{}, v) {}
  PyBorrowed(const PyBorrowed&) = delete;
  PyBorrowed& operator=(const PyBorrowed&) = delete;
  ~PyBorrowed() {}  // no release: the reference is the caller's
  const PyValue& get() const { return v_; }

 private:
  union {
    PyValue v_;
  };
};

// The general ladder of an inline operator, out of the fast path's way: it sees borrowed
// copies of the operands, and its result is moved into the operator's own rather than
// built there (a result built by the call would have its address taken too).
template <PyResult (*General)(const PyValue&, const PyValue&)>
inline PyResult py_general(const PyValue& a, const PyValue& b) {
  PyBorrowed ba(a), bb(b);
  PyResult r = General(ba.get(), bb.get());
  return PyResult(std::move(r));
}

// An inline operator's result, after its one counted work step.
inline PyResult py_counted(PyValue v) {
  if (!count_work_step_ok()) [[unlikely]] return unexpected(work_limit_error());
  return v;
}

// + - * on the inline pairs: two floats by `op`, two small ints by `checked` (false when the
// result stays in 64 bits, as the __builtin_*_overflow do); every other pair goes to General.
template <PyResult (*General)(const PyValue&, const PyValue&), class FloatOp, class CheckedIntOp>
inline PyResult py_inline_arith(const PyValue& a, const PyValue& b, FloatOp op, CheckedIntOp checked) {
  if (a.is_float() && b.is_float()) return py_counted(py_float(op(a.float_value(), b.float_value())));
  int64_t r;
  if (a.is_small_int() && b.is_small_int() && !checked(a.int_value(), b.int_value(), &r))
    return py_counted(py_int(r));
  return py_general<General>(a, b);
}
inline PyResult py_add(const PyValue& a, const PyValue& b) {
  return py_inline_arith<py_add_general>(
      a, b, [](double x, double y) { return x + y; },
      [](int64_t x, int64_t y, int64_t* r) { return __builtin_add_overflow(x, y, r); });
}
inline PyResult py_sub(const PyValue& a, const PyValue& b) {
  return py_inline_arith<py_sub_general>(
      a, b, [](double x, double y) { return x - y; },
      [](int64_t x, int64_t y, int64_t* r) { return __builtin_sub_overflow(x, y, r); });
}
inline PyResult py_mul(const PyValue& a, const PyValue& b) {
  return py_inline_arith<py_mul_general>(
      a, b, [](double x, double y) { return x * y; },
      [](int64_t x, int64_t y, int64_t* r) { return __builtin_mul_overflow(x, y, r); });
}
// A zero divisor takes the general path, which raises ZeroDivision after the step.
inline PyResult py_truediv(const PyValue& a, const PyValue& b) {
  if (a.is_float() && b.is_float() && b.float_value() != 0.0)
    return py_counted(py_float(a.float_value() / b.float_value()));
  return py_general<py_truediv_general>(a, b);
}
PyResult py_floordiv(const PyValue& a, const PyValue& b);
PyResult py_mod(const PyValue& a, const PyValue& b);
PyResult py_pow(const PyValue& a, const PyValue& b);
PyResult py_neg(const PyValue& a);
PyResult py_abs(const PyValue& a);
// a += b: a list target is extended in place and returned; otherwise py_add.
PyResult py_iadd(const PyValue& target, const PyValue& b);

// Shared numeric routines of the operators (also used by builtins and the math module).
PyResult float_pow(double a, double b);
Expected<PyComplex, PyError> complex_pow(PyComplex a, PyComplex b);
Expected<PyComplex, PyError> complex_div(PyComplex a, PyComplex b);
// Python's float divmod: (q, m).
Expected<std::pair<double, double>, PyError> float_divmod(double a, double b);
PyResult fraction_pow(const Rational& q, int64_t n);
PyResult bigint_pow(const mpz_class& a, int64_t n);
// Scaled Euclidean norm of v (magnitudes; scaled in place), max their maximum.
double vector_norm(std::span<double> v, double max, bool found_nan);
// vector_norm of the two magnitudes {a, b}, bit for bit, without its general steps.
double vector_norm2(double a, double b);
// Exact evaluation of sum c[i] x^i.
Rational rational_horner(std::span<const Rational> c, const Rational& x);

}  // namespace ov
