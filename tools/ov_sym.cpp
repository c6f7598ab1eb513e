// ov-sym: the symbolic algebra from the command line. Each line of standard input is one
// request, its fields separated by a TAB; each answer is one line, flushed at once:
//
//   S<TAB>text                       the printed form of the expression read from the text
//   <function><TAB>arg...            a function of the symbolic layer (N, Abs, sin ... tanh,
//                                    sqrt, diff, Poly, sign, prod), each argument read as an
//                                    expression, a whole number as an int and a number with a
//                                    point or an exponent as a float; str() of the result
//   expand<TAB>text                  the expression methods, on the text read as an
//   subs<TAB>text<TAB>var<TAB>value  expression (a plain number too)
//   evalf<TAB>text[<TAB>digits]
//
// A failure prints "error: <Kind>: <message>" with the runtime's error kind and message. The
// numbers are doubles: the digits of evalf are checked (a whole number, at least 1) and change
// nothing; a float beyond the doubles is the Overflow error rather than "inf", while one too
// small for them is the nearest double (0.0 for exp(-1000)), as every double operation rounds.
// A result that is undefined (1/x at 0 gives the builders' zoo) is an error, the one the
// reader gives S of such a text ("division by zero in the expression" for 1/0); diff's orders are whole numbers of at
// least 0, and Poly names the domain of expressions (EX) when its coefficients are not all
// rational. A request given more fields than it reads is refused.
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "base/text.h"
#include "runtime/py.h"
#include "runtime/pyfrac.h"
#include "runtime/pymethod.h"
#include "runtime/pysym.h"
#include "symbolic/diagnose.h"
#include "symbolic/install.h"
#include "tools/line_reader.h"
#include "tools/tool_options.h"

