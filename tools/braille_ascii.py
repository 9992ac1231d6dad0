"""Braille ASCII, the North American computer braille code: the 64 printable characters from the
space to the underscore, each standing for one six-dot cell. Braille text is held in these
characters; lower-case letters, where they occur, stand for the same cells as their capitals."""

# The raised dots of each character, as the dot numbers 1 to 6 (dots 1-3 down the left column,
# 4-6 down the right).
DOTS = {
    " ": "", "!": "2346", '"': "5", "#": "3456", "$": "1246", "%": "146", "&": "12346",
    "'": "3", "(": "12356", ")": "23456", "*": "16", "+": "346", ",": "6", "-": "36",
    ".": "46", "/": "34",
    "0": "356", "1": "2", "2": "23", "3": "25", "4": "256", "5": "26", "6": "235",
    "7": "2356", "8": "236", "9": "35",
    ":": "156", ";": "56", "<": "126", "=": "123456", ">": "345", "?": "1456", "@": "4",
    "A": "1", "B": "12", "C": "14", "D": "145", "E": "15", "F": "124", "G": "1245",
    "H": "125", "I": "24", "J": "245", "K": "13", "L": "123", "M": "134", "N": "1345",
    "O": "135", "P": "1234", "Q": "12345", "R": "1235", "S": "234", "T": "2345",
    "U": "136", "V": "1236", "W": "2456", "X": "1346", "Y": "13456", "Z": "1356",
    "[": "246", "\\": "1256", "]": "12456", "^": "45", "_": "456",
}


def pattern(dots):
    """The dot pattern as a number: bit 0 for dot 1 up to bit 5 for dot 6."""
    return sum(1 << (int(d) - 1) for d in dots)


def by_pattern():
    """The 64 characters ordered by their dot pattern, 0 (no dots) to 63 (all six)."""
    chars = sorted(DOTS, key=lambda c: pattern(DOTS[c]))
    if [pattern(DOTS[c]) for c in chars] != list(range(64)) or len(chars) != 64:
        raise ValueError("braille ASCII must give each of the 64 cells exactly one character")
    return chars
