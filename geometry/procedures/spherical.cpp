// Spherical geometry: spherical triangles, great-circle distance and initial bearing, with
// the coordinate helpers they share. Points are (latitude, longitude) in degrees; north and
// east are positive. One section per procedure: its compute body <id> and its check
// check_<id>; the rows at the end declare the procedures to `run`.
//
// The bodies work with the haversine central angle; every check confirms the answer through
// unit vectors from the centre of the sphere, a route that shares no formula with the body.
#include <climits>
#include <cmath>
#include <optional>
#include <vector>
#include <string>
#include <utility>

#include "base/fp.h"
#include "base/rational.h"
#include "geometry/internal/approx.h"
#include "geometry/internal/helpers.h"
#include "geometry/internal/multiprecision.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"
#include "geometry/internal/vec3.h"

namespace ov {

namespace {

// A point in degrees, as given.
struct LatLon {
  double lat, lon;
};

// Validates one point given in degrees and returns it. Both values are made
// finite floats before either range is tested; both ends of each range are accepted.
PyExpected<LatLon> require_latlon(const PyValue& lat_v, const PyValue& lon_v, const std::string& name) {
  OV_TRY(lat, require_finite(lat_v, name + " latitude"));
  OV_TRY(lon, require_finite(lon_v, name + " longitude"));
  OV_TRY_OK(charge_steps(lat < -90 ? 1 : 2));
  if (!(-90 <= lat && lat <= 90))
    return unexpected(py_value_error(name + ": latitude must be between -90 and 90 degrees"));
  OV_TRY_OK(charge_steps(lon < -360 ? 1 : 2));
  if (!(-360 <= lon && lon <= 360))
    return unexpected(py_value_error(name + ": longitude must be between -360 and 360 degrees"));
  return LatLon{lat, lon};
}

// b - a on their written decimals, rounded once: 45.0000001 and 45 differ by 1e-7, their
// doubles by 1.0000000117e-7, which is wrong in the eighth digit.
double written_difference(double b, double a) { return *float_of_exact(to_fraction(b) - to_fraction(a)); }
double written_sum(double b, double a) { return *float_of_exact(to_fraction(b) + to_fraction(a)); }

// The same for longitudes (less `offset` degrees), brought into [-180, 180] by whole turns
// before the one rounding: -360 and 360 are one meridian, while the sine of 720 degrees in
// radians is 5e-16, not 0; and -179.9999999 lies 2e-7 east of 179.9999999, which the double of
// -359.9999998 would give to 7 digits only. A root among them is taken within 2^-328 of itself
// (ball.h): one meridian, or two opposite ones, is a decision, the difference an output.
Ball exact_longitude_difference(double b, double a, int offset = 0) {
  Ball d = ball_written(b) - ball_written(a) - offset;
  while (d > 180) d = d - 360;
  while (d < -180) d = d + 360;
  return d;
}
double longitude_difference(double b, double a, int offset = 0) {
  return *float_of_exact(settled(exact_longitude_difference(b, a, offset)));
}

// Whether two points in degrees are one place on their written values: one latitude and one
// meridian, or one pole.
bool same_place(LatLon a, LatLon b) {
  if (ball_written(a.lat) != ball_written(b.lat)) return false;
  return std::fabs(a.lat) == 90 || sgn(exact_longitude_difference(b.lon, a.lon)) == 0;
}

// The direction from the first point to the second, in degrees, as (east, north, up) parts
// of the second's unit vector in the first's frame (Vincenty's): east = cos f2 sin dl, north =
// sin(f2 - f1) + 2 sin f1 cos f2 sin^2(dl / 2) (cos f1 sin f2 - sin f1 cos f2 cos dl without its
// cancellation between nearby points), up = sin f1 sin f2 + cos f1 cos f2 cos dl. The
// differences are taken in degrees on the written values before radians (their radians, and
// even their doubles, carry roundings the size of a tiny difference).
struct Heading {
  double east, north, up;
};
Heading heading(double lat1, double lon1, double lat2, double lon2) {
  // The latitudes' cosines exact at the poles: two longitudes of the north pole are one point.
  const auto [cos1, sin1] = cos_sin_written_degrees(lat1);
  const auto [cos2, sin2] = cos_sin_written_degrees(lat2);
  // The differences and the sum exactly into the functions: the sum of two latitudes beside
  // the pole, rounded to a double near 180, kept 1e-12 of its rest to two digits.
  const Ball f1 = ball_written(lat1), f2 = ball_written(lat2);
  const Ball dl = exact_longitude_difference(lon2, lon1);
  const auto [cos_dl, sin_dl] = cos_sin_degrees(dl);
  const auto [cos_half, sin_half] = cos_sin_degrees(dl / 2);
  // More than a quarter turn of longitude apart the same north as sin(f1 + f2) - 2 sin f1 cos f2
  // cos^2(dl / 2), whose terms vanish together beside the antipode instead of cancelling.
  const double north = abs(dl) <= 90 ? cos_sin_degrees(f2 - f1).second + 2 * (sin1 * cos2) * (sin_half * sin_half)
                                     : cos_sin_degrees(f2 + f1).second - 2 * (sin1 * cos2) * (cos_half * cos_half);
  return {cos2 * sin_dl, north, sin1 * sin2 + (cos1 * cos2) * cos_dl};
}

// The angle at the centre between two points given in degrees, in radians in [0, pi]:
// atan2(|u1 x u2|, u1 . u2) from the heading's parts. Right relative to the angle however
// small, and to the half turn beside antipodal points; the haversine form lost both (its
// squares underflowed at 1e-160, its 1 - h cancelled near the antipode).
double central_angle(double lat1, double lon1, double lat2, double lon2) {
  const Heading g = heading(lat1, lon1, lat2, lon2);
  return std::atan2(math_hypot2(g.east, g.north), g.up);
}
constexpr uint64_t CENTRAL_ANGLE_STEPS = 12;

// The unit vector from the centre toward a point in radians: x toward (0, 0), y toward
// (0, 90 east), z toward the north pole. Not normalised beyond what the cosines give.
Pt3 unit_vector(double lat_r, double lon_r) {
  return Pt3{std::cos(lat_r) * std::cos(lon_r), std::cos(lat_r) * std::sin(lon_r), std::sin(lat_r)};
}

PyExpected<double> in_f64(const PyValue& d, std::string_view key) { return dict_f64(d, key); }

// inputs.get(key, fallback) as a double.
PyExpected<double> in_f64_or(const PyValue& d, std::string_view key, double fallback) {
  if (!dict_get(d, key)) return fallback;
  return dict_f64(d, key);
}

// =========================================================================================
// spherical_triangle_area
// =========================================================================================

// math_radians, of a double or of a bounded one.
double radians_of(double x) { return math_radians(x); }
Approx radians_of(const Approx& x) { return radians(x); }

// The unit vector toward (lat_q, lon_q) less the one toward (lat_p, lon_p), in degrees, without
// cancellation between nearby points: differences of sines and cosines in their product forms
// (cos x - cos y = -2 sin((x+y)/2) sin((x-y)/2), ...), each accurate relative to its own size.
// The differences lat_q - lat_p and lon_q - lon_p are given, and cos lat_p (exactly 0 at a pole):
// the doubles' own, or the written values' (written_difference, cos_sin_written_degrees). Over
// doubles, or over bounded doubles (the same values, with the bound of their rounding).
template <class N>
std::array<N, 3> unit_difference(const N& lat_p, const N& lon_p, const N& lat_q, const N& lon_q, const N& dlat,
                                 const N& dlon, const N& cos_lat_p) {
  using std::cos;
  using std::sin;
  const N two(2.0), minus_two(-2.0);
  const N hf = radians_of(dlat) / two, mf = radians_of(lat_q + lat_p) / two;
  const N hl = radians_of(dlon) / two, ml = radians_of(lon_q + lon_p) / two;
  const N dcos_lat = minus_two * sin(mf) * sin(hf), dsin_lat = two * cos(mf) * sin(hf);
  const N dcos_lon = minus_two * sin(ml) * sin(hl), dsin_lon = two * cos(ml) * sin(hl);
  const N lq = radians_of(lon_q);
  return {dcos_lat * cos(lq) + cos_lat_p * dcos_lon, dcos_lat * sin(lq) + cos_lat_p * dsin_lon, dsin_lat};
}
Pt3 unit_difference(double lat_p, double lon_p, double lat_q, double lon_q, double dlat, double dlon,
                    double cos_lat_p) {
  const std::array<double, 3> d = unit_difference<double>(lat_p, lon_p, lat_q, lon_q, dlat, dlon, cos_lat_p);
  return Pt3{d[0], d[1], d[2]};
}

// The unit vector toward the second point less the one toward the first, on the written
// differences; the second longitude moved by the whole turns its difference lost, so that the
// half-angle forms pair the half sum with that half difference.
Pt3 written_unit_difference(double lat1, double lon1, double lat2, double lon2) {
  const double dl = longitude_difference(lon2, lon1);
  return unit_difference(lat1, lon1, lat2, lon1 + dl, written_difference(lat2, lat1), dl,
                         cos_sin_written_degrees(lat1).first);
}

// The unit vector toward the second point plus the one toward the first: the difference from
// the first point's antipode (-lat1, lon1 + 180), small beside it where the sum of the two
// vectors cancels.
Pt3 written_unit_sum(double lat1, double lon1, double lat2, double lon2) {
  const double dl = longitude_difference(lon2, lon1, 180);
  return unit_difference(-lat1, lon1 + 180, lat2, lon1 + 180 + dl, written_sum(lat2, lat1), dl,
                         cos_sin_written_degrees(-lat1).first);
}

// b - a in degrees brought into [-180, 180] by whole turns, right relative to itself: each
// longitude and then their difference reduced by the exact IEEE remainder, the difference's
// own rounding added back after the reduction (one rounding of b - a less whole turns). 359.999999999999 and 1e-12 lie 2e-12 apart,
// which their rounded difference of -359.999999999998 kept to two digits.
double turn_difference(double b, double a) {
  const double rb = std::remainder(b, 360.0), ra = std::remainder(a, 360.0);
  // Knuth's two-sum: d + err is rb - ra exactly.
  const double d = rb - ra, bv = d - rb, err = (rb - (d - bv)) + (-ra - bv);
  return std::remainder(d, 360.0) + err;
}

// The excess in radians on the vertices' doubles at MP_BITS bits, by the body's formula below
// with the unit vectors themselves (no differences needed at that precision); nullopt when the
// triple product vanishes there (one great circle, two vertices equal or antipodal).
std::optional<double> excess_mp(const std::vector<Pt>& pts) {
  std::array<std::array<Mpf, 3>, 3> U;
  for (int k = 0; k < 3; k++) {
    const Mpf f(pts[k].x), l(pts[k].y), cf = cos_degrees(f);
    U[k] = {cf * cos_degrees(l), cf * sin_degrees(l), sin_degrees(f)};
  }
  const Mpf num = dot3(U[0], cross3(U[1], U[2]));
  // The rounding at MP_BITS leaves about 2^-315 of a unit triple product; a triangle whose
  // product lies below 2^-230 has an excess below 1e-69, beyond anything the doubles show.
  if (within_power_of_two(num, -230)) return std::nullopt;
  const Mpf den = ((Mpf(1.0) + dot3(U[0], U[1])) + dot3(U[1], U[2])) + dot3(U[2], U[0]);
  return (Mpf(2.0) * atan2(abs(num), den)).to_f64();
}

// The excess as the solid angle of the three unit vectors A, B, C at the centre:
// tan(E/2) = |A . (B x C)| / (1 + A.B + B.C + A.C), with B x C taken as (B - A) x (C - A) from
// the accurate differences (a small triangle's triple product is otherwise lost to rounding)
// and each A.B as 1 - |B - A|^2 / 2. The area is E R^2. All on the vertices' doubles, the
// functions of their degrees exact at quarter turns, each step carrying the bound of its
// rounding. Where that bound does not settle the digits shown (vertices nearly on one great
// circle, a triangle nearly a hemisphere, a thin one), excess_mp decides and computes it.
PyResult spherical_triangle_area(const PyValue& points, const PyValue& radius) {
  OV_TRY(pts, parse_points(points, "points", 3, 3));
  for (int k = 0; k < 3; k++) OV_TRY_OK(require_latlon(f(pts[k].x), f(pts[k].y), "vertex " + std::to_string(k + 1)));
  OV_TRY(R, require_positive(radius, "radius"));
  const auto [cos_a, sin_a] = cos_sin_degrees_bounded(pts[0].x);
  const auto [cos_l, sin_l] = cos_sin_degrees_bounded(pts[0].y);
  const std::array<Approx, 3> A{cos_a * cos_l, cos_a * sin_l, sin_a};
  // A lambda may not capture a structured binding (C++17; clang 14 holds to it): copy it.
  auto from_first = [&, cos_first = cos_a](Pt q) {
    const Approx dl = rounded_once(turn_difference(q.y, pts[0].y)), lat0(pts[0].x), lon0(pts[0].y), lat(q.x);
    return unit_difference(lat0, lon0, lat, lon0 + dl, lat - lat0, dl, cos_first);
  };
  const std::array<Approx, 3> DB = from_first(pts[1]), DC = from_first(pts[2]);
  const Approx num = abs(dot3(A, cross3(DB, DC)));
  const Approx den = Approx(4.0) - ((dot3(DB, DB) + dot3(DC, DC)) + dot3(sub3(DC, DB), sub3(DC, DB))) / Approx(2.0);
  OV_TRY_OK(charge_steps(3 * CENTRAL_ANGLE_STEPS + 30));
  const Approx E2 = atan2(num, den);
  double E = 2 * E2.v;
  if (!settles_shown_digits(E2)) {
    const std::optional<double> exact = excess_mp(pts);
    // The three unit vectors are coplanar exactly when the vertices share a great circle
    // (two equal or antipodal vertices included).
    if (!exact)
      return unexpected(
          py_value_error("the vertices lie on one great circle (or two coincide): no spherical triangle"));
    E = *exact;
  }
  // An area beyond the normal doubles is refused, never shown as 0.0 or a subnormal.
  OV_TRY(area, normal_measure((E * R) * R));
  return result_dict({{"excess", f(math_degrees(E))}, {"area", f(area)}});
}

// The excess in the frame of the first vertex at MP_BITS bits: check_spherical_triangle_area's
// formula where its doubles' slack is too wide to judge.
double frame_excess_mp(const std::vector<Pt>& pts) {
  const Mpf fa(pts[0].x), sin_fa = sin_degrees(fa), cos_fa = cos_degrees(fa), two(2.0);
  Mpf e[2], n[2], u[2];
  for (int k = 0; k < 2; k++) {
    const Mpf fk(pts[k + 1].x), dl = Mpf(pts[k + 1].y) - Mpf(pts[0].y), df = fk - fa;
    const Mpf h = sin_degrees(dl / two), cos_fk = cos_degrees(fk);
    e[k] = cos_fk * sin_degrees(dl);
    n[k] = sin_degrees(df) + two * (sin_fa * cos_fk) * (h * h);
    u[k] = cos_degrees(df) - two * (cos_fa * cos_fk) * (h * h);
  }
  const Mpf num = abs(e[0] * n[1] - n[0] * e[1]);
  const Mpf den = ((Mpf(1.0) + u[0]) + u[1]) + ((e[0] * e[1] + n[0] * n[1]) + u[0] * u[1]);
  return (two * atan2(num, den)).to_f64();
}

// The excess again in the frame of the first vertex (east, north, up): the other two vertices'
// coordinates there from half-angle forms (no cancellation near the vertex), the triple product
// their 2x2 determinant in the tangent plane. Compared relative to the excess itself, however
// small, admitting only the bound of the check's own rounding, and only where that bound settles
// the digits shown.
PyResult check_spherical_triangle_area(const PyValue& in, const PyValue& out) {
  OV_TRY(points, dict_get(in, "points"));
  OV_TRY(pts, parse_points(points, "points", 3, 3));
  const Approx fa = radians(Approx(pts[0].x)), two(2.0);
  Approx e[2], n[2], u[2];
  for (int k = 0; k < 2; k++) {
    const Approx fk = radians(Approx(pts[k + 1].x)), dl = radians(Approx(pts[k + 1].y) - Approx(pts[0].y));
    const Approx df = radians(Approx(pts[k + 1].x) - Approx(pts[0].x)), h = sin(dl / two);
    e[k] = cos(fk) * sin(dl);
    n[k] = sin(df) + two * (sin(fa) * cos(fk)) * (h * h);
    u[k] = cos(df) - two * (cos(fa) * cos(fk)) * (h * h);
  }
  const Approx num = abs(e[0] * n[1] - n[0] * e[1]);
  const Approx den = ((Approx(1.0) + u[0]) + u[1]) + ((e[0] * e[1] + n[0] * n[1]) + u[0] * u[1]);
  const Approx E = two * atan2(num, den);
  OV_TRY(R, in_f64_or(in, "radius", 1.0));
  OV_TRY(excess, in_f64(out, "excess"));
  OV_TRY(area, in_f64(out, "area"));
  OV_TRY_OK(charge_steps(40));
  const double x = math_radians(excess);
  const double m = std::fmax(std::fabs(x), E.v);
  double r_excess = m == 0 ? 0.0 : past_slack(std::fabs(x - E.v), E.e) / m;
  // Where the bound of the doubles is too wide to judge the excess (vertices nearly on one great
  // circle, a thin triangle beside a pole), the same frame at MP_BITS judges it.
  if (!settles_shown_digits(E) || !(r_excess <= 1e-10)) r_excess = rel_err(x, frame_excess_mp(pts));
  // (x R) R: R^2 alone overflows from R = 1.3e154 while a small triangle's area does not.
  return f(max_or_nan({r_excess, rel_err(area, (x * R) * R)}));
}

// =========================================================================================
// great_circle_distance
// =========================================================================================

PyResult great_circle_distance(const PyValue& lat1_v, const PyValue& lon1_v, const PyValue& lat2_v, const PyValue& lon2_v, const PyValue& radius) {
  OV_TRY(p1, require_latlon(lat1_v, lon1_v, "point 1"));
  OV_TRY(p2, require_latlon(lat2_v, lon2_v, "point 2"));
  OV_TRY(r, require_positive(radius, "radius"));
  const double c = central_angle(p1.lat, p1.lon, p2.lat, p2.lon);
  OV_TRY_OK(charge_steps(CENTRAL_ANGLE_STEPS + 1));
  if (same_place(p1, p2)) return result_dict({{"central_angle", f(0.0)}, {"distance", f(0.0)}});
  // Two points 1e-160 degrees apart on a sphere of 1e-150 are 3e-312 apart: beyond the normal
  // doubles, refused rather than shown as a subnormal or 0.
  OV_TRY(degrees, normal_measure(math_degrees(c)));
  OV_TRY(distance, normal_measure(r * c));
  return result_dict({{"central_angle", f(degrees)}, {"distance", f(distance)}});
}

// The angle again as 2 atan2(|u2 - u1|, |u2 + u1|), from the chord between the two unit vectors
// (its half-angle form on the written differences, accurate however near the points) and the sum 2 u1 + (u2 - u1) (exact
// enough beside the antipode): compared relative to the angle itself, however small. The
// distance against R times the angle, relative to it.
PyResult check_great_circle_distance(const PyValue& in, const PyValue& out) {
  OV_TRY(lat1, in_f64(in, "lat1"));
  OV_TRY(lon1, in_f64(in, "lon1"));
  OV_TRY(lat2, in_f64(in, "lat2"));
  OV_TRY(lon2, in_f64(in, "lon2"));
  const Pt3 u1 = unit_vector(math_radians(lat1), math_radians(lon1));
  const Pt3 d = written_unit_difference(lat1, lon1, lat2, lon2);
  const Pt3 s{2 * u1.x + d.x, 2 * u1.y + d.y, 2 * u1.z + d.z};
  const double E = 2 * std::atan2(math_dist3(d, Pt3{}), math_dist3(s, Pt3{}));
  OV_TRY(angle, in_f64(out, "central_angle"));
  const double th = math_radians(angle);
  OV_TRY(R, in_f64_or(in, "radius", 6371.0));
  OV_TRY(distance, in_f64(out, "distance"));
  OV_TRY_OK(charge_steps(40));
  // A NaN (an infinite distance against an infinite want) never passes.
  return f(max_or_nan({rel_err(th, E), rel_err(distance, R * th)}));
}

// =========================================================================================
// initial_bearing
// =========================================================================================

PyResult initial_bearing(const PyValue& lat1_v, const PyValue& lon1_v, const PyValue& lat2_v, const PyValue& lon2_v) {
  OV_TRY(p1, require_latlon(lat1_v, lon1_v, "point 1"));
  OV_TRY(p2, require_latlon(lat2_v, lon2_v, "point 2"));
  // Only the start is tested: every direction leaves a pole southward (or northward).
  OV_TRY(lat1, float_of(lat1_v));
  if (std::fabs(lat1) == 90)
    return unexpected(py_value_error(
        "the start is at a pole: every direction is south (or north); the bearing is undefined"));
  OV_TRY_OK(charge_steps(CENTRAL_ANGLE_STEPS + 3));
  // Exactly on the written values (the start is no pole): points however near each other or
  // their antipodes still have one bearing, which the heading's parts give accurately.
  // On the exact difference: 1e-14 degrees from the antipode rounds to 180 in doubles.
  const Ball dl = exact_longitude_difference(p2.lon, p1.lon), f1 = ball_written(p1.lat), f2 = ball_written(p2.lat);
  if ((f2 == f1 && sgn(dl) == 0) || (f2 == -f1 && abs(dl) == 180))
    return unexpected(py_value_error("the points coincide or are antipodal: the initial bearing is not unique"));
  Heading g = heading(p1.lat, p1.lon, p2.lat, p2.lon);
  // Points less than 2^-332 (1e-100) degrees apart head along their step in the tangent plane,
  // cos f1 dl east and dlat north (the sphere bends it by 1e-100 of itself), the exact
  // differences brought near 1 by one power of two before their rounding: in radians their
  // sines underflow (1e-300 degrees east read as due north).
  const Ball dlat = f2 - f1;
  const long e = std::max(sgn(dl.mid) ? rational_exponent(dl.mid) : LONG_MIN,
                          sgn(dlat.mid) ? rational_exponent(dlat.mid) : LONG_MIN);
  if (e < -332) {
    const Rational up(mpz_class(1) << static_cast<unsigned long>(-e));
    g.east = cos_sin_written_degrees(p1.lat).first * rational_to_f64(settled_at(dl, e) * up);
    g.north = rational_to_f64(settled_at(dlat, e) * up);
  }
  // Into [0, 360) by a turn only where the direction is west of north: 360 added to an eastward
  // bearing of 8.4e-6 kept 7 of its digits.
  const double toward = math_degrees(std::atan2(g.east, g.north));
  double bearing = toward < 0 ? float_divmod(toward + 360.0, 360.0)->second : toward + 0.0;
  // A bearing a hair below 360 would read 360 after the 12-digit rounding: it is north.
  if (round12_f64(bearing) == 360.0) bearing = 0.0;
  OV_TRY_OK(charge_steps(10));
  return result_dict({{"bearing", f(bearing)}});
}

// The direction of departure that the bearing describes, d = sin(b) east + cos(b) north at the
// start, must point along t, the part of the destination's vector orthogonal to the start's:
// |cos(d, t) - 1| + sin(d, t), about the angle between them.
PyResult check_initial_bearing(const PyValue& in, const PyValue& out) {
  OV_TRY(lat1, in_f64(in, "lat1"));
  OV_TRY(lon1, in_f64(in, "lon1"));
  OV_TRY(lat2, in_f64(in, "lat2"));
  OV_TRY(lon2, in_f64(in, "lon2"));
  const double f1 = math_radians(lat1), l1 = math_radians(lon1);
  OV_TRY(bearing, in_f64(out, "bearing"));
  const double b = math_radians(bearing);
  const Pt3 p = unit_vector(f1, l1);
  const double east[3] = {-std::sin(l1), std::cos(l1), 0.0};
  const double north[3] = {-std::sin(f1) * std::cos(l1), -std::sin(f1) * std::sin(l1), std::cos(f1)};
  const Pt3 d{std::sin(b) * east[0] + std::cos(b) * north[0], std::sin(b) * east[1] + std::cos(b) * north[1],
              std::sin(b) * east[2] + std::cos(b) * north[2]};
  // t = q - (p . q) p as D + (|D|^2 / 2) p with D = q - p from half-angle forms (p . D is
  // -|D|^2 / 2 on the unit sphere): between nearby points the plain form cancelled to a few
  // digits and withheld right bearings.
  // More than a quarter turn apart, t = S - (p . S) p with S = q + p from the antipode of p
  // (p . S = 1 + p . q, small there), where D + |D|^2 / 2 p cancels to nothing.
  // Points less than 1e-100 degrees apart: t is the step in the tangent plane, cos f1 dl east
  // and dlat north (the sphere's bend is 1e-100 of it), on the written differences brought near
  // 1 by a power of two: their radians, their squares and even their products with the unit
  // vectors underflow (1e-300 degrees east gave t = 0).
  const double dl = longitude_difference(lon2, lon1), dlat = written_difference(lat2, lat1);
  const double step = std::max(std::fabs(dl), std::fabs(dlat));
  Pt3 t;
  if (step < 1e-100) {
    const double k = unit_scale(step);
    const double te = cos_sin_written_degrees(lat1).first * (dl * k), tn = dlat * k;
    t = Pt3{te * east[0] + tn * north[0], te * east[1] + tn * north[1], te * east[2] + tn * north[2]};
  } else if (dot3(p, unit_vector(math_radians(lat2), math_radians(lon2))) >= 0) {
    const Pt3 D = written_unit_difference(lat1, lon1, lat2, lon2);
    const double k = dot3(D, D) / 2;
    t = Pt3{D.x + k * p.x, D.y + k * p.y, D.z + k * p.z};
  } else {
    const Pt3 S = written_unit_sum(lat1, lon1, lat2, lon2);
    const double k = dot3(p, S);
    t = Pt3{S.x - k * p.x, S.y - k * p.y, S.z - k * p.z};
  }
  // Only t's direction counts: brought near 1 by a power of two (twice, for a subnormal t), so
  // its norm neither underflows nor loses digits (1e-300 degrees of longitude east is a t of
  // 1.7e-302, whose square is 0 in doubles).
  for (int i = 0; i < 2; i++) {
    const double k = unit_scale(std::max({std::fabs(t.x), std::fabs(t.y), std::fabs(t.z)}));
    t = Pt3{t.x * k, t.y * k, t.z * k};
  }
  const double n = norm3(t);
  OV_TRY(along, div_f64(dot3(d, t), n));
  OV_TRY(across, div_f64(norm3(cross3(d, t)), n));
  OV_TRY_OK(charge_steps(60));
  return f(std::fabs(along - 1) + across);
}

// =========================================================================================
// Rows
// =========================================================================================

constexpr ProcedureRow ROWS[] = {
    {"spherical_triangle_area", {ParamSpec::points("points"), ParamSpec::earth_radius("radius", 1.0)}, body<spherical_triangle_area>,
     check_spherical_triangle_area},
    {"great_circle_distance", {"lat1", "lon1", "lat2", "lon2", ParamSpec::earth_radius("radius", 6371.0)}, body<great_circle_distance>,
     check_great_circle_distance},
    {"initial_bearing", {"lat1", "lon1", "lat2", "lon2"}, body<initial_bearing>, check_initial_bearing},
};

}  // namespace

std::span<const ProcedureRow> spherical_rows() { return ROWS; }

}  // namespace ov
