// The section-by-section paragraphs: measures per section, parallels, margin and free-line
// measure numbers, the stave's signs, rest runs, rehearsal marks and line-start translations.

#include "braille/layout/section_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/layout/braille_marks.h"
#include "support/braille_layout_fixture.h"

namespace vellora {
namespace {

using test::LayoutFixture;
using Lines = std::vector<std::string>;
using Translation = LayoutFixture::Translation;

// A fixture laid out section by section on lines of `width` cells.
LayoutFixture& section_format(LayoutFixture& f, int width = 20) {
  f.settings().Braille_Format = 0;
  f.settings().Line_Width = width;
  return f;
}

const char* const kHeading20 = "        #D4";  // 4/4 centred on 20 cells

TEST(SectionLayout, EachSectionIsOneParagraphPerSoundingStave) {
  LayoutFixture f(3, 4);
  section_format(f);
  f.settings().Measures_Per_Section = 3;
  f.settings().Line_Between_Parallels = true;
  f.settings().Stave_Channel[1] = kSilentChannel;
  f.set_bars(0, {"\"D ", "E ", "F ", "G "});
  f.set_bars(1, {"@X ", "@X ", "@X ", "@X "});
  f.set_bars(2, {"_D ", "E ", "F ", "G "});
  // A measure that opens a line is translated again and then carries its octave mark.
  f.set_part_braille(0, 0, 4, 0, 0, "\"G ");
  f.set_part_braille(0, 2, 4, 0, 0, "_G ");
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{kHeading20, "  \"D E F", "", "  _D E F", "", "  \"G", "", "  _G", ""}));
  // Only the sounding staves' line starts were translated, each with an octave mark.
  EXPECT_EQ(f.translations(),
            (std::vector<Translation>{
                {0, 0, 1, 0, 0, true}, {0, 2, 1, 0, 0, true}, {0, 0, 4, 0, 0, true}, {0, 2, 4, 0, 0, true}}));
  EXPECT_EQ(f.layout().Section_Start[0].page, 1) << "the last page is done";
}

TEST(SectionLayout, SectionsRunAcrossScorePages) {
  // Sections of 3 on pages of 2 bars: 1-2 and 1 of the next page, then 2-2 and 1, ...
  LayoutFixture f(1, 2, 2);
  section_format(f);
  f.settings().Measures_Per_Section = 3;
  f.settings().Show_Measure_Number = true;
  f.set_bars(0, {"A ", "B "});
  f.set_bars(0, {"C ", "D "}, 1);
  f.set_bars(0, {"E ", "F "}, 2);
  f.build();
  // Six measures reach number F: the margin is one digit and the indent stays 2.
  EXPECT_EQ(f.window_lines(), (Lines{kHeading20, "A A B C", "D D E F", ""}));
  // Each line records the measure it begins with.
  const std::vector<int32_t>& measures = f.layout().Braille_Line_Measure;
  ASSERT_GE(measures.size(), 4u);
  EXPECT_EQ(measures[2], 1);
  EXPECT_EQ(measures[3], 4);
}

TEST(SectionLayout, MeasureNumbersInTheMargin) {
  // 100 measures in all: numbers are right-aligned to three cells in a margin of 4.
  LayoutFixture f(1, 50, 1);
  section_format(f, 16);
  f.settings().Music_Indent = 4;
  f.settings().Measures_Per_Section = 6;
  f.settings().Show_Measure_Number = true;
  std::vector<std::string> bars(50, " ");
  for (size_t i = 0; i < 9; ++i) bars[i] = "\"DEFG ";
  f.set_bars(0, bars);
  f.build();
  const Lines lines = f.window_lines();
  ASSERT_GE(lines.size(), 1u);
  // Measures 1-2 fill a line, 3 opens the next with its number; the second section starts at 7.
  // The sections of blank measures after measure 9 are not written.
  EXPECT_EQ(Lines(lines.begin() + 1, lines.end()),
            (Lines{"  A \"DEFG \"DEFG", "  C \"DEFG \"DEFG", "  E \"DEFG \"DEFG", "  G \"DEFG \"DEFG",
                   "  I \"DEFG", ""}));
}

TEST(SectionLayout, MeasureNumbersOnAFreeLine) {
  LayoutFixture f(1, 4);
  section_format(f);
  f.settings().Measures_Per_Section = 2;
  f.settings().Show_Measure_Number = true;
  f.settings().Measure_On_Free_Line = true;
  f.settings().Start_Bar_Number = 12;
  f.set_bars(0, {"\"D ", "E ", "F ", "G "});
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{kHeading20, "    #AB", "  \"D E", "    #AD", "  F G", ""}));
}

