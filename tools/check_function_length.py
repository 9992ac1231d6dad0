#!/usr/bin/env python3
"""Checks that no function under src/ is longer than a limit (120 lines unless told).

A function's length runs from the first line of its declaration (template header and return type
included) to the line of its closing brace, both counted; the lambdas and local classes inside it
count as its own lines. The sources are read as text, not compiled: comments, string and character
literals and preprocessor lines are blanked first, then the braces are followed. A brace at
namespace or class scope opens a function body when what stands before it ends a parameter list
(with its qualifiers, a trailing return type or a constructor's member initializers); a brace
after `namespace`, `extern`, `class`, `struct` or `union` opens a scope whose functions are
checked in turn; any other brace (an initializer, an enum, a member initializer, a brace inside
parentheses) is passed over. Each function over the limit is printed with its file, line, name
and length.

Usage: tools/check_function_length.py [--limit N] [SRC_DIR]
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tpp", ".c", ".cc", ".cpp", ".cxx")
DEFAULT_LIMIT = 120

RAW_STRING = re.compile(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(')


def blank(text, start, end):
    """text[start:end] with every character but the line ends made a space."""
    return re.sub(r"[^\n]", " ", text[start:end])


def strip_code(text):
    """The source with comments, literals and preprocessor lines blanked, line ends kept, so that
    an offset still falls on the line it had."""
    out = []
    i = 0
    n = len(text)
    line_start = True  # only spaces since the last line end: a '#' there starts a directive
    while i < n:
        c = text[i]
        if c == "\n":
            out.append(c)
            line_start = True
            i += 1
            continue
        if line_start and c == "#":
            # The directive runs to a line end that no backslash continues.
            j = i
            while j < n and not (text[j] == "\n" and text[j - 1] != "\\"):
                j += 1
            out.append(blank(text, i, j))
            i = j
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(blank(text, i, j))
            i = j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(blank(text, i, j))
            i = j
            continue
        raw = RAW_STRING.match(text, i)
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            j = text.find(close, raw.end())
            j = n if j < 0 else j + len(close)
            out.append(blank(text, i, j))
            i = j
            continue
        if c == "'" and in_number(text, i):
            out.append(c)  # a digit separator, 1'000
            i += 1
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(blank(text, i, j))
            i = j
            continue
        out.append(c)
        i += 1
    return "".join(out)


def in_number(text, i):
    """Whether the quote at i stands inside a number literal (a digit separator)."""
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] in "_."):
        j -= 1
    return j < i and text[j].isdigit()


ACCESS = re.compile(r"^\s*(?:(?:public|private|protected)\s*:(?!:)\s*)+")
TEMPLATE = re.compile(r"^\s*template\s*<")
SCOPE_KEYWORD = re.compile(r"^\s*(?:export\s+)?(namespace|extern|class|struct|union|enum)\b")
TRAILING_QUALIFIERS = re.compile(
    r"(?:\s*(?:const|volatile|noexcept|override|final|mutable|constexpr|&&|&|"
    r"requires\b[^{;]*|->[^{;]*))*\s*$")
NAME = re.compile(r"((?:[\w~]+\s*(?:<[^()]*>)?\s*::\s*)*(?:operator\s*(?:\(\)|[^\s(]+)|~?\w+))\s*(?:<[^()]*>)?\s*\(")


def without_template_header(header):
    """The header without its leading template<...> clauses."""
    while True:
        match = TEMPLATE.match(header)
        if not match:
            return header
        depth = 1
        i = match.end()
        while i < len(header) and depth:
            depth += {"<": 1, ">": -1}.get(header[i], 0)
            i += 1
        header = header[i:]


def depth_zero(header):
    """The header with everything inside parentheses, brackets and braces taken out."""
    kept = []
    depth = 0
    for c in header:
        if c in "([{":
            if depth == 0:
                kept.append(c)
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                kept.append(c)
        elif depth == 0:
            kept.append(c)
    return "".join(kept), depth


def classify(header):
    """What the brace after `header` opens at namespace or class scope: 'scope' (its functions are
    checked), 'function', 'member' (a brace of a constructor's member initializer, after which the
    declaration goes on) or 'other'."""
    header = ACCESS.sub("", header)
    flat, open_parens = depth_zero(header)
    if open_parens > 0:
        return "other"
    body = without_template_header(header)
    keyword = SCOPE_KEYWORD.match(body)
    if keyword:
        return "other" if keyword.group(1) == "enum" else "scope"
    flat = re.sub(r"\boperator\s*(?:\(\)|\[\]|[^\s\w(]+)", "operator", flat)
    if "(" not in flat:
        return "other"
    # A constructor's member initializers follow its parameters after a single colon.
    initializers = re.search(r"\)[^()]*?(?<!:):(?!:)", flat)
    if initializers:
        rest = flat[initializers.end():].rstrip()
        return "function" if rest.endswith((")", "}")) else "member"
    tail = TRAILING_QUALIFIERS.sub("", flat[flat.rfind(")"):]) if ")" in flat else flat
    if tail.rstrip() != ")":
        return "other"
    return "function"


def function_name(header):
    match = NAME.search(ACCESS.sub("", header))
    return re.sub(r"\s+", "", match.group(1)) if match else header.strip().split("\n")[0]


def functions(code):
    """(first line, last line, name) of every function at namespace or class scope."""
    found = []
    # Each open brace: its kind, and for a function where its declaration starts.
    stack = []
    decl_start = 0  # where the declaration being read at the current scope starts
    i = 0
    n = len(code)
    in_function = 0  # depth of braces inside a function body
    while i < n:
        c = code[i]
        if in_function:
            if c == "{":
                in_function += 1
            elif c == "}":
                in_function -= 1
                if in_function == 0:
                    start, name = stack.pop()[1:]
                    found.append((line_of(code, start), line_of(code, i), name))
                    decl_start = i + 1
            i += 1
            continue
        if c == ";" and not any(kind in ("other", "member") for kind, *_ in stack[-1:]):
            decl_start = i + 1
        elif c == "{":
            if stack and stack[-1][0] in ("other", "member"):
                stack.append(("other", None, None))
            else:
                header = code[decl_start:i]
                kind = classify(header)
                if kind == "function":
                    start = decl_start + len(header) - len(header.lstrip())
                    start += len(ACCESS.match(code[start:i]).group(0)) if ACCESS.match(code[start:i]) else 0
                    stack.append(("function", start, function_name(header)))
                    in_function = 1
                elif kind == "scope":
                    stack.append(("scope", None, None))
                    decl_start = i + 1
                else:
                    stack.append((kind, None, None))
        elif c == "}":
            kind = stack.pop()[0] if stack else "scope"
            if kind == "scope":
                decl_start = i + 1
        i += 1
    return found


def line_of(code, offset):
    return code.count("\n", 0, offset) + 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--limit", type=int, default=DEFAULT_LIMIT)
    parser.add_argument("src", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "src"))
    args = parser.parse_args()
    long_ones = []
    count = 0
    for directory, _, names in sorted(os.walk(args.src)):
        for name in sorted(names):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(directory, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                code = strip_code(f.read())
            for first, last, function in functions(code):
                count += 1
                length = last - first + 1
                if length > args.limit:
                    long_ones.append((os.path.relpath(path, args.src), first, function, length))
    for path, first, function, length in long_ones:
        print(f"{path}:{first}: {function} has {length} lines, more than {args.limit}")
    if long_ones:
        print("function length check: FAILED")
        return 1
    print(f"function length check: {count} functions, none over {args.limit} lines")
    return 0


if __name__ == "__main__":
    sys.exit(main())
