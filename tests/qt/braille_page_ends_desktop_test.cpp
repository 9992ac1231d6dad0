// The braille window at the end of a braille page, its keys sent to its text as the desktop sends
// them: the page-end mark stays the last character of its line, End leaves the caret at the end of
// the line's text, before the blanks that pad it, what is typed there goes before the padding and
// the mark, a Return there begins the next page after its number line, a selection that ends in a
// number line is typed over whole, Shift+Down draws a selection across a page's end, and the pages
// are made again with one mark and one number line each. The braille is translated at the window's
// line width, or read from a braille music file laid out at a narrower one.

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "braille/layout/braille_marks.h"
#include "config/build_folders.h"
#include "qt/program_desktop.h"
#include "qt/settling_checks.h"
#include "support/braille_page_reading.h"
#include "support/translated_braille_pages.h"

namespace vellora {
namespace {

using test::BraillePageReading;
using test::MusicPlace;

constexpr int kWindowWidth = 40;
constexpr int kWindowPageLength = 25;
// Random music whose pages' last lines have room for two cells more at either width.
constexpr unsigned kMusicSeed = 1;

// Where the window's braille comes from: translated at its own width, or a braille music file laid
// out at 32 cells loaded into it.
enum class BrailleSource { Translated, FileAt32 };

// How far the pages are made: as typed (a page's last line may have lost its padding to what was
// typed on it, and a file's number lines may still be right-aligned to its own width), or made at
// the window's width, each page's last line padded to it and each number line right-aligned to it.
// Either way the caret's line may have no padding: a key released on a page's last line takes it
// off.
enum class PagesMade { AsTyped, AtWindowWidth };

// A line with the page-end mark shown as '|'.
std::string shown_line(const std::string& line) {
  std::string shown = "\"";
  for (const char c : line) shown += c == Page_End_Mark ? '|' : c;
  return shown + "\"";
}

// What is wrong with the pages: a page-end mark inside its line, a page that does not end after
// kWindowPageLength lines with a mark, a page not followed by its own number line (blanks and "#"
// with the number in upper cells), or followed by a second one.
std::vector<std::string> page_end_faults(const BraillePageReading& r, PagesMade made, int caret_line) {
  std::vector<std::string> faults;
  if (r.stray_mark) faults.emplace_back("a page-end mark is not the last character of its line");
  if (r.line_end_not_crlf) faults.emplace_back("a line ends otherwise than with CR LF");
  const auto lines = static_cast<int>(r.lines.size());
  std::vector<int> ends;
  for (int end = kWindowPageLength; end < lines; end += kWindowPageLength) ends.push_back(end);
  std::vector<int> marked = r.marked_lines;
  // A text that ends with a complete page may end it with a mark.
  if (!marked.empty() && marked.back() == lines && lines % kWindowPageLength == 0) marked.pop_back();
  if (marked != ends) {
    std::string shown;
    for (const int line : r.marked_lines) shown += " " + std::to_string(line);
    faults.push_back("the page-end marks stand on lines" + shown + ", not on every " +
                     std::to_string(kWindowPageLength) + "th line");
  }
  for (const int end : ends) {
    const std::string page = "page " + std::to_string(end / kWindowPageLength);
    const std::string& last = r.lines[static_cast<size_t>(end) - 1];
    const size_t cells = last.find_last_not_of(std::string(" ") + Page_End_Mark) + 1;
    if (made == PagesMade::AtWindowWidth && last.size() != std::max<size_t>(cells, kWindowWidth) + 1 &&
        (end != caret_line || last.size() != cells + 1))
      faults.push_back(page + "'s last line is not padded to the width: " + shown_line(last));
    const std::string& next = r.lines[static_cast<size_t>(end)];
    const std::string number = test::braille_page_number(end / kWindowPageLength + 1);
    const size_t first = next.find_first_not_of(' ');
    const bool numbered = first != std::string::npos && next.substr(first) == number &&
                          (made == PagesMade::AsTyped || next.size() == kWindowWidth);
    if (!numbered)
      faults.push_back(page + " is followed by " + shown_line(next) + ", not by its number line " + number +
                       (made == PagesMade::AsTyped ? "" : " right-aligned to the width"));
    if (end + 1 < lines) {
      const std::string& after = r.lines[static_cast<size_t>(end) + 1];
      if (!after.empty() && test::is_number_line_text(after))
        faults.push_back(page + "'s number line is followed by another: " + shown_line(after));
    }
  }
  return faults;
}

// The first line of music that differs from the one expected.
std::string music_fault(const std::vector<std::string>& music, const std::vector<std::string>& expected) {
  if (music == expected) return {};
  size_t i = 0;
  while (i < music.size() && i < expected.size() && music[i] == expected[i]) ++i;
  return "music line " + std::to_string(i + 1) + " reads " +
         (i < music.size() ? shown_line(music[i]) : std::string("nothing")) + ", not " +
         (i < expected.size() ? shown_line(expected[i]) : std::string("nothing")) + " (" +
         std::to_string(music.size()) + " lines of music, " + std::to_string(expected.size()) + " expected)";
}

struct PageEndsDesktop : test::ProgramDesktop {
  explicit PageEndsDesktop(BrailleSource source) {
    Application& app = t.app;
    read_six_key_table((vellora::source_data_folder() / "brlkey.tbl"), app.six_key);
    if (source == BrailleSource::Translated) {
      test::translate_braille_pages(app, {.line_width = kWindowWidth, .page_length = kWindowPageLength},
                                    kMusicSeed);
    } else {
      app.settings_dialog.line_width_box.set_text(std::to_string(kWindowWidth));
      app.settings_dialog.page_length_box.set_text(std::to_string(kWindowPageLength));
      app.settings_dialog.braille_page_numbering_check.set_value(1);
      const std::filesystem::path file = t.folder / "music.brm";
      test::write_braille_file(
          file,
          test::translated_braille_pages({.line_width = 32, .page_length = kWindowPageLength}, kMusicSeed),
          test::LineEnds::CrLf);
      t.dialogs.answer_file(file.string());
      menu("Load_Braille");
    }
    app.braille_window.show();
    text = qobject_cast<QTextEdit*>(front->widget(box()));
  }

