# The table tests/reader/data/around_numbers.jsonl: questions whose values are written with
# words around them (units of every kind and spelling, multipliers, words no one taught the
# reader, numbers in words, values stated relative to others) and the value of the asked
# output that the words mean, worked out here with Python's math and fractions; null where
# they write no one value the capability takes. The reader's test and the window's ask-action
# test ask each question: an answer must be the right one, a value the reader does not read
# must stay out of the form (and the message must name what it did not read, where "said"
# gives it), and no prefilled form may compute another answer.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_around_numbers.py > tests/reader/data/around_numbers.jsonl
import json
import math
from fractions import Fraction as F

PI = math.pi


def deg(radians):
    return radians * 180 / PI


# Lengths. (capability, asked output, input written with words, question with {n}, the asked
# output as a function of that input, whether the input's number is the question's only one:
# a length in a unit is read as written only where every number of the question is in it)
LENGTH_TEMPLATES = [
    ("circle_measures", "area", "radius", "What is the area of a circle of radius {n}?", lambda r: PI * r * r, True),
    ("sphere_measures", "volume", "radius", "What is the volume of a sphere with radius {n}?",
     lambda r: 4 / 3 * PI * r ** 3, True),
    ("platonic_solid", "volume", "edge", "What is the volume of a cube with edge {n}?", lambda a: a ** 3, True),
    ("regular_polygon_measures", "perimeter", "side", "What is the perimeter of a regular hexagon with side {n}?",
     lambda s: 6 * s, True),
    ("cylinder_measures", "volume", "height", "volume of a cylinder with radius 2 and height {n}",
     lambda h: PI * 4 * h, False),
    ("rectangle_measures", "area", "length", "area of a rectangle with length {n} and width 3", lambda x: 3 * x, False),
    ("cone_measures", "volume", "radius", "volume of a cone with height 6 and radius {n}",
     lambda r: PI * r * r * 6 / 3, False),
]

# Units of length the reader knows, as symbols and words: a length written in one of them
# alone is read as written, and the answer is in that unit.
LENGTH_UNITS = ["m", "km", "cm", "mm", "um", "nm", "ft", "yd", "mi", "dm", "metres", "meters", "centimetres",
                "centimeters", "millimetres", "millimeters", "kilometres", "kilometers", "feet", "foot", "inches",
                "inch", "yards", "miles", "decimetres", "yds", "cms", "mms", "kms", "mtrs"]

# Units of another kind than a length, refused wherever they stand, with what the message says
# of them; a length's or an angle's unit goes only where its kind is taken.
OTHER_UNITS = [
    ("m\u00b2", "a unit of area"), ("m\u00b3", "a unit of volume"), ("cm^2", "a unit of area"),
    ("cm\u00b3", "a unit of volume"), ("m2", "a unit of area"), ("cm3", "a unit of volume"),
    ("square metres", "a unit of area"), ("square feet", "a unit of area"), ("sq m", "a unit of area"),
    ("cubic centimetres", "a unit of volume"), ("cubic feet", "a unit of volume"), ("L", "a unit of volume"),
    ("litres", "a unit of volume"), ("mL", "a unit of volume"), ("kg", "a unit of mass"), ("grams", "a unit of mass"),
    ("s", "a unit of time"), ("seconds", "a unit of time"), ("hours", "a unit of time"), ("min", "a unit of time"),
    ("K", "a unit of temperature"), ("N", "a unit of another kind"), ("Pa", "a unit of another kind"),
    ("mph", "a unit of another kind"), ("km/h", "a unit of another kind"), ("steradians", "a unit of solid angle"),
    ("l", "a unit of volume"), ("acres", "a unit of area"), ("hectares", "a unit of area"),
    ("gallons", "a unit of volume"),
    ("rad", None), ("degrees", None), ("\u00b0", None), ("square inches", None),
]

# Lengths in two units side by side, read whole in the first: (as written, value in it), or
# None where the second part has no unit.
LENGTH_PARTS = [("5 ft 6 in", 5.5), ("5 feet 6 inches", 5.5), ("1 m 20 cm", 1.2), ("2 metres 30 centimetres", 2.3),
                ("5 ft 6", None)]

# Words no one taught the reader: made up, and real units it does not know. The number beside
# them is left unread, and the message names the word.
UNKNOWN_WORDS = ["blorps", "zindles", "quaffits", "snergs", "trumblets", "wozzles", "gribbles", "fleems", "cubits",
                 "furlongs", "leagues", "fathoms", "parsecs", "angstroms"]
UNKNOWN_BEFORE = ["zorply", "blimmed"]
# Words that give a value roughly, before it or after it: the value as written is the one the
# question computes with (the glyphs "~3" and "≈ 3" are comparisons, left unread).
APPROXIMATE = ["about 3", "roughly 3", "approximately 3", "circa 3", "3 or so", "around 3", "3 or thereabouts"]

