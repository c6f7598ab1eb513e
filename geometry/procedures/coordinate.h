// Coordinate geometry procedures: for each, the binder call_<id>, the compute body <id>, the
// finisher finish_<id> and the check check_<id>.
#pragma once

#include "engine/py.h"
#include "engine/model.h"
#include "geometry/protocol.h"

namespace ov {

// Declares eleven coordinate geometry procedures, each through one protocol macro line and one
// compute body prototype that share the same id, so a rename has to touch both. Bodies take
// dynamically typed PyValue arguments and hand back a PyResult, which carries either a value or an
// error, so a caller tests it before reading the value.
OV_DECLARE_PROCEDURE_PROTOCOL(circle_line_intersection)
OV_DECLARE_PROCEDURE_PROTOCOL(circle_circle_intersection)
OV_DECLARE_PROCEDURE_PROTOCOL(barycentric_coordinates)
OV_DECLARE_PROCEDURE_PROTOCOL(triangle_circumcircle)
OV_DECLARE_PROCEDURE_PROTOCOL(polyline_length)
OV_DECLARE_PROCEDURE_PROTOCOL(triangle_incircle)
OV_DECLARE_PROCEDURE_PROTOCOL(line_intersection)
OV_DECLARE_PROCEDURE_PROTOCOL(angle_between_lines)
OV_DECLARE_PROCEDURE_PROTOCOL(tangent_from_point)
OV_DECLARE_PROCEDURE_PROTOCOL(triangle_coordinates)
OV_DECLARE_PROCEDURE_PROTOCOL(triangle_orthocenter)

// Compute bodies (each validates its own inputs; refusals are Value errors).
PyResult circle_line_intersection(const PyValue& cx, const PyValue& cy, const PyValue& r,
                                  const PyValue& a, const PyValue& b, const PyValue& c);
// All six arguments have the same type, so the compiler accepts a swapped pair; keep each circle's
// x, y and r together, first circle first.
PyResult circle_circle_intersection(const PyValue& x1, const PyValue& y1, const PyValue& r1,
                                    const PyValue& x2, const PyValue& y2, const PyValue& r2);
// The points arrive as one PyValue, so their number and shape can only be tested at run time.
PyResult barycentric_coordinates(const PyValue& px, const PyValue& py, const PyValue& points);
PyResult triangle_circumcircle(const PyValue& points);
PyResult polyline_length(const PyValue& points);
PyResult triangle_incircle(const PyValue& points);
PyResult line_intersection(const PyValue& a1, const PyValue& b1, const PyValue& c1,
                           const PyValue& a2, const PyValue& b2, const PyValue& c2);
// An angle depends on the lines' directions alone, so constant terms cannot change it.
PyResult angle_between_lines(const PyValue& a1, const PyValue& b1, const PyValue& c1,
                             const PyValue& a2, const PyValue& b2, const PyValue& c2);
PyResult tangent_from_point(const PyValue& cx, const PyValue& cy, const PyValue& r,
                            const PyValue& px, const PyValue& py);
PyResult triangle_coordinates(const PyValue& points);
PyResult triangle_orthocenter(const PyValue& points);

}  // namespace ov
