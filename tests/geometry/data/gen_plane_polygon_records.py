# The records of the plane figure and polygon capabilities in the built-in assets: the
# question pack's procedure records and documented forms, and the model document's capability
# and explanation entries. Run from the repository root:
#   PYENV_VERSION=3.12.1 python3 tests/geometry/data/gen_plane_polygon_records.py
# It replaces earlier copies of its own keys in assets/question_pack.json and
# assets/model_document.json and leaves every other byte of both files as it is (after a merge
# conflict in an asset, take main's file and run this again).
#
# Formula and condition trees are written below in a compact notation and turned into the
# JSON nodes of the model document by `tree`:
#   g[a b ...] a group; i:x k:x n:x o:x p:x r:x t:x a text node of that kind (a text with
#   spaces in double quotes); s(w) a space of w ems; f(A, B) a fraction; ^(B, S), _(B, S) and
#   ^_(B, Sub, Sup) scripts; q(X) a root; d(l r X) X between delimiters; L(op, lower, upper) a
#   large operator, "-" for a missing limit.
# A form whose variants are given as "each coordinate" gets one variant per coordinate of its
# vertex list, that coordinate raised by one and the question's text changed to match; a
# variant that the procedure would refuse (a vertex moved onto an edge) is left out.
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plane_polygon_reference as ref
from gen_common import first_question_checks, member_span, render_list, splice_members
from pack_records import inp, out, proc

