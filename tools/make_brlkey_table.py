#!/usr/bin/env python3
"""Writes the six-key table "brlkey.tbl": one line of the 64 braille ASCII characters ordered by
dot pattern (bit 0 dot 1 ... bit 5 dot 6), so that character i + 1 is what six-key entry types
for pattern i.

Usage: make_brlkey_table.py OUT_FILE"""

import sys

from braille_ascii import by_pattern


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write("".join(by_pattern()).encode("ascii") + b"\r\n")


if __name__ == "__main__":
    main()