TEST(SectionLayout, AMeasureThatFitsExactlyStaysOnTheLine) {
  // 18 cells of room after the indent; "A " leaves 16 for the next measure, its blank beyond.
  const struct {
    int cells;
    Lines lines;
  } cases[] = {
      {16, {kHeading20, "  A " + std::string(16, 'E'), ""}},
      {17, {kHeading20, "  A", "  " + std::string(17, 'E'), ""}},
  };
  for (const auto& c : cases) {
    LayoutFixture f(1, 2);
    section_format(f);
    f.set_bars(0, {"A ", std::string(static_cast<size_t>(c.cells), 'E') + " "});
    f.build();
    EXPECT_EQ(f.window_lines(), c.lines) << c.cells;
  }
}

TEST(SectionLayout, AnEmptyMeasureTakesNoCellsButIsCounted) {
  LayoutFixture f(1, 4);
  section_format(f);
  f.settings().Measures_Per_Section = 3;
  f.settings().Show_Measure_Number = true;
  f.set_bars(0, {"\"D ", " ", "F ", "G "});
  f.build();
  // The second section begins with measure 4.
  EXPECT_EQ(f.window_lines(), (Lines{kHeading20, "A \"D F", "D G", ""}));
}

// A section whose measures hold nothing in any stave writes no paragraph, neither its number nor
// its signs; one of rests is written like any other. The measures keep their numbers.
TEST(SectionLayout, ASectionOfBlankMeasuresIsNotWritten) {
  const struct {
    const char* name;
    std::vector<std::string> treble, bass;
    Lines lines;
    std::vector<int32_t> measures;  // the measure each line after the heading begins with
  } cases[] = {
      {"blank measures after the music",
       {"\"D ", "E ", "\"F ", "G ", " ", " ", " ", " "},
       {"_D ", "E ", "_F ", "G ", " ", " ", " ", " "},
       {kHeading20, "A .>\"D E", "A _>_D E", "C .>\"F G", "C _>_F G"},
       {1, 1, 3, 3}},
      {"a blank section inside the music",
       {"\"D ", "E ", " ", " ", "\"F ", "G ", " ", " "},
       {"_D ", "E ", " ", " ", "_F ", "G ", " ", " "},
       {kHeading20, "A .>\"D E", "A _>_D E", "E .>\"F G", "E _>_F G"},
       {1, 1, 5, 5}},
      {"a section of rests",
       {"\"D ", "E ", "M ", "M ", "\"F ", " ", " ", " "},
       {"_D ", "E ", "M ", "M ", "_F ", " ", " ", " "},
       {kHeading20, "A .>\"D E", "A _>_D E", "C .>'M M", "C _>'M M", "E .>\"F", "E _>_F"},
       {1, 1, 3, 3, 5, 5}},
  };
  for (const auto& c : cases) {
    LayoutFixture f(2, 8);
    section_format(f);
    f.settings().Measures_Per_Section = 2;
    f.settings().Show_Hand_Signs = true;
    f.settings().Show_Measure_Number = true;
    f.app().score.event(0, 1, 1, 1).Value = ClefCode::Bass;
    f.set_bars(0, c.treble);
    f.set_bars(1, c.bass);
    f.build();
    EXPECT_EQ(f.window_lines(), c.lines) << c.name;
    const std::vector<int32_t>& measures = f.layout().Braille_Line_Measure;
    ASSERT_GE(measures.size(), c.measures.size() + 2) << c.name;
    EXPECT_EQ(std::vector<int32_t>(measures.begin() + 2, measures.begin() + 2 + std::ssize(c.measures)),
              c.measures)
        << c.name;
  }
}

TEST(SectionLayout, WholeMeasureRestsJoinIntoRuns) {
  const struct {
    int rests;
    const char* line;
  } cases[] = {{2, "  MM"}, {3, "  MMM"}, {4, "  #DM"}, {5, "  #EM"}, {11, "  #AAM"}};
  for (const auto& c : cases) {
    LayoutFixture f(1, c.rests + 1);
    section_format(f);
    f.settings().Measures_Per_Section = 12;
    std::vector<std::string> bars(static_cast<size_t>(c.rests) + 1);
    bars[0] = "\"D ";
    for (int i = 1; i <= c.rests; ++i) bars[static_cast<size_t>(i)] = "M ";
    f.set_bars(0, bars);
    f.build();
    EXPECT_EQ(f.window_lines(), (Lines{kHeading20, std::string("  \"D ") + (c.line + 2), ""})) << c.rests;
  }
}