# Multipliers and powers, glued and spaced: (as written, its value, or None where it writes no
# one value: a letter spaced from the digits may be a label or a unit).
MULTIPLIERS = [
    ("2K", 2000), ("2k", 2000), ("0.25K", 250), ("7.5k", 7500), ("0.3M", 3e5), ("2M", 2e6), ("1.8bn", 1.8e9),
    ("2 bn", 2e9), ("2 mn", 2e6), ("2mn", 2e6), ("3 thousand", 3000), ("1.5 million", 1.5e6), ("2 billion", 2e9),
    ("5 hundred", 500), ("3 trillion", 3e12), ("3 \u00d7 10^2", 300), ("3x10^2", 300), ("3 x 10^2", 300),
    ("3 X 10^2", 300), ("3\u00b710\u00b2", 300), ("3 * 10^2", 300), ("3*10^2", 300), ("3.2x10^4", 32000),
    ("6 x10^3", 6000), ("1x10^-3", 0.001), ("2.5 \u00d7 10^-1", 0.25), ("10^3", 1000), ("2^4", 16), ("10\u00b2", 100),
    ("10^-2", 0.01), ("2e3", 2000), ("2.5E2", 250), ("4e-1", 0.4), ("2 thousand 500", 2500),
    ("12 thousand 345", 12345), ("2 thousand 500 hundred", None), ("1.5 thousand 200", None), ("1 500", None),
    ("12 000", None),
    # A percent of a length with nothing it is a percent of ("radius 2%") has no value.
    ("2%", None), ("2 per cent", None), ("2 percent", None),
    ("2 k", None), ("2 M", None), ("2x3", None), ("2 x 3", None), ("2 thousand million", None), ("2kk", None),
    ("4ish", None), ("3^x", None),
]

# Numbers in words: (as written, value, the unit written after it or None).
WORDS = [
    ("nought point six", 0.6, None), ("zero point four", 0.4, None), ("two point five", 2.5, None),
    ("four and a half", 4.5, None), ("three quarters", 0.75, None), ("twelve", 12, None),
    ("point five", 0.5, None), ("oh point five", 0.5, None), ("point zero five", 0.05, None),
    ("point two five", 0.25, None), ("point oh five", 0.05, None), ("two point oh five", 2.05, None),
    ("point twenty", None, None), ("point five hundred", None, None),
    ("a score of inches", 20, "in"), ("a couple of inches", None, "in"),
]

# Angles. (capability, asked output, angle input, question with {n}, the output from degrees,
# the angles it takes)
ANGLE_TEMPLATES = [
    ("sector_measures", "sector_area", "angle", "What is the area of a sector with radius 2 and angle {n}?",
     lambda d: PI * 4 * d / 360, lambda d: 0 < d <= 360),
    ("rotate_point", "y", "angle", "Rotate the point (1, 0) about the origin by {n}. What is the new y?",
     lambda d: math.sin(math.radians(d)), lambda d: True),
    ("solid_angle_cone", "solid_angle", "half_angle", "solid angle of a cone with half-angle {n}",
     lambda d: 2 * PI * (1 - math.cos(math.radians(d))), lambda d: 0 < d <= 180),
    ("circular_segment", "area", "angle", "area of a circular segment with radius 5 and central angle {n}",
     lambda d: 25 / 2 * (math.radians(d) - math.sin(math.radians(d))), lambda d: 0 < d < 360),
]

