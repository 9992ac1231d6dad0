#!/usr/bin/env python3
"""The function length check counts a function from its declaration to its closing brace, passes
over what is not a function (initializers, enums, classes and namespaces themselves, braces in
comments and literals), and fails on a function over the limit. Each case writes a small src/ tree
in a temporary folder."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "check_function_length.py")


def run_check(files, limit=5):
    with tempfile.TemporaryDirectory() as src:
        for path, text in files.items():
            full = os.path.join(src, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        result = subprocess.run([sys.executable, CHECK, "--limit", str(limit), src], capture_output=True,
                                text=True)
        return result.returncode, result.stdout


def body(lines):
    """A function body of `lines` lines in all, braces included."""
    return "{\n" + "  ++x;\n" * (lines - 2) + "}\n"


class FunctionLengthCheckTest(unittest.TestCase):
    def test_a_function_at_the_limit_passes_and_one_line_more_fails(self):
        code, out = run_check({"score/a.cpp": "void f(int x) " + body(5)})
        self.assertEqual(code, 0, out)
        code, out = run_check({"score/a.cpp": "int y;\n\nvoid f(int x) " + body(6)})
        self.assertEqual(code, 1, out)
        self.assertIn("score/a.cpp:3: f has 6 lines, more than 5", out)

    def test_the_declaration_counts_from_its_first_line(self):
        code, out = run_check({"score/a.cpp": "template <typename T>\nstatic int\nf(T x) " + body(4)})
        self.assertEqual(code, 1, out)
        self.assertIn("score/a.cpp:1: f has 6 lines", out)

    def test_every_kind_of_function_is_measured(self):
        cases = {
            "member defined outside its class": "void Dialog::ok() const " + body(6),
            "member defined in its class": "class Dialog {\n public:\n  void ok() " + body(6) + "};\n",
            "in a nested namespace": "namespace a {\nnamespace {\nvoid ok() " + body(6) + "}\n}\n",
            "in a struct in a namespace": "namespace a {\nstruct S {\n  int ok() noexcept " + body(6) + "};\n}\n",
            "with a trailing return type": "auto ok() -> std::vector<int> " + body(6),
            "constructor with initializers": "Dialog::Dialog(int a) : a_(a), b_{a, 2} " + body(6),
            "operator": "bool operator==(const A& a, const A& b) " + body(6),
            "after an access specifier": "struct S {\n private:\n  void ok() & " + body(6) + "};\n",
        }
        for label, text in cases.items():
            with self.subTest(label):
                code, out = run_check({"score/a.cpp": text})
                self.assertEqual(code, 1, out)
                self.assertIn("has 6 lines", out)

    def test_lambdas_and_blocks_count_with_the_function_that_holds_them(self):
        text = ("void f() {\n  auto g = [](int x) {\n    return x;\n  };\n  if (g(1)) {\n    g(2);\n  }\n}\n"
                "void h() {}\n")
        code, out = run_check({"score/a.cpp": text}, limit=7)
        self.assertEqual(code, 1, out)
        self.assertIn("score/a.cpp:1: f has 8 lines", out)
        self.assertNotIn(" h ", out)

    def test_what_is_no_function_is_passed_over(self):
        # Each is longer than the limit, or holds a brace that, taken for a function's, would open
        # one longer than the limit.
        long_braces = "{\n" + "  1,\n" * 10 + "}"
        cases = {
            "an initializer": "constexpr int table[] = " + long_braces + ";\n",
            "an enum": "enum class E " + long_braces.replace("1,", "A,") + ";\n",
            "a class of short functions": "class C {\n" + "  void f() {}\n" * 10 + "};\n",
            "a namespace": "namespace a {\n" + "int f() { return 1; }\n" * 10 + "}\n",
            "braces in comments and literals": "void f() {\n  // {\n  const char* s = \"{\"; char c = '{';\n"
                                               "  /* { */\n}\n" + "int y = 1;\n" * 10,
            "a raw string": "void f() {\n  auto s = R\"x({\"\n)x\";\n}\n" + "int y = 1;\n" * 10,
            "a directive": "#define F() {\nvoid f() {}\n" + "int y = 1;\n" * 10,
            "a brace in a default argument": "void f(S s = S{}) {}\n" + "int y = 1;\n" * 10,
        }
        for label, text in cases.items():
            with self.subTest(label):
                code, out = run_check({"score/a.cpp": text})
                self.assertEqual(code, 0, out)

    def test_headers_and_every_folder_are_read(self):
        code, out = run_check({"base/a.h": "inline void f() " + body(6),
                               "qt/deep/b.cpp": "void g() " + body(7)})
        self.assertEqual(code, 1, out)
        self.assertIn("base/a.h:1: f has 6 lines", out)
        self.assertIn("b.cpp:1: g has 7 lines", out)


if __name__ == "__main__":
    unittest.main()
