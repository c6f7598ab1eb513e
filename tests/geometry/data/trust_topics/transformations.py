# Transformations: the capabilities of the differential table trust_transformations_cases.txt
# (see gen_trust_cases.py for the interface and the bands).
import numeric_trust as nt

CAPS = [nt.RotatePoint()]