# Angles in every spelling: (as written, degrees, or None where no one angle is read, with the
# words the message gives).
ANGLES = [
    ("30\u00b0", 30), ("30 degrees", 30), ("30 deg", 30), ("30 degs", 30),
    ("1.2 rad", deg(1.2)), ("1.2 rads", deg(1.2)), ("1.2 radian", deg(1.2)), ("1.2 radians", deg(1.2)),
    ("1.2rad", deg(1.2)), ("250 mrad", deg(0.25)), ("250 mrads", deg(0.25)), ("250 milliradians", deg(0.25)),
    ("50 grad", 45), ("50 grads", 45), ("50 gradian", 45), ("50 gradians", 45), ("50 gon", 45), ("50 gons", 45),
    ("0.3 turns", 108), ("0.3 turn", 108), ("0.25 rev", 90), ("0.25 revs", 90), ("0.25 revolutions", 90),
    ("0.25 revolution", 90), ("90 arcminutes", 1.5), ("90 arcmin", 1.5), ("90 arcmins", 1.5),
    ("90 arc-minutes", 1.5), ("90 minutes of arc", 1.5), ("5400 arcseconds", 1.5), ("5400 arcsec", 1.5),
    ("5400 arcsecs", 1.5), ("5400 arc-seconds", 1.5), ("5400 seconds of arc", 1.5),
    ("12\u00b0 30\u2032 45\u2033", float(12 + F(30, 60) + F(45, 3600))),
    ("48\u00b0 15' 30\"", float(48 + F(15, 60) + F(30, 3600))), ("35\u00b045\u2032", 35.75),
    ("12 degrees 30 minutes", 12.5), ("12\u00b0 30\u2032", 12.5), ("30 degrees and 15 minutes", 30.25),
    ("30 degrees, 15 minutes", 30.25), ("\u03c0/3 rad", 60), ("2\u03c0/3 radians", 120),
    ("0.25 of a turn", 90), ("a third of a turn", 120), ("40% of a revolution", 144),
    ("25 percent of a revolution", 90), ("a third of a straight angle", 60), ("two thirds of a right angle", 60),
    ("a quarter turn", 90), ("half a turn", 180), ("a full turn", 360), ("one complete revolution", 360),
    ("a right angle", 90), ("a straight angle", 180), ("2 right angles", 180), ("1.5 full turns", 540),
    ("minus 60 degrees", -60), ("negative ninety degrees", -90), ("twice 45 degrees", 90),
    ("0.6 (radians)", deg(0.6)), ("0.6 (rad)", deg(0.6)), ("0.6 (in radians)", deg(0.6)), ("50 (gon)", 45),
    ("0.5\u03c0 rad", 90), ("1.5 \u03c0 radians", 270), ("-0.25\u03c0 rad", -45),
    ("\u03c0/2\u00b0", None, "pi in degrees"), ("2\u03c0/3 degrees", None, "pi in degrees"),
    ("12:30:00", None, "numbers joined by colons"), ("12:30", None, "numbers joined by colons"),
    ("300 mils", None, "a mil is an angle of several sizes"), ("6 hours", None, "a unit of time"),
    ("2 steradians", None, "a unit of solid angle"), ("30 kg", None, "a unit of mass"),
    ("30 blorps", None, "'blorps' is not a word this reader knows"),
    ("12\u00b075\u2032", None, "degrees, minutes and seconds that make no one angle"),
    ("30 degrees 15", None, "degrees followed by a number without its mark"),
    ("45\u00b0 N", None), ("45 degrees west", None), ("1 sr", None, "a unit of solid angle"), ("3 points", None),
    ("4 notches", None, "'notches' is not a word this reader knows"),
]

# Values stated relative to another (capability, asked output, the input they give, question,
# the asked output's value or None where the relation is not read, what the message says).
RELATIONS = [
    ("cylinder_measures", "volume", "radius", "A cylinder's radius is a quarter of its height, and the height is 20: "
     "volume?", PI * 25 * 20),
    ("sphere_measures", "surface_area", "radius", "Twice the radius is 8: surface area of the sphere?", 4 * PI * 16),
    ("circle_measures", "circumference", "radius", "Double the radius of a circle is 11. Circumference?", 2 * PI * 5.5),
    ("sphere_measures", "surface_area", "radius", "Four times a sphere's radius equals 10. Surface area?",
     4 * PI * 6.25),
    ("circle_measures", "area", "radius", "The radius of a circle is a third of 27. Area?", PI * 81),
    ("circle_measures", "area", "radius", "The radius of a circle is two fifths of 20. What is its area?", PI * 64),
    ("circle_measures", "area", "radius", "The radius of a circle is two sevenths of 21. What is its area?", PI * 36),
    ("cone_measures", "volume", "height", "A cone whose height is 75 per cent of its radius of 8: volume",
     PI * 64 * 6 / 3),
    ("cylinder_measures", "volume", "radius", "Cylinder with height 15 and radius one fifth of the height: volume",
     PI * 9 * 15),
    ("cone_measures", "volume", "height", "Cone with radius 12 and a height three quarters of the radius: volume",
     PI * 144 * 9 / 3),
    ("rectangle_measures", "perimeter", "length", "Rectangle with width 6 and length 4 more than the width: perimeter",
     32),
    ("cylinder_measures", "volume", "height", "Cylinder of radius 7 with height 5 less than twice the radius: volume",
     PI * 49 * 9),
    ("cone_measures", "slant_height", "radius", "Cone with height 8 and radius 1 more than half the height: slant "
     "height", math.hypot(5, 8)),
    ("sphere_measures", "volume", "radius", "Sphere whose radius is 60% of 10: volume", 4 / 3 * PI * 216),
    ("sector_measures", "sector_area", "angle", "A sector with radius 5 and an angle a third of a straight angle: area",
     PI * 25 * 60 / 360),
    ("torus_measures", "surface_area", "major", "A torus: tube radius 1.5, major radius four times the tube radius. "
     "Surface area?", 4 * PI * PI * 6 * 1.5),
    ("spherical_cap", "cap_area", "height", "A spherical cap whose height is a quarter of its sphere's radius of 12: "
     "cap area", 2 * PI * 12 * 3),
    ("sector_measures", "arc_length", "angle", "A sector is 40% of a circle of radius 10. Arc length?",
     2 * PI * 10 * 144 / 360),
    ("rectangle_measures", "area", "width", "A rectangle's width is 3 cm shorter than its length of 10 cm. What is its "
     "area?", 70),
    ("rotate_point", "y", "angle", "Rotate the point (1, 0) about the origin by twice 45 degrees. What is the new y?",
     1.0),
    ("cylinder_measures", "volume", "radius", "A cylinder's radius is two thirds of the height: volume?", None,
     "a share of the height, which the question does not state once"),
    ("cylinder_measures", "volume", "radius", "A cylinder's radius is a quarter of its diameter, and the height is 20: "
     "volume?", None, "a share of the diameter"),
    ("cone_measures", "volume", "radius", "The diameter of a cone's base is 10 and its height is 6: volume?", None,
     "a diameter, not a radius"),
    ("rectangle_measures", "area", "width", "A rectangle has length 9 and a width 4 less than its diagonal. Find its "
     "area.", None, "('less than')"),
    ("sphere_measures", "volume", "radius", "The radius of a sphere is half of 10: volume?", None, "('half of')"),
    ("cylinder_measures", "volume", "height", "The sum of the radius and the height is 10 and the radius is 3: "
     "cylinder volume?", None, "the sum of two quantities"),
    ("annulus_area", "area", "inner", "The outer radius of a ring is 5 and the difference between the radii is 2: "
     "area?", None, "the difference of two quantities"),
    ("great_circle_distance", "distance", "radius", "What is the great-circle distance between (0, 0) and (0, 90) on "
     "a unit sphere?", PI / 2),
]


