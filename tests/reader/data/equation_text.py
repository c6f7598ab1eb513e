# What the reader's generators share to write an equation's side as a person writes it.
from fractions import Fraction as F


def side(terms, term_text):
    """A side from (coefficient, monomial) pairs, zeros left out, each term's magnitude written
    by term_text(magnitude, monomial) and joined by its sign: "x^2 - 2x + 1"; "0" when empty."""
    out = ""
    for c, m in terms:
        c = F(c)
        if c == 0:
            continue
        text = term_text(abs(c), m)
        out += (("-" if c < 0 else "") + text) if not out else ((" - " if c < 0 else " + ") + text)
    return out or "0"
