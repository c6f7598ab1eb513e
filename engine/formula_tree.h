// Formula trees as the pack holds them: the output closed forms, condition differences, check
// equations and relations of a model, as plain data. Reading them from JSON, evaluating and
// judging them is the engine's own work (engine/formula.cpp, engine/formula_analysis.cpp).
#pragma once

#include <string>
#include <vector>

namespace ov {

// The functions a Call node may name, in table order. LambertW has one member per branch.
enum class FormulaFn {
  Sin, Cos, Tan, Asin, Acos, Atan, Exp, Expm1, Log, Log1p, Abs, Sinh, Cosh, Tanh,
  LambertW0,   // principal branch
  LambertWm1,  // lower branch (-1)
};

struct Formula {
  enum class Kind { Num, Ratio, Complex, Sym, Sum, Product, Power, Call };

  Kind kind = Kind::Num;
  double a = 0.0;  // Num: the value; Ratio: the numerator; Complex: the real part
  double b = 0.0;  // Ratio: the denominator; Complex: the imaginary part
  std::string name;            // Sym
  std::vector<Formula> items;  // Sum: terms; Product: factors; Power: {base, exponent}; Call: args
  FormulaFn fn = FormulaFn::Sin;  // Call
};

}  // namespace ov
