// Re-flow of the caret line after each key release: lines ten cells wide, music indent 2.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "braille/layout/braille_marks.h"
#include "support/braille_editing.h"

namespace vellora {
namespace {

using test::BrailleEditing;
using test::BraillePage;

// Typing one cell at the end or inside a line: the line breaks once when it passes the width, and
// the caret stays after the typed cell.
TEST(BrailleReflow, TypingBreaksTheCaretLine) {
  const struct {
    const char* line;
    int column;  // where the cell is typed
    const char* typed;
    std::vector<std::string> expected;
    int caret_line;
    int caret_column;
  } cases[] = {
      // At the last space within the width.
      {"AB CD EFGH", 11, "X", {"AB CD", "  EFGHX"}, 2, 8},
      // Exactly the width: no break.
      {"AB CD EFG", 10, "X", {"AB CD EFGX"}, 1, 11},
      // The typed cell stays on the first line when the break falls after it.
      {"AB CDEFGH IJ", 2, "X", {"AXB", "  CDEFGH IJ"}, 1, 3},
      // No space: before the note nearest the width, its accidental going with it.
      {"  AAAAAA%D", 11, "A", {"  AAAAAA", "  %DA"}, 2, 6},
      // Before a rest.
      {"  AAAVAAAA", 11, "A", {"  AAA", "  VAAAAA"}, 2, 9},
  };
  for (const auto& c : cases) {
    BrailleEditing e(BraillePage{25, 10, false, 2}, {c.line, "NEXT"});
    e.click_at(1, c.column);
    e.keys.type(c.typed);
    std::vector<std::string> expected = c.expected;
    expected.push_back("NEXT");
    EXPECT_EQ(e.lines(), expected) << c.line;
    EXPECT_EQ(e.caret_line(), c.caret_line) << c.line;
    EXPECT_EQ(e.caret_column(), c.caret_column) << c.line;
  }
}

// Only one break is made per key release: a line pasted far over the width keeps its rest over
// the width until a later release on that line.
TEST(BrailleReflow, OneBreakPerRelease) {
  BrailleEditing e(BraillePage{25, 10, false, 2}, {"A"});
  e.app().platform.clipboard.set_text("BC DEF GHI JKL MNO PQR");
  e.click_at(1, 2);
  e.keys.tap('V', ui::kCtrlKey);
  EXPECT_EQ(e.lines(), (std::vector<std::string>{"ABC DEF", "  GHI JKL MNO PQR"}));
  e.keys.tap(test::kKeyRight);
  EXPECT_EQ(e.lines(), (std::vector<std::string>{"ABC DEF", "  GHI JKL", "  MNO PQR"}));
}

// A page's last line, filled with blanks to the width, loses them when typed into, and keeps them
// while the caret only moves onto it and along it, which changes no braille; it breaks only when its
// own text passes the width. A break there sends the rest to the next page, under its number line,
// with the caret in it.
TEST(BrailleReflow, APagesLastLine) {
  const std::string mark(1, Page_End_Mark);
  {
    BrailleEditing e(BraillePage{2, 10, false, 2}, {"AB", "CD", "EF"});
    const std::vector<std::string> paged = e.lines();
    e.app().reg.Braille_Changed = false;
    e.click_at(1, 2);
    for (const int key : {test::kKeyDown, test::kKeyEnd, test::kKeyLeft, test::kKeyRight, test::kKeyHome})
      e.keys.tap(key);
    EXPECT_EQ(e.lines(), paged);
    EXPECT_FALSE(e.app().reg.Braille_Changed);
  }
  {
    BrailleEditing e(BraillePage{2, 10, false, 2}, {"AB", "CD", "EF"});
    ASSERT_EQ(e.lines()[1], "CD" + std::string(8, ' ') + mark);
    e.click_at(2, 3);
    e.keys.type("X");
    EXPECT_EQ(e.lines()[1], "CDX" + mark);
    EXPECT_EQ(e.caret_column(), 4);
  }
  {
    BrailleEditing e(BraillePage{2, 10, true, 2}, {"AB", "CD EFGHIJK", "KL"});
    e.click_at(2, 11);
    e.keys.type("X");
    const std::vector<std::string> lines = e.lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "CD" + std::string(8, ' ') + mark);
    EXPECT_EQ(lines[2], std::string(8, ' ') + "#B");
    EXPECT_EQ(lines[3], "  EFGHIJKX" + mark);
    EXPECT_EQ(e.caret_line(), 4);
    EXPECT_EQ(e.caret_column(), 11);
    EXPECT_EQ(e.app().main_frame.events_or_page_value.caption(), "2");
    EXPECT_EQ(e.app().main_frame.x_or_line_value.caption(), "2");
  }
}

// A break that makes the pages again where they move the lines before it too (pages made without
// number lines, numbered now) leaves the caret after the cell typed, in the moved text.
TEST(BrailleReflow, TheCaretStaysWithTheTypedCellWhereThePagesMove) {
  BrailleEditing e(BraillePage{4, 10, false, 2}, {"AB", "CD", "EF", "GH", "IJ", "KL", "MN OPQRST"});
  e.app().settings_dialog.braille_page_numbering_check.set_value(1);
  e.click_at(7, 10);
  e.keys.type("UV");
  const std::vector<std::string> lines = e.lines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[8], std::string(8, ' ') + "#C");
  EXPECT_EQ(lines[9], "  OPQRSTUV");
  EXPECT_EQ(e.caret_line(), 10);
  EXPECT_EQ(e.caret_column(), 11);
  EXPECT_EQ(e.app().main_frame.x_or_line_value.caption(), "2");
}