namespace {

constexpr ov::tool::Help kHelp = {
    "ov-sym", "usage: ov-sym < requests.tsv",
    "  in:  one request per line, its fields separated by a TAB: S<TAB>text, expand<TAB>text,\n"
    "       subs<TAB>text<TAB>var<TAB>value, evalf<TAB>text[<TAB>digits], or a function (N, Abs,\n"
    "       sin ... tanh, sqrt, diff, Poly, sign, prod) and its arguments; a field more than the\n"
    "       request takes is an error; an expression is at most 300 characters and less than the\n"
    "       reader's size limit (x + ... + x of 41 terms is too large); diff's orders are whole numbers\n"
    "       of at least 0; a line of more than 1 MB is refused\n"
    "  out: one line per request, the result as text, or \"error: <Kind>: <message>\"; numbers are\n"
    "       doubles: evalf and N compute in doubles and print the fewest digits that read back as the\n"
    "       result (at most 17), whatever their digits, which must be a whole number of at least 1\n"
    "       and change nothing; a value beyond the doubles, undefined (1/x at 0), not real or with a\n"
    "       free symbol is an error, one too small for them is the nearest double (0.0); a request\n"
    "       that would build more than the work limit allows is refused before it is built\n"
    "options:\n"
    "  -h, --help     this help;  -V, --version  the version line\n"
    "exit status: 0 when the input ends (every line answered, errors included),\n"
    "  1 when standard input cannot be read or standard output cannot be written, 2 on a wrong\n"
    "  command line\n"
    "example:\n"
    "  printf 'expand\\t(x + 1)**3\\n' | ov-sym\n"};

// The work one request may charge (about a second of the builders at most).
constexpr uint64_t REQUEST_WORK_STEPS = 20'000'000;

// The bytes of a line kept: far more than any request needs (an expression is at most 300
// characters), while no line, an endless one included, holds more memory than that.
constexpr size_t MAX_LINE_BYTES = size_t{1} << 20;

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

bool whole_number(const std::string& s) {
  size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  return i < s.size() && s.find_first_not_of("0123456789", i) == std::string::npos;
}

// Digits with a point or an exponent, and nothing else (1e19, 2.7, -0.5).
std::optional<double> decimal_number(const std::string& s) {
  if (s.empty() || s.find_first_not_of("0123456789.eE+-") != std::string::npos ||
      s.find_first_of("0123456789") == std::string::npos)
    return std::nullopt;
  return ov::read_decimal_double(s);
}

ov::PyError value_error(std::string message) { return ov::py_value_error(std::move(message)); }

// A field read as an expression, as S reads it; an empty field and one longer than the reader
// takes are told apart (the reader refuses both alike).
ov::PyResult expression(const std::string& text) {
  if (ov::trim_white_space(text).empty()) return ov::unexpected(value_error("the expression is missing"));
  if (const size_t n = ov::code_point_count(text); n > ov::EXPRESSION_MAX_CHARACTERS)
    return ov::unexpected(value_error("the expression is too long: " + std::to_string(n) + " characters, at most " +
                                      std::to_string(ov::EXPRESSION_MAX_CHARACTERS)));
  ov::PyValue s = ov::py_str_from(text);
  return ov::sympy_call("S", std::span<const ov::PyValue>(&s, 1));
}

// An argument: a whole number as an int, a decimal number as a float, anything else read
// as an expression.
ov::PyResult argument(const std::string& text) {
  if (whole_number(text)) return ov::py_int_from_bigint_checked(mpz_class(text, 10));
  if (auto d = decimal_number(text)) return ov::py_float(*d);
  return expression(text);
}

// diff's order, a whole number of at least 0 as the count of derivatives: as an int, or above
// the ints as the double it is exactly (2**64 and more have no count; the function layer would
// take them for the largest). The function layer would truncate 2.5 to 2 and take -1 for 0.
ov::PyResult order_argument(const std::string& text) {
  const std::string shown = ov::quoted_prefix(text);
  auto not_counted = [&] {
    return ov::unexpected(value_error("diff() order must be a whole number of at least 0, got " + shown));
  };
  auto too_large = [&] { return ov::unexpected(value_error("diff() order " + shown + " is too large to count")); };
  constexpr double TWO_64 = 18446744073709551616.0;
  // A decimal's double first, so that 1e999999 is too large before its exact value is built.
  if (!whole_number(text)) {
    const std::optional<double> d = ov::read_decimal_double(text);
    if (!d || *d < 0) return not_counted();
    if (*d >= TWO_64) return too_large();
  }
  auto q = ov::pyfrac_parse(text);
  if (!q || q->get_den() != 1 || sgn(*q) < 0) return not_counted();
  const mpz_class& n = q->get_num();
  if (n.fits_slong_p()) return ov::py_int(n.get_si());
  if (n >= mpz_class(TWO_64) || mpz_class(n.get_d()) != n) return too_large();
  return ov::py_float(n.get_d());
}

// diff's fields after the expression: a variable, then, when the next field is a number, the
// order of that derivative.
ov::PyResult diff_argument(const std::vector<std::string>& f, size_t i) {
  const bool order = i >= 3 && (whole_number(f[i]) || decimal_number(f[i])) && !(whole_number(f[i - 1]) || decimal_number(f[i - 1]));
  return order ? order_argument(f[i]) : argument(f[i]);
}

// Poly() says only that its expression is no polynomial: the error keeps its kind and name,
// Other and PolynomialError, which callers match (a Value error would read as a refusal of the
// input), and names after them what keeps the expression from being one.
ov::PyResult explained_poly(const std::vector<ov::PyValue>& args, ov::PyResult r) {
  if (r || r.error().kind != ov::PyErrorKind::Other || r.error().msg != "PolynomialError" || args.size() < 2) return r;
  const std::optional<ov::Expr> e = ov::py_to_expr(args[0]);
  const std::optional<ov::Expr> g = ov::py_to_expr(args[1]);
  if (!e || !g || g->kind() != ov::ExprKind::Symbol) return r;
  const std::optional<std::string> why = ov::poly_obstacle(*e, g->name());
  if (!why) return r;
  return ov::unexpected(ov::py_other_error(r.error().msg + ": " + ov::quoted_prefix(ov::sym_to_string(*e)) +
                                           " is not a polynomial in " + g->name() + ": " + *why));
}

// The most fields after its name a request reads: diff any number, an unknown name none to
// count (the function layer refuses it). A field more is refused rather than left unread.
std::optional<size_t> most_fields(const std::string& name) {
  static const std::string_view one[] = {"S",   "Abs", "sin",  "cos",  "tan",  "sec",  "csc",    "cot",  "exp",
                                         "log", "asin", "acos", "atan", "sinh", "cosh", "tanh", "sqrt", "sign",
                                         "prod", "expand"};
  if (std::find(std::begin(one), std::end(one), name) != std::end(one)) return 1;
  if (name == "N" || name == "evalf" || name == "Poly") return 2;
  if (name == "subs") return 3;
  return std::nullopt;
}

// N and evalf give NaN where the expression has no real value: a free symbol, a complex
// value, an undefined one. NaN is no result; the error says which of these it is.
ov::PyResult numeric(const std::string& name, const ov::PyValue& of, ov::PyResult r) {
  if (!r) return r;
  const bool nan = (r->is_float() && std::isnan(r->float_value())) ||
                   (r->is_complex() && (std::isnan(r->complex_value().re) || std::isnan(r->complex_value().im)));
  if (!nan) return r;
  const std::optional<ov::Expr> e = ov::py_to_expr(of);
  const std::string shown = ov::quoted_prefix(e ? ov::sym_to_string(*e) : ov::py_str(of));
  std::string why = "the value is undefined";
  if (r->is_complex()) why = "the value is not a real number";
  if (e) {
    const std::vector<std::string> free = ov::sym_free_symbols(*e);
    if (!free.empty())
      why = std::string(free.size() == 1 ? "it holds the symbol " : "it holds the symbols ") + ov::join(free, ", ");
  }
  return ov::unexpected(ov::py_value_error(name + "() of " + shown + " has no numeric value: " + why));
}

ov::PyResult answer(const std::vector<std::string>& f) {
  const std::string& name = f[0];
  if (auto most = most_fields(name); most && f.size() - 1 > *most)
    return ov::unexpected(ov::py_type_error(name + "() takes " + (*most == 1 ? "1 field" : "at most " + std::to_string(*most) + " fields") +
                                            ", got " + std::to_string(f.size() - 1)));
  // S, and the methods on their receiver, read the text as an expression: S of "3" is the
  // expression 3, not the int, and "evalf<TAB>2" is 2.0 as N of 2 is.
  const bool method = name == "expand" || name == "subs" || name == "evalf";
  std::vector<ov::PyValue> args;
  for (size_t i = 1; i < f.size(); ++i) {
    auto a = name == "S" || (method && i == 1) ? expression(f[i]) : name == "diff" ? diff_argument(f, i) : argument(f[i]);
    if (!a) return a;
    args.push_back(std::move(*a));
  }
  // The digits are read and checked, and change nothing: every value is a double.
  if ((name == "evalf" || name == "N") && args.size() == 2) {
    const ov::PyValue& digits = args[1];
    if (digits.is_integer() && !digits.is_small_int() && sgn(digits.bigint()) > 0)
      return ov::unexpected(value_error(name + "() digits are too large: at most " + std::to_string(INT64_MAX)));
    if (!(digits.is_small_int() && digits.int_value() >= 1))
      return ov::unexpected(value_error(name + "() digits must be a whole number of at least 1"));
  }
  if (method) {
    if (args.empty()) return ov::unexpected(ov::py_type_error(name + "() missing an argument"));
    auto r = ov::py_call_method(args[0], name, std::span<const ov::PyValue>(args).subspan(1));
    return name == "evalf" ? numeric(name, args[0], std::move(r)) : r;
  }
  if (name == "N" && !args.empty()) return numeric(name, args[0], ov::sympy_call(name, args));
  if (name == "Poly") return explained_poly(args, ov::sympy_call(name, args));
  return ov::sympy_call(name, args);
}

// A float beyond the doubles is not a result: it would print as inf.
ov::PyResult finite(ov::PyResult r) {
  if (r && r->is_float() && std::isinf(r->float_value()))
    return ov::unexpected(ov::PyError{ov::PyErrorKind::Overflow, "the value lies beyond the range of doubles"});
  return r;
}

// Whether putting `pairs` into `e` makes a denominator 0: a power with a negative exponent
// whose base comes out as the number 0 (1/x at x = 0, 1/(x - 1) at x = 1).
bool divides_by_zero(const ov::Expr& e, const std::vector<std::pair<std::string, ov::Expr>>& pairs) {
  using ov::ExprKind;
  if (e.kind() == ExprKind::Pow && e.exponent().kind() == ExprKind::Number && sgn(e.exponent().number_value()) < 0) {
    const ov::Expr base = ov::sym_subs(e.base(), pairs);
    if (base.kind() == ExprKind::Number && sgn(base.number_value()) == 0) return true;
  }
  if (e.kind() != ExprKind::Add && e.kind() != ExprKind::Mul && e.kind() != ExprKind::Pow && e.kind() != ExprKind::Func)
    return false;
  return std::any_of(e.args().begin(), e.args().end(), [&](const ov::Expr& k) { return divides_by_zero(k, pairs); });
}

// The builders give zoo or nan for a value that is undefined (1/x at 0, log(0), tan(pi/2)):
// that is no result, and it gets the error the reader gives S of such a text. A subs that
// makes a denominator 0 is a division by zero, as S of "1/0" is.
ov::PyResult defined(ov::PyResult r, const std::vector<std::string>& f) {
  if (!r || !(r->is_expr() || r->is_poly())) return r;
  const ov::Expr e = r->is_expr() ? ov::py_expr_obj(*r).e : ov::poly_as_expr(ov::py_poly_obj(*r).p);
  if (!ov::sym_contains_undefined(e)) return r;
  if (f.size() == 4 && f[0] == "subs") {
    const ov::PyResult text = expression(f[1]), var = expression(f[2]), value = expression(f[3]);
    if (text && var && value && text->is_expr() && var->is_expr() && value->is_expr() &&
        ov::py_expr_obj(*var).e.kind() == ov::ExprKind::Symbol &&
        divides_by_zero(ov::py_expr_obj(*text).e, {{ov::py_expr_obj(*var).e.name(), ov::py_expr_obj(*value).e}}))
      return ov::unexpected(value_error("division by zero in the expression"));
  }
  return ov::unexpected(value_error("the expression is undefined"));
}

// A result's text, str() of it; but a polynomial whose coefficients are not all rational
// numbers names its domain, the expressions (EX), not the rationals str() names for all.
std::string result_text(const ov::PyValue& v) {
  if (v.is_poly() && ov::py_poly_obj(v).p->exprs) {
    const ov::Poly& p = ov::py_poly_obj(v).p;
    return "Poly(" + ov::sym_to_string(ov::poly_as_expr(p)) + ", " + p->gen + ", domain='EX')";
  }
  return ov::py_str(v);
}

// An answer line is written through printable_text: each byte that is not part of well-formed
// UTF-8 is U+FFFD and each control character (a carriage return or a NUL of the request,
// quoted by a message) its escape, \r or \x00: every answer is one line of UTF-8 for any
// reader, whatever the request held.
std::string error_line(const ov::PyError& e) {
  std::string kind = e.diagnostic();
  kind = kind.substr(0, kind.find('('));
  return ov::printable_text("error: " + kind + ": " + e.msg);
}

}  // namespace

int main(int argc, char** argv) {
  if (auto exit = ov::tool::read_command_line(argc, argv, kHelp, {}).exit) return *exit;
  ov::symbolic_install();
  const std::string too_long = error_line(value_error("the request is longer than " + std::to_string(MAX_LINE_BYTES >> 20) +
                                                     " MB, more than a request may hold, so it was not answered"));
  const std::string out_of_memory =
      error_line(ov::py_other_error("the request needs more memory than the program can have, so it was not answered"));
  const ov::tool::LineRules rules = {.max_line = MAX_LINE_BYTES, .map_files = false, .flush_each = true,
                                     .too_long = too_long, .out_of_memory = out_of_memory};
  return ov::tool::answer_lines(kHelp, rules, [](std::string_view text) {
    std::string line(text);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ov::clear_work_limit_hit();
    ov::set_work_limit(ov::work_steps() + REQUEST_WORK_STEPS);
    const std::vector<std::string> fields = split_tabs(line);
    auto r = defined(finite(answer(fields)), fields);
    if (ov::take_work_limit_hit()) r = ov::unexpected(ov::work_limit_error());
    return r ? ov::printable_text(result_text(*r)) : error_line(r.error());
  });
}