CAPS = \
[{'key': 'triangle_area_base_height',
      'name': 'Area of a triangle from base and height',
      'topic': 'plane figures / triangles',
      'primary': 'area',
      'inputs': [('base', 'length of the base', 'number', {}, '10'),
                 ('height', 'height perpendicular to the base', 'number', {}, '6')],
      'outputs': [('area', 'area b*h/2', 'number')],
      'method': 'A = b h / 2',
      'assumptions': ['base > 0', 'height > 0'],
      'purpose': 'The area of a triangle from a base and the height (altitude) to that base.',
      'eq': [('A = 1/2 b h', 0)],
      'math': 'g[i:A o:= f(g[n:1], g[n:2]) i:b i:h]',
      'cond': ['g[i:base o:> n:0]', 'g[i:height o:> n:0]'],
      'questions': ['Find the area of a triangle with base 10 and height 6.',
                    'A triangle has a base of 7 cm and an altitude of 4 cm. What is its area?',
                    'Find the area of a triangle with base 0 and height 6.',
                    'Find the area of a triangle with base 10 and height not given.'],
      'templates': ['Find the area of a triangle with base 10 and height 6.',
                    'A triangle has a base of 7 cm and an altitude of 4 cm. What is its area?'],
      'structured_example': "solve('triangle_area_base_height', base=10, height=6)",
      'short': 'The area of the triangle is {out:area}, calculated from a base of {in:base} and a height of '
               '{in:height}.',
      'standard': 'This calculation finds the area of a triangle using the length of its base and the '
                  'perpendicular height. By taking half the product of the base and the height, we determine '
                  'that the enclosed space measures {out:area}. This result represents the total two-dimensional '
                  'surface covered by the triangular shape.',
      'forms': [('Find the area of a triangle with base 10 and height 6.',
                 'SOLVED',
                 {'base': 10.0, 'height': 6.0},
                 [('Find the area of a triangle with base 11 and height 6.', {'base': 11.0, 'height': 6.0})]),
                ('A triangle has a base of 7 cm and an altitude of 4 cm. What is its area?',
                 'SOLVED',
                 {'base': 7.0, 'height': 4.0},
                 [('A triangle has a base of 8 cm and an altitude of 4 cm. What is its area?',
                   {'base': 8.0, 'height': 4.0}),
                  ('A triangle has a base of 7 cm and an altitude of 5 cm. What is its area?',
                   {'base': 7.0, 'height': 5.0})]),
                ('Find the area of a triangle with base 0 and height 6.', 'INVALID_INPUT'),
                ('Find the area of a triangle with base 10 and height not given.', 'NEEDS_INPUT')]},
     {'key': 'annulus_area',
      'name': 'Area of an annulus (ring)',
      'topic': 'plane figures / circles',
      'primary': 'area',
      'inputs': [('outer', 'outer radius', 'number', {}, '5'), ('inner', 'inner radius', 'number', {}, '3')],
      'outputs': [('area', 'pi (R^2 - r^2)', 'number')],
      'method': 'A = pi (R - r)(R + r)',
      'assumptions': ['0 < inner < outer'],
      'purpose': 'The area between two concentric circles.',
      'eq': [('A = π (R', 0), ('2', 1), (' - r', 0), ('2', 1), (')', 0)],
      'math': 'g[i:A o:= i:π r:( ^(i:R, g[n:2]) o:− ^(i:r, g[n:2]) r:)]',
      'cond': ['g[n:0 o:< i:inner o:< i:outer]'],
      'questions': ['Find the area of an annulus with outer radius 5 and inner radius 3.',
                    'A washer has an outer radius of 2 cm and an inner radius of 1 cm. What is its area?',
                    'Find the area of a ring with outer radius 3 and inner radius 5.'],
      'templates': ['Find the area of an annulus with outer radius 5 and inner radius 3.'],
      'structured_example': "solve('annulus_area', outer=5, inner=3)",
      'short': 'The area of the ring is {out:area}, calculated from an outer radius of {in:outer} and an inner '
               'radius of {in:inner}.',
      'standard': 'This calculation finds the area of the annulus, which is the region between two concentric '
                  'circles. By using the outer radius of {in:outer} and the inner radius of {in:inner}, the '
                  'model determines that the total surface area of this ring-shaped shape is {out:area}. This '
                  'result represents the amount of space enclosed by the larger circle minus the space occupied '
                  'by the smaller central circle.',
      'forms': [('Find the area of an annulus with outer radius 5 and inner radius 3.',
                 'SOLVED',
                 {'inner': 3.0, 'outer': 5.0},
                 [('Find the area of an annulus with outer radius 6 and inner radius 3.',
                   {'inner': 3.0, 'outer': 6.0})]),
                ('A washer has an outer radius of 2 cm and an inner radius of 1 cm. What is its area?',
                 'SOLVED',
                 {'inner': 1.0, 'outer': 2.0},
                 [('A washer has an outer radius of 3 cm and an inner radius of 1 cm. What is its area?',
                   {'inner': 1.0, 'outer': 3.0}),
                  ('A washer has an outer radius of 2 cm and an inner radius of 2 cm. What is its area?',
                   {'inner': 2.0, 'outer': 2.0})]),
                ('Find the area of a ring with outer radius 3 and inner radius 5.', 'INVALID_INPUT')]},
     {'key': 'circle_measures',
      'name': 'Circle: area, circumference and diameter',
      'topic': 'plane figures / circles',
      'primary': 'area',
      'inputs': [('radius', 'radius of the circle', 'number', {}, '3')],
      'outputs': [('area', 'area pi r^2', 'number'),
                  ('circumference', 'circumference 2 pi r', 'number'),
                  ('diameter', 'diameter 2r', 'number')],
      'method': 'A = pi r^2, C = 2 pi r',
      'assumptions': ['radius > 0'],
      'purpose': 'Area, circumference and diameter of a circle from its radius (or diameter).',
      'eq': [('A = π r', 0), ('2', 1), (',    C = 2π r', 0)],
      'math': 'g[i:A o:= i:π ^(i:r, g[n:2]) p:, s(1.0) i:C o:= n:2 i:π i:r]',
      'cond': ['g[i:radius o:> n:0]'],
      'questions': ['Find the area of a circle with radius 3.',
                    'What is the circumference of a circle with diameter 10?',
                    'A circular garden has a radius of 1 m. Find its area.',
                    'Find the area of a circle with radius -2.',
                    'Find the area of a circle.'],
      'templates': ['Find the area of a circle with radius 3.',
                    'What is the circumference of a circle with diameter 10?'],
      'structured_example': "solve('circle_measures', radius=3)",
      'short': 'Given a radius of {in:radius}, the circle has an area of {out:area}, a circumference of '
               '{out:circumference}, and a diameter of {out:diameter}.',
      'standard': 'This calculation determines the fundamental geometric properties of a circle starting from '
                  'its radius. Using the input value {in:radius}, it computes the total surface enclosed by the '
                  'boundary, resulting in an area of {out:area}. It also calculates the length of the perimeter, '
                  'yielding a circumference of {out:circumference}, and doubles the radius to find the diameter, '
                  'which is {out:diameter}. These metrics are essential for understanding the size and extent of '
                  'circular shapes.',
      'forms': [('Find the area of a circle with radius 3.', 'SOLVED', {'radius': 3.0}, []),
                ('What is the circumference of a circle with diameter 10?',
                 'SOLVED',
                 {'radius': 5.0},
                 [('What is the circumference of a circle with diameter 11?', {'radius': 5.5})]),
                ('A circular garden has a radius of 1 m. Find its area.',
                 'SOLVED',
                 {'radius': 1.0},
                 [('A circular garden has a radius of 2 m. Find its area.', {'radius': 2.0})]),
                ('Find the area of a circle with radius -2.', 'INVALID_INPUT'),
                ('Find the area of a circle.', 'NEEDS_INPUT')]},
     {'key': 'sector_measures',
      'name': 'Circular sector: arc length, area and chord',
      'topic': 'plane figures / circles',
      'primary': 'arc_length',
      'inputs': [('radius', 'radius', 'number', {}, '6'),
                 ('angle', 'central angle in degrees', 'number', {}, '60')],
      'outputs': [('arc_length', 'r theta (theta in radians)', 'number'),
                  ('sector_area', 'r^2 theta / 2', 'number'),
                  ('chord', '2 r sin(theta/2)', 'number')],
      'method': 'theta = angle * pi/180; s = r theta; A = r^2 theta / 2; chord = 2 r sin(theta/2)',
      'assumptions': ['radius > 0', '0 < angle <= 360 degrees'],
      'purpose': 'Arc length, sector area and chord of a circular sector from the radius and central angle.',
      'eq': [('s = rθ,    A = 1/2 r', 0), ('2', 1), ('θ,    c = 2rsinθ/2', 0)],
      'math': 'g[i:s o:= i:r i:θ p:, s(1.0) i:A o:= f(g[n:1], g[n:2]) ^(i:r, g[n:2]) i:θ p:, s(1.0) i:c o:= n:2 '
              'i:r r:sin f(g[i:θ], g[n:2])]',
      'cond': ['g[i:radius o:> n:0]', 'g[n:0 o:< i:angle o:≤ n:360 s(0.17) r:degrees]'],
      'questions': ['Find the arc length and area of a sector with radius 6 and central angle 60 degrees.',
                    'A sector of a circle has radius 10 cm and angle 90°. What is its area?',
                    'Find the arc length of a sector with radius 2 and angle 3.14159265358979 rad.',
                    'Find the area of a sector with radius 4 and central angle 400 degrees.',
                    'Find the area of a sector with radius 4.'],
      'templates': ['Find the arc length and area of a sector with radius 6 and central angle 60 degrees.',
                    'A sector of a circle has radius 10 cm and angle 90°. What is its area?'],
      'structured_example': "solve('sector_measures', radius=6, angle=60)",
      'short': 'For a radius of {in:radius} and angle of {in:angle}, the arc length is {out:arc_length}, area is '
               '{out:sector_area}, and chord is {out:chord}.',
      'standard': 'This calculation determines three key properties of a circular sector using the provided '
                  'radius and central angle. First, the angle is converted from degrees to radians to apply '
                  'standard geometric formulas. The resulting arc length, representing the curved edge distance, '
                  'is {out:arc_length}. The sector area, which measures the surface enclosed by the two radii '
                  'and the arc, is calculated as {out:sector_area}. Finally, the chord length, defined as the '
                  'straight-line distance connecting the endpoints of the arc, is found to be {out:chord}. These '
                  'values collectively describe the geometry of the slice formed by the given parameters.',
      'forms': [('Find the arc length and area of a sector with radius 6 and central angle 60 degrees.',
                 'SOLVED',
                 {'angle': 60.0, 'radius': 6.0},
                 [('Find the arc length and area of a sector with radius 7 and central angle 60 degrees.',
                   {'angle': 60.0, 'radius': 7.0}),
                  ('Find the arc length and area of a sector with radius 6 and central angle 61 degrees.',
                   {'angle': 61.0, 'radius': 6.0})]),
                ('A sector of a circle has radius 10 cm and angle 90°. What is its area?',
                 'SOLVED',
                 {'angle': 90.0, 'radius': 10.0},
                 [('A sector of a circle has radius 11 cm and angle 90°. What is its area?',
                   {'angle': 90.0, 'radius': 11.0}),
                  ('A sector of a circle has radius 10 cm and angle 91°. What is its area?',
                   {'angle': 91.0, 'radius': 10.0})]),
                ('Find the arc length of a sector with radius 2 and angle 3.14159265358979 rad.',
                 'SOLVED',
                 {'angle': 179.99999999999983, 'radius': 2.0},
                 [('Find the arc length of a sector with radius 3 and angle 3.14159265358979 rad.',
                   {'angle': 179.99999999999983, 'radius': 3.0}),
                  ('Find the arc length of a sector with radius 2 and angle 4.403981935418012 rad.',
                   {'angle': 252.32957795130798, 'radius': 2.0})]),
                ('Find the area of a sector with radius 4 and central angle 400 degrees.', 'INVALID_INPUT'),
                ('Find the area of a sector with radius 4.', 'NEEDS_INPUT')]},
     {'key': 'circular_segment',
      'name': 'Circular segment: area, chord, height, arc',
      'topic': 'plane figures / circles',
      'primary': 'area',
      'inputs': [('radius', 'radius', 'number', {}, '10'),
                 ('angle', 'central angle in degrees', 'number', {}, '60')],
      'outputs': [('area', 'r^2 (theta - sin theta)/2', 'number'),
                  ('chord', '2 r sin(theta/2)', 'number'),
                  ('height', 'r (1 - cos(theta/2))', 'number'),
                  ('arc_length', 'r theta', 'number')],
      'method': 'A = r^2 (theta - sin theta)/2 (series for small theta to avoid cancellation); h = 2 r '
                'sin^2(theta/4)',
      'assumptions': ['radius > 0', '0 < angle < 360 degrees'],
      'purpose': 'Area, chord, height (sagitta) and arc length of the circular segment cut off by a chord with a '
                 'given central angle.',
      'eq': [('A = 1/2 r', 0), ('2', 1), ('(θ - sinθ),    c = 2rsinθ/2,    h = r(1-cosθ/2)', 0)],
      'math': 'g[i:A o:= f(g[n:1], g[n:2]) ^(i:r, g[n:2]) r:( i:θ o:− r:sin i:θ r:) p:, s(1.0) i:c o:= n:2 i:r '
              'r:sin f(g[i:θ], g[n:2]) p:, s(1.0) i:h o:= i:r d(( ) g[n:1 o:− r:cos f(g[i:θ], g[n:2])])]',
      'cond': ['g[i:radius o:> n:0]', 'g[n:0 o:< i:angle o:< n:360 s(0.17) r:degrees]'],
      'questions': ['Find the area of the circular segment with radius 10 and central angle 60 degrees.',
                    'A segment of a circle of radius 2 has a central angle of 180 degrees. Find its area.',
                    'Find the area of the circular segment with radius 10.'],
      'templates': ['Find the area of the circular segment with radius 10 and central angle 60 degrees.'],
      'structured_example': "solve('circular_segment', radius=10, angle=60)",
      'short': 'The circular segment has an area of {out:area}, a chord length of {out:chord}, a height of '
               '{out:height}, and an arc length of {out:arc_length}.',
      'standard': 'This calculation determines the geometric properties of a circular segment defined by a '
                  'radius of {in:radius} and a central angle of {in:angle}. The resulting area is {out:area}, '
                  'representing the region enclosed between the chord and the arc. The straight-line distance '
                  'across the segment, known as the chord, measures {out:chord}. The maximum depth of the '
                  'segment from the chord to the arc, or sagitta, is {out:height}. Finally, the curved boundary '
                  "along the circle's circumference, called the arc length, spans {out:arc_length}. These values "
                  "provide a complete description of the segment's size and shape based on the given inputs.",
      'forms': [('Find the area of the circular segment with radius 10 and central angle 60 degrees.',
                 'SOLVED',
                 {'angle': 60.0, 'radius': 10.0},
                 [('Find the area of the circular segment with radius 11 and central angle 60 degrees.',
                   {'angle': 60.0, 'radius': 11.0}),
                  ('Find the area of the circular segment with radius 10 and central angle 61 degrees.',
                   {'angle': 61.0, 'radius': 10.0})]),
                ('A segment of a circle of radius 2 has a central angle of 180 degrees. Find its area.',
                 'SOLVED',
                 {'angle': 180.0, 'radius': 2.0},
                 [('A segment of a circle of radius 3 has a central angle of 180 degrees. Find its area.',
                   {'angle': 180.0, 'radius': 3.0}),
                  ('A segment of a circle of radius 2 has a central angle of 181 degrees. Find its area.',
                   {'angle': 181.0, 'radius': 2.0})]),
                ('Find the area of the circular segment with radius 10.', 'NEEDS_INPUT')]},
     {'key': 'triangle_classify',
      'name': 'Classify a triangle by its sides and angles',
      'topic': 'plane figures / triangles',
      'primary': 'by_angles',
      'inputs': [('a', 'side a', 'number', {}, '3'),
                 ('b', 'side b', 'number', {}, '4'),
                 ('c', 'side c', 'number', {}, '5')],
      'outputs': [('by_sides', 'equilateral / isosceles / scalene', 'text'),
                  ('by_angles', 'acute / right / obtuse', 'text')],
      'method': 'exact comparison: with z the longest side, x^2 + y^2 - z^2 > 0 acute, = 0 right, < 0 obtuse '
                '(converse of Pythagoras)',
      'assumptions': ['a, b, c > 0', 'triangle inequality', 'the sides are compared exactly as written'],
      'purpose': 'Whether a triangle with sides a, b, c is equilateral, isosceles or scalene, and acute, right '
                 'or obtuse.',
      'eq': [('x', 0),
             ('2', 1),
             (' + y', 0),
             ('2', 1),
             (' ⋛ z', 0),
             ('2', 1),
             ('   ⇔   acute / right / obtuse', 0)],
      'math': 'g[^(i:x, g[n:2]) o:+ ^(i:y, g[n:2]) o:⋛ ^(i:z, g[n:2]) s(0.28) o:⇔ s(0.28) r:"acute / right / '
              'obtuse"]',
      'cond': ['g[i:a p:, i:b p:, i:c o:> n:0]', None, None],
      'questions': ['Classify the triangle with sides 3, 4 and 5.',
                    'What type of triangle has sides 5, 5 and 8?',
                    'Is the triangle with sides 7, 8 and 9 acute, right or obtuse?',
                    'Classify the triangle with sides 1, 1 and 3.'],
      'templates': ['Classify the triangle with sides 3, 4 and 5.',
                    'What type of triangle has sides 5, 5 and 8?'],
      'structured_example': "solve('triangle_classify', a=3, b=4, c=5)",
      'short': 'The triangle with sides {in:a}, {in:b}, and {in:c} is classified as {out:by_sides} by side '
               'length and {out:by_angles} by angle.',
      'standard': 'This calculation determines the geometric classification of a triangle based on its three '
                  'side lengths. First, it compares the sides to see if they are all equal, two are equal, or '
                  'none are equal, resulting in the classification {out:by_sides}. Next, it identifies the '
                  'longest side and applies the converse of the Pythagorean theorem by comparing the sum of the '
                  'squares of the two shorter sides against the square of the longest side. This comparison '
                  'yields the angular classification {out:by_angles}, indicating whether all angles are less '
                  'than ninety degrees, one angle is exactly ninety degrees, or one angle exceeds ninety '
                  'degrees.',
      'forms': [('Classify the triangle with sides 3, 4 and 5.',
                 'SOLVED',
                 {'a': 3.0, 'b': 4.0, 'c': 5.0},
                 [('Classify the triangle with sides 4, 4 and 5.', {'a': 4.0, 'b': 4.0, 'c': 5.0}),
                  ('Classify the triangle with sides 3, 5 and 5.', {'a': 3.0, 'b': 5.0, 'c': 5.0})]),
                ('What type of triangle has sides 5, 5 and 8?',
                 'SOLVED',
                 {'a': 5.0, 'b': 5.0, 'c': 8.0},
                 [('What type of triangle has sides 6, 5 and 8?', {'a': 6.0, 'b': 5.0, 'c': 8.0}),
                  ('What type of triangle has sides 5, 6 and 8?', {'a': 5.0, 'b': 6.0, 'c': 8.0}),
                  ('What type of triangle has sides 5, 5 and 9?', {'a': 5.0, 'b': 5.0, 'c': 9.0})]),
                ('Is the triangle with sides 7, 8 and 9 acute, right or obtuse?',
                 'SOLVED',
                 {'a': 7.0, 'b': 8.0, 'c': 9.0},
                 [('Is the triangle with sides 8, 8 and 9 acute, right or obtuse?',
                   {'a': 8.0, 'b': 8.0, 'c': 9.0}),
                  ('Is the triangle with sides 7, 9 and 9 acute, right or obtuse?',
                   {'a': 7.0, 'b': 9.0, 'c': 9.0}),
                  ('Is the triangle with sides 7, 8 and 10 acute, right or obtuse?',
                   {'a': 7.0, 'b': 8.0, 'c': 10.0})]),
                ('Classify the triangle with sides 1, 1 and 3.', 'INVALID_INPUT')]},
     {'key': 'triangle_cevians',
      'name': 'Medians, altitudes and angle bisectors of a triangle',
      'topic': 'plane figures / triangles',
      'primary': 'median_a',
      'inputs': [('a', 'side a (opposite A)', 'number', {}, '3'),
                 ('b', 'side b (opposite B)', 'number', {}, '4'),
                 ('c', 'side c (opposite C)', 'number', {}, '5')],
      'outputs': [('median_a', 'median from vertex A (to side a)', 'number'),
                  ('median_b', 'median from vertex B (to side b)', 'number'),
                  ('median_c', 'median from vertex C (to side c)', 'number'),
                  ('altitude_a', 'altitude from vertex A (to side a)', 'number'),
                  ('altitude_b', 'altitude from vertex B (to side b)', 'number'),
                  ('altitude_c', 'altitude from vertex C (to side c)', 'number'),
                  ('bisector_a', 'bisector from vertex A (to side a)', 'number'),
                  ('bisector_b', 'bisector from vertex B (to side b)', 'number'),
                  ('bisector_c', 'bisector from vertex C (to side c)', 'number')],
      'method': 'm_a = sqrt(2b^2 + 2c^2 - a^2)/2; h_a = 2K/a (Heron); t_a = sqrt(bc((b + c)^2 - a^2))/(b + c)',
      'assumptions': ['a, b, c > 0', 'triangle inequality'],
      'purpose': 'The lengths of the three medians, three altitudes and three internal angle bisectors of a '
                 'triangle from its sides.',
      'eq': [('m', 0),
             ('a', 2),
             (' = 1/2√(2b', 0),
             ('2', 1),
             ('+2c', 0),
             ('2', 1),
             ('-a', 0),
             ('2', 1),
             ('),    h', 0),
             ('a', 2),
             (' = 2K/a,    t', 0),
             ('a', 2),
             (' = (√(bc [(b+c)', 0),
             ('2', 1),
             ('-a', 0),
             ('2', 1),
             (']))/(b+c)', 0)],
      'math': 'g[_(i:m, g[i:a]) o:= f(g[n:1], g[n:2]) q(g[n:2 ^(i:b, g[n:2]) o:+ n:2 ^(i:c, g[n:2]) o:− ^(i:a, '
              'g[n:2])]) p:, s(1.0) _(i:h, g[i:a]) o:= f(g[n:2 i:K], g[i:a]) p:, s(1.0) _(i:t, g[i:a]) o:= '
              'f(g[q(g[i:b i:c s(0.17) r:[ r:( i:b o:+ i:c ^(r:), g[n:2]) o:− ^(i:a, g[n:2]) r:]])], g[i:b o:+ '
              'i:c])]',
      'cond': ['g[i:a p:, i:b p:, i:c o:> n:0]', None],
      'questions': ['Find the medians of a triangle with sides 3, 4 and 5.',
                    'Find the altitudes of a triangle with sides 13, 14 and 15.',
                    'Find the angle bisectors of a triangle with sides 2, 3 and 9.'],
      'templates': ['Find the medians of a triangle with sides 3, 4 and 5.',
                    'Find the altitudes of a triangle with sides 13, 14 and 15.'],
      'structured_example': "solve('triangle_cevians', a=3, b=4, c=5)",
      'short': 'The median from vertex A is {out:median_a}, the altitude from vertex A is {out:altitude_a}, and '
               'the angle bisector from vertex A is {out:bisector_a}.',
      'standard': 'This calculation determines the lengths of key internal lines for a triangle defined by side '
                  'lengths {in:a}, {in:b}, and {in:c}. The median from vertex A, which connects to the midpoint '
                  'of side a, measures {out:median_a}. The altitude from vertex A, representing the '
                  'perpendicular distance to side a, is {out:altitude_a}. The internal angle bisector from '
                  'vertex A, dividing the angle at that vertex into two equal parts, has a length of '
                  '{out:bisector_a}. These values help characterize the geometric structure and proportions of '
                  'the triangle.',
      'forms': [('Find the medians of a triangle with sides 3, 4 and 5.',
                 'SOLVED',
                 {'a': 3.0, 'b': 4.0, 'c': 5.0},
                 [('Find the medians of a triangle with sides 4, 4 and 5.', {'a': 4.0, 'b': 4.0, 'c': 5.0}),
                  ('Find the medians of a triangle with sides 3, 5 and 5.', {'a': 3.0, 'b': 5.0, 'c': 5.0})]),
                ('Find the altitudes of a triangle with sides 13, 14 and 15.',
                 'SOLVED',
                 {'a': 13.0, 'b': 14.0, 'c': 15.0},
                 [('Find the altitudes of a triangle with sides 14, 14 and 15.',
                   {'a': 14.0, 'b': 14.0, 'c': 15.0}),
                  ('Find the altitudes of a triangle with sides 13, 15 and 15.',
                   {'a': 13.0, 'b': 15.0, 'c': 15.0})]),
                ('Find the angle bisectors of a triangle with sides 2, 3 and 9.', 'INVALID_INPUT')]},
     {'key': 'rectangle_measures',
      'name': 'Rectangle: area, perimeter and diagonal',
      'topic': 'plane figures / quadrilaterals',
      'primary': 'area',
      'inputs': [('length', 'length of the rectangle', 'number', {}, '8'),
                 ('width', 'width of the rectangle', 'number', {}, '5')],
      'outputs': [('area', 'area l*w', 'number'),
                  ('perimeter', 'perimeter 2(l + w)', 'number'),
                  ('diagonal', 'diagonal sqrt(l^2 + w^2)', 'number')],
      'method': 'A = l w, P = 2(l + w), d = sqrt(l^2 + w^2) (Pythagoras)',
      'assumptions': ['length > 0', 'width > 0'],
      'purpose': 'Area, perimeter and diagonal of a rectangle (a square when length = width).',
      'eq': [('A = lw,    P = 2(l+w),    d = √(l', 0), ('2', 1), ('+w', 0), ('2', 1), (')', 0)],
      'math': 'g[i:A o:= i:l i:w p:, s(1.0) i:P o:= n:2 r:( i:l o:+ i:w r:) p:, s(1.0) i:d o:= q(g[^(i:l, '
              'g[n:2]) o:+ ^(i:w, g[n:2])])]',
      'cond': ['g[i:length o:> n:0]', 'g[i:width o:> n:0]'],
      'questions': ['Find the area and perimeter of a rectangle with length 8 and width 5.',
                    'What is the diagonal of a 6 by 8 rectangle?',
                    'Find the perimeter of a square with side 2.5 cm.',
                    'A rectangle is 12 m long and 5 m wide. What is its diagonal?',
                    'Find the area of a rectangle with length 3 m and width 40 cm.',
                    'Find the area of a rectangle with length -3 and width 4.',
                    'Find the area of a rectangle with length 3.'],
      'templates': ['Find the area and perimeter of a rectangle with length 8 and width 5.',
                    'What is the diagonal of a 6 by 8 rectangle?',
                    'Find the area of a square with side 7.'],
      'structured_example': "solve('rectangle_measures', length=8, width=5)",
      'short': 'For a rectangle with length {in:length} and width {in:width}, the area is {out:area}, the '
               'perimeter is {out:perimeter}, and the diagonal is {out:diagonal}.',
      'standard': 'This calculation determines three key measurements for a rectangle defined by its length and '
                  'width. The area, representing the surface enclosed within the shape, is found to be '
                  '{out:area}. The perimeter, which is the total distance around the boundary of the rectangle, '
                  'equals {out:perimeter}. Additionally, the diagonal, measuring the straight-line distance '
                  'between opposite corners, is calculated as {out:diagonal}. These values provide a complete '
                  'geometric summary of the rectangular space based on the given dimensions.',
      'forms': [('Find the area and perimeter of a rectangle with length 8 and width 5.',
                 'SOLVED',
                 {'length': 8.0, 'width': 5.0},
                 [('Find the area and perimeter of a rectangle with length 9 and width 5.',
                   {'length': 9.0, 'width': 5.0})]),
                ('What is the diagonal of a 6 by 8 rectangle?',
                 'SOLVED',
                 {'length': 6.0, 'width': 8.0},
                 [('What is the diagonal of a 7 by 8 rectangle?', {'length': 7.0, 'width': 8.0}),
                  ('What is the diagonal of a 6 by 9 rectangle?', {'length': 6.0, 'width': 9.0})]),
                ('Find the area of a square with side 7.', 'SOLVED', {'length': 7.0, 'width': 7.0}, []),
                ('Find the perimeter of a square with side 2.5 cm.',
                 'SOLVED',
                 {'length': 2.5, 'width': 2.5},
                 [('Find the perimeter of a square with side 3.53 cm.', {'length': 3.53, 'width': 3.53})]),
                ('A rectangle is 12 m long and 5 m wide. What is its diagonal?',
                 'SOLVED',
                 {'length': 12.0, 'width': 5.0},
                 [('A rectangle is 13 m long and 5 m wide. What is its diagonal?',
                   {'length': 13.0, 'width': 5.0}),
                  ('A rectangle is 12 m long and 6 m wide. What is its diagonal?',
                   {'length': 12.0, 'width': 6.0})]),
                ('Find the area of a rectangle with length 3 m and width 40 cm.', 'OUT_OF_SCOPE'),
                ('Find the area of a rectangle with length -3 and width 4.', 'INVALID_INPUT'),
                ('Find the area of a rectangle with length 3.', 'NEEDS_INPUT')]},
     {'key': 'rhombus_measures',
      'name': 'Rhombus from its diagonals: area, side, perimeter',
      'topic': 'plane figures / quadrilaterals',
      'primary': 'area',
      'inputs': [('d1', 'first diagonal', 'number', {}, '6'), ('d2', 'second diagonal', 'number', {}, '8')],
      'outputs': [('area', 'd1 d2 / 2', 'number'),
                  ('side', 'sqrt(d1^2 + d2^2)/2', 'number'),
                  ('perimeter', '4 * side', 'number')],
      'method': 'A = d1 d2 / 2; the half-diagonals are the legs of a right triangle whose hypotenuse is a side',
      'assumptions': ['d1, d2 > 0 (the diagonals of a rhombus bisect each other at right angles)'],
      'purpose': 'Area, side and perimeter of a rhombus from its two diagonals.',
      'eq': [('A = 1/2 d', 0),
             ('1', 2),
             (' d', 0),
             ('2', 2),
             (',    s = 1/2√(d', 0),
             ('1', 2),
             ('2', 1),
             ('+d', 0),
             ('2', 2),
             ('2', 1),
             (')', 0)],
      'math': 'g[i:A o:= f(g[n:1], g[n:2]) _(i:d, g[n:1]) _(i:d, g[n:2]) p:, s(1.0) i:s o:= f(g[n:1], g[n:2]) '
              'q(g[^_(i:d, g[n:1], g[n:2]) o:+ ^_(i:d, g[n:2], g[n:2])])]',
      'cond': ['g[_(i:d, g[n:1]) p:, _(i:d, g[n:2]) o:> n:0 t:" (the diagonals of a rhombus bisect each other at '
               'right angles)"]'],
      'questions': ['Find the area of a rhombus with diagonals 6 and 8.',
                    'A rhombus has diagonals of 10 cm and 24 cm. Find its perimeter.',
                    'Find the area of a rhombus.'],
      'templates': ['Find the area of a rhombus with diagonals 6 and 8.',
                    'A rhombus has diagonals of 10 cm and 24 cm. Find its perimeter.'],
      'structured_example': "solve('rhombus_measures', d1=6, d2=8)",
      'short': 'With diagonals {in:d1} and {in:d2}, the rhombus has an area of {out:area}, a side length of '
               '{out:side}, and a perimeter of {out:perimeter}.',
      'standard': 'This calculation determines the geometric properties of a rhombus using its two diagonal '
                  'lengths, {in:d1} and {in:d2}. The area is found by taking half the product of the diagonals, '
                  'resulting in {out:area}. Since the diagonals bisect each other at right angles, they form '
                  'four congruent right triangles where the legs are half the diagonal lengths. Using the '
                  'Pythagorean theorem on these legs yields the side length {out:side}. Finally, because all '
                  'sides of a rhombus are equal, multiplying the side length by four gives the total perimeter '
                  '{out:perimeter}.',
      'forms': [('Find the area of a rhombus with diagonals 6 and 8.',
                 'SOLVED',
                 {'d1': 6.0, 'd2': 8.0},
                 [('Find the area of a rhombus with diagonals 7 and 8.', {'d1': 7.0, 'd2': 8.0})]),
                ('A rhombus has diagonals of 10 cm and 24 cm. Find its perimeter.',
                 'SOLVED',
                 {'d1': 10.0, 'd2': 24.0},
                 [('A rhombus has diagonals of 11 cm and 24 cm. Find its perimeter.', {'d1': 11.0, 'd2': 24.0}),
                  ('A rhombus has diagonals of 10 cm and 25 cm. Find its perimeter.', {'d1': 10.0, 'd2': 25.0})]),
                ('Find the area of a rhombus.', 'NEEDS_INPUT')]},
     {'key': 'trapezoid_measures',
      'name': 'Trapezoid: area and midsegment',
      'topic': 'plane figures / quadrilaterals',
      'primary': 'area',
      'inputs': [('a', 'first parallel side', 'number', {}, '6'),
                 ('b', 'second parallel side', 'number', {}, '10'),
                 ('height', 'distance between the parallel sides', 'number', {}, '4')],
      'outputs': [('area', '(a + b) h / 2', 'number'), ('midsegment', '(a + b) / 2', 'number')],
      'method': 'A = (a + b) h / 2',
      'assumptions': ['a, b, height > 0'],
      'purpose': 'Area and midsegment (median) of a trapezoid from its parallel sides and height.',
      'eq': [('A = ((a+b) h)/2', 0)],
      'math': 'g[i:A o:= f(g[r:( i:a o:+ i:b r:) s(0.17) i:h], g[n:2])]',
      'cond': ['g[i:a p:, i:b p:, i:height o:> n:0]'],
      'questions': ['Find the area of a trapezoid with parallel sides 6 and 10 and height 4.',
                    'A trapezium has bases of 8 cm and 12 cm and a height of 5 cm. What is its area?',
                    'Find the area of a trapezoid with parallel sides 6 and 10.'],
      'templates': ['Find the area of a trapezoid with parallel sides 6 and 10 and height 4.',
                    'A trapezium has bases of 8 cm and 12 cm and a height of 5 cm. What is its area?'],
      'structured_example': "solve('trapezoid_measures', a=6, b=10, height=4)",
      'short': 'The trapezoid has an area of {out:area} and a midsegment length of {out:midsegment}.',
      'standard': 'This calculation determines the area and midsegment of a trapezoid using its two parallel '
                  'sides and height. The area is found by averaging the lengths of the parallel sides and '
                  'multiplying by the perpendicular distance between them, resulting in {out:area}. The '
                  'midsegment, which connects the midpoints of the non-parallel sides, has a length equal to the '
                  'average of the parallel sides, calculated here as {out:midsegment}.',
      'forms': [('Find the area of a trapezoid with parallel sides 6 and 10 and height 4.',
                 'SOLVED',
                 {'a': 6.0, 'b': 10.0, 'height': 4.0},
                 [('Find the area of a trapezoid with parallel sides 7 and 10 and height 4.',
                   {'a': 7.0, 'b': 10.0, 'height': 4.0}),
                  ('Find the area of a trapezoid with parallel sides 6 and 11 and height 4.',
                   {'a': 6.0, 'b': 11.0, 'height': 4.0})]),
                ('A trapezium has bases of 8 cm and 12 cm and a height of 5 cm. What is its area?',
                 'SOLVED',
                 {'a': 8.0, 'b': 12.0, 'height': 5.0},
                 [('A trapezium has bases of 9 cm and 12 cm and a height of 5 cm. What is its area?',
                   {'a': 9.0, 'b': 12.0, 'height': 5.0}),
                  ('A trapezium has bases of 8 cm and 13 cm and a height of 5 cm. What is its area?',
                   {'a': 8.0, 'b': 13.0, 'height': 5.0}),
                  ('A trapezium has bases of 8 cm and 12 cm and a height of 6 cm. What is its area?',
                   {'a': 8.0, 'b': 12.0, 'height': 6.0})]),
                ('Find the area of a trapezoid with parallel sides 6 and 10.', 'NEEDS_INPUT')]},
     {'key': 'polygon_centroid',
      'name': 'Centroid of a polygon',
      'topic': 'polygons / coordinates',
      'primary': 'cx',
      'inputs': [('points',
                  'vertices in order: x1 y1, x2 y2, ...',
                  'vector',
                  {'min_length': 6},
                  '0 0, 4 0, 4 2, 0 2')],
      'outputs': [('cx', 'x of the centroid', 'number'), ('cy', 'y of the centroid', 'number')],
      'method': 'area-weighted shoelace sums: Cx = sum((x_i + x_{i+1}) w_i) / (3 * sum w_i), w_i = x_i y_{i+1} - '
                'x_{i+1} y_i',
      'assumptions': ['at least 3 vertices, in order', 'simple polygon'],
      'purpose': 'The centroid (centre of mass of the uniform region) of a simple polygon given its vertices in '
                 'order.',
      'eq': [('C', 0),
             ('x', 2),
             (' = 1/6A∑', 0),
             ('i', 2),
             (' (x', 0),
             ('i', 2),
             (' + x', 0),
             ('i+1', 2),
             (')(x', 0),
             ('i', 2),
             (' y', 0),
             ('i+1', 2),
             (' - x', 0),
             ('i+1', 2),
             (' y', 0),
             ('i', 2),
             (')', 0)],
      'math': 'g[_(i:C, g[i:x]) o:= f(g[n:1], g[n:6 i:A]) L(∑, g[i:i], -) r:( _(i:x, g[i:i]) o:+ _(i:x, g[i:i '
              'o:+ n:1]) r:) r:( _(i:x, g[i:i]) _(i:y, g[i:i o:+ n:1]) o:− _(i:x, g[i:i o:+ n:1]) _(i:y, g[i:i]) '
              'r:)]',
      'cond': None,
      'questions': ['Find the centroid of the polygon with vertices (0, 0), (4, 0), (4, 2), (0, 2).',
                    'Where is the centre of mass of the quadrilateral with vertices (0, 0), (6, 0), (6, 6), (0, '
                    '3)?'],
      'templates': ['Find the centroid of the polygon with vertices (0, 0), (4, 0), (4, 2), (0, 2).',
                    'Where is the centre of mass of the quadrilateral with vertices (0, 0), (6, 0), (6, 6), (0, '
                    '3)?'],
      'structured_example': "solve('polygon_centroid', points='0 0, 4 0, 4 2, 0 2')",
      'short': 'The centroid is located at x equals {out:cx} and y equals {out:cy}.',
      'standard': 'This calculation determines the geometric center of a simple polygon using its ordered '
                  'vertices. By applying area weighted sums, the method finds the average position of all points '
                  'within the region, which acts as the center of mass for a uniform shape. The resulting '
                  'coordinates are x equals {out:cx} and y equals {out:cy}, representing the balance point '
                  'derived from the input set {in:points}.',
      'forms': [('Find the centroid of the polygon with vertices (0, 0), (4, 0), (4, 2), (0, 2).',
                 'SOLVED',
                 {'points': [0.0, 0.0, 4.0, 0.0, 4.0, 2.0, 0.0, 2.0]},
                 'each coordinate'),
                ('Where is the centre of mass of the quadrilateral with vertices (0, 0), (6, 0), (6, 6), (0, 3)?',
                 'SOLVED',
                 {'points': [0.0, 0.0, 6.0, 0.0, 6.0, 6.0, 0.0, 3.0]},
                 'each coordinate')]},
     {'key': 'polygon_interior_angles',
      'name': 'Interior angles of a polygon from its vertices',
      'topic': 'polygons / coordinates',
      'primary': 'angle_sum',
      'inputs': [('points',
                  'vertices in order: x1 y1, x2 y2, ...',
                  'vector',
                  {'min_length': 6},
                  '0 0, 4 0, 4 4, 0 4')],
      'outputs': [('angles', 'interior angle at each vertex, degrees, in the order given', 'text'),
                  ('angle_sum', '(n - 2) 180', 'number'),
                  ('reflex_vertices', 'number of angles above 180 degrees', 'number')],
      'method': 'turning angle at each vertex by atan2 of the cross and dot products of consecutive edges, '
                'interior = 180 - turn (orientation-corrected)',
      'assumptions': ['simple polygon', 'either orientation'],
      'purpose': 'The interior angle at every vertex of a simple polygon (reflex angles included), their sum and '
                 'the number of reflex vertices.',
      'eq': [('θ', 0),
             ('i', 2),
             (' = 180', 0),
             ('∘', 1),
             (' - atan2(u×v, u·v),    ∑θ', 0),
             ('i', 2),
             (' = (n-2)180', 0),
             ('∘', 1)],
      'math': 'g[_(i:θ, g[i:i]) o:= ^(n:180, g[o:∘]) o:− r:atan2 r:( k:u o:× k:v p:, k:u o:· k:v r:) p:, s(1.0) '
              'L(∑, -, -) _(i:θ, g[i:i]) o:= r:( i:n o:− n:2 r:) ^(n:180, g[o:∘])]',
      'cond': None,
      'questions': ['Find the interior angles of the polygon with vertices (0, 0), (2, 0), (2, 2), (1, 1), (0, '
                    '2).'],
      'templates': ['Find the interior angles of the polygon with vertices (0, 0), (4, 0), (4, 4), (2, 1), (0, '
                    '4).'],
      'structured_example': "solve('polygon_interior_angles', points='0 0, 4 0, 4 4, 0 4')",
      'short': 'The interior angles at the vertices are {out:angles}, summing to {out:angle_sum} with '
               '{out:reflex_vertices} reflex vertices.',
      'standard': 'This calculation determines the interior angle at each vertex of a simple polygon defined by '
                  'its ordered points. By analyzing the turning direction between consecutive edges, it computes '
                  'specific angle measures in degrees for every corner, listed as {out:angles}. The total of '
                  'these individual angles is reported as {out:angle_sum}, which theoretically equals the sum of '
                  'interior angles for an n-sided polygon. Additionally, the count of vertices where the '
                  'internal angle exceeds one hundred eighty degrees, known as reflex vertices, is given by '
                  "{out:reflex_vertices}. This provides a complete geometric description of the shape's local "
                  'curvature and global consistency.',
      'forms': [('Find the interior angles of the polygon with vertices (0, 0), (4, 0), (4, 4), (2, 1), (0, 4).',
                 'SOLVED',
                 {'points': [0.0, 0.0, 4.0, 0.0, 4.0, 4.0, 2.0, 1.0, 0.0, 4.0]},
                 'each coordinate'),
                ('Find the interior angles of the polygon with vertices (0, 0), (2, 0), (2, 2), (1, 1), (0, 2).',
                 'SOLVED',
                 {'points': [0.0, 0.0, 2.0, 0.0, 2.0, 2.0, 1.0, 1.0, 0.0, 2.0]},
                 'each coordinate')]},
     {'key': 'polygon_is_convex',
      'name': 'Is a polygon convex?',
      'topic': 'polygons / convexity',
      'primary': 'convex',
      'inputs': [('points',
                  'vertices in order: x1 y1, x2 y2, ...',
                  'vector',
                  {'min_length': 6},
                  '0 0, 4 0, 4 4, 2 1, 0 4')],
      'outputs': [('convex', 'yes / no', 'text')],
      'method': 'every turn (cross product of consecutive edges) has the same sign, computed exactly',
      'assumptions': ['simple polygon',
                      'a vertex on a straight edge (180 degrees) does not make it non-convex',
                      'exact on the written coordinates'],
      'purpose': 'Whether a simple polygon given by its vertices is convex.',
      'eq': [('sign((p', 0),
             ('i+1', 2),
             ('-p', 0),
             ('i', 2),
             (')×(p', 0),
             ('i+2', 2),
             ('-p', 0),
             ('i+1', 2),
             (')) constant', 0)],
      'math': 'g[r:sign r:( r:( _(i:p, g[i:i o:+ n:1]) o:− _(i:p, g[i:i]) r:) o:× r:( _(i:p, g[i:i o:+ n:2]) o:− '
              '_(i:p, g[i:i o:+ n:1]) r:) r:) r:" constant"]',
      'cond': None,
      'questions': ['Is the polygon with vertices (0, 0), (4, 0), (4, 4), (2, 1), (0, 4) convex?',
                    'Is the quadrilateral with vertices (0, 0), (4, 0), (4, 4), (0, 4) convex?'],
      'templates': ['Is the polygon with vertices (0, 0), (4, 0), (4, 4), (2, 1), (0, 4) convex?'],
      'structured_example': "solve('polygon_is_convex', points='0 0, 4 0, 4 4, 2 1, 0 4')",
      'short': 'The polygon defined by {in:points} is determined to be convex, resulting in {out:convex}.',
      'standard': 'This calculation checks the geometric property of convexity for a simple polygon. It examines '
                  'every consecutive set of three vertices from {in:points} and computes the cross product of '
                  'the two adjacent edge vectors. If the sign of this cross product remains constant across all '
                  'turns, indicating that the polygon consistently bends in the same direction without any '
                  'reflex angles greater than one hundred eighty degrees, the shape is classified as convex. The '
                  'final determination is reported as {out:convex}.',
      'forms': [('Is the polygon with vertices (0, 0), (4, 0), (4, 4), (2, 1), (0, 4) convex?',
                 'SOLVED',
                 {'points': [0.0, 0.0, 4.0, 0.0, 4.0, 4.0, 2.0, 1.0, 0.0, 4.0]},
                 'each coordinate'),
                ('Is the quadrilateral with vertices (0, 0), (4, 0), (4, 4), (0, 4) convex?',
                 'SOLVED',
                 {'points': [0.0, 0.0, 4.0, 0.0, 4.0, 4.0, 0.0, 4.0]},
                 'each coordinate')]},
     {'key': 'pick_lattice_points',
      'name': "Pick's theorem: lattice points of a polygon",
      'topic': 'polygons / lattice polygons',
      'primary': 'area',
      'inputs': [('points',
                  'integer vertices in order: x1 y1, x2 y2, ...',
                  'vector',
                  {'min_length': 6},
                  '0 0, 4 0, 4 3, 0 3')],
      'outputs': [('area', 'area', 'number'),
                  ('boundary_points', 'lattice points on the boundary', 'number'),
                  ('interior_points', 'lattice points strictly inside', 'number')],
      'method': 'B = sum of gcd(|dx|, |dy|) over the edges; shoelace area A; Pick: I = A - B/2 + 1',
      'assumptions': ['integer coordinates', 'simple polygon'],
      'purpose': 'Area, boundary lattice points and interior lattice points of a simple polygon with integer '
                 'vertices.',
      'eq': [('A = I + B/2 - 1', 0)],
      'math': 'g[i:A o:= i:I o:+ f(g[i:B], g[n:2]) o:− n:1]',
      'cond': None,
      'questions': ['How many lattice points are inside the polygon with vertices (0, 0), (4, 0), (4, 3), (0, '
                    '3)?',
                    "Use Pick's theorem for the triangle with vertices (0, 0), (5, 0), (0, 5).",
                    'Count the lattice points inside the polygon with vertices (0, 0), (2.5, 0), (0, 2).'],
      'templates': ['How many lattice points are inside the polygon with vertices (0, 0), (4, 0), (4, 3), (0, '
                    '3)?'],
      'structured_example': "solve('pick_lattice_points', points='0 0, 4 0, 4 3, 0 3')",
      'short': 'The polygon has an area of {out:area}, with {out:boundary_points} points on the boundary and '
               '{out:interior_points} inside.',
      'standard': 'This calculation determines the geometric properties of a simple polygon defined by integer '
                  'vertices. Using the shoelace formula, it computes the total area as {out:area}. It also '
                  'counts the lattice points lying exactly on the edges, resulting in {out:boundary_points} '
                  "boundary points. Finally, applying Pick's theorem, which relates area to interior and "
                  'boundary points, it derives that there are {out:interior_points} strictly interior lattice '
                  'points.',
      'forms': [('How many lattice points are inside the polygon with vertices (0, 0), (4, 0), (4, 3), (0, 3)?',
                 'SOLVED',
                 {'points': [0.0, 0.0, 4.0, 0.0, 4.0, 3.0, 0.0, 3.0]},
                 'each coordinate'),
                ("Use Pick's theorem for the triangle with vertices (0, 0), (5, 0), (0, 5).",
                 'SOLVED',
                 {'points': [0.0, 0.0, 5.0, 0.0, 0.0, 5.0]},
                 'each coordinate'),
                ('Count the lattice points inside the polygon with vertices (0, 0), (2.5, 0), (0, 2).',
                 'INVALID_INPUT')]},
     {'key': 'regular_polygon_angles',
      'name': 'Polygon angles and diagonals',
      'topic': 'polygons / regular polygons',
      'primary': 'interior_angle',
      'inputs': [('n', 'number of sides', 'integer', {'min': 3, 'max': 1000}, '6')],
      'outputs': [('interior_angle', 'each interior angle of the regular polygon, degrees', 'number'),
                  ('exterior_angle', 'each exterior angle, degrees', 'number'),
                  ('interior_sum', 'sum of the interior angles, degrees', 'number'),
                  ('diagonals', 'number of diagonals n(n-3)/2', 'number')],
      'method': 'sum = (n - 2) 180; interior = sum / n; exterior = 360 / n; diagonals = n(n - 3)/2',
      'assumptions': ['3 <= n <= 1000 (whole number)', 'each single angle assumes a regular polygon'],
      'purpose': 'Each interior and exterior angle of a regular n-gon, the interior angle sum of any n-gon and '
                 'its number of diagonals.',
      'eq': [('θ', 0),
             ('int', 2),
             (' = ((n-2) 180', 0),
             ('∘', 1),
             (')/n,    θ', 0),
             ('ext', 2),
             (' = (360', 0),
             ('∘', 1),
             (')/n,    D = (n(n-3))/2', 0)],
      'math': 'g[_(i:θ, g[i:i i:n i:t]) o:= f(g[r:( i:n o:− n:2 r:) s(0.17) ^(n:180, g[o:∘])], g[i:n]) p:, '
              's(1.0) _(i:θ, g[i:e i:x i:t]) o:= f(g[^(n:360, g[o:∘])], g[i:n]) p:, s(1.0) i:D o:= f(g[i:n r:( '
              'i:n o:− n:3 r:)], g[n:2])]',
      'cond': ['g[n:3 o:≤ i:n o:≤ n:1000 t:" (whole number)"]', None],
      'questions': ['What is each interior angle of a regular hexagon?',
                    'Find the sum of the interior angles of a polygon with 9 sides.',
                    'How many diagonals does a regular decagon have?',
                    'What is the exterior angle of a regular 12-sided polygon?',
                    'What is each interior angle of a regular polygon with 2 sides?',
                    'What is each interior angle of a regular polygon?'],
      'templates': ['What is each interior angle of a regular hexagon?',
                    'Find the sum of the interior angles of a polygon with 9 sides.',
                    'How many diagonals does a regular decagon have?'],
      'structured_example': "solve('regular_polygon_angles', n=6)",
      'short': 'For a polygon with {in:n} sides, the interior angle sum is {out:interior_sum} degrees, each '
               'interior angle is {out:interior_angle} degrees, each exterior angle is {out:exterior_angle} '
               'degrees, and there are {out:diagonals} diagonals.',
      'standard': 'This calculation determines key geometric properties based on the number of sides, {in:n}. It '
                  'computes the total sum of interior angles as {out:interior_sum}, which applies to any simple '
                  'polygon. Assuming the shape is regular, it derives the measure of each individual interior '
                  'angle as {out:interior_angle} and each exterior angle as {out:exterior_angle}. Additionally, '
                  'it calculates the total number of diagonals connecting non-adjacent vertices, resulting in '
                  '{out:diagonals}. These values provide a complete angular and structural summary for the '
                  'specified n-gon.',
      'forms': [('What is each interior angle of a regular hexagon?', 'SOLVED', {'n': 6}, []),
                ('Find the sum of the interior angles of a polygon with 9 sides.',
                 'SOLVED',
                 {'n': 9},
                 [('Find the sum of the interior angles of a polygon with 10 sides.', {'n': 10})]),
                ('How many diagonals does a regular decagon have?', 'SOLVED', {'n': 10}, []),
                ('What is the exterior angle of a regular 12-sided polygon?',
                 'SOLVED',
                 {'n': 12},
                 [('What is the exterior angle of a regular 13-sided polygon?', {'n': 13})]),
                ('What is each interior angle of a regular polygon with 2 sides?', 'INVALID_INPUT'),
                ('What is each interior angle of a regular polygon?', 'NEEDS_INPUT')]},
     {'key': 'polygon_area',
      'name': 'Polygon from vertices: area, perimeter, orientation',
      'topic': 'polygons / coordinates',
      'primary': 'area',
      'inputs': [('points',
                  'vertices in order: x1 y1, x2 y2, ...',
                  'vector',
                  {'min_length': 6},
                  '0 0, 4 0, 4 3, 0 3')],
      'outputs': [('area', 'enclosed area', 'number'),
                  ('perimeter', 'sum of the edge lengths', 'number'),
                  ('orientation', 'counterclockwise or clockwise', 'text')],
      'method': 'shoelace formula A = |sum(x_i y_{i+1} - x_{i+1} y_i)| / 2; the sign gives the orientation; '
                'simplicity checked exactly',
      'assumptions': ['at least 3 vertices, in order', 'the polygon is simple (its edges do not cross)'],
      'purpose': 'Area (shoelace formula), perimeter and orientation of a simple polygon given its vertices in '
                 'order.',
      'eq': [('A = 1/2|∑', 0),
             ('i', 2),
             (' (x', 0),
             ('i', 2),
             (' y', 0),
             ('i+1', 2),
             (' - x', 0),
             ('i+1', 2),
             (' y', 0),
             ('i', 2),
             (')|', 0)],
      'math': 'g[i:A o:= f(g[n:1], g[n:2]) d(| | g[L(∑, g[i:i], -) r:( _(i:x, g[i:i]) _(i:y, g[i:i o:+ n:1]) o:− '
              '_(i:x, g[i:i o:+ n:1]) _(i:y, g[i:i]) r:)])]',
      'cond': None,
      'questions': ['Find the area of the polygon with vertices (0, 0), (4, 0), (4, 3), (0, 3).',
                    'What is the area of the pentagon with vertices (0, 0), (4, 0), (4, 4), (2, 1), (0, 4)?',
                    'Find the area of the quadrilateral with vertices (0, 0), (2, 2), (2, 0), (0, 2).'],
      'templates': ['Find the area of the polygon with vertices (0, 0), (4, 0), (4, 3), (0, 3).',
                    'What is the area and perimeter of the quadrilateral with vertices (1, 1), (5, 2), (4, 6), '
                    '(0, 4)?'],
      'structured_example': "solve('polygon_area', points='0 0, 4 0, 4 3, 0 3')",
      'short': 'The polygon defined by {in:points} has an area of {out:area}, a perimeter of {out:perimeter}, '
               'and is oriented {out:orientation}.',
      'standard': 'This calculation determines the geometric properties of a simple polygon using its ordered '
                  'vertices. The enclosed area is found using the shoelace formula, which sums cross products of '
                  'adjacent vertex coordinates to yield {out:area}. The total boundary length, or perimeter, is '
                  'calculated as the sum of distances between consecutive vertices, resulting in '
                  '{out:perimeter}. Additionally, the sign of the coordinate sum indicates whether the vertices '
                  'are listed in a counterclockwise or clockwise direction, identified here as '
                  '{out:orientation}. These values describe the size and shape configuration of the region '
                  'bounded by the input points.',
      'forms': [('Find the area of the polygon with vertices (0, 0), (4, 0), (4, 3), (0, 3).',
                 'SOLVED',
                 {'points': [0.0, 0.0, 4.0, 0.0, 4.0, 3.0, 0.0, 3.0]},
                 'each coordinate'),
                ('What is the area and perimeter of the quadrilateral with vertices (1, 1), (5, 2), (4, 6), (0, '
                 '4)?',
                 'SOLVED',
                 {'points': [1.0, 1.0, 5.0, 2.0, 4.0, 6.0, 0.0, 4.0]},
                 'each coordinate'),
                ('What is the area of the pentagon with vertices (0, 0), (4, 0), (4, 4), (2, 1), (0, 4)?',
                 'SOLVED',
                 {'points': [0.0, 0.0, 4.0, 0.0, 4.0, 4.0, 2.0, 1.0, 0.0, 4.0]},
                 'each coordinate'),
                ('Find the area of the quadrilateral with vertices (0, 0), (2, 2), (2, 0), (0, 2).',
                 'INVALID_INPUT')]},
     {'key': 'regular_polygon_measures',
      'name': 'Regular polygon: area, perimeter, apothem, circumradius',
      'topic': 'polygons / regular polygons',
      'primary': 'area',
      'inputs': [('n', 'number of sides', 'integer', {'min': 3, 'max': 200}, '6'),
                 ('side', 'side length', 'number', {}, '4')],
      'outputs': [('area', 'n s a / 2', 'number'),
                  ('perimeter', 'n s', 'number'),
                  ('apothem', 's / (2 tan(pi/n))', 'number'),
                  ('circumradius', 's / (2 sin(pi/n))', 'number')],
      'method': 'apothem a = s/(2 tan(pi/n)), R = s/(2 sin(pi/n)), A = (perimeter * apothem)/2',
      'assumptions': ['3 <= n <= 200', 'side > 0'],
      'purpose': 'Area, perimeter, apothem (inradius) and circumradius of a regular n-gon from its side length.',
      'eq': [('a = s/(2tan(π/n)),    R = s/(2sin(π/n)),    A = 1/2 n s a', 0)],
      'math': 'g[i:a o:= f(g[i:s], g[n:2 r:tan r:( i:π r:/ i:n r:)]) p:, s(1.0) i:R o:= f(g[i:s], g[n:2 r:sin '
              'r:( i:π r:/ i:n r:)]) p:, s(1.0) i:A o:= f(g[n:1], g[n:2]) i:n i:s i:a]',
      'cond': ['g[n:3 o:≤ i:n o:≤ n:200]', 'g[i:side o:> n:0]'],
      'questions': ['Find the area of a regular hexagon with side 4.',
                    'What is the apothem of a regular octagon with side length 10?',
                    'Find the area of a regular polygon with 4 sides of length 5.',
                    'Find the area of a regular hexagon with side -4.',
                    'Find the area of a regular hexagon.'],
      'templates': ['Find the area of a regular hexagon with side 4.',
                    'What is the apothem of a regular octagon with side length 10?',
                    'Find the area of a regular polygon with 7 sides of length 3.'],
      'structured_example': "solve('regular_polygon_measures', n=6, side=4)",
      'short': 'For a regular polygon with {in:n} sides and side length {in:side}, the area is {out:area}, '
               'perimeter is {out:perimeter}, apothem is {out:apothem}, and circumradius is {out:circumradius}.',
      'standard': 'This calculation determines the geometric properties of a regular polygon based on its number '
                  'of sides and side length. Given {in:n} sides and a side length of {in:side}, the total '
                  'boundary length, or perimeter, is computed as {out:perimeter}. The distance from the center '
                  'to the midpoint of any side, known as the apothem, is found to be {out:apothem}, while the '
                  'radius extending from the center to any vertex, called the circumradius, is '
                  '{out:circumradius}. Using these internal measurements, the total surface area enclosed by the '
                  'shape is calculated as {out:area}, representing the sum of all triangular sections formed by '
                  'connecting the center to each vertex.',
      'forms': [('Find the area of a regular hexagon with side 4.', 'SOLVED', {'n': 6, 'side': 4.0}, []),
                ('What is the apothem of a regular octagon with side length 10?',
                 'SOLVED',
                 {'n': 8, 'side': 10.0},
                 [('What is the apothem of a regular octagon with side length 11?', {'n': 8, 'side': 11.0})]),
                ('Find the area of a regular polygon with 7 sides of length 3.',
                 'SOLVED',
                 {'n': 7, 'side': 3.0},
                 [('Find the area of a regular polygon with 8 sides of length 3.', {'n': 8, 'side': 3.0})]),
                ('Find the area of a regular polygon with 4 sides of length 5.',
                 'SOLVED',
                 {'n': 4, 'side': 5.0},
                 [('Find the area of a regular polygon with 5 sides of length 5.', {'n': 5, 'side': 5.0})]),
                ('Find the area of a regular hexagon with side -4.', 'INVALID_INPUT'),
                ('Find the area of a regular hexagon.', 'NEEDS_INPUT')]}]