# An angle's unit named apart from its number: a bare number is then in that unit or in degrees,
# no one value; an angle written with its unit stays read. (capability, asked output, angle
# input, question, the asked output's value or None, what the message says)
ANGLES_APART = [
    ("sector_measures", "arc_length", "angle", "Using radians, a sector has angle 0.6 and radius 10. Arc length?", None,
     "the question gives its angles in radians"),
    ("sector_measures", "arc_length", "angle", "The radian measure of a sector's angle is 0.6 and its radius is 10: arc "
     "length?", None, "the question gives its angles in radian"),
    ("sector_measures", "sector_area", "angle", "A sector of radius 10 has an angle of 50, the angles in gradians. Area?",
     None, "the question gives its angles in gradians"),
    ("rotate_point", "y", "angle", "Using radians, rotate the point (1, 0) about the origin by an angle of 0.5. New y?", None,
     "the question gives its angles in radians"),
    ("sector_measures", "arc_length", "angle", "Using radians, a sector has angle 0.6 rad and radius 10. Arc length?",
     6.0),
    ("sector_measures", "sector_area", "angle", "A sector has angle 30 and radius 6, the angles in degrees. Area?",
     PI * 36 * 30 / 360),
]


# A result asked in a unit: answered where the result is given in it (angles in degrees, solid
# angles in steradians, areas and volumes in the square and cube of the values' unit), left
# out of the form where it is not (radians, arcminutes, minutes of a clock, gon, litres,
# gallons, acres, hectares). (capability, asked output, an input, question, value or None)
ASKED_UNITS = [
    ("angle_between_lines", "angle", "a1", "the angle between the lines y = x and y = 0, in degrees", 45.0),
    ("regular_polygon_angles", "interior_angle", "n", "each interior angle of a regular hexagon in degrees", 120.0),
    ("solid_angle_cone", "solid_angle", "half_angle", "A beam has a half-angle of 15\u00b0. What solid angle does it "
     "cover, in steradians?", 2 * PI * (1 - math.cos(math.radians(15)))),
    ("rectangle_measures", "area", "length", "area of a rectangle 100 m by 50 m in m2", 5000.0),
    ("rectangle_measures", "area", "length", "area of a rectangle 100 m by 50 m in m^2", 5000.0),
    ("rectangle_measures", "area", "length", "area of a rectangle 100 m by 50 m in square metres", 5000.0),
    ("cylinder_measures", "volume", "radius", "volume of a cylinder with radius 10 cm and height 20 cm in cm\u00b3",
     PI * 100 * 20),
]
for unit in ["radians", "arcminutes", "arcseconds", "minutes", "gon", "gradians", "mrad"]:
    ASKED_UNITS += [
        ("angle_between_lines", "angle", "a1", "the angle between the lines y = x and y = 0, in " + unit, None),
        ("regular_polygon_angles", "interior_angle", "n", "each interior angle of a regular hexagon in " + unit, None),
        ("initial_bearing", "bearing", "lat1", "initial bearing from (0, 0) to (0, 90) in " + unit, None),
    ]
for unit in ["hectares", "acres", "hours", "kg"]:
    ASKED_UNITS.append(("rectangle_measures", "area", "length", "area of a rectangle 100 m by 50 m in " + unit, None))
