#!/usr/bin/python3
"""Builds the braille font "norva braille" (nrvbrl.ttf): every braille ASCII character drawn as
its six-dot cell, raised dots filled, on one fixed advance so that braille lines up in columns.
The codes 96 to 126 draw the cells of 64 to 94 (lower-case letters those of their capitals, the
grave accent that of the at sign), as braille ASCII reads them; the page-end mark (code 1) that
ends each braille page is drawn as a sign of its own, a bar across the cell under a raised stroke,
which no braille cell resembles.

Usage: make_braille_font.py OUT.ttf   (needs Debian's python3-fontforge)"""

import math
import sys

import fontforge

from braille_ascii import DOTS

EM = 1000
ASCENT = 800
DESCENT = 200
ADVANCE = 600
# Dot centres: two columns, three rows, spaced as embossed braille is (2.5 mm between dots of a
# cell, 6 mm from cell to cell, 10 mm from line to line).
COLUMNS = (175, 425)
ROWS = (550, 300, 50)
RADIUS = 75


def dot(x, y):
    # A circle from four quarter arcs (cubic Béziers).
    k = RADIUS * 4 * (math.sqrt(2) - 1) / 3
    c = fontforge.contour()
    c.moveTo(x + RADIUS, y)
    c.cubicTo((x + RADIUS, y + k), (x + k, y + RADIUS), (x, y + RADIUS))
    c.cubicTo((x - k, y + RADIUS), (x - RADIUS, y + k), (x - RADIUS, y))
    c.cubicTo((x - RADIUS, y - k), (x - k, y - RADIUS), (x, y - RADIUS))
    c.cubicTo((x + k, y - RADIUS), (x + RADIUS, y - k), (x + RADIUS, y))
    c.closed = True
    return c


def cell(dots):
    layer = fontforge.layer()
    for d in dots:
        n = int(d) - 1
        layer += dot(COLUMNS[n // 3], ROWS[n % 3])
    return layer


# The codes that draw the cell of the code 32 below them.
SHIFTED = range(96, 127)
PAGE_END_MARK = 1


def page_end_sign():
    """A level bar low in the cell, with an upright stroke at its right: a corner that marks where a
    braille page ends without looking like any arrangement of dots."""
    layer = fontforge.layer()
    for left, bottom, right, top in ((COLUMNS[0] - RADIUS, ROWS[2] - RADIUS // 2, COLUMNS[1] + RADIUS,
                                      ROWS[2] + RADIUS // 2),
                                     (COLUMNS[1] + RADIUS // 2, ROWS[2] + RADIUS // 2, COLUMNS[1] + RADIUS,
                                      ROWS[0] + RADIUS)):
        c = fontforge.contour()
        c.moveTo(left, bottom)
        c.lineTo(right, bottom)
        c.lineTo(right, top)
        c.lineTo(left, top)
        c.closed = True
        layer += c
    return layer


def glyphs():
    """Each code the font draws, with its outline."""
    drawn = {ord(char): cell(dots) for char, dots in DOTS.items()}
    for code in SHIFTED:
        drawn[code] = drawn[code - 32]
    drawn[PAGE_END_MARK] = page_end_sign()
    return drawn


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.em = EM
    font.ascent, font.descent = ASCENT, DESCENT
    font.fontname = "NorvaBraille"
    font.familyname = "norva braille"
    font.fullname = "norva braille"
    font.weight = "Regular"
    font.copyright = "Copyright (c) the Vellora developers."
    font.version = "1.2.6"
    for code, outline in sorted(glyphs().items()):
        name = fontforge.nameFromUnicode(code) if code >= 32 else f"uni{code:04X}"
        glyph = font.createChar(code, name)
        glyph.foreground = outline
        glyph.width = ADVANCE
        glyph.correctDirection()
    font.generate(sys.argv[1])


if __name__ == "__main__":
    main()