# ---- token trees ------------------------------------------------------------------------

TEXT_KINDS = "ikno prt".replace(" ", "")

def tree(text):
    node, i = _node(text, 0)
    assert i == len(text), text[i:]
    return node

def _skip(text, i):
    while i < len(text) and text[i] == " ":
        i += 1
    return i

def _expect(text, i, s):
    assert text.startswith(s, i), (text[i:], s)
    return i + len(s)

def _args(text, i, count):
    """count nodes separated by ", " up to the closing parenthesis; "-" is a missing node."""
    out = []
    for k in range(count):
        if k:
            i = _expect(text, i, ", ")
        if text[i] == "-":
            out.append(None); i += 1
        else:
            node, i = _node(text, i)
            out.append(node)
    return out, _expect(text, i, ")")

def _node(text, i):
    if text.startswith("g[", i):
        i += 2
        items = []
        while True:
            i = _skip(text, i)
            if text[i] == "]":
                return ["g", items], i + 1
            node, i = _node(text, i)
            items.append(node)
    if text.startswith("^_(", i):
        (b, sub, sup), i = _args(text, i + 3, 3)
        return ["^_", b, sub, sup], i
    if text.startswith("s(", i):
        j = text.index(")", i)
        return ["s", float(text[i + 2:j])], j + 1
    if text.startswith("L(", i):
        j = text.index(",", i)
        op = text[i + 2:j]
        (lo, hi), i = _args(text, j + 2, 2)
        return ["L", op, lo, hi], i
    if text.startswith("d(", i):
        left, right = text[i + 2], text[i + 4]
        node, i = _node(text, i + 6)
        return ["d", left, right, node], _expect(text, i, ")")
    for kind, count in (("f", 2), ("^", 2), ("_", 2), ("q", 1)):
        if text.startswith(kind + "(", i):
            args, i = _args(text, i + 2, count)
            return [kind] + args, i
    kind = text[i]
    assert kind in TEXT_KINDS and text[i + 1] == ":", text[i:]
    i += 2
    if text[i] == '"':
        j = text.index('"', i + 1)
        return [kind, text[i + 1:j]], j + 1
    # A text is at least one character (it may be a bracket or a comma) and runs on to the
    # next space or closing bracket.
    j = i + 1
    while j < len(text) and text[j] not in " ])," :
        j += 1
    return [kind, text[i:j]], j

