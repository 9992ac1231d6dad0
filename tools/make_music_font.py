#!/usr/bin/python3
"""Builds the music font "Vellora" (vellora.ttf) from the outlines of Emmentaler, the OFL-licensed
music font of Debian's lilypond-fonts. Every symbol goes to the character code the notation draws
it with, scaled and placed so that printed at its cell top it stands on its line or space.

Usage: make_music_font.py EMMENTALER-20.otf OUT.ttf   (needs Debian's python3-fontforge)

Geometry. The notation prints a character with the top left corner of its cell (the font's
ascent line) at a point of a stave picture. A picture is 1324 units across and 1400 down, stave
lines 100 apart, and ten times as many pixels wide as high; the font size in points is 0.4 of the
picture's height in pixels. At 96 dpi one em is therefore 746.67 picture units down but only
70.61 across, and all positions below are given as (x, d): x in picture units right of the cell's
left edge, d in picture units below its top.
"""

import sys

import fontforge
import psMat

EM = 1000
ASCENT = 800  # the cell top
DESCENT = 450  # the stem of a stem-down hemidemisemiquaver reaches 850 units below the cell top
Y_UNIT = EM / (0.4 * 96 / 72 * 1400)  # font units per picture unit down
X_UNIT = EM / (0.4 * 96 / 72 * 1324 / 10)  # font units per picture unit across
EMM_SPACE = 250  # a staff space in Emmentaler-20's units
SY = 100 * Y_UNIT / EMM_SPACE  # Emmentaler units to ours, vertically
HEAD_WIDTH = 10  # picture units: the beam lines put stems at x + 6 (up) and x - 3 (down)
STEM = 1.0  # stem thickness, picture units across

# Note heads are printed at x - 4, where x is the note's position: a head spans x - 3.5 .. x + 6.5
# (0.5 .. 10.5 in its cell) so that a stem line at x + 6 or x - 3 runs along its edge.
HEAD_LEFT = 0.5
HEAD_RIGHT = HEAD_LEFT + HEAD_WIDTH
STEM_UP_RIGHT = HEAD_RIGHT
STEM_DOWN_LEFT = HEAD_LEFT
UP = 640  # a stem-up head (and a semibreve) stands 640 below its cell top
DOWN = 350  # a stem-down head 350 below
STEM_ATTACH = 19  # stems start a little off the head's middle, clear of a hollow head's hole
NOTE_ADVANCE = 17  # the slash of a grace note is placed from the end of its character
NOTE_MIDDLE = HEAD_LEFT + HEAD_WIDTH / 2
ACCIDENTAL_RIGHT = 10.5  # accidentals are printed at x - 15: they end 1 unit before the head