TEST(SectionLayout, ARestRunBrokenByTheLineStartsAgain) {
  LayoutFixture f(1, 8);
  section_format(f, 12);
  f.set_bars(0, {"\"DEFGDE ", "M ", "M ", "M ", "M ", "M ", " ", " "});
  f.build();
  // Line of 12: 10 cells of room. "DEFGDE" and "MM" fill it; the third rest opens the next line.
  // The blank measures 7 and 8 make a section of their own, which is not written.
  EXPECT_EQ(f.window_lines(), (Lines{"    #D4", "  \"DEFGDE MM", "  MMM", ""}));
}

TEST(SectionLayout, AMeasureEndingWithARestCellIsNoRun) {
  LayoutFixture f(1, 3);
  section_format(f);
  f.set_bars(0, {"\"DEFM ", "M ", "M "});
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{kHeading20, "  \"DEFM MM", ""}));
}

TEST(SectionLayout, ARehearsalMarkStandsOnItsOwnLine) {
  LayoutFixture f(1, 3);
  section_format(f);
  const std::string mark = mark_open(Mark_Rehearsal) + ",A" + mark_close(Mark_Rehearsal);
  f.set_bars(0, {"\"D ", mark + "E ", "F "});
  // The measure opens a line below the mark, so it is translated again (the translation leaves the
  // mark out) and carries its octave mark.
  f.set_part_braille(0, 0, 2, 0, 0, "\"E ");
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{kHeading20, "  \"D", ",A", "  \"E F", ""}));
  EXPECT_EQ(f.layout().Braille_Lines[3], mark + " ");
  EXPECT_EQ(f.app().score.Braille_Bars(0, 0, 2), "\"E ");
  const std::vector<int32_t>& measures = f.layout().Braille_Line_Measure;
  ASSERT_GE(measures.size(), 5u);
  EXPECT_EQ(std::vector<int32_t>(measures.begin() + 2, measures.begin() + 5),
            (std::vector<int32_t>{1, 2, 2}));
}

// A mark in a paragraph's first measure takes the paragraph's first line, which holds nothing yet:
// no line is left with the margin's measure number alone, or blank, before the mark.
TEST(SectionLayout, ARehearsalMarkInAParagraphsFirstMeasureTakesItsFirstLine) {
  for (const bool numbered : {true, false}) {
    SCOPED_TRACE(numbered ? "measure numbers in the margin" : "no measure numbers");
    LayoutFixture f(1, 2);
    section_format(f);
    f.settings().Show_Measure_Number = numbered;
    const std::string mark = mark_open(Mark_Rehearsal) + ",A" + mark_close(Mark_Rehearsal);
    f.set_bars(0, {mark + "\"D ", "E "});
    f.set_part_braille(0, 0, 1, 0, 0, "\"D ");
    f.build();
    EXPECT_EQ(f.window_lines(), (Lines{kHeading20, ",A", numbered ? "A \"D E" : "  \"D E", ""}));
    const std::vector<int32_t>& measures = f.layout().Braille_Line_Measure;
    ASSERT_GE(measures.size(), 4u);
    EXPECT_EQ(std::vector<int32_t>(measures.begin() + 2, measures.begin() + 4), (std::vector<int32_t>{1, 1}));
  }
}

TEST(SectionLayout, TheMusicAroundARehearsalMarkIsKept) {
  // Without a line-start translation to replace it, the measure keeps what stood before the mark.
  LayoutFixture f(1, 2);
  section_format(f);
  const std::string mark = mark_open(Mark_Rehearsal) + "B" + mark_close(Mark_Rehearsal);
  f.set_bars(0, {"\"D ", "#C" + mark + "E "});
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{kHeading20, "  \"D", "B", "  #CE", ""}));
}