  // The braille window's text takes the keyboard, as a click into it gives it: it has it before the
  // first key, so that no focus coming to it later ends a chord half made.
  ::testing::AssertionResult has_keyboard() {
    if (text == nullptr) return ::testing::AssertionFailure() << "the braille window shows no text widget";
    frame->activateWindow();
    if (!QTest::qWaitForWindowActive(frame))
      return ::testing::AssertionFailure() << "the main frame stays inactive";
    text->setFocus(Qt::MouseFocusReason);
    return test::keyboard_settles_on(text);
  }

  ui::RichTextBox& box() { return t.app.braille_window.braille_box; }
  BraillePageReading reading() { return test::read_braille_pages(box().text(), true); }
  size_t caret() { return static_cast<size_t>(box().sel_start()); }
  size_t selection_end() { return caret() + static_cast<size_t>(box().sel_length()); }
  // The line (from 1) of an offset of the text.
  int line_of(size_t offset) { return box().line_from_char(static_cast<int>(offset)) + 1; }
  // The music line that is a line of the text (from 1).
  size_t music_line(const BraillePageReading& r, int line) {
    for (size_t i = 0; i < r.music.size(); ++i)
      if (r.music[i].line == line) return i;
    ADD_FAILURE() << "line " << line << " is no line of music";
    return 0;
  }

  // A key pressed and released in the text (with Shift, Shift goes down first and up last).
  void tap(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(text, key, modifiers);
  }
  // Keys held together and released in the order pressed: a chord of six-key entry.
  // The page ends hold while the chord is made, after each key going down and coming up.
  void chord(std::initializer_list<Qt::Key> keys) {
    const auto pages_hold = [this](const char* what, Qt::Key key) {
      for (const std::string& fault : page_end_faults(reading(), PagesMade::AsTyped, line_of(caret())))
        ADD_FAILURE() << fault << " with key " << QKeySequence(key).toString().toStdString() << " " << what;
    };
    for (const Qt::Key key : keys) {
      QTest::keyPress(text, key);
      pages_hold("down", key);
    }
    for (const Qt::Key key : keys) {
      QTest::keyRelease(text, key);
      pages_hold("up", key);
    }
  }
  char entry(int pattern) const { return static_cast<char>(t.app.six_key.SixKeyTable(pattern)); }
  // Types a cell, the first or the second of two: with six-key entry off the letter as it is, with
  // it on a chord (dots 1 2, then dots 1 4 5). Returns the cell typed.
  char type_cell(int which) {
    if (!t.app.six_key.SixKeyOn) {
      const char letter = which == 0 ? 'X' : 'Y';
      QTest::keyClick(text, letter);
      return letter;
    }
    if (which == 0) {
      chord({Qt::Key_F, Qt::Key_D});
      return entry(1 + 2);
    }
    chord({Qt::Key_F, Qt::Key_J, Qt::Key_K});
    return entry(1 + 8 + 16);
  }

