// The braille window's key rules, played as key sequences on documents built in code: pages of four
// lines ten cells wide, with and without page-number lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "braille/layout/braille_marks.h"
#include "config/build_folders.h"
#include "support/braille_editing.h"
#include "support/braille_page_reading.h"
#include "ui/picture_box.h"

namespace vellora {
namespace {

using test::BrailleEditing;
using test::BraillePage;

const std::vector<std::string> kDocument = {"ABC DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VW", "XY", "Z"};

BraillePage pages(bool numbering) { return BraillePage{4, 10, numbering, 2}; }

// Where the document's lines stand once paginated: with numbers on, line 5 is page 2's number line
// and page 1's last line (4) is filled and marked; with numbers off the text lines keep their
// places.
TEST(BrailleKeys, TheDocumentAsPaginated) {
  BrailleEditing numbered(pages(true), kDocument);
  const std::vector<std::string> lines = numbered.lines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[3], std::string("MNO") + std::string(7, ' ') + Page_End_Mark);
  EXPECT_EQ(lines[4], std::string(8, ' ') + "#B");
  EXPECT_EQ(lines[5], "PQR");
  BrailleEditing plain(pages(false), kDocument);
  EXPECT_EQ(plain.lines()[4], "PQR");
  EXPECT_EQ(plain.reading(), numbered.reading());
}

// Only the cursor keys move on a page-number line; the first line of page 1 and, without page
// numbers, every line take typing.
TEST(BrailleKeys, PageNumberLinesAreLocked) {
  const int kX = 'X';
  const struct {
    bool numbering;
    int line;
    int key;
    bool text_changes;
    int caret_line_after;
  } cases[] = {
      {true, 5, kX, false, 5},
      // The refused Enter still ends as Enter does on a number line: the caret goes past it.
      {true, 5, test::kKeyEnter, false, 6},
      {true, 5, test::kKeyBackspace, false, 5},
      {true, 5, test::kKeyDelete, false, 5},
      {true, 5, test::kKeyRight, false, 5},
      {true, 5, test::kKeyEnd, false, 5},
      {true, 5, test::kKeyHome, false, 5},
      {true, 5, test::kKeyDown, false, 6},
      {true, 1, kX, true, 1},
      {false, 5, kX, true, 5},
  };
  for (const auto& c : cases) {
    BrailleEditing e(pages(c.numbering), kDocument);
    e.click_at(c.line, 1);
    const std::string before = e.box().text();
    e.keys.tap(c.key);
    EXPECT_EQ(e.box().text() != before, c.text_changes) << c.numbering << " " << c.line << " " << c.key;
    EXPECT_EQ(e.caret_line(), c.caret_line_after) << c.numbering << " " << c.line << " " << c.key;
  }
  // The cursor keys do move on it.
  BrailleEditing e(pages(true), kDocument);
  e.click_at(5, 1);
  e.keys.tap(test::kKeyRight);
  EXPECT_EQ(e.caret_column(), 2);
}

// Backspace at the start of the first line under a page-number line puts that line's text after
// the last text of the previous page's last line, in place of its filling blanks; the number line
// stays as it was and the caret stands at the start of the moved text.
TEST(BrailleKeys, BackspaceUnderANumberLineJoinsThePreviousPage) {
  BrailleEditing e(pages(true), kDocument);
  const std::string number_line = e.lines()[4];
  e.click_at(6, 1);
  e.keys.tap(test::kKeyBackspace);
  std::vector<std::string> expected = kDocument;
  expected[3] += expected[4];
  expected.erase(expected.begin() + 4);
  EXPECT_EQ(e.reading(), expected);
  EXPECT_EQ(e.lines()[4], number_line);
  EXPECT_EQ(e.caret_line(), 4);
  EXPECT_EQ(e.caret_column(), 4);
}

// Every page but the last ends with its page-end mark.
void expect_marked_pages(const BrailleEditing& e, int page_length, const std::string& label) {
  const std::vector<std::string> lines = e.lines();
  int marks = 0;
  for (const std::string& line : lines) marks += line.find(Page_End_Mark) != std::string::npos ? 1 : 0;
  EXPECT_EQ(marks, static_cast<int>((lines.size() - 1) / page_length)) << label;
  for (size_t last = page_length - 1; last + 1 < lines.size(); last += page_length)
    EXPECT_EQ(lines[last].back(), Page_End_Mark) << label << " line " << last + 1;
}

// The document with its page 1's last cell taken, and with its pages 1 and 2 joined over the page's
// end ("MNO" and "PQR").
std::vector<std::string> shortened_page_end() {
  std::vector<std::string> document = kDocument;
  document[3] = "MN";
  return document;
}

std::vector<std::string> joined_across_page_end() {
  std::vector<std::string> document = kDocument;
  document[3] = "MNOPQR";
  document.erase(document.begin() + 4);
  return document;
}

// The page-end mark stays the last character of its line: a click after it or in the fill before it
// puts the caret at the end of the line's text, where Backspace takes the last cell and Delete joins
// the next page's first line of text as at any line end (the number line between them goes, and the
// pages are made again with one mark and one number line each).
TEST(BrailleKeys, ThePageEndMarkStaysTheLastCharacterOfItsLine) {
  const std::vector<std::string> shortened = shortened_page_end();
  const std::vector<std::string> joined = joined_across_page_end();
  const struct {
    bool numbering;
    int key;
    int column;  // on line 4: 4 at the end of "MNO", 11 before the mark, 12 after it
    const std::vector<std::string>& reading;
    int caret_column;
  } cases[] = {
      {false, test::kKeyBackspace, 12, shortened, 3}, {true, test::kKeyBackspace, 12, shortened, 3},
      {false, test::kKeyDelete, 11, joined, 4},       {true, test::kKeyDelete, 11, joined, 4},
      {true, test::kKeyDelete, 12, joined, 4},        {true, test::kKeyDelete, 4, joined, 4},
  };
  for (const auto& c : cases) {
    const std::string label =
        std::to_string(c.numbering) + " " + std::to_string(c.key) + " " + std::to_string(c.column);
    BrailleEditing e(pages(c.numbering), kDocument);
    e.click_at(4, c.column);
    EXPECT_EQ(e.caret_column(), 4) << label;
    e.keys.tap(c.key);
    expect_marked_pages(e, 4, label);
    EXPECT_EQ(e.reading(), c.reading) << label;
    EXPECT_EQ(e.caret_line(), 4) << label;
    EXPECT_EQ(e.caret_column(), c.caret_column) << label;
    if (c.numbering) {
      EXPECT_EQ(e.lines()[4], std::string(8, ' ') + "#B") << label;
    }
  }
}

// A key that replaces a selection ending inside a page-number line takes the rest of that line with
// it: what follows the page's end stays a line of its own, and no piece of the number line stands
// among the music. "#", which comes with the code of a key of miscellaneous characters, replaces it
// as a letter does.
TEST(BrailleKeys, ASelectionEndingInANumberLineTakesTheRestOfIt) {
  const struct {
    int key;
    int typed;
    const char* line3;
  } cases[] = {
      {'X', 'x', "Jx"},
      {223, '#', "J#"},
      {test::kKeyEnter, test::kKeyEnter, "J"},
      {test::kKeyDelete, 0, "J"},
      {test::kKeyBackspace, test::kKeyBackspace, "J"},
  };
  for (const auto& c : cases) {
    BrailleEditing e(pages(true), kDocument);
    // From after "J" on line 3 to the middle of the number line on line 5.
    e.box().set_sel_start(e.box().line_index(2) + 1);
    e.box().set_sel_length(e.box().line_index(4) + 4 - e.box().sel_start());
    e.keys.tap(c.key, 0, c.typed);
    std::vector<std::string> reading = e.reading();
    ASSERT_GE(reading.size(), 4u) << c.key;
    EXPECT_EQ(reading[2], c.line3) << c.key;
    EXPECT_EQ(reading[3], "PQR") << c.key;
    expect_marked_pages(e, 4, std::to_string(c.key));
    // Each page's number line, and nothing else, at the start of the pages after the first.
    const std::vector<std::string> lines = e.lines();
    for (size_t i = 4; i < lines.size(); i += 4) {
      EXPECT_EQ(lines[i].find_first_not_of(' '), 8u) << c.key << " line " << i + 1;
    }
  }
}

// A selection of nothing but a page's fill, of its mark once a cell typed past the width took the
// fill away, or of the fill, the mark and the number line after them, drawn with Shift from the end
// of the line's text, holds none of the music: Delete joins the next page's first line of text and
// Backspace takes the last cell, as at the end of the text, and the mark stays the last character
// of its line.
TEST(BrailleKeys, ASelectionOfNothingButAPagesEndActsAtTheEndOfItsText) {
  const std::vector<std::string> shortened = shortened_page_end();
  const std::vector<std::string> joined = joined_across_page_end();
  const struct {
    const char* name;
    bool numbering;
    std::vector<int> before;  // keys tapped before the selection is drawn
    int shift_key;
  } selections[] = {
      {"fill", false, {}, test::kKeyRight},
      {"fill, numbered", true, {}, test::kKeyRight},
      {"mark", false, {'P', test::kKeyBackspace}, test::kKeyRight},
      {"mark, numbered", true, {'P', test::kKeyBackspace}, test::kKeyRight},
      {"into the number line", true, {}, test::kKeyDown},
  };
  for (const auto& selection : selections) {
    for (const int key : {test::kKeyDelete, test::kKeyBackspace}) {
      const std::string label = std::string(selection.name) + " " + std::to_string(key);
      BrailleEditing e(pages(selection.numbering), kDocument);
      e.click_at(4, 4);
      for (const int before : selection.before) e.keys.tap(before);
      e.keys.tap(selection.shift_key, ui::kShiftKey);
      ASSERT_GT(e.box().sel_length(), 0) << label;
      if (!selection.before.empty()) {
        ASSERT_EQ(e.box().sel_text(), std::string(1, Page_End_Mark)) << label;
      }
      e.keys.tap(key);
      expect_marked_pages(e, 4, label);
      EXPECT_EQ(e.reading(), key == test::kKeyDelete ? joined : shortened) << label;
      EXPECT_EQ(e.caret_line(), 4) << label;
      EXPECT_EQ(e.caret_column(), key == test::kKeyDelete ? 4 : 3) << label;
    }
  }
}

// A blank typed at the end of a page's last line is the line's own, not the blanks that pad it: it
// stays before what is typed after it, and a Return after a blank taken back by Backspace gives the
// line back as it was, with and without page numbers.
TEST(BrailleKeys, BlanksTypedAtAPagesEndStay) {
  for (const bool numbering : {true, false}) {
    BrailleEditing typed(pages(numbering), kDocument);
    typed.click_at(4, 4);
    typed.keys.type(" p");
    std::vector<std::string> expected = kDocument;
    expected[3] = "MNO p";
    EXPECT_EQ(typed.reading(), expected) << numbering;
    expect_marked_pages(typed, 4, "typed");

    std::vector<std::string> document = kDocument;
    document[3] = "MN OP";
    BrailleEditing split(pages(numbering), document);
    split.click_at(4, 4);
    split.keys.tap(test::kKeyEnter);
    split.keys.tap(test::kKeyBackspace);
    EXPECT_EQ(split.reading(), document) << numbering;
    EXPECT_EQ(split.caret_line(), 4) << numbering;
    EXPECT_EQ(split.caret_column(), 4) << numbering;
    expect_marked_pages(split, 4, "split and joined");
  }
}

// Up and Down from a page's last line make the pages again first and move from where the caret
// is; an arrow that lands on a page-number line goes on to the same column beyond it.
TEST(BrailleKeys, ArrowsAroundPageEnds) {
  const struct {
    bool numbering;
    int line;
    int key;
    int line_after;
  } cases[] = {
      {true, 4, test::kKeyUp, 3},    {true, 4, test::kKeyDown, 6}, {true, 6, test::kKeyUp, 4},
      {false, 4, test::kKeyDown, 5}, {false, 4, test::kKeyUp, 3},  {true, 3, test::kKeyDown, 4},
  };
  for (const auto& c : cases) {
    BrailleEditing e(pages(c.numbering), kDocument);
    const std::vector<std::string> reading = e.reading();
    e.click_at(c.line, 2);
    e.keys.tap(c.key);
    EXPECT_EQ(e.caret_line(), c.line_after) << c.numbering << " " << c.line << " " << c.key;
    EXPECT_EQ(e.caret_column(), 2) << c.numbering << " " << c.line << " " << c.key;
    EXPECT_EQ(e.reading(), reading);
  }
}

// Enter at the end of a page's last text makes a new last line; the text after it goes to the next
// page, and the caret, which would stand on that page's number line, goes to the line after it.
TEST(BrailleKeys, EnterOntoANumberLineGoesPastIt) {
  BrailleEditing e(pages(true), kDocument);
  e.click_at(4, 4);
  e.keys.tap(test::kKeyEnter);
  EXPECT_EQ(e.reading(), kDocument);
  EXPECT_EQ(e.caret_line(), 6);
  EXPECT_EQ(e.caret_column(), 1);
  EXPECT_EQ(e.lines()[4], std::string(8, ' ') + "#B");
  expect_marked_pages(e, 4, "enter");
}

// Return at the end of the last page makes a page that opens no other, and so has no number line:
// what is then typed on its empty line gets the page its number line, with and without six-key
// entry.
TEST(BrailleKeys, TypingOnThePageAfterTheLastGivesItItsNumberLine) {
  for (const bool six_key : {false, true}) {
    BrailleEditing e(pages(true), {"ABC", "DEF", "GHI", "JKL"});
    read_six_key_table(source_data_folder() / "brlkey.tbl", e.app().six_key);
    e.app().six_key.SixKeyOn = six_key;
    e.click_at(4, 4);
    e.keys.tap(test::kKeyEnter);
    ASSERT_EQ(e.lines().size(), 5u) << six_key;
    e.keys.tap('F');
    const std::string typed = six_key ? "A" : "f";
    EXPECT_EQ(e.lines(),
              (std::vector<std::string>{"ABC", "DEF", "GHI", "JKL" + std::string(7, ' ') + Page_End_Mark,
                                        std::string(8, ' ') + "#B", typed}))
        << six_key;
    EXPECT_EQ(e.caret_line(), 6) << six_key;
    EXPECT_EQ(e.caret_column(), 2) << six_key;
  }
}

// Enter just after a page-end mark makes an empty first line of the next page, below its number,
// with the caret on it; the number line stays the number line.
TEST(BrailleKeys, EnterJustAfterAPageEndMarkBeginsTheNextPage) {
  for (const bool numbering : {true, false}) {
    BrailleEditing e(pages(numbering), kDocument);
    e.click_at(4, 12);
    e.keys.tap(test::kKeyEnter);
    const std::vector<std::string> lines = e.lines();
    const size_t first = numbering ? 5 : 4;  // the next page's first line, from 0
    ASSERT_GT(lines.size(), first + 1) << numbering;
    EXPECT_EQ(lines[first], "") << numbering;
    EXPECT_EQ(lines[first + 1], "PQR") << numbering;
    if (numbering) {
      EXPECT_EQ(lines[4], std::string(8, ' ') + "#B");
    }
    EXPECT_EQ(e.reading(), kDocument) << numbering;
    EXPECT_EQ(e.caret_line(), static_cast<int>(first) + 1) << numbering;
    EXPECT_EQ(e.caret_column(), 1) << numbering;
    expect_marked_pages(e, 4, "enter after the mark");
  }
}

// A number line keeps a blank before its number also on pages too narrow for the two, where it is
// as wide as they are: by that width, as by its right alignment on wider pages, the pages made
// again find it wherever its page now falls, and leave one number line a page. On pages of two
// lines of two cells, "#B" filled its line and no making found it again: each took the number
// lines before it for music and added as many again, and the document doubled at every Return.
TEST(BrailleKeys, NumberLinesWiderThanTheirPagesAreFoundAgain) {
  const std::vector<std::string> document = {"AB", "CD", "EF", "GH", "IJ", "KL",
                                             "MN", "OP", "QR", "ST", "UV", "WX"};
  BrailleEditing e(BraillePage{2, 2, true, 0}, document);
  const std::vector<std::string> paginated = e.lines();
  // Page 1 holds two lines, each page after it its number line and one line.
  ASSERT_EQ(paginated.size(), document.size() + 10);
  EXPECT_EQ(paginated[2], " #B");
  EXPECT_EQ(paginated[18], " #AJ");
  // A line made and taken back on page 1: the pages are made again twice each time.
  for (int round = 0; round < 3; ++round) {
    e.click_at(1, 3);
    e.keys.tap(test::kKeyEnter);
    e.keys.tap(test::kKeyBackspace);
  }
  EXPECT_EQ(e.reading(), document);
  EXPECT_EQ(e.lines(), paginated);
  // Delete at the end of page 1 joins its last line to page 2's over its number line: every page
  // after it opens one page earlier than its number line says.
  e.click_at(2, 3);
  e.keys.tap(test::kKeyDelete);
  std::string cells;
  for (const std::string& line : e.reading()) cells += line;
  EXPECT_EQ(cells, "ABCDEFGHIJKLMNOPQRSTUVWX");
  const test::BraillePageReading pages = test::read_braille_pages(e.box().text(), true);
  EXPECT_EQ(pages.number_lines.size(), pages.marked_lines.size());
  EXPECT_EQ(e.lines().size(), paginated.size());
}

// A key pressed in another window (the Return, Space or Escape that closed a dialog over the braille
// window) is released here, where the keyboard went back: its release runs no key rule, so that
// the braille, its changed flag and the caret stay as they were. So does the release of a key
// whose press went on with the focus (Tab) once the focus is back (Shift+Tab, its Tab released
// here). The braille was paginated at 8 cells and is shown at 10, and its second line is too long
// for either: the pages made again or a line re-flowed would change it.
TEST(BrailleKeys, OnlyAKeyPressedHereRunsTheRulesOfItsRelease) {
  const int kTab = 9;
  const int kEscape = 27;
  const std::vector<std::string> document = {"ABC DEF", "GHIJKLMNOPQR", "JKL", "MNO", "PQR", "STU"};
  const auto shown_at_ten = [&document] {
    auto e = std::make_unique<BrailleEditing>(BraillePage{4, 8, true, 2}, document);
    e->app().settings_dialog.line_width_box.set_text("10");
    e->app().braille_layout.Line_Width = 10;
    return e;
  };
  const struct {
    const char* name;
    int key;
    int line;
    bool pressed_before_the_focus_left = false;
  } cases[] = {
      {"Return", test::kKeyEnter, 2},
      {"Space", test::kKeySpace, 2},
      {"Escape", kEscape, 2},
      {"Backspace", test::kKeyBackspace, 2},
      // Down, as onto the next page's number line, would go on past it.
      {"Down", test::kKeyDown, 5},
      {"Tab, the focus gone and back", kTab, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<BrailleEditing> e = shown_at_ten();
    e->click_at(c.line, 2);
    if (c.pressed_before_the_focus_left) {
      e->keys.down(c.key);
      e->box().set_focus();
    }
    e->app().reg.Braille_Changed = false;
    const std::string before = e->box().text();
    const int caret = e->box().sel_start();
    e->keys.up(c.key);
    EXPECT_EQ(e->box().text(), before);
    EXPECT_FALSE(e->app().reg.Braille_Changed);
    EXPECT_EQ(e->box().sel_start(), caret);
  }
  // Typed here, Return makes the pages again at the window's width, and a cell typed re-flows its
  // line; a held key repeats its key-down and is released once.
  const std::unique_ptr<BrailleEditing> e = shown_at_ten();
  e->click_at(1, 8);
  e->app().reg.Braille_Changed = false;
  e->keys.tap(test::kKeyEnter);
  std::vector<std::string> lines = e->lines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[3], "JKL" + std::string(7, ' ') + Page_End_Mark);
  EXPECT_EQ(lines[4], std::string(8, ' ') + "#B");
  EXPECT_TRUE(e->app().reg.Braille_Changed);
  e->click_at(3, 13);
  e->keys.down(test::kKeySpace);
  e->keys.down(test::kKeySpace);
  e->keys.up(test::kKeySpace);
  lines = e->lines();
  EXPECT_LE(lines[2].size(), 10u);
  EXPECT_NE(lines[3].find("MNOPQR"), std::string::npos);
}

// Ctrl+V pastes the clipboard's braille ASCII and line ends only, and types no "v".
TEST(BrailleKeys, PasteKeepsOnlyBraille) {
  BrailleEditing e(pages(false), kDocument);
  e.app().platform.clipboard.set_text(std::string("AB") + Page_End_Mark + "C\x1b" + "\r\nD\tE");
  e.click_at(1, 1);
  e.keys.tap('V', ui::kCtrlKey);
  EXPECT_EQ(e.lines()[0], "ABC");
  EXPECT_EQ(e.lines()[1], "DEABC DEF");
}

// The status values follow the caret: page, line within the page and position in the line.
TEST(BrailleKeys, StatusFollowsTheCaret) {
  BrailleEditing e(pages(true), kDocument);
  e.click_at(7, 3);
  const MainFrame& frame = e.app().main_frame;
  EXPECT_EQ(frame.events_or_page_caption.caption(), "Page:");
  EXPECT_EQ(frame.events_or_page_value.caption(), "2");
  EXPECT_EQ(frame.x_or_line_value.caption(), "3");
  EXPECT_EQ(frame.y_or_position_value.caption(), "3");
  e.keys.tap(test::kKeyDown);
  EXPECT_EQ(frame.events_or_page_value.caption(), "2");
  EXPECT_EQ(frame.x_or_line_value.caption(), "4");
  EXPECT_EQ(e.app().reg.Active_Editor, 2);
  // Back from the notation window, whose read-out took the values, the focus shows the caret's
  // place again, where the notation left the caret.
  e.app().main_frame.events_or_page_value.set_caption("5");
  e.app().main_frame.x_or_line_value.set_caption("264");
  e.box().set_sel_start(e.box().line_index(5) + 1);
  e.box().on_got_focus();
  EXPECT_EQ(frame.events_or_page_value.caption(), "2");
  EXPECT_EQ(frame.x_or_line_value.caption(), "2");
  EXPECT_EQ(frame.y_or_position_value.caption(), "2");
}

// Cut, Copy and Delete are offered exactly while braille is selected, also right after the focus
// comes from the notation window, which left them offered.
TEST(BrailleKeys, TheEditMenuFollowsTheSelection) {
  BrailleEditing e(pages(false), kDocument);
  MainFrame& frame = e.app().main_frame;
  const auto offered = [&frame] {
    std::string states;
    for (const char* item : {"Cut", "Copy", "Del_Sel"})
      states += frame.find_menu(item)->enabled() ? "1" : "0";
    return states;
  };
  for (const char* item : {"Cut", "Copy", "Del_Sel"}) frame.find_menu(item)->set_enabled(true);
  e.box().on_got_focus();
  EXPECT_EQ(offered(), "000");
  e.box().set_sel_length(2);
  EXPECT_EQ(offered(), "111");
  e.box().set_sel_length(0);
  EXPECT_EQ(offered(), "000");
}

// Editing on the last page of a sixty-page document, where offsets pass 32767, keeps the status
// values and the caret right.
TEST(BrailleKeys, EditingALongDocumentsLastPage) {
  const BraillePage page{25, 40, true, 2};
  std::vector<std::string> lines;
  for (int i = 0; i < 60 * 24; ++i) lines.push_back("ABCDEFGHIJ KLMNOPQRSTUV WXYZ " + std::to_string(i % 10));
  BrailleEditing e(page, lines);
  const int last_page_line = 59 * 25 + 3;  // the second text line of page 60
  e.click_at(last_page_line, 5);
  ASSERT_GT(e.box().sel_start(), 32767);
  e.keys.type("xyz");
  EXPECT_EQ(e.caret_line(), last_page_line);
  EXPECT_EQ(e.caret_column(), 8);
  EXPECT_EQ(e.lines()[last_page_line - 1].substr(0, 8), "ABCDxyzE");
  const MainFrame& frame = e.app().main_frame;
  EXPECT_EQ(frame.events_or_page_value.caption(), "60");
  EXPECT_EQ(frame.x_or_line_value.caption(), "3");
  EXPECT_EQ(frame.y_or_position_value.caption(), "8");
  e.keys.tap(test::kKeyEnter);
  EXPECT_EQ(e.caret_line(), last_page_line + 1);
  EXPECT_EQ(frame.events_or_page_value.caption(), "60");
  EXPECT_EQ(frame.x_or_line_value.caption(), "4");
  // Page 1 holds 25 text lines, each later page 24 under its number line.
  const int text_index = 25 + 58 * 24 + 1;
  EXPECT_EQ(e.lines()[last_page_line], "EFGHIJ KLMNOPQRSTUV WXYZ " + std::to_string(text_index % 10));
}

}  // namespace
}  // namespace vellora