for unit in ["litres", "liters", "gallons", "ml", "L"]:
    ASKED_UNITS.append(("cylinder_measures", "volume", "radius", "volume of a cylinder with radius 1 m and height 2 m "
                        "in " + unit, None))


# A percent goes only into a ratio, the scale factor, as its share; said of a change ("up by 20%",
# "shrink by 20%") it is no factor, and beside a coordinate or an angle it is no value.
PERCENTS = [
    ("dilate_point", "x", "k", "Dilate the point (2, 3) about the origin by 200%. New x?", 4.0),
    ("dilate_point", "x", "k", "Dilate the point (2, 3) about the origin by 150 %. New x?", 3.0),
    ("dilate_point", "x", "k", "Scale the point (4, -2) by 50 per cent about the origin. Image x?", 2.0),
    ("dilate_point", "x", "k", "Dilate (6, 8) about the origin with k = 250 %. x?", 15.0),
    ("dilate_point", "x", "k", "Scale the point (10, 5) up by 20% about the origin. New x?", None,
     "'up' by a percent gives a change"),
    ("dilate_point", "x", "k", "Shrink the point (10, 5) by 20% towards the origin. New x?", None,
     "'shrink' by a percent gives a change"),
    ("rotate_point", "y", "angle", "Rotate the point (1, 0) about the origin by 50 percent. New y?", None,
     "a percent of nothing the question states"),
]


def haversine(lat1, lon1, lat2, lon2, r=6371.0):
    f1, f2 = math.radians(lat1), math.radians(lat2)
    df, dl = f2 - f1, math.radians(lon2 - lon1)
    a = math.sin(df / 2) ** 2 + math.cos(f1) * math.cos(f2) * math.sin(dl / 2) ** 2
    return r * 2 * math.atan2(math.sqrt(a), math.sqrt(1 - a))


def bearing(lat1, lon1, lat2, lon2):
    f1, f2 = math.radians(lat1), math.radians(lat2)
    dl = math.radians(lon2 - lon1)
    t = math.atan2(math.sin(dl) * math.cos(f2), math.cos(f1) * math.sin(f2) - math.sin(f1) * math.cos(f2) * math.cos(dl))
    return math.degrees(t) % 360


def dms(d, m, s=0):
    return float(d + F(m, 60) + F(s, 3600))


# Latitudes and longitudes with their compass points, south and west below zero.
COMPASS = [
    ("great_circle_distance", "distance", "lat1",
     "great-circle distance between 52\u00b031\u2032N 13\u00b024\u2032E and 41\u00b054\u2032N 12\u00b030\u2032E",
     haversine(dms(52, 31), dms(13, 24), dms(41, 54), dms(12, 30))),
    ("initial_bearing", "bearing", "lat1", "initial bearing from 51\u00b0 30' N, 0\u00b0 8' W to 40\u00b0 25' N, "
     "3\u00b0 42' W", bearing(dms(51, 30), -dms(0, 8), dms(40, 25), -dms(3, 42))),
    ("great_circle_distance", "distance", "lat1", "great-circle distance between 33.9\u00b0 S 18.4\u00b0 E and "
     "51.5\u00b0 N 0.1\u00b0 W", haversine(-33.9, 18.4, 51.5, -0.1)),
    ("great_circle_distance", "distance", "lat1", "great-circle distance between 40 degrees north 74 degrees west and "
     "34 degrees north 118 degrees west", haversine(40, -74, 34, -118)),
    # A bare letter is a compass point beside the other half of its pair (alone, "5 N" is a force).
    ("great_circle_distance", "distance", "lat1", "great-circle distance from 40.7 N 74.0 W to 51.5 N 0.1 W",
     haversine(40.7, -74.0, 51.5, -0.1)),
    ("initial_bearing", "bearing", "lat1", "initial bearing from 51.5 N, 0.1 W to 40.7 N, 74.0 W",
     bearing(51.5, -0.1, 40.7, -74.0)),
    ("great_circle_distance", "distance", "lat1", "great-circle distance between (33.9 S, 18.4 E) and (35.7 N, "
     "139.7 E) on the earth", haversine(-33.9, 18.4, 35.7, 139.7)),
]

# Ordinary words of a sentence beside its values, and a dash that opens the question after a
# unit: the values are read as written.
SENTENCES = [
    ("annulus_area", "area", "outer", "annulus with inner radius 3 m and outer radius 4 m \u2014 area", PI * 7),
    ("annulus_area", "area", "outer", "annulus with inner radius 3 m and outer radius 4 m - area", PI * 7),
    ("triangle_area_base_height", "area", "height",
     "How much area does a triangular flag 30 cm tall with a base of 20 cm have?", 300.0),
    ("circle_line_intersection", "count", "r",
     "How many points does the circle with centre (0,0) and radius 5 share with the line y = x + 1?", 2.0),
    ("helix_measures", "length_per_turn", "radius", "A spiral staircase has a radius of 2 m and climbs 3 m per full "
     "turn. How long is the handrail for one turn (along the centre helix)?", math.hypot(2 * PI * 2, 3)),
]


