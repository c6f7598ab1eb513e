// The runtime's multiprecision float `mpf` (tag Mpf) on MPFR: conversion of values to big
// floats, comparison, the binary operators with an mpf operand, and how a big float comes
// back as a value. The per-thread working precision MPF_PREC stays at 53 bits, so every
// arithmetic result comes back as a float.
#pragma once

#ifndef OV_INSIDE_RUNTIME
#error "runtime/internal/ is the runtime layer's own: include the layer's public headers"
#endif

#include <mpfr.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/py.h"

namespace ov {

// An owned MPFR number.
class BigFloat {
 public:
  explicit BigFloat(mpfr_prec_t prec) { mpfr_init2(v_, prec); }
  BigFloat(const BigFloat& o) {
    mpfr_init2(v_, mpfr_get_prec(o.v_));
    mpfr_set(v_, o.v_, MPFR_RNDN);
  }
  BigFloat& operator=(const BigFloat& o) {
    if (this != &o) {
      mpfr_set_prec(v_, mpfr_get_prec(o.v_));
      mpfr_set(v_, o.v_, MPFR_RNDN);
    }
    return *this;
  }
  BigFloat(BigFloat&& o) noexcept {
    mpfr_init2(v_, MPFR_PREC_MIN);
    mpfr_swap(v_, o.v_);
  }
  BigFloat& operator=(BigFloat&& o) noexcept {
    mpfr_swap(v_, o.v_);
    return *this;
  }
  ~BigFloat() { mpfr_clear(v_); }
  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }

 private:
  mpfr_t v_;
};

struct PyMpfObj : PyObj {
  BigFloat v;
  explicit PyMpfObj(BigFloat x) : v(std::move(x)) {}
};
inline PyMpfObj& py_mpf_obj(const PyValue& v) { return *static_cast<PyMpfObj*>(v.obj()); }

// The thread's working precision in bits (53 on first use).
uint64_t mpf_prec();
void set_mpf_prec(uint64_t bits);

// An mpf value holding x (no rounding).
PyValue py_mpf_from(BigFloat x);

// The value as a big float at max(MPF_PREC, 64) bits; none for a non-number.
std::optional<BigFloat> py_to_mpf(const PyValue& v);
// Numeric order of the two values as big floats; none for a NaN or a non-number.
std::optional<PyOrd> mpf_cmp(const PyValue& a, const PyValue& b);
// None when neither operand is an mpf or either is complex.
std::optional<PyResult> mpf_binop(const PyValue& a, const PyValue& b, std::string_view op);
// A float at MPF_PREC <= 53, else an mpf rounded to MPF_PREC bits.
PyValue mpf_result(const BigFloat& r);
// Nearest double, ties to even.
double mpf_to_f64(const PyMpfObj& m);
double mpf_to_f64(const BigFloat& m);

}  // namespace ov
