// The section-by-section layout with lyrics: each phrase opens a music line with its words above
// it, and a measure in which a phrase ends or begins is translated only in its part.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "braille/layout/section_layout.h"
#include "support/braille_layout_fixture.h"

namespace vellora {
namespace {

using test::LayoutFixture;
using Lines = std::vector<std::string>;
using Translation = LayoutFixture::Translation;

// A lyric layout whose phrasing gives these phrase records, one string per stave.
void with_phrases(LayoutFixture& f, const std::vector<std::string>& records, int width = 20) {
  f.settings().Braille_Format = 0;
  f.settings().Line_Width = width;
  f.settings().Show_Lyrics = true;
  f.layout().links.Braille_Lyrics_Phrasing = [&f, records] { f.layout().lyrics.Lyric_Stave_Line = records; };
}

TEST(SectionLyrics, EachPhraseOpensAMusicLineUnderItsWords) {
  LayoutFixture f(1, 4);
  with_phrases(f, {"HAP{ 1, 1, 2, 0}PY{ 3, 1, 4, 0}"});
  f.set_bars(0, {"\"D ", "E ", "F ", "G "});
  f.set_part_braille(0, 0, 3, 0, 0, "\"F ");
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{"        #D4", "HAP", "  \"D E", "PY", "  \"F G", ""}));
  EXPECT_TRUE(f.layout().lyrics.Lyric_Stave_Line[0].empty()) << "every record is taken";
}

TEST(SectionLyrics, APhraseEndingInsideAMeasureDividesIt) {
  LayoutFixture f(1, 2);
  with_phrases(f, {"LA LA{ 1, 1, 2, 2}DI{ 2, 3, 2, 0}"});
  f.settings().Show_Measure_Number = true;
  f.set_bars(0, {"\"D ", "E F G "});
  f.set_part_braille(0, 0, 2, 0, 2, "\"E F ");
  f.set_part_braille(0, 0, 2, 3, 0, "\"G ");
  f.build();
  // The first part ends with the music hyphen; the rest opens the next phrase's line, numbered
  // with the measure and dot 3.
  EXPECT_EQ(f.window_lines(), (Lines{"        #D4", "LA LA", "A \"D \"E F\"", "DI", "B' \"G", ""}));
  EXPECT_EQ(f.translations(),
            (std::vector<Translation>{{0, 0, 1, 0, 0, true}, {0, 0, 2, 0, 2, false}, {0, 0, 2, 3, 0, true}}));
}

TEST(SectionLyrics, APhraseWhollyInsideAMeasure) {
  LayoutFixture f(1, 1);
  with_phrases(f, {"ONE{ 1, 1, 1, 1}TWO{ 1, 2, 1, 3}THREE{ 1, 4, 1, 0}"}, 30);
  f.set_bars(0, {"\"D E F G "});
  f.set_part_braille(0, 0, 1, 0, 1, "\"D ");
  f.set_part_braille(0, 0, 1, 1, 1, "\"D ");
  f.set_part_braille(0, 0, 1, 0, 3, "\"D E F ");
  f.set_part_braille(0, 0, 1, 2, 0, "\"E F G ");
  f.set_part_braille(0, 0, 1, 2, 3, "\"E F ");
  f.set_part_braille(0, 0, 1, 4, 0, "\"G ");
  f.build();
  EXPECT_EQ(f.window_lines(),
            (Lines{"             #D4", "ONE", "  \"D\"", "TWO", "  \"E F\"", "THREE", "  \"G", ""}));
  // The middle phrase is translated from its first slot to its last.
  const auto& done = f.translations();
  EXPECT_NE(std::find(done.begin(), done.end(), Translation{0, 0, 1, 2, 3, false}), done.end());
}

TEST(SectionLyrics, FreeLineNumbersMarkAPhraseThatBeginsInsideAMeasure) {
  LayoutFixture f(1, 12);
  with_phrases(f, {"ONE{ 1, 1, 12, 2}TWO{ 12, 3, 12, 0}"}, 40);
  f.settings().Show_Measure_Number = true;
  f.settings().Measure_On_Free_Line = true;
  std::vector<std::string> bars(12, "D ");
  bars[0] = "\"D ";
  bars[11] = "D E F ";
  f.set_bars(0, bars);
  f.set_part_braille(0, 0, 12, 0, 2, "D E ");
  f.set_part_braille(0, 0, 12, 3, 0, "\"F ");
  f.build();
  std::string first_line = "  \"D ";
  for (int i = 0; i < 10; ++i) first_line += "D ";
  first_line += "D E\"";
  EXPECT_EQ(f.window_lines(),
            (Lines{"                  #D4", "    #A", "ONE", first_line, "    #AB'", "TWO", "  \"F", ""}));
}

