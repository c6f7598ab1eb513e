# Polyhedra: the five Platonic solids, their counts and their measures from the closed forms
# in the edge length, worked as 85-digit decimals.
from decimal import localcontext

import numeric_trust as nt
from exact_tools import D, CTX, TextInputs

Cap, Expect = nt.Cap, nt.Expect


def closed_forms():
    """name -> (V, E, F, volume/a^3, surface/a^2, circumradius/a, inradius/a)."""
    with localcontext(CTX):
        r2, r3, r5, r6 = D(2).sqrt(), D(3).sqrt(), D(5).sqrt(), D(6).sqrt()
        return {
            'tetrahedron': (4, 6, 4, 1 / (6 * r2), r3, r6 / 4, r6 / 12),
            'cube': (8, 12, 6, D(1), D(6), r3 / 2, D(1) / 2),
            'octahedron': (6, 12, 8, r2 / 3, 2 * r3, 1 / r2, 1 / r6),
            'dodecahedron': (20, 30, 12, (15 + 7 * r5) / 4, 3 * (25 + 10 * r5).sqrt(), r3 * (1 + r5) / 4,
                             ((25 + 11 * r5) / 10).sqrt() / 2),
            'icosahedron': (12, 30, 20, 5 * (3 + r5) / 12, 5 * r3, (10 + 2 * r5).sqrt() / 4,
                            r3 * (3 + r5) / 12),
        }


FORMS = closed_forms()


class PlatonicSolid(TextInputs, Cap):
    key = 'platonic_solid'
    schema = [('solid', 'text'), ('edge', 'num')]

    def gen(self, R, band):
        out = nt.measure_inputs(R, band, ('edge',))
        out['solid'] = R.choice(sorted(FORMS))
        return out, {}

    def ref(self, X, meta):
        a = X['edge']
        if a <= 0 or X['solid'] not in FORMS:
            return Expect(valid=False)
        v, e, f, kv, ks, kr, ki = FORMS[X['solid']]
        with localcontext(CTX):
            ad = D(a)
            return Expect([('vertices', 'int', v, 0), ('edges', 'int', e, 0), ('faces', 'int', f, 0),
                           ('euler_characteristic', 'int', v - e + f, 0), ('volume', 'num', kv * D(a ** 3), 0),
                           ('surface_area', 'num', ks * D(a * a), 0), ('circumradius', 'num', kr * ad, 0),
                           ('inradius', 'num', ki * ad, 0)], a)


CAPS = [PlatonicSolid()]
