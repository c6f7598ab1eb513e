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
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "base/fp.h"
#include "geometry/helpers.h"
#include "geometry/procedures/rows.h"
#include "geometry/protocol.h"

namespace ov {

namespace {

constexpr double PI = 3.141592653589793;

PyValue f(double x) { return py_float(x); }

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

// cos t and sin t at the Simpson nodes t = -pi/2 + i * (pi / 4096): the same for every
// spheroid, so they are computed once (the very values the check would compute each time).
struct SimpsonNodes {
  std::array<double, SIMPSON_NODES> cos_t, sin_t;
  SimpsonNodes() {
    const double h = PI / SIMPSON_N;
    for (int i = 0; i < SIMPSON_NODES; i++) {
      const double t = (-PI / 2) + i * h;
      cos_t[i] = std::cos(t);
      sin_t[i] = std::sin(t);
    }
  }
};

const SimpsonNodes& simpson_nodes() {
  static const SimpsonNodes nodes;
  return nodes;
}

// x ** 2 for every x of xs, with the bits of the power routine: x * x wherever the exact
// square lies within 0.47 units in the last place of x * x (the routine errs by at most 0.52
// units, so it cannot reach the other neighbour, 0.53 or more away), the routine itself
// elsewhere (near a tie, and outside the range where x * x and its exact error stay normal).
// The first loop has no branch, so it runs at the speed of the multiplications; Overflow as
// pow_f64.
PyStatus squares_like_pow(const std::array<double, SIMPSON_NODES>& xs, std::array<double, SIMPSON_NODES>& out) {
  constexpr double SPLIT = 134217729.0;  // 2^27 + 1: Veltkamp's split into 26-bit halves
  std::array<double, SIMPSON_NODES> margin;
  for (int i = 0; i < SIMPSON_NODES; i++) {
    const double x = xs[i], p = x * x;
    const double t = SPLIT * x, hi = t - (t - x), lo = x - hi;
    const double err = ((hi * hi - p) + 2.0 * (hi * lo)) + lo * lo;  // x*x - p, as exact as needed
    const double ulp = std::bit_cast<double>((std::bit_cast<uint64_t>(p) & 0x7ff0000000000000ull) - (52ull << 52));
    out[i] = p;
    margin[i] = 0.47 * ulp - std::fabs(err);
  }
  for (int i = 0; i < SIMPSON_NODES; i++) {
    const double ax = std::fabs(xs[i]);
    if (margin[i] > 0.0 && ax > 1e-140 && ax < 1e150) continue;
    OV_TRY(v, pow_f64(xs[i], 2));
    out[i] = v;
  }
  return {};
}

// The surface area again as Simpson's rule with 4096 intervals over the meridian
// (a cos t, c sin t), t from -pi/2 to pi/2: S = 2 pi a * integral of cos t * sqrt((a sin t)^2
// + (c cos t)^2); the volume by its closed form.
PyResult check_spheroid_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(a, in_f64(in, "a"));
  OV_TRY(c, in_f64(in, "c"));
  const double h = PI / SIMPSON_N;
  const SimpsonNodes& nodes = simpson_nodes();
  // Per node as the runtime counts it: the weight's tests, x, the integrand and the product.
  OV_TRY_OK(charge_steps(11ull * SIMPSON_NODES));
  std::array<double, SIMPSON_NODES> as, cc, u, w, terms;
  for (int i = 0; i < SIMPSON_NODES; i++) {
    as[i] = a * nodes.sin_t[i];
    cc[i] = c * nodes.cos_t[i];
  }
  OV_TRY_OK(squares_like_pow(as, u));
  OV_TRY_OK(squares_like_pow(cc, w));
  for (int i = 0; i < SIMPSON_NODES; i++) {
    const int weight = (i == 0 || i == SIMPSON_N) ? 1 : (i % 2 ? 4 : 2);
    terms[i] = weight * (nodes.cos_t[i] * std::sqrt(u[i] + w[i]));
  }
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
  return result_dict({{"volume", f((((PI * r) * r) * h) / 3)},
                      {"slant_height", f(l)},
                      {"lateral_area", f((PI * r) * l)},
                      {"total_area", f((PI * r) * (r + l))}});
}

PyResult check_cone_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(r, in_f64(in, "radius"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(r2, pow_f64(r, 2));
  OV_TRY(h2, pow_f64(h, 2));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(l, in_f64(out, "slant_height"));
  OV_TRY(l2, pow_f64(l, 2));
  OV_TRY(L, in_f64(out, "lateral_area"));
  OV_TRY(T, in_f64(out, "total_area"));
  OV_TRY_OK(charge_steps(14));
  return f(max_rel_diff({{V * 3, (PI * r2) * h}, {l2, r2 + h2}, {L, (PI * r) * l}, {T, L + PI * r2}}));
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
  return result_dict({{"volume", f((l * w) * h)},
                      {"surface_area", f(2 * ((l * w + l * h) + w * h))},
                      {"space_diagonal", f(std::sqrt((l * l + w * w) + h * h))}});
}

PyResult check_cuboid_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(l, in_f64(in, "length"));
  OV_TRY(w, in_f64(in, "width"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(S, in_f64(out, "surface_area"));
  OV_TRY(d, in_f64(out, "space_diagonal"));
  OV_TRY(d2, pow_f64(d, 2));
  OV_TRY(l2, pow_f64(l, 2));
  OV_TRY(w2, pow_f64(w, 2));
  OV_TRY(h2, pow_f64(h, 2));
  OV_TRY_OK(charge_steps(16));
  return f(max_rel_diff({{V, (l * w) * h}, {S, 2 * ((l * w + l * h) + w * h)}, {d2, (l2 + w2) + h2}}));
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