# ---- variants ---------------------------------------------------------------------------

def fmt(v):
    return str(int(v)) if v == int(v) else repr(v)

def vertex_text(pts):
    return ", ".join("(%s, %s)" % (fmt(pts[i]), fmt(pts[i + 1])) for i in range(0, len(pts), 2))

def coordinate_variants(key, q, pts):
    old = vertex_text(pts)
    assert old in q, (q, old)
    out = []
    for k in range(len(pts)):
        moved = list(pts)
        moved[k] += 1.0
        out.append((q.replace(old, vertex_text(moved)), {"points": moved}))
    return out

# ---- records ----------------------------------------------------------------------------

def pack_record(c):
    return proc(c["key"], c["name"], c["topic"],
                [inp(s, m, t, min_length=b.get("min_length"), lo=b.get("min"), hi=b.get("max"))
                 for s, m, t, b, _ in c["inputs"]],
                [out(s, m, k) for s, m, k in c["outputs"]], c["primary"], c["method"], c["assumptions"],
                c["questions"], c["templates"], c["structured_example"])

def pack_forms(c):
    out = []
    for f in c["forms"]:
        if f[1] != "SOLVED":
            out.append({"outcome": f[1], "q": f[0]})
            continue
        q, _, inputs, checks = f
        if checks == "each coordinate":
            checks = coordinate_variants(c["key"], q, inputs["points"])
        checks = checks or first_question_checks(q)
        # A variant the procedure refuses cannot carry the form's outcome: it is left out, and
        # said so (the washer whose inner radius, raised by one, equals the outer one).
        for cq, ci in checks:
            if ref.run(c["key"], ci)[0] != "OUTPUTS":
                print("left out, refused:", cq, file=sys.stderr)
        checks = [(cq, ci) for cq, ci in checks if ref.run(c["key"], ci)[0] == "OUTPUTS"]
        out.append({"checks": [{"inputs": dict(sorted(ci.items())), "q": cq} for cq, ci in checks],
                    "inputs": dict(sorted(inputs.items())), "key": c["key"], "outcome": "SOLVED", "q": q})
    return out