// Long lyric lines wrap with the runover indent and stay within the line whatever the indents: the
// blanks at a break all go, and a break that takes the last of the words opens no empty line.
TEST(SectionLyrics, LongLyricLinesWrapWithinTheWidth) {
  const std::string runover(19, ' ');
  const struct {
    int width;
    int lyric_indent;
    int runover_indent;
    std::string phrase;
    Lines lyric_lines;
  } cases[] = {
      // Broken at the last blank at or before cell 40.
      {40,
       0,
       4,
       "AAAAAAAAA BBBBBBBBB CCCCCCCCC DDDDDDDDD EEEEEEEEEE",
       {"AAAAAAAAA BBBBBBBBB CCCCCCCCC DDDDDDDDD", "    EEEEEEEEEE"}},
      // A word longer than the line is broken where the line ends, no cell lost.
      {40, 0, 4, std::string(45, 'X'), {std::string(40, 'X'), "    XXXXX"}},
      {40, 0, 4, "AB " + std::string(41, 'X'), {"AB", "    " + std::string(36, 'X'), "    XXXXX"}},
      {20, 0, 19, std::string(19, 'A') + "  BB", {std::string(19, 'A'), runover + "B", runover + "B"}},
      {20, 19, 0, "AB", {runover + "A", runover + "B"}},
  };
  for (const auto& c : cases) {
    LayoutFixture f(1, 1);
    with_phrases(f, {c.phrase + "{ 1, 1, 1, 0}"}, c.width);
    f.settings().Lyric_Indent = c.lyric_indent;
    f.settings().Lyric_Runover_Indent = c.runover_indent;
    f.set_bars(0, {"\"D "});
    f.build();
    Lines expected{std::string(c.width == 40 ? 18 : 8, ' ') + "#D4"};
    expected.insert(expected.end(), c.lyric_lines.begin(), c.lyric_lines.end());
    expected.insert(expected.end(), {"  \"D", ""});
    EXPECT_EQ(f.window_lines(), expected) << c.phrase;
  }
}

TEST(SectionLyrics, AWrapEndsWhateverTheIndents) {
  // A runover indent that leaves one cell of the line: the words are still all laid out.
  {
    LayoutFixture f(1, 1);
    with_phrases(f, {std::string(25, 'A') + "{ 1, 1, 1, 0}"});
    f.settings().Lyric_Runover_Indent = 19;
    f.set_bars(0, {"\"D "});
    f.build();
    const std::string text = f.window_text();
    EXPECT_EQ(std::count(text.begin(), text.end(), 'A'), 25);
  }
  // One wider than the line leaves no room at all: the layout is refused with its message.
  {
    LayoutFixture f(1, 1);
    with_phrases(f, {std::string(25, 'A') + "{ 1, 1, 1, 0}"});
    f.settings().Lyric_Runover_Indent = 30;
    f.set_bars(0, {"\"D "});
    f.build();
    EXPECT_EQ(f.dialogs().messages(),
              std::vector<std::string>{
                  "The braille lines have no room for the lyrics: 31 cells are needed and the Line Width is "
                  "20. A lyric line that runs over goes on after the Lyric Indent of 0 cells and the Lyric "
                  "Runover of 30 cells, with a cell of the words. Lower the Lyric Indent or the Lyric "
                  "Runover, or widen the Line Width."});
  }
}

TEST(SectionLyrics, TheRestOfAMeasureAfterTheLastPhraseIsKept) {
  // The phrasing ran out inside the measure: its rest still gets a line of its own.
  LayoutFixture f(1, 1);
  with_phrases(f, {"ONE{ 1, 1, 1, 1}"});
  f.set_bars(0, {"\"D E "});
  f.set_part_braille(0, 0, 1, 0, 1, "\"D ");
  f.set_part_braille(0, 0, 1, 1, 1, "\"D ");
  f.set_part_braille(0, 0, 1, 2, 0, "\"E ");
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{"        #D4", "ONE", "  \"D\"", "  \"E", ""}));
}

TEST(SectionLyrics, EveryStaveBeginsAPageWithTheHeading) {
  LayoutFixture f(2, 2);
  with_phrases(f, {"LA{ 1, 1, 2, 0}", "LO{ 1, 1, 2, 0}"});
  f.settings().Page_Length = 4;
  f.set_bars(0, {"\"D ", "E "});
  f.set_bars(1, {"_D ", "E "});
  f.build();
  // Pages of 4 lines: the first stave's page is filled, the second begins under the heading.
  EXPECT_EQ(f.window_lines(), (Lines{"        #D4", "LA", "  \"D E", "                    |", "        #D4",
                                     "LO", "  _D E", "                    |"}));
}

TEST(SectionLyrics, ReadingAPhrasePositionLeavesTheRecord) {
  ui::PortSet ports;
  BrailleLayout layout{ports};
  layout.lyrics.Lyric_Stave_Line = {"", "WORDS{ 12, 3,13, 4}MORE{ 13, 5, 14, 0}"};
  Read_Phrase_Position(layout, 1);
  EXPECT_EQ(layout.Phrase_Start_Measure, 12);
  EXPECT_EQ(layout.Phrase_Start_Event, 3);
  EXPECT_EQ(layout.Phrase_End_Measure, 13);
  EXPECT_EQ(layout.Phrase_End_Event, 4);
  EXPECT_EQ(layout.lyrics.Lyric_Stave_Line[1], "WORDS{ 12, 3,13, 4}MORE{ 13, 5, 14, 0}");
  // A stave without records, or one beyond the table, changes nothing.
  Read_Phrase_Position(layout, 0);
  Read_Phrase_Position(layout, 5);
  EXPECT_EQ(layout.Phrase_Start_Measure, 12);
  EXPECT_EQ(layout.Phrase_End_Event, 4);
}

}  // namespace
}  // namespace vellora
