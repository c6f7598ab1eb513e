# Coordinate geometry: the capabilities of the differential table trust_coordinate_cases.txt
# (see gen_trust_cases.py for the interface and the bands).
import numeric_trust as nt


class CircleCircle(nt.CircleCircle):
    def table_outs(self, ex):
        """The points in the one order the engine's sort key allows, or None where the
        rounding of the shown values could decide the order either way."""
        count, pts, size = ex.meta
        names = [('x1', 'y1'), ('x2', 'y2')]
        orders = [pts] if len(pts) < 2 else [pts, pts[::-1]]
        right = []
        for order in orders:
            shown = {'count': count}
            for (nx, ny), (x, y) in zip(names, order):
                shown[nx], shown[ny] = x, y
            for nx, ny in names[len(order):]:
                shown[nx] = shown[ny] = None
            if nt.cc_compare(shown, ex)[0]:
                right.append(order)
        if len(right) != 1:
            return None
        outs = [('count', 'int', count, 0)]
        for i, (nx, ny) in enumerate(names):
            if i < len(right[0]):
                x, y = right[0][i]
                outs += [(nx, 'num', x, size), (ny, 'num', y, size)]
            else:
                outs += [(nx, 'null', None, 0), (ny, 'null', None, 0)]
        return outs


CAPS = [nt.LineIntersection(), nt.AngleBetweenLines(), nt.TriangleCircumcircle(), nt.TriangleIncircle(),
        CircleCircle()]
