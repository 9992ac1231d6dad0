// Measures longer than a line, divided where braille music may be divided, and the print page and
// system marks of the section-by-section layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/layout/braille_marks.h"
#include "braille/layout/measure_units.h"
#include "braille/layout/section_layout.h"
#include "support/braille_layout_fixture.h"

namespace vellora {
namespace {

using test::LayoutFixture;
using Lines = std::vector<std::string>;

const std::string kEsc(1, kEscape);

TEST(MeasureCut, TheCutFallsBeforeTheBestSignNearTheEndOfTheRoom) {
  // Line 20, margin 2: 17 cells stay with one left for the hyphen; the search looks back 5 cells
  // at a time. "A", "B" and "C" are none of the signs searched for.
  const struct {
    std::string measure;
    int32_t cut;
  } cases[] = {
      {"ABCABCABCABC<>ABCABCABCABC ", 12},                    // before the in-accord sign
      {"ABCABCABCABCAB" + kEsc + "WABCABCABC ", 14},          // before an expression
      {"ABCABCABCABCABCVABCABCABCAB ", 15},                   // before a rest
      {"ABCABCABCABCA%.ABCABCABCAB ", 13},                    // before an octave mark and its accidental
      {"ABCABCABCABCABDABCABCABCABC ", 14},                   // before a note
      {"ABCABCABCABC^<1VABCABCABCAB ", 12},                   // before a rest and its value sign
      {"ABCABCABCA,<1.DABCABCABCAB ", 10},                    // before a note, octave mark and value sign
      {"ABCABCABCABC<>ABVABCABCABC ", 12},                    // an in-accord sign wins over a nearer rest
      {"ABDABCABCABCABCABCABCABCAB ", 2},                     // the window widens to find the note
      {"ABCABCABCABCABCABCABCABCABC ", 17},                   // nothing found: the last cell that fits
      {"DABCABCABCABCABCABCABCABCABC ", 17},                  // a cut keeping nothing is no cut
      {"ABCABCABCABCAB" + kEsc + "M,A" + kEsc + "mBC ", 14},  // never ends with an escape
  };
  for (const auto& c : cases) EXPECT_EQ(Find_Measure_Cut(MeasureUnits(c.measure), 20, 2), c.cut) << c.measure;
  // A room shorter than a quarter of the line is cut where it ends, without a search; but a value
  // sign, an accidental or an octave mark the room would end with goes on with its note, and an
  // in-accord sign the room would cut in two goes on whole.
  EXPECT_EQ(Find_Measure_Cut(MeasureUnits("DEFGHIJDEFGHIJ "), 40, 30), 9);
  EXPECT_EQ(Find_Measure_Cut(MeasureUnits("DEFGHI,<1JDEFG "), 40, 30), 6);
  EXPECT_EQ(Find_Measure_Cut(MeasureUnits("DEFGHI^<1JDEFG "), 40, 31), 6);
  EXPECT_EQ(Find_Measure_Cut(MeasureUnits("DEFGHIJD<>EFGH "), 40, 30), 8);
  EXPECT_EQ(Find_Measure_Cut(MeasureUnits("DEFGHIJ<.DEFGH "), 40, 30), 7);
}

// The stave's signs before a paragraph's first measure stay whole, with music after them: a cut
// among them is passed over. A note goes to the next line with its octave mark and accidental.
TEST(MeasureCut, SignsStayWholeAndANoteKeepsItsOctaveMark) {
  const struct {
    std::string measure;
    int32_t margin;
    int32_t keep;
    int32_t cut;
  } cases[] = {
      // ">VIOLIN' " holds a rest cell (V), a blank and note cells: none of them is a place to cut
      // while it is kept; else the blank after the name is the best place.
      {">VIOLIN' >/L.YEFG ", 5, 12, 14},
      {">VIOLIN' >/L.YEFG ", 5, 0, 8},
      // Only the octave mark of the note after the signs would stay: the cut falls after the note.
      {">VIOLIN' .YE ", 8, 9, 11},
      // The window begins at a note whose octave mark (and accidental) stand just before it: they go
      // to the next line with it.
      {"ABCA.DABCABCABC ", 8, 0, 4},
      {"ABC%.DABCABCABC ", 8, 0, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Find_Measure_Cut(MeasureUnits(c.measure), 20, c.margin, c.keep), c.cut) << c.measure;
}

// A line of fewer than four cells still finds a cut inside the measure, the window widening one
// cell at a time instead of not at all.
TEST(MeasureCut, ALineNarrowerThanFourCellsStillFindsACut) {
  // Notes to cut before, and number signs with no place to cut at all.
  for (const std::string measure : {"DEFGHIJDEFGHIJ ", "##########"}) {
    for (int32_t width = 1; width <= 3; ++width) {
      const int32_t cut = Find_Measure_Cut(MeasureUnits(measure), width, 0);
      EXPECT_GE(cut, 1) << measure << " " << width;
      EXPECT_LE(cut, static_cast<int32_t>(measure.size())) << measure << " " << width;
    }
  }
}

TEST(MeasureCut, ALongMeasureIsDividedOverLinesWithTheHyphen) {
  LayoutFixture f(1, 2);
  f.settings().Braille_Format = 0;
  f.settings().Line_Width = 20;
  f.set_bars(0, {"ABCABCABCABCABCVABCABCABCAB ", "DE "});
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{"        #D4", "  ABCABCABCABCABC\"", "    VABCABCABCAB DE", ""}));
  // The continuation stands in the reference colour; the next measure follows it after the
  // measure's closing blank, which stands outside the colour.
  EXPECT_EQ(f.layout().Braille_Lines[3],
            "    " + mark_open(Mark_Reference) + "VABCABCABCAB" + mark_close(Mark_Reference) + " DE ");
  const ui::RichText& window = f.app().braille_window.braille_box.content();
  constexpr ui::Colour kRedText = 0x0000FF;
  std::string red;
  for (size_t i = 0; i < window.text.size(); ++i)
    if (window.formats[i].colour == kRedText) red += window.text[i];
  EXPECT_EQ(red, "VABCABCABCAB");
}

TEST(MeasureCut, TheSingleLineStyleDoesNotIndentTheContinuation) {
  LayoutFixture f(1, 1);
  f.settings().Braille_Format = 0;
  f.settings().Line_Width = 20;
  f.settings().Style_Name = "Single Line.sty";
  f.set_bars(0, {"ABCABCABCABCABCVABCABCABCAB "});
  f.build();
  // The measure's closing blank ends no line: the line stays within its width.
  EXPECT_EQ(f.window_lines(), (Lines{"        #D4", "  ABCABCABCABCABC\"", "  VABCABCABCAB", ""}));
}

TEST(MeasureCut, AContinuationLongerThanItsLineIsDividedAgain) {
  std::string measure = "\"";
  for (int i = 0; i < 12; ++i) measure += "DEF ";
  LayoutFixture f(1, 1);
  f.settings().Braille_Format = 0;
  f.settings().Line_Width = 20;
  f.set_bars(0, {measure});
  f.build();
  std::string cells;
  const Lines lines = f.window_lines();
  EXPECT_GT(lines.size(), 4u);
  for (std::string line : lines) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    EXPECT_LE(line.size(), 20u) << line;
    if (line.find('#') != std::string::npos) continue;
    if (!line.empty() && line.back() == '"') line.pop_back();  // the music hyphen
    cells += line;
  }
  // Every cell of the measure is there, in order, once the indents and hyphens are taken out.
  std::string expected_cells;
  for (const char c : measure)
    if (c != ' ') expected_cells += c;
  std::string laid;
  for (const char c : cells)
    if (c != ' ') laid += c;
  EXPECT_EQ(laid, expected_cells);
}

