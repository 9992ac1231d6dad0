#!/usr/bin/python3
"""Builds the braille font "norva braille" (nrvbrl.ttf): every braille ASCII character drawn as
its six-dot cell, raised dots filled, on one fixed advance so that braille lines up in columns.
Lower-case letters draw the same cells as their capitals.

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
    for char, dots in DOTS.items():
        codes = [ord(char)] + ([ord(char.lower())] if char.isalpha() else [])
        for code in codes:
            glyph = font.createChar(code, fontforge.nameFromUnicode(code))
            glyph.foreground = cell(dots)
            glyph.width = ADVANCE
            glyph.correctDirection()
    font.generate(sys.argv[1])


if __name__ == "__main__":
    main()
