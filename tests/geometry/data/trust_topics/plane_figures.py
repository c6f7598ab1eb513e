# Plane figures: the capabilities of the differential table trust_plane_figures_cases.txt
# (see gen_trust_cases.py for the interface and the bands).
import numeric_trust as nt

CAPS = [nt.RectangleMeasures()]
