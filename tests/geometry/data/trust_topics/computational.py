# Computational geometry: the capabilities of the differential table trust_computational_cases.txt
# (see gen_trust_cases.py for the interface and the bands).
import numeric_trust as nt


class NearestNeighbor(nt.NearestNeighbor):
    def table_outs(self, ex):
        """The one right index (first of equal points), or None where distances tie."""
        P, q, size = ex.meta
        right = [k for k in range(len(P))
                 if nt.nearest_compare({'index': k + 1, 'distance': nt.dist(P[k], q),
                                        'nx': P[k][0], 'ny': P[k][1]}, ex)[0]]
        if len(right) != 1:
            return None
        k = right[0]
        return [('index', 'int', k + 1, 0), ('distance', 'num', nt.dist(P[k], q), 0),
                ('nx', 'num', P[k][0], size), ('ny', 'num', P[k][1], size)]


CAPS = [NearestNeighbor()]