TEST(SectionLayout, StaveSignsBeforeEachParagraphsFirstMeasure) {
  const struct {
    bool hand, clef, name;
    int16_t clef_code;
    const char* first;
    const char* line;
  } cases[] = {
      {true, false, false, ClefCode::Treble, "\"D ", ".>\"D E"},
      {true, false, false, ClefCode::Bass, "\"D ", "_>\"D E"},
      {true, false, false, ClefCode::Treble, "V ", ".>'V E"},  // a rest is parted from the sign
      {false, true, false, ClefCode::Tenor, "\"D ", ">+\"L\"D E"},
      {true, true, false, ClefCode::Alto, "V ", ">+L.>'V E"},
      {false, false, true, ClefCode::Treble, "\"D ", ">V#B' \"D E"},  // numbers in the name in braille
  };
  for (const auto& c : cases) {
    LayoutFixture f(1, 4);
    section_format(f, 30);
    f.settings().Measures_Per_Section = 2;
    f.settings().Show_Hand_Signs = c.hand;
    f.settings().Show_Clef_Signs = c.clef;
    f.settings().Show_Staff_Name = c.name;
    f.settings().Stave_Names = {"V2"};
    f.app().score.event(0, 0, 1, 1).Value = c.clef_code;
    f.set_bars(0, {c.first, "E ", c.first, "E "});
    f.build();
    const Lines lines = f.window_lines();
    ASSERT_GE(lines.size(), 3u) << c.line;
    EXPECT_EQ(lines[1], c.line);
    EXPECT_EQ(lines[2].substr(lines[2].find_first_not_of(' ')),
              lines[1].substr(lines[1].find_first_not_of(' ')))
        << "every paragraph gets its signs again";
  }
}

TEST(SectionLayout, SignsWithMarginAndFreeLineNumbers) {
  LayoutFixture margin(1, 2);
  section_format(margin);
  margin.settings().Show_Hand_Signs = true;
  margin.settings().Show_Measure_Number = true;
  margin.set_bars(0, {"\"D ", "E "});
  margin.build();
  EXPECT_EQ(margin.window_lines(), (Lines{kHeading20, "A .>\"D E"}));
  LayoutFixture free(1, 2);
  section_format(free);
  free.settings().Show_Staff_Name = true;
  free.settings().Stave_Name_Width = 3;
  free.settings().Stave_Names = {"VN"};
  free.settings().Show_Measure_Number = true;
  free.settings().Measure_On_Free_Line = true;
  free.set_bars(0, {"\"D ", "E "});
  free.build();
  // The free line leaves room for the stave name: indent 2 + name margin 6 + 2.
  EXPECT_EQ(free.window_lines(), (Lines{kHeading20, "          #A", "  >VN' \"D E", ""}));
}

TEST(SectionLayout, RepeatSignsAndRunsAreNotTranslatedAgain) {
  LayoutFixture f(1, 4);
  section_format(f, 8);
  f.settings().Measures_Per_Section = 1;
  f.set_bars(0, {"\"D ", "7 ", "#C7 ", " "});
  f.build();
  EXPECT_EQ(f.translations(), (std::vector<Translation>{{0, 0, 1, 0, 0, true}}));
}

TEST(SectionLayout, TheSingleLineStyleTranslatesLineStartsWithoutOctaveMark) {
  LayoutFixture f(1, 2);
  section_format(f);
  f.settings().Style_Name = "Single Line.sty";
  f.set_bars(0, {"\"D ", "E "});
  f.build();
  ASSERT_EQ(f.translations().size(), 1u);
  EXPECT_FALSE(f.translations()[0].octave);
}

TEST(SectionLayout, EachStaveBeginsAPageUnderTheHeadingInTheSingleLineLayout) {
  // The whole piece is one section; after each stave's last measure with music comes a page break
  // and the heading, whatever number the first measure has.
  for (const int32_t first_measure : {1, 5}) {
    LayoutFixture f(3, 3);
    section_format(f);
    f.settings().Single_Line_Style = true;
    f.settings().Start_Bar_Number = first_measure;
    f.set_bars(0, {"\"D ", "E ", " "});
    f.set_bars(1, {"_D ", "E ", " "});
    f.set_bars(2, {"@D ", "E ", " "});
    f.build();
    const std::vector<std::string>& lines = f.layout().Braille_Lines;
    ASSERT_GE(lines.size(), 10u);
    const std::string page_break(1, Section_Break_Line);
    EXPECT_EQ(Lines(lines.begin() + 1, lines.begin() + 10),
              (Lines{kHeading20, "  \"D E ", page_break, kHeading20, "  _D E ", page_break, kHeading20,
                     "  @D E ", "  "}))
        << first_measure;
  }
}

TEST(SectionLayout, ASectionLengthBelowOneStillLaysEveryMeasure) {
  LayoutFixture f(1, 3);
  section_format(f);
  f.settings().Measures_Per_Section = 0;
  f.set_bars(0, {"\"D ", "E ", "F "});
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{kHeading20, "  \"D", "  E", "  F", ""}));
}

}  // namespace
}  // namespace vellora
