#!/usr/bin/env python3
"""Writes data/midinote.tbl, the note names of every MIDI number.

Entry n holds two spellings of MIDI number n separated by "|": first the sharp spelling of a
black key or the plain letter of a white key, then the flat spelling of a black key or the
enharmonic spelling of a white key (C as B#, E as Fb, F as E#, B as Cb, each with the octave of
that spelling; D, G, A and the lowest C have none and leave it empty). Middle C (60) is C4. Entry 128 names the
rest. Each entry is written as a quoted item on a line of its own, CR LF line ends.

Usage: make_midinote.py OUT_FILE (the shipped table is data/midinote.tbl)
"""

import sys

# (first spelling, second spelling, octave shift of the second) by pitch class.
SPELLINGS = [
    ("C", "B#", -1),
    ("C#", "Db", 0),
    ("D", None, 0),
    ("D#", "Eb", 0),
    ("E", "Fb", 0),
    ("F", "E#", 0),
    ("F#", "Gb", 0),
    ("G", None, 0),
    ("G#", "Ab", 0),
    ("A", None, 0),
    ("A#", "Bb", 0),
    ("B", "Cb", 1),
]


def entry(n: int) -> str:
    if n == 128:
        return "Rest|"
    first, second, shift = SPELLINGS[n % 12]
    octave = n // 12 - 1
    # MIDI 0 is the lowest C: no B# below it.
    alternative = "" if second is None or octave + shift < -1 else f"{second}{octave + shift}"
    return f"{first}{octave}|{alternative}"


def main() -> None:
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write("".join(f'"{entry(n)}"\r\n' for n in range(129)).encode("ascii"))


if __name__ == "__main__":
    main()