// A page-number line wider than the window's width, of pages made at a wider one, is the layout's:
// a key released on it, refused or moving the caret, leaves it whole and in its place.
TEST(BrailleReflow, ANumberLineWiderThanTheWidthStaysWhole) {
  for (const int key : {int{'X'}, test::kKeyRight, test::kKeyEnd}) {
    BrailleEditing e(BraillePage{2, 12, true, 2}, {"AB", "CD", "EF"});
    e.app().settings_dialog.line_width_box.set_text("10");
    e.app().braille_layout.Line_Width = 10;
    const std::vector<std::string> lines = e.lines();
    ASSERT_EQ(lines[2], std::string(10, ' ') + "#B");
    e.click_at(3, 4);
    e.keys.tap(key);
    EXPECT_EQ(e.lines(), lines) << key;
  }
}

// Each time the pages are made again the view shows, besides the caret line, the text six line
// widths on (or the text's end, when that comes sooner); the caret stays where the edit left it.
TEST(BrailleReflow, ThePagesMadeAgainShowTheLinesBelowTheCaret) {
  const std::vector<std::string> many(20, "ABC");
  std::vector<std::string> long_line = many;
  long_line.front() = "AB CD EFGH";
  const struct {
    const char* what;
    std::vector<std::string> document;
    int line;
    int column;
    int key;  // 0: the typed cell breaks the line
  } cases[] = {
      {"Enter at the top", many, 1, 2, test::kKeyEnter},
      {"Enter near the end", many, 19, 2, test::kKeyEnter},
      {"a break", long_line, 1, 11, 0},
  };
  for (const auto& c : cases) {
    BrailleEditing e(BraillePage{25, 10, false, 2}, c.document);
    e.click_at(c.line, c.column);
    const int shown_before = e.box().show_count();
    if (c.key == 0)
      e.keys.type("X");
    else
      e.keys.tap(c.key);
    const int caret = e.box().sel_start();
    const int end = static_cast<int>(e.box().text().size());
    EXPECT_GT(e.box().show_count(), shown_before) << c.what;
    EXPECT_EQ(e.box().shown_position(), std::min(caret + 60, end)) << c.what;
    EXPECT_EQ(caret, e.window().document().Brl_Caret) << c.what;
  }
}

}  // namespace
}  // namespace vellora
