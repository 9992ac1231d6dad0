#!/usr/bin/env python3
"""The layer check fails on an upward include and on a cycle, and passes a tree that depends
downwards only. Each case builds a small src/ tree in a temporary folder."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "check_layers.py")


def run_check(files):
    with tempfile.TemporaryDirectory() as src:
        for path, text in files.items():
            full = os.path.join(src, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        result = subprocess.run([sys.executable, CHECK, src], capture_output=True, text=True)
        return result.returncode, result.stdout


class LayerCheckTest(unittest.TestCase):
    def test_downward_includes_pass(self):
        code, out = run_check({
            "base/failure.h": "",
            "score/score_tables.h": '#include "base/failure.h"\n',
            "app/application.h": '#include "score/score_tables.h"\n',
            "main.cpp": '#include "app/application.h"\n#include <vector>\n',
        })
        self.assertEqual(code, 0, out)

    def test_an_upward_include_fails_naming_file_and_include(self):
        code, out = run_check({
            "app/application.h": "",
            "score/score_tables.h": "",
            "score/event.cpp": '#include "score/score_tables.h"\n#include "app/application.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn('score/event.cpp:2: #include "app/application.h"', out)

    def test_a_cycle_between_folders_of_one_line_fails(self):
        code, out = run_check({
            "midi/a.h": '#include "niff/b.h"\n',
            "niff/b.h": '#include "midi/c.h"\n',
            "midi/c.h": "",
        })
        self.assertEqual(code, 1)
        self.assertIn("folder include cycle", out)
        self.assertIn('midi/a.h:1: #include "niff/b.h"', out)

    def test_a_folder_in_no_layer_fails(self):
        code, out = run_check({"gadgets/x.h": '#include "base/y.h"\n', "base/y.h": ""})
        self.assertEqual(code, 1)
        self.assertIn("'gadgets' is in no layer", out)


if __name__ == "__main__":
    unittest.main()
