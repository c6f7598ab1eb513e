# Solid coordinate geometry: the capabilities of the differential table trust_solid_coordinate_cases.txt
# (see gen_trust_cases.py for the interface and the bands).
import numeric_trust as nt

CAPS = [nt.SkewLinesDistance(), nt.TriangleArea3D(), nt.PointPlaneDistance()]
