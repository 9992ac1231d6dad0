#!/usr/bin/env python3
"""The layer check fails on an upward include, on a cycle, on a control below windows/, on a
pointer or tool register written outside windows/ and on the cursor moved by work that places events
of its own, and passes a tree that depends downwards only. Each case builds a small src/ tree in a temporary folder."""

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

    def test_every_spelling_of_an_upward_include_fails(self):
        # Each names app/application.h from a lower folder, in a form the compiler resolves.
        cases = {
            "relative path": ("score/event.cpp", '#include "../app/application.h"\n'),
            "angle brackets": ("score/event.cpp", "#include <app/application.h>\n"),
            "header with .hpp": ("score/event.hpp", '#include "app/application.h"\n'),
            "inline file": ("score/event.inl", '#include "app/application.h"\n'),
            "spaces after the hash": ("score/event.h", '#  include "app/application.h"\n'),
            "sub-folder of a lower layer": ("score/tables/event.h", '#include "../../app/application.h"\n'),
        }
        for label, (path, text) in cases.items():
            with self.subTest(label):
                code, out = run_check({"app/application.h": "", path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(f"{path}:1: #include", out)
                self.assertIn("includes app/, a higher layer", out)

    def test_library_headers_and_neighbours_pass(self):
        code, out = run_check({
            "score/event.h": "",
            # A quoted name beside the file, a library header in either form.
            "score/event.cpp": '#include "event.h"\n#include <vector>\n#include "gtest/gtest.h"\n',
            "windows/notation/view.h": '#include "../../score/event.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_a_cycle_between_sub_folders_of_one_folder_fails(self):
        code, out = run_check({
            "windows/main_frame/frame.h": '#include "windows/notation/view.h"\n',
            "windows/notation/view.h": '#include "windows/main_frame/menu.h"\n',
            "windows/main_frame/menu.h": "",
        })
        self.assertEqual(code, 1)
        self.assertIn("folder include cycle", out)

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

    def test_a_control_below_windows_fails_in_every_spelling(self):
        controls = {"ui/text_box.h": "", "ui/buttons.h": "", "ui/timer.h": ""}
        cases = {
            "quoted": ("braille/layout/document.h", '#include "ui/text_box.h"\n'),
            "relative path": ("braille/layout/document.cpp", '#include "../../ui/buttons.h"\n'),
            "angle brackets": ("playback/sound.h", "#include <ui/timer.h>\n"),
            "lowest engine layer": ("score/title.cpp", '#include "ui/text_box.h"\n'),
        }
        for label, (path, text) in cases.items():
            with self.subTest(label):
                code, out = run_check({**controls, path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(f"{path}:1: #include", out)
                self.assertIn("includes a control", out)

    def test_models_and_services_below_windows_and_controls_above_pass(self):
        code, out = run_check({
            "ui/rich_text.h": "",
            "ui/canvas.h": "",
            "ui/dialog_service.h": "",
            "ui/port.h": "",
            "ui/text_box.h": '#include "ui/rich_text.h"\n',
            "braille/layout/document.h": '#include "ui/rich_text.h"\n#include "ui/dialog_service.h"\n',
            "score/progress_report.h": '#include "ui/port.h"\n',
            "notation/drawing.h": "#include <ui/canvas.h>\n",
            "windows/braille/braille_window.h": '#include "ui/text_box.h"\n',
            "app/application.h": '#include "ui/text_box.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_a_pointer_write_outside_windows_fails_in_every_spelling(self):
        cases = {
            "assignment": "reg.Mouse_X = 3;",
            "through a pointer": "ctx->reg.Mouse_Y = y;",
            "member of a member": "reg_.Mouse_Button = 2;",
            "compound assignment": "reg.Mouse_X += 10;",
            "shift assignment": "reg.Mouse_Button <<= 1;",
            "increment after": "reg.Mouse_Button++;",
            "increment before": "++reg.Mouse_Button;",
            "decrement before": "--ctx.reg.Mouse_Y;",
            "spaces around the dot": "reg . Mouse_X = 3;",
            "reference bound": "float& x = reg.Mouse_X;",
            "reference bound with braces": "int16_t &b{reg.Mouse_Button};",
            "after a comment-free line": "int a = 1; reg.Mouse_Y = a;",
        }
        for label, code in cases.items():
            with self.subTest(label):
                code_, out = run_check({"niff/reader.cpp": f"void f() {{\n  {code}\n}}\n"})
                self.assertEqual(code_, 1, out)
                self.assertIn("niff/reader.cpp:2: writes a pointer register outside windows/", out)

    def test_a_pointer_write_from_a_layer_above_windows_fails(self):
        code, out = run_check({"app/application.cpp": "void f() {\n  reg.Mouse_Y = 0;\n}\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("app/application.cpp:2: writes a pointer register outside windows/", out)

    def test_reading_the_pointer_and_writing_it_in_windows_pass(self):
        reads = [
            "const float x = reg.Mouse_X;",
            "if (reg.Mouse_Button == 2) flip();",
            "if (reg.Mouse_Y != 0 && reg.Mouse_Y <= 700) up();",
            "const float& y = reg.Mouse_Y;",
            "EntryPoint at{reg.Mouse_X, reg.Mouse_Y, reg.Mouse_Button};",
            "float Mouse_X = 0;",
            "// reg.Mouse_X = 3; is what the stave view does",
            "ok = a && b; use(reg.Mouse_X);",
        ]
        code, out = run_check({"editing/insertion.cpp": "\n".join(reads) + "\n",
                               "windows/notation/stave_view.cpp": "reg.Mouse_X = e.x;\nreg.Mouse_Button = 1;\n",
                               "windows/dialogs/parts.cpp": "reg.Mouse_Button = 1;\n"})
        self.assertEqual(code, 0, out)


    def test_a_tool_write_outside_windows_fails_in_every_spelling(self):
        cases = {
            "assignment": "tool.Tool_State = 1;",
            "through the context": "ctx.tool.Duration_Code = 0;",
            "through a pointer": "ctx->tool.Current_Part = 2;",
            "member of a member": "ctx_.tool.Current_Part = part;",
            "compound assignment": "tool.Duration_Code += 1;",
            "increment before": "++tool.Current_Part;",
            "reference bound": "float& length = ctx.tool.Duration_Code;",
        }
        for folder in ("niff", "rhythm", "editing", "notation", "app"):
            for label, code in cases.items():
                with self.subTest(folder=folder, spelling=label):
                    code_, out = run_check({f"{folder}/reader.cpp": f"void f() {{\n  {code}\n}}\n"})
                    self.assertEqual(code_, 1, out)
                    self.assertIn(f"{folder}/reader.cpp:2: writes a tool register outside windows/", out)

    def test_reading_the_tool_and_writing_it_in_windows_and_the_named_files_pass(self):
        reads = [
            "if (tool.Tool_State == 0) return;",
            "const float length = ctx.tool.Duration_Code;",
            "const int16_t& part = tool.Current_Part;",
            "insert_own_event(ctx, {tool.Tool_State, 0, tool.Current_Part}, at);",
            "EntryTool entered{.kind = 1, .length = 10, .part = 2};",
            "// tool.Duration_Code = 0; is what the palette does",
        ]
        code, out = run_check({"editing/insertion.cpp": "\n".join(reads) + "\n",
                               "windows/frame/tool_palette.cpp": "tool.Duration_Code = row.duration;\n",
                               "windows/settings/bar_tab.cpp": "ctx_.tool.Current_Part = entered.part;\n",
                               "score/entry_tool.h": "working.Tool_State = entry.kind;\n",
                               "app/startup.cpp": "tool.Tool_State = 1;\n"})
        self.assertEqual(code, 0, out)

    def test_only_the_named_file_of_a_folder_may_write_the_tool(self):
        code, out = run_check({"app/startup.cpp": "tool.Current_Part = 0;\n",
                               "app/application.cpp": "tool.Current_Part = 0;\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("app/application.cpp:1: writes a tool register outside windows/", out)
        self.assertNotIn("app/startup.cpp", out)

    def test_moving_the_cursor_in_work_that_places_its_own_events_fails_in_every_spelling(self):
        # Each call in a folder of its own: the rule follows the call, wherever the file lives.
        calls = {
            "editing": "insert_own_event(ctx, tool, place, at, SoundedWith::OwnLength);",
            "niff": "add_own_event(ctx, tool, at);",
            "midi": "link_tie_slur(ctx, ends);",
        }
        writes = {
            "page": "reg.Current_Page = page;",
            "stave picture": "ctx.reg.Current_Line = stave;",
            "stave": "reg_.Current_Stave = at.Stave;",
            "bar": "reg.Current_Bar = bar;",
            "beat": "reg.pending.Beat = beat;",
            "tick": "ctx->reg.pending.Ticks = tick;",
            "whole pending event": "reg.pending = event;",
            "pending event bound": "ScoreEvent& entered = reg.pending;",
            "increment": "++reg.Current_Bar;",
            "loop": "for (reg.Current_Page = 0; reg.Current_Page < 2; ++reg.Current_Page) {}",
            "reference bound": "int16_t& bar = reg.Current_Bar;",
        }
        for folder, call in calls.items():
            for label, write in writes.items():
                with self.subTest(folder=folder, spelling=label):
                    code, out = run_check({f"{folder}/marks.cpp": f"void f() {{\n  {write}\n  {call}\n}}\n"})
                    self.assertEqual(code, 1, out)
                    self.assertIn(f"{folder}/marks.cpp:2: moves the cursor in work that places events", out)

    def test_the_cursor_moved_by_other_work_or_a_named_mover_and_read_by_a_placer_pass(self):
        placer = "\n".join([
            "insert_own_event(ctx, tool, EventPlace{reg.Current_Page, reg.Current_Line, bar, 1, 0}, at, s);",
            "if (reg.Current_Bar == 1 && reg.pending.Ticks != 0) return;",
            "reg.pending.Value = 60;",
            "const ScoreEvent& entered = reg.pending;",
            "const int16_t& page = reg.Current_Page;",
            "// reg.Current_Bar = bar; is what the insertion does",
        ]) + "\n"
        code, out = run_check({
            "editing/marks.cpp": placer,
            # Work that enters no event of its own: a call named only in a comment.
            "editing/cursor_keys.cpp": "reg.Current_Bar = bar;  // then insert_own_event(ctx, ...)\n",
            "notation/drawing.cpp": "for (reg.Current_Page = 0; reg.Current_Page < 2; ++reg.Current_Page) {}\n",
            # A file the check names as one that moves the cursor on purpose.
            "editing/event_insertion.cpp": "reg.Current_Page = place.page;\nreturn insert_own_event(ctx, tool, at, s);\n",
            "windows/notation/stave_view.cpp": "reg.Current_Bar = bar;\ninsert_own_event(ctx, tool, at, s);\n",
        })
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