def cap_entry(c):
    e = {"name": c["name"], "kind": "procedure", "purpose": c["purpose"], "eq": [list(p) for p in c["eq"]],
         "conditions": c["assumptions"],
         "outputs": [{"symbol": s, "meaning": m, "unit": ""} for s, m, _ in c["outputs"]],
         "question": c["questions"][0], "math": tree(c["math"])}
    if c["cond"] is not None:
        e["cond_math"] = [None if t is None else tree(t) for t in c["cond"]]
    e["example"] = {s: [ex, ""] for s, _, _, _, ex in c["inputs"]}
    return e

def explain_entry(c):
    return {"short": c["short"], "standard": c["standard"]}

# ---- writing the assets -----------------------------------------------------------------

def dumps(v):
    return json.dumps(v, ensure_ascii=False)

def render_cap(key, entry):
    return ('    "%s": {\n' % key + ",\n".join('      "%s": %s' % (k, dumps(v)) for k, v in entry.items())
            + "\n    }")

def render_explain(key, entry):
    return '    "%s": %s' % (key, dumps(entry))

def write_model_document(path):
    text = open(path, encoding="utf-8").read()
    text = splice_members(text, "caps", {c["key"]: render_cap(c["key"], cap_entry(c)) for c in CAPS})
    text = splice_members(text, "explain", {c["key"]: render_explain(c["key"], explain_entry(c)) for c in CAPS})
    json.loads(text)
    open(path, "w", encoding="utf-8").write(text)

def write_pack(path):
    text = open(path, encoding="utf-8").read()
    mine = {c["key"] for c in CAPS}
    procs = [pack_record(c) for c in CAPS]
    forms = [f for c in CAPS for f in pack_forms(c)]
    my_questions = {f["q"] for f in forms}
    for name in ("procedures", "forms"):
        s, e = member_span(text, name)
        current = json.loads(text[s:e])
        if name == "procedures":
            items = sorted([p for p in current if p.get("key") not in mine] + procs, key=lambda p: p["key"])
        else:
            items = [f for f in current if f.get("key") not in mine and f.get("q") not in my_questions] + forms
        text = text[:s] + render_list(items) + text[e:]
    json.loads(text)
    open(path, "w", encoding="utf-8").write(text)

if __name__ == "__main__":
    write_pack("assets/question_pack.json")
    write_model_document("assets/model_document.json")