  // Whether the text widget shows the window's text with its caret and selection.
  std::string widget_fault() {
    const std::string& model = box().text();
    std::string shown;
    std::vector<size_t> widget_at(model.size() + 1);
    for (size_t i = 0; i <= model.size(); ++i) {
      widget_at[i] = shown.size();
      if (i == model.size()) break;
      if (model.compare(i, 2, "\r\n") == 0) {
        shown += '\n';
        widget_at[++i] = shown.size();
      } else {
        shown += model[i];
      }
    }
    if (text->toPlainText().toStdString() != shown)
      return "the text widget shows another text than the window holds";
    const QTextCursor cursor = text->textCursor();
    if (static_cast<size_t>(cursor.selectionStart()) != widget_at[caret()] ||
        static_cast<size_t>(cursor.selectionEnd()) != widget_at[selection_end()])
      return "the text widget's selection is " + std::to_string(cursor.selectionStart()) + ".." +
             std::to_string(cursor.selectionEnd()) + ", the window's " + std::to_string(caret()) + ".." +
             std::to_string(selection_end());
    return {};
  }

  // After a key: the pages as `made` says, the music as expected, the widget showing the window's
  // text; failures show the text around `line` (from 1).
  void expect_pages(const std::string& step, const std::vector<std::string>& music, PagesMade made,
                    int line) {
    SCOPED_TRACE(step);
    const BraillePageReading r = reading();
    std::vector<std::string> faults = page_end_faults(r, made, line_of(caret()));
    faults.push_back(music_fault(r.music_cells(), music));
    faults.push_back(widget_fault());
    const auto around = static_cast<size_t>(std::max(line - 3, 0));
    for (const std::string& fault : faults)
      if (!fault.empty()) ADD_FAILURE() << fault << "\n" << test::shown_pages(r.lines, around, around + 6);
  }

