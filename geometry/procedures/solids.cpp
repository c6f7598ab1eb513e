// Solids: measures of spheres, caps, tori, regular prisms, rectangular pyramids, spheroids,
// cylinders, cones, frusta and cuboids. One section per procedure: its compute body <id> and
// its check check_<id>; the rows at the end declare the procedures to `run`.
//
// The arithmetic follows the written formulas operation by operation, in doubles, so every
// answer has the bits CPython gives for the same expression: a power is the runtime's power
// routine (fp_pow, as Python's float ** int), never a product, and a product is never
// reassociated. Work steps are counted as the runtime would count the same operations.
//
// Each check recomputes the answer by a second route (Pappus, Pythagoras, an integral, an
// inverted formula) on the inputs as supplied and the rounded outputs; its residual is the
// largest relative difference, NaN (never passing) as soon as an output is not finite.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "base/fp.h"
#include "geometry/internal/helpers.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"

namespace ov {

namespace {

PyExpected<double> in_f64(const PyValue& d, std::string_view key) { return dict_f64(d, key); }

// =========================================================================================
// sphere_measures
// =========================================================================================

PyResult sphere_measures(const PyValue& radius) {
  OV_TRY(r, require_positive(radius, "radius"));
  OV_TRY(r3, pow_f64(r, 3));
  OV_TRY_OK(charge_steps(6));
  const double volume = ((4 * PI) * r3) / 3;
  const double surface = ((4 * PI) * r) * r;
  return result_dict({{"volume", f(volume)}, {"surface_area", f(surface)}});
}

PyResult check_sphere_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(r, in_f64(in, "radius"));
  OV_TRY(r3, pow_f64(r, 3));
  OV_TRY(S, in_f64(out, "surface_area"));
  OV_TRY(s_want, div_f64(3 * V, r));
  OV_TRY_OK(charge_steps(5));
  return f(max_rel_diff({{V, ((4 * PI) * r3) / 3}, {S, s_want}}));
}

// =========================================================================================
// spherical_cap
// =========================================================================================

PyResult spherical_cap(const PyValue& radius, const PyValue& height) {
  OV_TRY(R, require_positive(radius, "radius"));
  OV_TRY(h, require_positive(height, "height"));
  OV_TRY_OK(charge_steps(2));
  if (2 * R < h) return unexpected(py_value_error("the cap height cannot exceed the sphere's diameter"));
  OV_TRY_OK(charge_steps(11));
  const double volume = (((PI * h) * h) * (3 * R - h)) / 3;
  const double cap_area = ((2 * PI) * R) * h;
  const double base_radius = std::sqrt(h * ((2 * R) - h));
  return result_dict({{"volume", f(volume)}, {"cap_area", f(cap_area)}, {"base_radius", f(base_radius)}});
}

PyResult check_spherical_cap(const PyValue& in, const PyValue& out) {
  OV_TRY(R, in_f64(in, "radius"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(A, in_f64(out, "cap_area"));
  OV_TRY(a, in_f64(out, "base_radius"));
  OV_TRY(a2, pow_f64(a, 2));
  OV_TRY(d2, pow_f64(R - h, 2));
  OV_TRY_OK(charge_steps(14));
  return f(max_rel_diff({{3 * V, ((PI * h) * h) * ((3 * R) - h)}, {A, ((2 * PI) * R) * h}, {a2 + d2, R * R}}));
}

// =========================================================================================
// torus_measures
// =========================================================================================

PyResult torus_measures(const PyValue& major, const PyValue& minor) {
  OV_TRY(R, require_positive(major, "major radius"));
  OV_TRY(r, require_positive(minor, "minor radius"));
  OV_TRY_OK(charge_steps(1));
  if (R <= r)
    return unexpected(py_value_error("the tube radius must be smaller than the major radius (a ring torus)"));
  OV_TRY(pi2, pow_f64(PI, 2));
  OV_TRY_OK(charge_steps(7));
  const double volume = (((2 * pi2) * R) * r) * r;
  const double surface = ((4 * pi2) * R) * r;
  return result_dict({{"volume", f(volume)}, {"surface_area", f(surface)}});
}

PyResult check_torus_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(v, in_f64(out, "volume"));
  OV_TRY(minor, in_f64(in, "minor"));
  OV_TRY(m2, pow_f64(minor, 2));
  OV_TRY(major, in_f64(in, "major"));
  const double w = (PI * m2) * ((2 * PI) * major);
  OV_TRY(g, in_f64(out, "surface_area"));
  OV_TRY(h, div_f64(2 * v, minor));
  OV_TRY_OK(charge_steps(6));
  return f(max_rel_diff({{v, w}, {g, h}}));
}

// =========================================================================================
// regular_prism
// =========================================================================================

PyResult regular_prism(const PyValue& sides, const PyValue& side, const PyValue& height) {
  PyValue n_value = sides;
  if (n_value.is_float()) {
    // int(n), then n == int(n): a NaN or an infinity fails inside int() as Python's does.
    const double x = n_value.float_value();
    if (std::isnan(x)) return unexpected(py_value_error("cannot convert float NaN to integer"));
    if (std::isinf(x)) return unexpected(py_unsupported("an integer beyond 64 bits"));
    if (x != std::trunc(x)) return unexpected(py_value_error("n must be a whole number"));
    // A whole float far beyond any int64 is far beyond 200 sides too.
    n_value = py_int(std::fabs(x) < 1e18 ? static_cast<int64_t>(x) : (x < 0 ? -1 : 1000));
  }
  // A bool compares as 0 or 1; any other kind cannot be ordered against an int.
  if (!n_value.is_small_int()) {
    if (n_value.is_bigint()) return unexpected(py_value_error("the base has between 3 and 200 sides here"));
    return unexpected(py_type_error("'<' not supported"));
  }
  const int64_t n = n_value.int_value();
  OV_TRY_OK(charge_steps(n < 3 ? 1 : 2));
  if (n < 3 || 200 < n) return unexpected(py_value_error("the base has between 3 and 200 sides here"));
  OV_TRY(s, require_positive(side, "side"));
  OV_TRY(h, require_positive(height, "height"));
  const double nd = static_cast<double>(n);
  OV_TRY_OK(charge_steps(12));
  const double base = ((nd * s) * s) / (4 * std::tan(PI / nd));
  return result_dict({{"volume", f(base * h)},
                      {"lateral_area", f((nd * s) * h)},
                      {"total_area", f(((nd * s) * h) + (2 * base))},
                      {"base_area", f(base)}});
}

PyResult check_regular_prism(const PyValue& in, const PyValue& out) {
  OV_TRY(B, in_f64(out, "base_area"));
  OV_TRY(n, in_f64(in, "n"));
  OV_TRY(t, div_f64(PI, n));
  OV_TRY(side, in_f64(in, "side"));
  OV_TRY(s2, pow_f64(side, 2));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(L, in_f64(out, "lateral_area"));
  OV_TRY(T, in_f64(out, "total_area"));
  OV_TRY_OK(charge_steps(12));
  return f(max_rel_diff({{(B * 4) * std::tan(t), n * s2}, {V, B * h}, {L, (n * side) * h}, {T, L + 2 * B}}));
}

// =========================================================================================
// pyramid_measures
// =========================================================================================

PyResult pyramid_measures(const PyValue& length, const PyValue& width, const PyValue& height) {
  OV_TRY(l, require_positive(length, "length"));
  OV_TRY(w, require_positive(width, "width"));
  OV_TRY(h, require_positive(height, "height"));
  OV_TRY_OK(charge_steps(10));
  const double lateral = l * math_hypot2(h, w / 2) + w * math_hypot2(h, l / 2);
  return result_dict({{"volume", f(l * w * h / 3)}, {"lateral_area", f(lateral)}, {"total_area", f(lateral + l * w)}});
}

PyResult check_pyramid_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(l, in_f64(in, "length"));
  OV_TRY(w, in_f64(in, "width"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(T, in_f64(out, "total_area"));
  OV_TRY(L, in_f64(out, "lateral_area"));
  OV_TRY_OK(charge_steps(24));
  const double A = 2 * ((0.5 * l) * std::sqrt(h * h + (w * w) / 4));
  const double B = 2 * ((0.5 * w) * std::sqrt(h * h + (l * l) / 4));
  return f(max_rel_diff({{3 * V, (l * w) * h}, {T, L + l * w}, {L, A + B}}));
}

// =========================================================================================
// spheroid_measures
// =========================================================================================

PyResult spheroid_measures(const PyValue& a_value, const PyValue& c_value) {
  OV_TRY(a, require_positive(a_value, "a"));
  OV_TRY(c, require_positive(c_value, "c"));
  double S;
  if (a == c) {
    OV_TRY_OK(charge_steps(2));
    S = ((4 * PI) * a) * a;
  } else if (c < a) {
    OV_TRY(q2, pow_f64(c / a, 2));
    const double e = std::sqrt(1 - q2);
    // c / a below about 2^-27: the eccentricity rounds to 1 and artanh(e) has no value.
    if (e == 1.0)
      return unexpected(py_value_error(
          "the spheroid is too flat: the polar radius c must be more than about 7.5e-9 times the equatorial radius a"));
    OV_TRY_OK(charge_steps(13));
    S = (((2 * PI) * a) * a) * (1 + ((1 - e * e) / e) * std::atanh(e));
  } else {
    OV_TRY(q2, pow_f64(a / c, 2));
    const double e = std::sqrt(1 - q2);
    OV_TRY_OK(charge_steps(11));
    S = (((2 * PI) * a) * a) * (1 + (c / (a * e)) * std::asin(e));
  }
  OV_TRY_OK(charge_steps(7));
  const double V = ((((4 * PI) * a) * a) * c) / 3;
  const char* shape = a == c ? "sphere" : (c < a ? "oblate" : "prolate");
  return result_dict({{"surface_area", f(S)}, {"volume", f(V)}, {"shape", py_str_from(shape)}});
}

constexpr int SIMPSON_N = 4096;
constexpr int SIMPSON_NODES = SIMPSON_N + 1;

// cos t, sin t and Simpson's weight at the nodes t = -pi/2 + i * (pi / 4096): the same for
// every spheroid, so they are computed once (the very values the check would compute each
// time; the weights 1, 4, 2, ..., 4, 1 as the floats the integer weights become).
struct SimpsonNodes {
  std::array<double, SIMPSON_NODES> cos_t, sin_t, weight;
  SimpsonNodes() {
    const double h = PI / SIMPSON_N;
    for (int i = 0; i < SIMPSON_NODES; i++) {
      const double t = (-PI / 2) + i * h;
      cos_t[i] = std::cos(t);
      sin_t[i] = std::sin(t);
      weight[i] = (i == 0 || i == SIMPSON_N) ? 1 : (i % 2 ? 4 : 2);
    }
  }
};

const SimpsonNodes& simpson_nodes() {
  static const SimpsonNodes nodes;
  return nodes;
}

// x ** 2 by the power routine against p = x * x. Where the exact square lies within 0.47
// units in the last place of p, the routine gives p (it errs by at most 0.52 units, so it
// cannot reach a neighbour 0.53 or more away); farther out, up to the tie, it gives p or the
// neighbour of p on the exact square's side, and only the routine tells which. Both hold
// while x * x and its exact error stay normal (1e-140 < |x| < 1e150); outside, only the
// routine tells.
constexpr double SQUARE_MIN = 1e-140, SQUARE_MAX = 1e150;

// x * x - p for p = x * x: exact for SQUARE_MIN < |x| < SQUARE_MAX (the error of a product
// is a double there, and the multiply-add rounds only once).
inline double square_error(double x, double p) { return std::fma(x, x, -p); }

// 1 when p = x * x is the routine's x ** 2 by the rule above, else 0. Integer arithmetic on
// the bits, no comparison of doubles and no branch, so that a loop of these is vectorized
// (bit patterns of doubles of one sign order as the doubles do; the top bit of a difference
// is its sign).
inline uint64_t square_is_product(double x, double p) {
  constexpr uint64_t EXPONENT = 0x7ff0000000000000ull, INF = EXPONENT;
  const double ulp = std::bit_cast<double>((std::bit_cast<uint64_t>(p) & EXPONENT) - (52ull << 52));
  const uint64_t margin = std::bit_cast<uint64_t>(0.47 * ulp - std::fabs(square_error(x, p)));
  const uint64_t ax = std::bit_cast<uint64_t>(std::fabs(x));
  const uint64_t positive = ((0 - margin) >> 63) & ((margin - INF) >> 63);  // 0 < margin < inf
  const uint64_t in_range =
      ((std::bit_cast<uint64_t>(SQUARE_MIN) - ax) >> 63) & ((ax - std::bit_cast<uint64_t>(SQUARE_MAX)) >> 63);
  return positive & in_range;
}

// The other double x ** 2 may be when square_is_product is 0; NaN when only the routine tells.
// p is positive and normal there: its neighbours are the next bit patterns.
double square_neighbour(double x, double p) {
  const double ax = std::fabs(x);
  if (!(ax > SQUARE_MIN && ax < SQUARE_MAX)) return std::nan("");
  return std::bit_cast<double>(std::bit_cast<uint64_t>(p) + (square_error(x, p) > 0 ? 1 : -1));
}

// The integrand's term at a node from its two squares.
inline double simpson_term(const SimpsonNodes& nodes, int i, double u, double w) {
  return nodes.weight[i] * (nodes.cos_t[i] * std::sqrt(u + w));
}

// The nodes whose products may not both be the routine's squares, as bits: bit j of word b
// for node 64 b + j.
using NodeSet = std::array<uint64_t, (SIMPSON_NODES + 63) / 64>;

// Every node's term with its squares as products, which products are the routine's squares
// (bit 0 for (a sin t)^2, bit 1 for (c cos t)^2), and the nodes where one may not be.
OV_VECTOR_CLONES void terms_by_product(const SimpsonNodes& nodes, double a, double c,
                                       std::array<double, SIMPSON_NODES>& terms,
                                       std::array<uint64_t, SIMPSON_NODES>& by_product, NodeSet& pending) {
  for (int i = 0; i < SIMPSON_NODES; i++) {
    const double x = a * nodes.sin_t[i], y = c * nodes.cos_t[i];
    const double u = x * x, w = y * y;
    by_product[i] = square_is_product(x, u) | (square_is_product(y, w) << 1);
    terms[i] = nodes.weight[i] * (nodes.cos_t[i] * std::sqrt(u + w));
  }
  static_assert(SIMPSON_NODES == 64 * 64 + 1, "64 whole words and one node");
  for (size_t word = 0; word < 64; word++) {
    uint64_t bits = 0;
    for (size_t j = 0; j < 64; j++) bits |= static_cast<uint64_t>(by_product[64 * word + j] != 3) << j;
    pending[word] = bits;
  }
  pending[64] = by_product[SIMPSON_N] != 3;
}

// The terms at the nodes of `pending`. Where every choice of the candidate squares gives the
// same term (the rounding of the sum or of the square root absorbs the difference), the term
// stands; elsewhere the routine decides, for up to CHUNK nodes at a time. Overflow as pow_f64
// when a finite base squares to infinity.
OV_VECTOR_CLONES PyStatus settle_terms(const SimpsonNodes& nodes, double a, double c, NodeSet pending,
                                       std::array<double, SIMPSON_NODES>& terms,
                                       const std::array<uint64_t, SIMPSON_NODES>& by_product) {
  constexpr int CHUNK = 256;
  size_t word = 0;
  while (word < pending.size()) {
    std::array<double, 2 * CHUNK> bases, squares;
    std::array<int, CHUNK> nodes_left;
    int left = 0, count = 0;
    while (left < CHUNK) {
      while (word < pending.size() && pending[word] == 0) word++;
      if (word == pending.size()) break;
      const int i = static_cast<int>(64 * word) + std::countr_zero(pending[word]);
      pending[word] &= pending[word] - 1;
      const double x = a * nodes.sin_t[i], y = c * nodes.cos_t[i];
      const double u = x * x, w = y * y, t = terms[i];
      const bool u_known = by_product[i] & 1, w_known = by_product[i] & 2;
      const double u2 = u_known ? u : square_neighbour(x, u);
      const double w2 = w_known ? w : square_neighbour(y, w);
      // NaN (only the routine tells) never compares equal.
      if ((u_known || simpson_term(nodes, i, u2, w) == t) && (w_known || simpson_term(nodes, i, u, w2) == t) &&
          (u_known || w_known || simpson_term(nodes, i, u2, w2) == t))
        continue;
      nodes_left[left++] = i;
      if (!u_known) bases[count++] = x;
      if (!w_known) bases[count++] = y;
    }
    fp_square_each(bases.data(), squares.data(), static_cast<size_t>(count));
    for (int k = 0; k < count; k++)
      if (std::isinf(squares[k]) && std::isfinite(bases[k])) return unexpected(py_overflow());
    count = 0;
    for (int k = 0; k < left; k++) {
      const int i = nodes_left[k];
      double u = a * nodes.sin_t[i], w = c * nodes.cos_t[i];
      u = (by_product[i] & 1) ? u * u : squares[count++];
      w = (by_product[i] & 2) ? w * w : squares[count++];
      terms[i] = simpson_term(nodes, i, u, w);
    }
  }
  return {};
}

// The surface area again as Simpson's rule with 4096 intervals over the meridian
// (a cos t, c sin t), t from -pi/2 to pi/2: S = 2 pi a * integral of cos t * sqrt((a sin t)^2
// + (c cos t)^2); the volume by its closed form. Each term as the integrand computes it, its
// squares as the power routine gives them: the products first, for every node in one loop
// without branches, then the few nodes where the routine's squares may differ.
PyResult check_spheroid_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(a, in_f64(in, "a"));
  OV_TRY(c, in_f64(in, "c"));
  const double h = PI / SIMPSON_N;
  const SimpsonNodes& nodes = simpson_nodes();
  // Per node as the runtime counts it: the weight's tests, x, the integrand and the product.
  OV_TRY_OK(charge_steps(11ull * SIMPSON_NODES));
  std::array<double, SIMPSON_NODES> terms;
  std::array<uint64_t, SIMPSON_NODES> by_product;
  NodeSet pending;
  terms_by_product(nodes, a, c, terms, by_product, pending);
  OV_TRY_OK(settle_terms(nodes, a, c, pending, terms, by_product));
  OV_TRY(total, math_fsum(terms));
  const double s_num = ((((2 * PI) * a) * total) * h) / 3;
  OV_TRY(S, in_f64(out, "surface_area"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY_OK(charge_steps(14));
  const double v_want = ((((4 * PI) * a) * a) * c) / 3;
  return f(max_or_nan({rel_diff(S, s_num), rel_diff(V, v_want)}));
}

// =========================================================================================
// cylinder_measures
// =========================================================================================

PyResult cylinder_measures(const PyValue& radius, const PyValue& height) {
  OV_TRY(r, require_positive(radius, "radius"));
  OV_TRY(h, require_positive(height, "height"));
  OV_TRY_OK(charge_steps(10));
  return result_dict({{"volume", f(((PI * r) * r) * h)},
                      {"lateral_area", f(((2 * PI) * r) * h)},
                      {"total_area", f(((2 * PI) * r) * (r + h))}});
}

PyResult check_cylinder_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(r, in_f64(in, "radius"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(r2, pow_f64(r, 2));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(L, in_f64(out, "lateral_area"));
  OV_TRY(T, in_f64(out, "total_area"));
  OV_TRY_OK(charge_steps(12));
  return f(max_rel_diff({{V, (PI * r2) * h}, {L, ((2 * PI) * r) * h}, {T, L + (2 * PI) * r2}}));
}

// =========================================================================================
// cone_measures
// =========================================================================================

PyResult cone_measures(const PyValue& radius, const PyValue& height) {
  OV_TRY(r, require_positive(radius, "radius"));
  OV_TRY(h, require_positive(height, "height"));
  const double l = math_hypot2(r, h);
  OV_TRY_OK(charge_steps(9));
  // Products with their exponents apart: a radius of 1e-171 and a height of 1e37 have a
  // volume of 4e-304, though (pi r) r alone underflows.
  OV_TRY(volume, normal_measure(scaled_product({PI, r, r, h}) / 3));
  OV_TRY(lateral, normal_measure(scaled_product({PI, r, l})));
  OV_TRY(total, normal_measure(scaled_product({PI, r, r + l})));
  return result_dict(
      {{"volume", f(volume)}, {"slant_height", f(l)}, {"lateral_area", f(lateral)}, {"total_area", f(total)}});
}

// The volume and the areas again, each relative to itself; the slant by Pythagoras on the
// lengths scaled near 1 (their squares neither overflow nor underflow).
PyResult check_cone_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(r, in_f64(in, "radius"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(l, in_f64(out, "slant_height"));
  OV_TRY(L, in_f64(out, "lateral_area"));
  OV_TRY(T, in_f64(out, "total_area"));
  const ScaledSquares sq = scaled_squares(r, h, 0.0, l);
  OV_TRY_OK(charge_steps(14));
  return f(max_rel_err({{V * 3, scaled_product({r, h, r, PI})},
                        {sq.also2, sq.x2 + sq.y2},
                        {L, scaled_product({l, r, PI})},
                        {T, L + scaled_product({r, r, PI})}}));
}

// =========================================================================================
// frustum_measures
// =========================================================================================

PyResult frustum_measures(const PyValue& r1, const PyValue& r2, const PyValue& height) {
  OV_TRY(R, require_positive(r1, "r1"));
  OV_TRY(r, require_positive(r2, "r2"));
  OV_TRY(h, require_positive(height, "height"));
  const double s = math_hypot2(h, R - r);
  OV_TRY_OK(charge_steps(20));
  return result_dict({{"volume", f(((PI * h) * ((R * R + R * r) + r * r)) / 3)},
                      {"slant_height", f(s)},
                      {"lateral_area", f((PI * (R + r)) * s)},
                      {"total_area", f(PI * (((R + r) * s + R * R) + r * r))}});
}

PyResult check_frustum_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(R, in_f64(in, "r1"));
  OV_TRY(r, in_f64(in, "r2"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(s, in_f64(out, "slant_height"));
  OV_TRY(s2, pow_f64(s, 2));
  OV_TRY(d2, pow_f64(R - r, 2));
  OV_TRY(L, in_f64(out, "lateral_area"));
  OV_TRY(T, in_f64(out, "total_area"));
  OV_TRY_OK(charge_steps(24));
  return f(max_rel_diff({{3 * V, (PI * h) * ((R * R + R * r) + r * r)},
                         {s2, h * h + d2},
                         {L, (PI * (R + r)) * s},
                         {T, L + PI * (R * R + r * r)}}));
}

// =========================================================================================
// cuboid_measures
// =========================================================================================

PyResult cuboid_measures(const PyValue& length, const PyValue& width, const PyValue& height) {
  OV_TRY(l, require_positive(length, "length"));
  OV_TRY(w, require_positive(width, "width"));
  OV_TRY(h, require_positive(height, "height"));
  OV_TRY_OK(charge_steps(13));
  // The volume with its exponents apart (1e-155 x 6e-170 x 4e25 is 6e-299 though l w
  // underflows); the diagonal on the lengths scaled near 1, so no square over- or underflows.
  OV_TRY(volume, normal_measure(scaled_product({l, w, h})));
  OV_TRY(surface, normal_measure(2 * ((l * w + l * h) + w * h)));
  const ScaledSquares sq = scaled_squares(l, w, h, 0.0);
  const double s = unit_scale(std::fmax(std::fmax(l, w), h));
  OV_TRY(diagonal, normal_measure(std::sqrt((sq.x2 + sq.y2) + sq.z2) / s));
  return result_dict({{"volume", f(volume)}, {"surface_area", f(surface)}, {"space_diagonal", f(diagonal)}});
}

// Each measure relative to itself: the volume and the surface in another order, the diagonal
// squared against the sum of the squares, all of them scaled near 1.
PyResult check_cuboid_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(l, in_f64(in, "length"));
  OV_TRY(w, in_f64(in, "width"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(S, in_f64(out, "surface_area"));
  OV_TRY(d, in_f64(out, "space_diagonal"));
  const ScaledSquares sq = scaled_squares(l, w, h, d);
  OV_TRY_OK(charge_steps(16));
  return f(max_rel_err(
      {{V, scaled_product({h, w, l})}, {S, 2 * (l * (w + h) + w * h)}, {sq.also2, (sq.x2 + sq.y2) + sq.z2}}));
}

// =========================================================================================
// Rows
// =========================================================================================

constexpr ProcedureRow ROWS[] = {
    {"sphere_measures", {"radius"}, body<sphere_measures>, check_sphere_measures},
    {"spherical_cap", {"radius", "height"}, body<spherical_cap>, check_spherical_cap},
    {"torus_measures", {"major", "minor"}, body<torus_measures>, check_torus_measures},
    {"regular_prism", {"n", "side", "height"}, body<regular_prism>, check_regular_prism},
    {"pyramid_measures", {"length", "width", "height"}, body<pyramid_measures>, check_pyramid_measures},
    {"spheroid_measures", {"a", "c"}, body<spheroid_measures>, check_spheroid_measures},
    {"cylinder_measures", {"radius", "height"}, body<cylinder_measures>, check_cylinder_measures},
    {"cone_measures", {"radius", "height"}, body<cone_measures>, check_cone_measures},
    {"frustum_measures", {"r1", "r2", "height"}, body<frustum_measures>, check_frustum_measures},
    {"cuboid_measures", {"length", "width", "height"}, body<cuboid_measures>, check_cuboid_measures},
};

}  // namespace

std::span<const ProcedureRow> solids_rows() { return ROWS; }

}  // namespace ov