class Builder:
    def __init__(self, source):
        self.src = source
        self.font = fontforge.font()
        self.font.encoding = "UnicodeBmp"
        self.font.em = EM
        # Emmentaler's heads are wider than a stave picture leaves room for between its stem
        # lines, so everything is narrowed by the factor that fits the black head.
        self.sx = HEAD_WIDTH * X_UNIT / self.width("noteheads.s2")

    def width(self, name):
        x0, _, x1, _ = self.src[name].boundingBox()
        return x1 - x0

    def outline(self, name, sx=None, sy=None):
        """A copy of a source glyph scaled to our units, its origin unchanged."""
        layer = self.src[name].foreground.dup()
        layer.transform(psMat.scale(self.sx if sx is None else sx, SY if sy is None else sy))
        return layer

    @staticmethod
    def move(layer, dx, dy):
        layer.transform(psMat.translate(dx, dy))
        return layer

    @staticmethod
    def fx(x):
        return x * X_UNIT

    @staticmethod
    def fy(d):
        return ASCENT - d * Y_UNIT

    # Placing: the source glyph's origin, its left or right edge, or its centre, at (x, d).
    def origin_at(self, name, x, d, **scale):
        return self.move(self.outline(name, **scale), self.fx(x), self.fy(d))

    def left_at(self, name, x, d, **scale):
        layer = self.outline(name, **scale)
        return self.move(layer, self.fx(x) - layer.boundingBox()[0], self.fy(d))

    def right_at(self, name, x, d, **scale):
        layer = self.outline(name, **scale)
        return self.move(layer, self.fx(x) - layer.boundingBox()[2], self.fy(d))

    def centre_at(self, name, x, d, **scale):
        layer = self.outline(name, **scale)
        x0, y0, x1, y1 = layer.boundingBox()
        return self.move(layer, self.fx(x) - (x0 + x1) / 2, self.fy(d) - (y0 + y1) / 2)

    def head(self, name, left, d, width=HEAD_WIDTH):
        return self.left_at(name, left, d, sx=width * X_UNIT / self.width(name))

    def rect(self, x0, x1, d0, d1):
        c = fontforge.contour()
        c.moveTo(self.fx(x0), self.fy(d0))
        c.lineTo(self.fx(x1), self.fy(d0))
        c.lineTo(self.fx(x1), self.fy(d1))
        c.lineTo(self.fx(x0), self.fy(d1))
        c.closed = True
        layer = fontforge.layer()
        layer += c
        return layer

    def glyph(self, char, layers, advance):
        code = ord(char)
        g = self.font.createChar(code, fontforge.nameFromUnicode(code))
        combined = fontforge.layer()
        for layer in layers:
            combined += layer
        g.foreground = combined
        g.width = round(self.fx(advance))
        g.removeOverlap()
        g.correctDirection()
        g.round()

    # A note: head, stem and flags; the stem is drawn here, the flag is Emmentaler's.
    def note(self, char, head, flags, stem_up):
        length = {0: 350, 1: 350, 2: 350, 3: 425, 4: 500}[flags]
        if stem_up:
            tip = UP - length
            parts = [self.head(head, HEAD_LEFT, UP),
                     self.rect(STEM_UP_RIGHT - STEM, STEM_UP_RIGHT, tip, UP - STEM_ATTACH)]
            if flags:
                parts.append(self.origin_at("flags.u%d" % (flags + 2), STEM_UP_RIGHT - STEM / 2, tip))
        else:
            tip = DOWN + length
            parts = [self.head(head, HEAD_LEFT, DOWN),
                     self.rect(STEM_DOWN_LEFT, STEM_DOWN_LEFT + STEM, DOWN + STEM_ATTACH, tip)]
            if flags:
                parts.append(self.origin_at("flags.d%d" % (flags + 2), STEM_DOWN_LEFT + STEM / 2, tip))
        self.glyph(char, parts, NOTE_ADVANCE)

    def build(self):
        black, hollow, whole = "noteheads.s2", "noteheads.s1", "noteheads.s0"

        # Notes with stem and flags; upper case stem up, lower case stem down.
        for up, down, head, flags in (("M", "m", hollow, 0), ("C", "c", black, 0),
                                      ("Q", "q", black, 1), ("S", "s", black, 2),
                                      ("D", "d", black, 3), ("H", "h", black, 4)):
            self.note(up, head, flags, True)
            self.note(down, head, flags, False)
        # The semibreve is wider than the other heads, centred on the same point.
        self.glyph("$", [self.head(whole, NOTE_MIDDLE - 6, UP, width=12)], NOTE_ADVANCE)

        # Heads without stem. Beamed heads: the beams and stems are lines drawn by the notation.
        self.glyph("'", [self.head(black, HEAD_LEFT, UP)], HEAD_RIGHT + 1)
        self.glyph("y", [self.head(black, HEAD_LEFT, DOWN)], HEAD_RIGHT + 1)
        # Heads of a second in a chord, on the far side of the shared stem.
        right_of_stem = STEM_UP_RIGHT - STEM
        left_of_stem = STEM_DOWN_LEFT + STEM - HEAD_WIDTH
        for char, head, left, d in (("i", black, right_of_stem, UP), ("j", black, right_of_stem, UP),
                                    ("e", hollow, right_of_stem, UP),
                                    ("k", black, left_of_stem, DOWN), ("l", black, left_of_stem, DOWN),
                                    ("f", hollow, left_of_stem, DOWN)):
            self.glyph(char, [self.head(head, left, d)], left + HEAD_WIDTH + 1)
        self.glyph("z", [self.head(whole, NOTE_MIDDLE + 6, UP, width=12)], NOTE_MIDDLE + 19)

        # Rests: a rest without part is printed with the middle line this far below its cell top;
        # the semibreve rest hangs from the line above the middle.
        for char, name, d in (("V", "rests.0", 640), ("U", "rests.1", 690), ("W", "rests.2", 600),
                              ("X", "rests.3", 570), ("Y", "rests.4", 480), ("Z", "rests.5", 480),
                              ("[", "rests.6", 480)):
            layer = self.outline(name)
            x0, _, x1, _ = layer.boundingBox()
            self.move(layer, self.fx(NOTE_MIDDLE) - (x0 + x1) / 2, self.fy(d))
            self.glyph(char, [layer], HEAD_RIGHT + 2)

        # Accidentals, with the note's staff position this far below the cell top.
        for char, name, d, advance in (("+", "accidentals.sharp", 550, 12),
                                       ("-", "accidentals.flat", 640, 9),  # "--" is a double flat
                                       ("#", "accidentals.natural", 560, 12),
                                       ("*", "accidentals.doublesharp", 650, 12)):
            self.glyph(char, [self.right_at(name, ACCIDENTAL_RIGHT, d)], advance)
        # The one-character double flat of the printed page, printed 6 further left than a flat.
        self.glyph("/", [self.right_at("accidentals.flatflat", ACCIDENTAL_RIGHT + 6, 640)], 18)

        # Clefs at the line start, and the small clefs of a clef change: their line this far down.
        for char, name, d in (("T", "clefs.G", 440), ("A", "clefs.C", 490), ("B", "clefs.F", 420),
                              ("t", "clefs.G_change", 520), ("a", "clefs.C_change", 560),
                              ("b", "clefs.F_change", 520)):
            layer = self.left_at(name, 0, d)
            self.glyph(char, [layer], layer.boundingBox()[2] / X_UNIT + 2)

        # Time signatures: the signs centred on the middle line; the large digits fill half a
        # stave, their baseline 710 below the cell top.
        for char, name in (("N", "timesig.C44"), ("n", "timesig.C22")):
            layer = self.left_at(name, 0, 550)
            self.glyph(char, [layer], layer.boundingBox()[2] / X_UNIT + 2)
        digits = ("zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine")
        for n, name in enumerate(digits):
            self.glyph(str(n), [self.origin_at(name, 0, 710)], self.src[name].width * self.sx / X_UNIT)
        # A number is printed with a blank before it: a page number printed at x -10 still shows.
        self.glyph(" ", [], 12)

        # Small digits (measure numbers, tuplet numbers, volta labels): centred 700 below the cell
        # top, where a tuplet number's staff position is, and 4 across, where a note's x is.
        small = 0.65
        for char, name in zip("REFGIJKLOP", digits):
            layer = self.centre_at(name, 4, 700, sx=self.sx * small, sy=SY * small)
            self.glyph(char, [layer], 8)

        # The augmentation and staccato dot, centred on the staff position.
        self.glyph(".", [self.left_at("dots.dot", 0.5, 670)], 5)

        # Symbols, printed 10 left of the event's x (notes 4 left) with their middle 600 below the
        # cell top.
        mid = NOTE_MIDDLE + 6
        for char, name in (("p", "pedal.Ped"), ("=", "pedal.*"), ("(", "scripts.ufermata"),
                           (")", "scripts.dfermata"), ("<", "scripts.trill"),
                           (">", "scripts.mordent"), ("u", "scripts.downbow"),
                           ("v", "scripts.upbow")):
            layer = self.centre_at(name, mid, 600)
            self.glyph(char, [layer], layer.boundingBox()[2] / X_UNIT + 2)
        # The turn: centred where the small accidentals above and below it stand.
        self.glyph(",", [self.centre_at("scripts.turn", 13.4, 600)], 24)
        # One piece of an arpeggio's wavy line, two waves 220 units long: the notation stacks the
        # pieces 220 apart into a line of any length.
        wave = 250  # Emmentaler's arpeggio piece repeats every staff space
        sy = 220 * Y_UNIT / (2 * wave)
        pieces = [self.centre_at("scripts.arpeggio", 3, 600, sy=sy) for _ in range(2)]
        self.move(pieces[0], 0, wave * sy / 2)
        self.move(pieces[1], 0, -wave * sy / 2)
        self.glyph("&", pieces, 7)

    def name(self):
        f = self.font
        f.fontname = f.familyname = f.fullname = "Vellora"
        f.weight = "Regular"
        f.version = "1.2.6"
        f.copyright = ("Copyright (c) 1996-2017 The LilyPond authors (outlines of the Emmentaler "
                       "font); changes copyright (c) the Vellora developers.")
        f.appendSFNTName("English (US)", "License",
                         "This Font Software is licensed under the SIL Open Font License, "
                         "Version 1.1.")
        f.appendSFNTName("English (US)", "License URL", "https://openfontlicense.org")

    def metrics(self):
        # One ascent and descent in every table, so that every renderer puts the cell top at the
        # same place.
        f = self.font
        f.ascent, f.descent = ASCENT, EM - ASCENT
        f.os2_winascent_add = f.os2_windescent_add = False
        f.os2_typoascent_add = f.os2_typodescent_add = False
        f.hhea_ascent_add = f.hhea_descent_add = False
        f.os2_winascent = f.os2_typoascent = f.hhea_ascent = ASCENT
        f.os2_windescent = DESCENT
        f.os2_typodescent = f.hhea_descent = -DESCENT
        f.os2_typolinegap = f.hhea_linegap = 0
        f.os2_use_typo_metrics = True


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    builder = Builder(fontforge.open(sys.argv[1]))
    builder.build()
    builder.name()
    builder.metrics()
    builder.font.generate(sys.argv[2])


if __name__ == "__main__":
    main()