  QTextEdit* text = nullptr;
};

class BraillePageEnds : public ::testing::TestWithParam<BrailleSource> {};

// End, two cells and Return on the last line of page 1 and of page 2, with six-key entry off and
// on: End leaves the caret at the end of the line's text, the cells go there, before the padding and
// the mark, and the Return begins the next page with an empty line after its number line, the pages
// made again at the window's width.
TEST_P(BraillePageEnds, EndTypingAndReturnOnAPagesLastLine) {
  for (const int page : {1, 2})
    for (const bool six_key : {false, true}) {
      SCOPED_TRACE("page " + std::to_string(page) + (six_key ? ", six-key entry" : ", letters"));
      PageEndsDesktop d(GetParam());
      ASSERT_TRUE(d.has_keyboard());
      d.t.app.six_key.SixKeyOn = six_key;
      const BraillePageReading before = d.reading();
      ASSERT_GE(before.marked_lines.size(), 2u) << "the braille has at least three pages";
      d.expect_pages("as made", before.music_cells(), PagesMade::AsTyped, 1);
      const int last = page * kWindowPageLength;
      const size_t k = d.music_line(before, last);
      const BraillePageReading::MusicLine line = before.music[k];
      ASSERT_LE(line.cells.size() + 2, static_cast<size_t>(kWindowWidth))
          << "the line has room for two cells";
      std::vector<std::string> music = before.music_cells();

      d.box().set_sel_start(static_cast<int>(line.from));
      d.tap(Qt::Key_End);
      d.expect_pages("End", music, PagesMade::AsTyped, last);
      EXPECT_EQ(d.caret(), line.from + line.cells.size()) << "End leaves the caret at the end of the text";
      for (int cell = 0; cell < 2; ++cell) {
        music[k] += d.type_cell(cell);
        d.expect_pages("cell " + std::to_string(cell + 1), music, PagesMade::AsTyped, last);
        EXPECT_EQ(d.caret(), line.from + music[k].size()) << "the caret follows the cell typed";
      }
      d.tap(Qt::Key_Return);
      music.insert(music.begin() + static_cast<std::ptrdiff_t>(k) + 1, std::string());
      d.expect_pages("Return", music, PagesMade::AtWindowWidth, last);
      // The caret stands on the new line, after the next page's number line.
      EXPECT_EQ(d.line_of(d.caret()), last + 2);
      EXPECT_EQ(d.reading().place_of(d.caret()), (MusicPlace{k + 1, 0}));
    }
}

// A selection from page 1's second-to-last line, column 3, drawn with Shift+Down twice into page 2's
// number line and typed over: the text before it, the letter and the text after the page break make
// the music, no piece of the number line stays among it, and the pages are made again.
void type_over_a_selection_into_a_number_line(BrailleSource source) {
  PageEndsDesktop d(source);
  ASSERT_TRUE(d.has_keyboard());
  d.t.app.six_key.SixKeyOn = false;
  const BraillePageReading before = d.reading();
  ASSERT_GE(before.marked_lines.size(), 2u) << "the braille has at least three pages";
  const size_t k = d.music_line(before, kWindowPageLength - 1);
  ASSERT_GE(before.music[k].cells.size(), 3u);
  const std::vector<std::string> music = before.music_cells();
  const size_t from = before.music[k].from + 2;

  d.box().set_sel_start(static_cast<int>(from));
  d.tap(Qt::Key_Down, Qt::ShiftModifier);
  d.expect_pages("Shift+Down", music, PagesMade::AsTyped, kWindowPageLength);
  d.tap(Qt::Key_Down, Qt::ShiftModifier);
  d.expect_pages("Shift+Down again", music, PagesMade::AsTyped, kWindowPageLength);
  ASSERT_EQ(d.caret(), from);
  ASSERT_EQ(d.line_of(d.selection_end()), kWindowPageLength + 1) << "the selection ends in the number line";

  QTest::keyClick(d.text, 'X');
  std::vector<std::string> expected(music.begin(), music.begin() + static_cast<std::ptrdiff_t>(k));
  expected.push_back(music[k].substr(0, 2) + "X");
  expected.insert(expected.end(), music.begin() + static_cast<std::ptrdiff_t>(k) + 2, music.end());
  d.expect_pages("the letter", expected, PagesMade::AtWindowWidth, kWindowPageLength);
  EXPECT_EQ(d.reading().place_of(d.caret()), (MusicPlace{k, 3}));
}

TEST(BrailleSelectionIntoANumberLine, TypedOverInBrailleTranslatedAt40) {
  type_over_a_selection_into_a_number_line(BrailleSource::Translated);
}

// The edit takes page 1's end out before the pages are first made at the window's width: the file's
// later number lines, right-aligned to 32 cells and numbered for the pages they opened in the file,
// are still the file's number lines, and go.
TEST(BrailleSelectionIntoANumberLine, TypedOverInAFileAt32LoadedAt40) {
  type_over_a_selection_into_a_number_line(BrailleSource::FileAt32);
}

// Shift+Down from the middle of the last line of page 1 and of page 2 selects from the caret across
// the page's end, a further Shift+Down takes in the next page's first line of text, and Delete takes
// the selection out and makes the pages again.
TEST_P(BraillePageEnds, ShiftDownFromAPagesLastLineSelectsAcrossItsEnd) {
  for (const int page : {1, 2}) {
    SCOPED_TRACE("page " + std::to_string(page));
    PageEndsDesktop d(GetParam());
    ASSERT_TRUE(d.has_keyboard());
    const BraillePageReading before = d.reading();
    ASSERT_GE(before.marked_lines.size(), 2u) << "the braille has at least three pages";
    const int last = page * kWindowPageLength;
    const size_t k = d.music_line(before, last);
    const size_t column = before.music[k].cells.size() / 2;
    ASSERT_GT(column, 0u);
    const std::vector<std::string> music = before.music_cells();

    d.box().set_sel_start(static_cast<int>(before.music[k].from + column));
    d.tap(Qt::Key_Down, Qt::ShiftModifier);
    d.expect_pages("Shift+Down", music, PagesMade::AsTyped, last);
    EXPECT_GT(d.box().sel_length(), 0) << "the selection is kept";
    EXPECT_EQ(d.reading().place_of(d.caret()), (MusicPlace{k, column}))
        << "the selection starts at the caret";
    EXPECT_EQ(d.line_of(d.selection_end()), last + 1) << "the selection ends in the number line";

    d.tap(Qt::Key_Down, Qt::ShiftModifier);
    d.expect_pages("Shift+Down again", music, PagesMade::AsTyped, last);
    const BraillePageReading selected = d.reading();
    EXPECT_EQ(selected.place_of(d.caret()), (MusicPlace{k, column})) << "the selection starts at the caret";
    const std::optional<MusicPlace> end = selected.place_of(d.selection_end());
    ASSERT_TRUE(end.has_value()) << "the selection ends on line " << d.line_of(d.selection_end());
    ASSERT_EQ(end->line, k + 1) << "the selection ends in the next page's first line of text";

    d.tap(Qt::Key_Delete);
    std::vector<std::string> expected = music;
    expected[k] = music[k].substr(0, column) + music[k + 1].substr(end->column);
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    d.expect_pages("Delete", expected, PagesMade::AtWindowWidth, last);
    EXPECT_EQ(d.reading().place_of(d.caret()), (MusicPlace{k, column}));
  }
}

INSTANTIATE_TEST_SUITE_P(Braille, BraillePageEnds,
                         ::testing::Values(BrailleSource::Translated, BrailleSource::FileAt32),
                         [](const ::testing::TestParamInfo<BrailleSource>& source) {
                           return source.param == BrailleSource::Translated ? "TranslatedAt40"
                                                                            : "FileAt32LoadedAt40";
                         });

}  // namespace
}  // namespace vellora