// Print marks: the print page and system numbers of measures, in the line or on free lines.
LayoutFixture& print_marks(LayoutFixture& f, bool free_line) {
  f.settings().Braille_Format = 0;
  f.settings().Line_Width = 20;
  f.settings().Print_Page_System_Marking = true;
  f.settings().Measure_On_Free_Line = free_line;
  f.settings().Show_Measure_Number = true;
  f.settings().Print_Start_Page = 5;
  f.app().braille_music.PrintMarkTable.redim({4});
  return f;
}

TEST(PrintMarks, InTheLineThePageAndSystemStandBeforeTheMeasure) {
  LayoutFixture f(1, 4);
  print_marks(f, false);
  f.app().braille_music.PrintMarkTable(1) = PrintMark{1, 1};
  f.app().braille_music.PrintMarkTable(3) = PrintMark{2, 0};
  f.set_bars(0, {"\"D ", "E ", "F ", "G "});
  f.build();
  // Page 1 is shown as page 5; a page mark without a system mark still names system 0 ("J"). No
  // measure numbers stand in the margins.
  EXPECT_EQ(f.window_lines(), (Lines{"        #D4", "P#E1 L#A1", "  \"D E", "P#F1 L#J1", "  F G", ""}));
}

TEST(PrintMarks, OnFreeLinesAPageMarkGivesThreeLines) {
  LayoutFixture f(1, 2);
  print_marks(f, true);
  f.app().braille_music.PrintMarkTable(1) = PrintMark{1, 1};
  f.set_bars(0, {"\"D ", "E "});
  f.build();
  const std::vector<std::string>& lines = f.layout().Braille_Lines;
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(Lines(lines.begin() + 3, lines.begin() + 7),
            (Lines{Centre_Line + std::string("a#E"), "        \"3#E", "    L#A1 B#A", "  \"D E "}));
  // The print-page line is not written; its text goes to the next page-number line.
  EXPECT_EQ(f.window_lines(), (Lines{"        #D4", "        \"3#E", "    L#A1 B#A", "  \"D E", ""}));
}