def rotate_3d(point, axis, degrees):
    """The point turned about the axis through the origin by the right-hand rule (Rodrigues)."""
    n = math.sqrt(sum(a * a for a in axis))
    k = [a / n for a in axis]
    t = math.radians(degrees)
    cross = [k[1] * point[2] - k[2] * point[1], k[2] * point[0] - k[0] * point[2], k[0] * point[1] - k[1] * point[0]]
    dot = sum(a * b for a, b in zip(k, point))
    return [point[i] * math.cos(t) + cross[i] * math.sin(t) + k[i] * dot * (1 - math.cos(t)) for i in range(3)]


# The sense of a turn in every spelling (a rotation's angle is counterclockwise, so clockwise is
# its negative), and an axis's half in space: (words after the angle, its sign), None where the
# question turns both ways.
SENSES = [("clockwise", -1), ("counterclockwise", 1), ("counter clockwise", 1), ("counter-clockwise", 1),
          ("anticlockwise", 1), ("anti clockwise", 1), ("anti-clockwise", 1), ("CW", -1), ("cw", -1), ("ccw", 1),
          ("in the negative direction", -1), ("in the positive sense", 1), ("negatively", -1), ("to the right", -1),
          ("to the left", 1), ("deosil", -1), ("widdershins", 1), ("clockwise, not counterclockwise", None)]
AXES = [("the negative z-axis", (0, 0, -1)), ("the -z axis", (0, 0, -1)), ("the positive z-axis", (0, 0, 1)),
        ("the z-axis in the negative sense", (0, 0, 1), -1), ("the negative x-axis", (-1, 0, 0)),
        ("the negative y axis", (0, -1, 0))]


def row(q, capability, target, input_, value, read, said=None, group=""):
    if value is not None and not math.isfinite(value):
        value = None
    return {"q": q, "capability": capability, "target": target, "input": input_,
            "value": None if value is None else float(value), "read": read, "said": said, "group": group}


