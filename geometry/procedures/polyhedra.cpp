// Polyhedra: the five Platonic solids by name and edge length. One table holds their counts
// and the four factors by which the edge scales into the volume, surface and radii; body and
// check both read it.
#include <cmath>
#include <string>

#include "base/fp.h"
#include "geometry/internal/helpers.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"

namespace ov {

namespace {

struct Platonic {
  std::string_view name;
  int64_t vertices, edges, faces;
  // volume / a^3, surface / a^2, circumradius / a, inradius / a: each closed form evaluated
  // in doubles left to right with a correctly rounded square root (phi the golden ratio).
  double volume, surface, circumradius, inradius;
};

// In this order the names are listed in the refusal of an unknown one.
constexpr Platonic PLATONIC[] = {
    {"tetrahedron", 4, 6, 4, 0.1178511301977579, 1.7320508075688772, 0.6123724356957945, 0.20412414523193148},
    {"cube", 8, 12, 6, 1.0, 6.0, 0.8660254037844386, 0.5},
    {"octahedron", 6, 12, 8, 0.47140452079103173, 3.4641016151377544, 0.7071067811865475, 0.4082482904638631},
    {"dodecahedron", 20, 30, 12, 7.663118960624632, 20.645728807067602, 1.4012585384440734, 1.1135163644116068},
    {"icosahedron", 12, 30, 20, 2.1816949906249126, 8.660254037844386, 0.9510565162951535, 0.7557613140761706},
};

// The entry named exactly `solid` (a str, same case, no added spaces), or none.
const Platonic* find_solid(const PyValue& solid) {
  if (!solid.is_str()) return nullptr;
  for (const Platonic& p : PLATONIC)
    if (p.name == solid.str()) return &p;
  return nullptr;
}

std::string unknown_solid_message() {
  std::string m = "solid must be one of ";
  for (const Platonic& p : PLATONIC) {
    if (&p != PLATONIC) m += ", ";
    m += p.name;
  }
  return m;
}

PyResult platonic_solid(const PyValue& solid, const PyValue& edge) {
  const Platonic* p = find_solid(solid);
  if (p == nullptr) return unexpected(py_value_error(unknown_solid_message()));
  OV_TRY(a, require_positive(edge, "edge"));
  OV_TRY(a3, pow_f64(a, 3));
  OV_TRY_OK(charge_steps(8));
  // a^3 below the normal doubles has lost digits the volume (up to 7.7 a^3) may keep: the
  // product with its exponents apart. A measure beyond the doubles is refused, never shown as
  // 0.0 or a subnormal.
  OV_TRY(volume, normal_measure(std::isnormal(a3) ? p->volume * a3 : scaled_product({p->volume, a, a, a})));
  OV_TRY(surface, normal_measure((p->surface * a) * a));
  OV_TRY(circumradius, normal_measure(p->circumradius * a));
  OV_TRY(inradius, normal_measure(p->inradius * a));
  return result_dict({{"vertices", py_int(p->vertices)},
                      {"edges", py_int(p->edges)},
                      {"faces", py_int(p->faces)},
                      {"euler_characteristic", py_int((p->vertices - p->edges) + p->faces)},
                      {"volume", f(volume)},
                      {"surface_area", f(surface)},
                      {"circumradius", f(circumradius)},
                      {"inradius", f(inradius)}});
}

// Every Platonic solid has an inscribed sphere touching all its faces, so three times the
// volume is the inradius times the surface area; the circumradius and the surface are tested
// against the edge, and the counts against the table and Euler's V - E + F = 2.
PyResult check_platonic_solid(const PyValue& in, const PyValue& out) {
  OV_TRY(solid, dict_get(in, "solid"));
  const Platonic* p = find_solid(solid);
  if (p == nullptr) return unexpected(py_key_error(py_repr(solid)));
  OV_TRY(a, dict_f64(in, "edge"));
  const std::pair<std::string_view, int64_t> counts[] = {
      {"vertices", p->vertices}, {"edges", p->edges}, {"faces", p->faces}, {"euler_characteristic", 2}};
  for (const auto& [key, want] : counts) {
    OV_TRY(got, dict_f64(out, key));
    if (!(got == static_cast<double>(want))) return f(1.0);
  }
  OV_TRY(V, dict_f64(out, "volume"));
  OV_TRY(ri, dict_f64(out, "inradius"));
  OV_TRY(S, dict_f64(out, "surface_area"));
  OV_TRY(rc, dict_f64(out, "circumradius"));
  OV_TRY_OK(charge_steps(10));
  // V = ri S / 3 with the exponents apart (a volume near the largest double has 3 V and ri S
  // beyond it); each measure relative to itself, however small the solid.
  return f(max_rel_err({{V, scaled_product({ri, S, 1.0 / 3})}, {rc, p->circumradius * a}, {S, (p->surface * a) * a}}));
}

constexpr ProcedureRow ROWS[] = {
    {"platonic_solid", {"solid", "edge"}, body<platonic_solid>, check_platonic_solid},
};

}  // namespace

std::span<const ProcedureRow> polyhedra_rows() { return ROWS; }

}  // namespace ov
