#include "braille/layout/page_numbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/braille_layout_fixture.h"
#include "support/failure_number.h"

namespace vellora {
namespace {

using test::readable;

// Lines "L1" .. "Ln", each ended by CR LF.
std::string numbered_lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "L" + std::to_string(i) + "\r\n";
  return text;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  lines.push_back(text.substr(start));
  return lines;
}

struct Paged {
  std::string text;
  ui::RichText content;
  int32_t caret = 0;
};

// The text is paginated as a braille music file read in is: the blanks before its page-end marks
// are its padding.
Paged paged(const std::string& text, const PaginationSettings& settings, int32_t caret = 0) {
  Paged result{{}, ui::plain_rich_text(text), caret};
  mark_pagination(result.content, settings);
  paginate(result.content, settings, result.caret);
  result.text = result.content.text;
  return result;
}

PaginationSettings settings(int page_length, int line_width, bool numbering) {
  PaginationSettings s;
  s.Page_Length = page_length;
  s.Line_Width = line_width;
  s.Braille_Page_Numbering = numbering;
  return s;
}

TEST(PageNumbering, EveryCompletePageEndsWithItsPaddedLastLineAndTheMark) {
  const Paged p = paged(numbered_lines(7), settings(3, 6, false));
  EXPECT_EQ(readable(p.text), "L1\nL2\nL3    |\nL4\nL5\nL6    |\nL7\n");
}

TEST(PageNumbering, NumberLinesStartEveryPageAfterTheFirst) {
  // Page length 25, first page to number 2: the 26th line is page 2's number line.
  PaginationSettings s = settings(25, 40, true);
  const std::vector<std::string> lines = lines_of(paged(numbered_lines(60), s).text);
  EXPECT_EQ(lines[0], "L1");
  EXPECT_EQ(readable(lines[24]), "L25" + std::string(37, ' ') + "|");
  EXPECT_EQ(lines[25], std::string(38, ' ') + "#B");
  EXPECT_EQ(lines[26], "L26");
  EXPECT_EQ(lines[50], std::string(38, ' ') + "#C");
  EXPECT_EQ(lines[51], "L50");
}

TEST(PageNumbering, PagesBeforeTheFirstNumberedOneGetABlankNumberLine) {
  PaginationSettings s = settings(3, 10, true);
  s.First_Page_To_Number = 3;
  s.Start_Page_Number = 5;
  EXPECT_EQ(
      readable(paged(numbered_lines(8), s).text),
      "L1\nL2\nL3        |\n          \nL4\nL5        |\n        #G\nL6\nL7        |\n        #H\nL8\n");
}

TEST(PageNumbering, TheLastLineIsFilledToTheLineWidth) {
  const struct {
    std::string last;
    size_t fill;
  } cases[] = {{std::string(12, 'A'), 28}, {std::string(40, 'A'), 0}, {std::string(45, 'A'), 0}, {"", 40}};
  for (const auto& c : cases) {
    const std::string text = "X\r\n" + c.last + "\r\nNEXT";
    const Paged p = paged(text, settings(2, 40, false));
    EXPECT_EQ(p.text, "X\r\n" + c.last + std::string(c.fill, ' ') + "\x01\r\nNEXT") << c.last.size();
  }
}

TEST(PageNumbering, DuringATranslationOnlyFillsAndMarksAreWritten) {
  PaginationSettings s = settings(2, 4, true);
  s.Translation_Idle = false;
  EXPECT_EQ(readable(paged("A\r\nB\r\n   #B\r\nC\r\n", s).text), "A\nB   |\n   #B\nC   |\n");
}

// A page of one line: without numbers every line ends its page; with them a page would hold its
// number line alone and each number line would call for another, so pagination refuses with
// failure 6 instead of running on.
TEST(PageNumbering, PagesOfOneLineEndEveryLineButLeaveNoRoomForANumber) {
  EXPECT_EQ(readable(paged(numbered_lines(3), settings(1, 3, false)).text), "L1 |\nL2 |\nL3 |\n");
  PaginationSettings during_translation = settings(1, 3, true);
  during_translation.Translation_Idle = false;
  EXPECT_EQ(readable(paged(numbered_lines(2), during_translation).text), "L1 |\nL2 |\n");
  EXPECT_EQ(test::failure_number([] { paged(numbered_lines(3), settings(1, 3, true)); }), kFailureOverflow);
}

// A document that fills its last page exactly ends with that page's mark: no number line opens a
// page with nothing on it, however often the text is paginated again.
TEST(PageNumbering, AFullLastPageEndsTheDocument) {
  const PaginationSettings s = settings(4, 6, true);
  const Paged once = paged(numbered_lines(7), s);
  EXPECT_EQ(readable(once.text), "L1\nL2\nL3\nL4    |\n    #B\nL5\nL6\nL7    |\n");
  EXPECT_EQ(paged(once.text, s).text, once.text);
  // A line typed after it opens the next page, with its number.
  EXPECT_EQ(readable(paged(once.text + "L8", s).text), readable(once.text) + "    #C\nL8");
}

// A file's number lines stay its number lines whatever an edit does to the pages before them: once
// a page end is taken out, a later number line of the file carries the number of a page it no longer
// opens and is not aligned to the width in force, and still goes.
TEST(PageNumbering, AFilesNumberLinesGoAfterAnEditTookAPageEndOut) {
  const std::string made = paged(numbered_lines(8), settings(2, 6, true)).text;
  ASSERT_EQ(readable(made),
            "L1\nL2    |\n    #B\nL3    |\n    #C\nL4    |\n    #D\nL5    |\n    #E\nL6    |\n"
            "    #F\nL7    |\n    #G\nL8    |\n");
  // Read in, then page 1's end joined away: "L2" and "L3" on one line.
  ui::RichText read = ui::plain_rich_text(made);
  mark_pagination(read, settings(2, 10, true));
  const std::string page_end = "    \x01\r\n    #B\r\n";
  const size_t join = read.text.find(page_end);
  read.text.erase(join, page_end.size());
  read.formats.erase(read.formats.begin() + static_cast<long>(join),
                     read.formats.begin() + static_cast<long>(join + page_end.size()));
  int32_t caret = 0;
  paginate(read, settings(2, 10, true), caret);
  EXPECT_EQ(readable(read.text),
            "L1\nL2L3      |\n        #B\nL4        |\n        #C\nL5        |\n        #D\n"
            "L6        |\n        #E\nL7        |\n        #F\nL8        |\n");
}

TEST(PageNumbering, PaginatingAgainGivesTheSameText) {
  const PaginationSettings s = settings(4, 12, true);
  const Paged once = paged(numbered_lines(11), s);
  EXPECT_EQ(paged(once.text, s).text, once.text);
  // After an edit that takes a line out, the pages are made afresh: the blanks that filled the old
  // last lines go with their marks.
  std::string edited = once.text;
  edited.erase(edited.find("L2\r\n"), 4);
  EXPECT_EQ(readable(paged(edited, s).text),
            "L1\nL3\nL4\nL5          |\n          #B\nL6\nL7\nL8          |\n          #C\nL9\nL10\n"
            "L11         |\n");
}

// A document paginated at another line width or page length (a file from elsewhere, or made before
// the settings changed) is paginated anew: its number lines, wherever they were aligned, and the
// fills of its last lines go; one number line opens each page at the width in force.
TEST(PageNumbering, PagesMadeAtAnotherWidthOrLengthAreMadeAnew) {
  PaginationSettings narrow = settings(3, 6, true);
  narrow.Print_Page_Numbering = true;
  const std::string made = paged(numbered_lines(10), narrow).text;
  ASSERT_EQ(readable(made),
            "L1\nL2\nL3    |\n    #B\nL4\nL5    |\n    #C\nL6\nL7    |\n    #D\nL8\nL9    |\n"
            "    #E\nL10\n");
  PaginationSettings wide = narrow;
  wide.Line_Width = 10;
  EXPECT_EQ(readable(paged(made, wide).text),
            "L1\nL2\nL3        |\n        #B\nL4\nL5        |\n        #C\nL6\nL7        |\n        #D\nL8\n"
            "L9        |\n        #E\nL10\n");
  PaginationSettings longer = wide;
  longer.Page_Length = 4;
  EXPECT_EQ(readable(paged(made, longer).text),
            "L1\nL2\nL3\nL4        |\n        #B\nL5\nL6\nL7        |\n        #C\nL8\nL9\nL10       |\n");
  // A print page indicator comes back at the left of the new number line.
  PaginationSettings printed = settings(2, 10, true);
  printed.Print_Page_Numbering = true;
  EXPECT_EQ(readable(paged("A\r\nB     \x01\r\na#BC  #B\r\nC\r\n", printed).text),
            "A\nB         |\na#BC    #B\nC         |\n");
}

TEST(PageNumbering, PrintPageIndicatorsComeBackInOrder) {
  PaginationSettings s = settings(2, 12, true);
  s.Print_Page_Numbering = true;
  const std::string text = "A\r\nB\x01\r\na#BC      #B\r\nC\x01\r\nb#BC      #C\r\nD\r\nE\r\n";
  EXPECT_EQ(readable(paged(text, s).text),
            "A\nB           |\na#BC      #B\nC           |\nb#BC      #C\nD           |\n          #D\nE     "
            "      |\n");
}

// A line after a page-end mark is replaced only when it is a page-number line: turning page
// numbering on over a text paginated without it loses no line.
TEST(PageNumbering, TextAfterAMarkIsNeverTakenForANumberLine) {
  PaginationSettings off = settings(2, 8, false);
  const std::string text = "A\r\nB\r\n    #AB\r\nC\r\nD\r\n";
  const Paged without = paged(text, off);
  EXPECT_EQ(readable(without.text), "A\nB       |\n    #AB\nC       |\nD\n");
  PaginationSettings on = settings(2, 8, true);
  EXPECT_EQ(readable(paged(without.text, on).text),
            "A\nB       |\n      #B\n    #AB |\n      #C\nC       |\n      #D\nD       |\n");

  // At width 8, where page 2 is "#B": a number line right-aligned to the width, or carrying the page's
  // own number at whatever width, is one; a measure number standing on a free line is text, and so
  // is a line of blanks narrower than the width where the page is numbered (an empty line of text).
  const struct {
    const char* line;
    bool number_line;
  } cases[] = {
      {"", false},         {"  ", false},       {"        ", true},       {"      #B", true},
      {"a#BC  #C", true},  {"    #B", true},    {"            #B", true}, {"b#AB        #B", true},
      {"    #AB", false},  {"   #ABM ", false}, {"  \"3#AB ", false},     {"A#BC  #C", false},
      {"      #4", false}, {"ab    #C", false}, {"DEFG  #B", false},      {"          #C", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_page_number_line(c.line, {}, 8, "#B"), c.number_line) << c.line;
  // Where the page is not numbered, its number line holds blanks only, of whatever width.
  for (const char* blanks : {"", "  ", "        ", "            "})
    EXPECT_TRUE(is_page_number_line(blanks, {}, 8, ""));
  EXPECT_FALSE(is_page_number_line("      #B", {}, 10, ""));
}

TEST(PageNumbering, ColoursSurviveAndTheLastLineIsUnderlined) {
  ui::RichText content = ui::plain_rich_text("AB\r\nCD\r\nEF");
  content.formats[1].colour = 0xFF0000;
  content.formats[6].underline = true;  // underlines of an earlier pagination
  content.formats[9].underline = true;
  int32_t caret = 0;
  paginate(content, settings(2, 4, false), caret);
  ASSERT_EQ(content.text, "AB\r\nCD  \x01\r\nEF");
  EXPECT_EQ(content.formats[1].colour, 0xFF0000u);
  std::string underline;
  for (const ui::CharFormat& f : content.formats) underline += f.underline ? 'u' : '.';
  EXPECT_EQ(underline, "....uuuu.....");
}

// Positions count bytes from 0 and a line end is two. Whatever the pagination takes out (old marks,
// fills and number lines) or puts in (new ones) before the caret, the caret stays before the
// character it stood before; on a character the pagination took out, it stands where that stood.
TEST(PageNumbering, TheCaretStaysBeforeItsCharacter) {
  // Made at width 4: "AB", "CD  |", "  #B", "EF"; made again at width 6, where E moves on by 4.
  const std::string text = "AB\r\nCD  \x01\r\n  #B\r\nEF";
  const struct {
    int32_t caret;
    int32_t kept_at;
  } cases[] = {
      {0, 0},    // before A
      {5, 5},    // before D
      {6, 6},    // at the end of "CD": before the fill that follows it
      {7, 6},    // in the old fill: at the end of "CD"
      {8, 6},    // before the old mark
      {9, 6},    // after the old mark: at the end of "CD", before the new fill and mark
      {10, 12},  // between its CR and LF
      {13, 21},  // on the old number line: before what follows it
      {17, 21},  // before E
      {19, 23},  // at the end
      {99, 23},  // beyond the end: at the end
  };
  for (const auto& c : cases) {
    PaginationSettings s = settings(2, 6, true);
    const Paged p = paged(text, s, c.caret);
    ASSERT_EQ(readable(p.text), "AB\nCD    |\n    #B\nEF");
    EXPECT_EQ(p.caret, c.kept_at) << c.caret;
  }
}

TEST(PageNumbering, WorksOnTheBrailleDocument) {
  test::LayoutFixture f(1, 4);
  f.settings().Page_Length = 2;
  f.apply_settings();
  f.layout().Line_Width = 3;
  BrailleDocument& document = f.app().braille_document;
  document.set_text(ui::plain_rich_text("A\r\nB\r\nC"));
  document.Brl_Caret = 6;  // before C
  Braille_Page_Numbering(f.app().braille_layout_context());
  EXPECT_EQ(readable(document.text().text), "A\nB  |\nC");
  EXPECT_EQ(document.Brl_Caret, 9);
}

}  // namespace
}  // namespace vellora