def main():
    rows = []
    for cap, target, inp, text, f, single in LENGTH_TEMPLATES:
        q = lambda n: text.replace("{n}", n)
        rows.append(row(q("3"), cap, target, inp, f(3), True, group="plain"))
        for u in LENGTH_UNITS:
            rows.append(row(q("3 " + u), cap, target, inp, f(3) if single else None, single, group="length unit"))
        for text_n, v in LENGTH_PARTS:
            read = v is not None and single
            rows.append(row(q(text_n), cap, target, inp, f(v) if read else None, read,
                            None if v is not None else "a length in two parts", "length unit"))
        for u, said in OTHER_UNITS:
            rows.append(row(q("3 " + u), cap, target, inp, None, False, said if single else None, "other unit"))
        for w in UNKNOWN_WORDS:
            rows.append(row(q("3 " + w), cap, target, inp, None, False, "'%s' is not a word this reader knows" % w,
                            "unknown word"))
        for w in UNKNOWN_BEFORE:
            rows.append(row(q(w + " 3"), cap, target, inp, None, False, "'%s' is not a word this reader knows" % w,
                            "unknown word"))
        for text_n in APPROXIMATE:
            rows.append(row(q(text_n), cap, target, inp, f(3), True, group="approximate"))
        for text_n, v in MULTIPLIERS:
            rows.append(row(q(text_n), cap, target, inp, None if v is None else f(v), v is not None, group="multiplier"))
        for text_n, v, unit in WORDS:
            read = v is not None and (unit is None or single)
            rows.append(row(q(text_n), cap, target, inp, f(v) if read else None, read, group="words"))
    for cap, target, inp, text, f, takes in ANGLE_TEMPLATES:
        for entry in ANGLES:
            text_n, v = entry[0], entry[1]
            said = entry[2] if len(entry) > 2 else None
            q = text.replace("{n}", text_n)
            rows.append(row(q, cap, target, inp, f(v) if v is not None and takes(v) else None, v is not None, said,
                            "angle unit"))
    for entry in RELATIONS:
        cap, target, inp, q, v = entry[:5]
        said = entry[5] if len(entry) > 5 else None
        rows.append(row(q, cap, target, inp, v, v is not None, said, "relation"))
    for group, entries in (("angle apart", ANGLES_APART), ("percent", PERCENTS)):
        for entry in entries:
            cap, target, inp, q, v = entry[:5]
            said = entry[5] if len(entry) > 5 else None
            rows.append(row(q, cap, target, inp, v, v is not None, said, group))
    for cap, target, inp, q, v in ASKED_UNITS:
        said = None if v is not None else "the question asks for the result in " + q.rsplit(" ", 1)[1]
        rows.append(row(q, cap, target, inp, v, v is not None, said, "asked unit"))
    for cap, target, inp, q, v in COMPASS:
        rows.append(row(q, cap, target, inp, v, True, group="compass"))
    for cap, target, inp, q, v in SENTENCES:
        rows.append(row(q, cap, target, inp, v, True, group="sentence"))
    for words, sign in SENSES:
        q = "Rotate the point (1, 0) about the origin by 90 degrees %s. What is the new y?" % words
        rows.append(row(q, "rotate_point", "y", "angle", None if sign is None else math.sin(math.radians(90 * sign)),
                        sign is not None, None if sign is not None else "both clockwise and counterclockwise", "sense"))
    for entry in AXES:
        words, axis = entry[0], entry[1]
        sign = entry[2] if len(entry) > 2 else 1
        # The point on the next axis turns toward the one after it, or away from it.
        a = next(k for k in range(3) if axis[k] != 0)
        point = tuple(1 if k == (a + 1) % 3 else 0 for k in range(3))
        target = "xyz"[(a + 2) % 3]
        q = "Rotate the point (%d, %d, %d) by 90 degrees about %s. What is its %s?" % (point + (words, target))
        value = rotate_3d(point, axis, 90 * sign)["xyz".index(target)]
        rows.append(row(q, "rotate_point_3d", target, "axis", value, True, group="sense"))
    # The word that names a value, before it: a quantity the model knows is read, any other word
    # (made up, or one a sentence uses but no quantity of the model: a span, a rim, a girth)
    # leaves the value out; so does the diameter's mark.
    named = [("The {w} of a circle is 4. What is its area?", "circle_measures", "area", "radius"),
             ("a circle with a {w} of 4: area", "circle_measures", "area", "radius"),
             ("circle: {w} = 4, area?", "circle_measures", "area", "radius"),
             ("The {w} of the circle is 4; circumference?", "circle_measures", "circumference", "radius"),
             ("A sphere with a {w} of 2: volume?", "sphere_measures", "volume", "radius")]
    known = {"radius": (lambda r: PI * r * r, lambda r: 2 * PI * r, lambda r: 4 / 3 * PI * r ** 3),
             "diameter": (lambda d: PI * d * d / 4, lambda d: PI * d, lambda d: PI * d ** 3 / 6)}
    for text, cap, target, inp in named:
        n = 2 if cap == "sphere_measures" else 4
        f = {"area": 0, "circumference": 1, "volume": 2}[target]
        rows.append(row(text.replace("{w}", "radius"), cap, target, inp, known["radius"][f](n), True, group="named"))
        # The diameter is read, or left out for the radius to be written.
        rows.append(row(text.replace("{w}", "diameter"), cap, target, inp, known["diameter"][f](n), False,
                        group="named"))
        for w in ["zib", "splorf", "girth", "span", "rim", "bore", "gauge", "diam", "dia", "frobnicated radius"]:
            rows.append(row(text.replace("{w}", w), cap, target, inp, None, False,
                            "'%s' is not a word this reader knows" % w.split()[0], "named"))
    for q in ["circle \u00d8 4: area", "circle \u23004: circumference", "a disc of \u00f8 4 cm: area"]:
        rows.append(row(q, "circle_measures", q.rsplit(" ", 1)[1], "radius", None, False, None, "named"))
    # The words that turn out to be the question's own: coordinates read from words or
    # notations are a point as digits are, x first; a share of a unit is that much of it; a
    # turn counted is no angle; the radius in the owner's clause is the radius; a sort of angle
    # its value is not, and a share of "the outer one", state no value.
    for words, point in (("two, 5", (2, 5)), ("2, five", (2, 5)), ("minus two, five", (-2, 5)),
                         ("three, negative four", (3, -4)), ("1/2, 5", (F(1, 2), 5)), ("\u221a4, 5", (2, 5)),
                         ("seven, 2", (7, 2))):
        for axis, sign in (("x", (1, -1)), ("y", (-1, 1))):
            for target in "xy":
                q = "Reflect the point (%s) in the %s-axis. What is the new %s?" % (words, axis, target)
                k = "xy".index(target)
                rows.append(row(q, "reflect_point_line", target, "px", point[k] * sign[k], True, group="read words"))
    for q, v in (("A ball has a radius of a quarter of a metre. What is its volume?", F(1, 4)),
                 ("A ball has a radius of three quarters of a metre. What is its volume?", F(3, 4)),
                 ("A ball has a radius of one third of a metre. What is its volume?", F(1, 3))):
        rows.append(row(q, "sphere_measures", "volume", "radius", 4 / 3 * PI * float(v) ** 3, True, group="read words"))
    rows.append(row("A ball has a radius of 30% of a metre. What is its volume?", "sphere_measures", "volume", "radius",
                    None, False, group="read words"))
    for r_, p_ in ((6, 9), (3, 4), (1, 11)):
        per_turn = math.hypot(2 * PI * r_, p_)
        for q in ("A helix has radius %d and pitch %d. How long is one full turn?",
                  "Length of one full turn of a helix with radius %d and pitch %d?",
                  "A helix of radius %d ft rises %d ft per full turn. How long is the rail for one turn?"):
            rows.append(row(q % (r_, p_), "helix_measures", "length_per_turn", "radius", per_turn, True,
                            group="read words"))
    for v in (10.3, 4, 23):
        for q in ("Find the diameter of a circle whose radius is %s.", "Find the diameter of a circle whose radius equals %s."):
            rows.append(row(q % v, "circle_measures", "diameter", "radius", 2 * v, True, group="read words"))
    for sort, a in (("reflex", 110), ("reflex", 30), ("obtuse", 60), ("acute", 120), ("acute", 200), ("obtuse", 200)):
        article = "an" if sort[0] in "aeiou" else "a"
        q = "A sector of radius 4 has %s %s angle of %d degrees. What is its arc length?" % (article, sort, a)
        rows.append(row(q, "sector_measures", "arc_length", "angle", None, False, "an angle called %s that is not one" % sort,
                        "read words"))
    for sort, a in (("obtuse", 120), ("acute", 60), ("reflex", 250)):
        article = "an" if sort[0] in "aeiou" else "a"
        q = "A sector of radius 4 has %s %s angle of %d degrees. What is its arc length?" % (article, sort, a)
        rows.append(row(q, "sector_measures", "arc_length", "angle", 4 * math.radians(a), True, group="read words"))
    for o, share in ((10, 60), (8, 25)):
        q = "A ring has outer radius %d and its inner radius is %d%% of the outer one. What is the ring's area?" % (o, share)
        rows.append(row(q, "annulus_area", "area", "inner", None, False, group="read words"))
    # A pair without brackets beside an axis's name: the axis's letter labels neither number.
    for pair, axis in (("2, 5", "x"), ("2 5", "x"), ("7, 3", "y")):
        x, y = (float(v) for v in pair.replace(",", "").split())
        q = "Reflect the point %s in the %s-axis. What is the new x?" % (pair, axis)
        rows.append(row(q, "reflect_point_line", "x", "px", x if axis == "x" else -x, False, group="read words"))
    # How a number is written: a decimal from a digit's word and digits, a fraction slash, a
    # fraction glyph apart from its whole number, sizes with a unit's letter against them; a
    # range, an apostrophe's group, a result asked in another inch unit: no one value.
    for q, cap, target, inp, v, read in (
            ("A rectangle is five point 5 feet long and 4 feet wide. What is its perimeter?", "rectangle_measures",
             "perimeter", "length", 2 * (5.5 + 4), True),
            ("A rectangle is 2 point 25 m long and 4 m wide. What is its area?", "rectangle_measures", "area", "length",
             2.25 * 4, True),
            ("Volume of a sphere with radius 1\u20442?", "sphere_measures", "volume", "radius", 4 / 3 * PI / 8, True),
            ("Volume of a sphere with radius 4 \u2154?", "sphere_measures", "volume", "radius",
             4 / 3 * PI * float(F(14, 3)) ** 3, True),
            ("Rectangle 12m x 5m: area?", "rectangle_measures", "area", "length", 60, True),
            ("A 3m x 4m rectangle: diagonal?", "rectangle_measures", "diagonal", "length", 5, True),
            ("Area of a circle with radius 3\u20135 m?", "circle_measures", "area", "radius", None, False),
            ("Area of a circle with radius 3-5 m?", "circle_measures", "area", "radius", None, False),
            ("What is the area of a circle with a radius of 1'250 m?", "circle_measures", "area", "radius", None, False),
            ("What is the area of a circle of radius 1 ft, in in\u00b2?", "circle_measures", "area", "radius", None, False),
            ("Area of a circle of radius 2 ft in in^2", "circle_measures", "area", "radius", None, False),
            ("What is the area of a circle of radius 36 in, in sq ft?", "circle_measures", "area", "radius", None, False),
            ("A ball has radius 6 in. What is its volume in cubic feet?", "sphere_measures", "volume", "radius", None,
             False),
            ("A rectangular doormat is 25 in long and 9 in wide. What is its area?", "rectangle_measures", "area",
             "length", 225, True)):
        rows.append(row(q, cap, target, inp, v, read, group="read words"))
    for deg_mark in ("\u00ba", "\u02da"):
        q = "Sector with radius 9 and angle 240%s; find the area." % deg_mark
        rows.append(row(q, "sector_measures", "sector_area", "angle", PI * 81 * 240 / 360, True, group="read words"))
    for r in rows:
        print(json.dumps(r, ensure_ascii=True))


main()
