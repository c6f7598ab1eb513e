# Transformations: images of a point under a dilation, a reflection and rotations in the
# plane and in space, against their exact values (fractions; sines, cosines and the axis's
# length as 85-digit decimals).
from decimal import localcontext
from fractions import Fraction as Fr

import numeric_trust as nt
from exact_tools import D, CTX, cos_sin, vec_text

Cap, Expect = nt.Cap, nt.Expect
onum, mk_text, scaled, osnap = nt.onum, nt.mk_text, nt.scaled, nt.osnap
absmax = nt.absmax


def quarter_or_any(R):
    return (90 * R.randint(-8, 8), 0) if R.random() < 0.15 else onum(R)


class DilatePoint(Cap):
    key = 'dilate_point'
    schema = [('px', 'num'), ('py', 'num'), ('k', 'num'), ('cx', 'num'), ('cy', 'num')]

    def gen(self, R, band):
        if band == 'offset':
            T = nt.offset_origin(R, 2)
            out = {n: osnap(T[i % 2] + Fr(R.uniform(0, 10))) for i, n in enumerate(('px', 'py', 'cx', 'cy'))}
            out['k'] = mk_text(onum(R))
            return out, {}
        v = {'px': onum(R), 'py': onum(R), 'k': onum(R)}
        if R.random() < 0.7:
            v['cx'], v['cy'] = onum(R), onum(R)
        if band == 'extreme':
            e, f = R.randint(-300, 300), R.randint(-300, 300)
            v = {n: scaled(x, f if n == 'k' else e) for n, x in v.items()}
        return {n: mk_text(x) for n, x in v.items()}, {}

    def ref(self, X, meta):
        px, py, k = X['px'], X['py'], X['k']
        cx, cy = X.get('cx', Fr(0)), X.get('cy', Fr(0))
        if k == 0:
            return Expect(valid=False)
        x, y = cx + k * (px - cx), cy + k * (py - cy)
        size = max(absmax(cx, cy), abs(k) * absmax(px - cx, py - cy))
        if size == 0:
            size = absmax(px, py)
        return Expect([('x', 'num', x, size), ('y', 'num', y, size)], size)


class ReflectPointLine(Cap):
    key = 'reflect_point_line'
    schema = [(n, 'num') for n in ('px', 'py', 'a', 'b', 'c')]

    def gen(self, R, band):
        if band == 'offset':
            inp, T, qs = nt.lines_offset(R)
            return {'px': osnap(T[0] + Fr(R.uniform(0, 10))), 'py': osnap(T[1] + Fr(R.uniform(0, 10))),
                    'a': inp['a1'], 'b': inp['b1'], 'c': inp['c1']}, {}
        v = {n: onum(R) for n in ('px', 'py', 'a', 'b', 'c')}
        if band == 'extreme':
            e, f = R.randint(-300, 300), R.randint(-300, 300)
            sc = {'px': e, 'py': e, 'a': f, 'b': f, 'c': e + f}
            v = {n: scaled(x, sc[n]) for n, x in v.items()}
        return {n: mk_text(x) for n, x in v.items()}, {}

    def ref(self, X, meta):
        px, py, a, b, c = (X[n] for n in ('px', 'py', 'a', 'b', 'c'))
        if a == 0 and b == 0:
            return Expect(valid=False)
        t = (a * px + b * py + c) / (a * a + b * b)
        x, y = px - 2 * a * t, py - 2 * b * t
        size = absmax(px, py, x, y)
        return Expect([('x', 'num', x, size), ('y', 'num', y, size)], size)


class RotatePoint3D(Cap):
    key = 'rotate_point_3d'
    schema = [('point', 'vec3'), ('axis', 'vec3'), ('angle', 'num')]

    def gen(self, R, band):
        if band == 'offset':
            # a point far out, turned about an axis nearly through it: a small image circle
            T = nt.offset_origin(R, 3)
            P = [osnap(c + Fr(R.uniform(-10, 10))) for c in T]
            return {'point': ' '.join(P), 'axis': ' '.join(str(c) for c in T),
                    'angle': mk_text(quarter_or_any(R))}, {}
        P = [onum(R) for _ in range(3)]
        A = [onum(R) if R.random() < 0.8 else (0, 0) for _ in range(3)]
        if band == 'extreme':
            e, f = R.randint(-300, 300), R.randint(-300, 300)
            P = [scaled(c, e) for c in P]
            A = [scaled(c, f) for c in A]
        return {'point': vec_text(P), 'axis': vec_text(A), 'angle': mk_text(quarter_or_any(R))}, {}

    def ref(self, X, meta):
        P, A = X['point'], X['axis']
        if len(P) != 3 or len(A) != 3 or not any(A):
            return Expect(valid=False)
        c, s = cos_sin(X['angle'])
        aa = nt.dot3(A, A)
        kp = nt.dot3(A, P)
        kxp = nt.cross3(A, P)
        with localcontext(CTX):
            n = D(aa).sqrt()
            # Rodrigues with the unnormalised axis: P c + (A x P) s / |A| + A (A.P)(1 - c) / |A|^2
            img = [D(p) * c + D(q) * s / n + D(a * kp / aa) * (1 - c) for p, q, a in zip(P, kxp, A)]
        size = absmax(*P)
        return Expect([('x', 'num', img[0], size), ('y', 'num', img[1], size), ('z', 'num', img[2], size)],
                      size)


CAPS = [DilatePoint(), ReflectPointLine(), nt.RotatePoint(), RotatePoint3D()]