TEST(PrintMarks, MarksJoinTheRehearsalMarkLine) {
  const std::string mark = mark_open(Mark_Rehearsal) + ",B" + mark_close(Mark_Rehearsal);
  for (const bool free_line : {false, true}) {
    LayoutFixture f(1, 2);
    print_marks(f, free_line);
    f.app().braille_music.PrintMarkTable(2) = PrintMark{0, 3};
    f.set_bars(0, {"\"D ", mark + "E "});
    f.build();
    const Lines lines = f.window_lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], free_line ? "    ,B L#C1 B#B" : ",B L#C1") << free_line;
    EXPECT_EQ(lines[3], "  E");
  }
}

// A rehearsal mark wider than the line runs over as many lines as it needs; the print marks join
// its last line where they fit beside it, else they go on a line of their own.
TEST(PrintMarks, AWideRehearsalMarkKeepsItsLinesAndTheMarksFollowIt) {
  const struct {
    const char* last_words;
    bool free_line;
    Lines lines;
  } cases[] = {
      {",VIVACE", false, {",ALLEGRO ,CON ,BRIO", ",E ,VIVACE L#C1", "  E"}},
      {",VIVACISSIMAMENTE", false, {",ALLEGRO ,CON ,BRIO", ",E ,VIVACISSIMAMENTE", "L#C1", "  E"}},
      {",VIVACE", true, {",ALLEGRO ,CON ,BRIO", ",E ,VIVACE", "    L#C1 B#B", "  E"}},
  };
  for (const auto& c : cases) {
    const std::string words = std::string(",ALLEGRO ,CON ,BRIO ,E ") + c.last_words;
    LayoutFixture f(1, 2);
    print_marks(f, c.free_line);
    f.app().braille_music.PrintMarkTable(2) = PrintMark{0, 3};
    f.set_bars(0, {"\"D ", mark_open(Mark_Rehearsal) + words + mark_close(Mark_Rehearsal) + "E "});
    f.build();
    const Lines lines = f.window_lines();
    ASSERT_GE(lines.size(), c.lines.size() + 2);
    EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 2 + static_cast<long>(c.lines.size())), c.lines)
        << c.last_words << c.free_line;
  }
}

}  // namespace
}  // namespace vellora
