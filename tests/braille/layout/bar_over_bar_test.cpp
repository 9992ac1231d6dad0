// The bar-over-bar format end to end: bars given as braille, laid out into the braille window.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "braille/layout/braille_marks.h"
#include "support/braille_layout_fixture.h"

namespace vellora {
namespace {

using test::LayoutFixture;
using Lines = std::vector<std::string>;

// One stave: the bars follow one another, the lines are cut at the width, each line begins with
// its first measure's number in the margin, and a bar that opens a line is translated again.
TEST(BarOverBar, OneStaveCutIntoLinesWithMeasureNumbers) {
  LayoutFixture f(1, 8);
  f.settings().Line_Width = 20;
  f.settings().Show_Measure_Number = true;
  f.set_bars(0, {"\"DEFG ", "HIJD ", "EFGH ", "IJDE ", "FGHI ", "JDEF ", "GHIJ ", "N<K "});
  f.set_line_start_braille(0, 0, 4, "\"IJDE ");
  f.set_line_start_braille(0, 0, 7, "\"GHIJ ");
  f.build();
  EXPECT_EQ(f.window_lines(),
            (Lines{"        #D4", "A \"DEFG HIJD EFGH", "D \"IJDE FGHI JDEF", "G \"GHIJ N<K"}));
  EXPECT_EQ(f.retranslated(), (std::vector<std::tuple<int, int, int>>{{0, 0, 4}, {0, 0, 7}}));
  // Lines 2, 3 and 4 begin measures 1, 4 and 7; the heading belongs to none.
  EXPECT_EQ(f.layout().Braille_Line_Measure, (std::vector<int32_t>{0, 0, 1, 4, 7, 9}));
  EXPECT_EQ(
      f.app().braille_window.braille_box.text().substr(f.app().braille_window.braille_box.text().size() - 2),
      "\r\n");
}

// A measure that fills the line to the last cell stays on it.
TEST(BarOverBar, AMeasureThatFillsTheLineExactlyStaysOnIt) {
  LayoutFixture f(1, 4);
  f.settings().Line_Width = 12;
  f.set_bars(0, {"DEFG ", "HIJDE ", "FG ", "N "});
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{"    #D4", "  DEFG HIJDE", "  FG N"}));
}

TEST(BarOverBar, KeyboardHandSignsAndTheDot3Separator) {
  const struct {
    bool offset_text;
    const char* upper_bar;
    const char* upper_line;
    const char* lower_line;
  } cases[] = {
      {true, "\"?:$] ", "  .>\"?:$]", "  _>_Y"},  // both begin with an octave mark: no dot 3
      {true, "?:$] ", "  .>'?:$]", "  _>'_Y"},    // one decision for the column
      {false, "?:$] ", "  .>'?:$]", "  _>_Y"},    // each stave for itself
  };
  for (const auto& c : cases) {
    LayoutFixture f(2, 2);
    f.settings().Style_Name = "Keyboard.sty";
    f.settings().Show_Hand_Signs = true;
    f.settings().Offset_Text = c.offset_text;
    f.set_bars(0, {c.upper_bar, " "});
    f.set_bars(1, {"_Y ", " "});
    f.build();
    EXPECT_EQ(f.window_lines(), (Lines{"                  #D4", c.upper_line, c.lower_line}))
        << c.upper_bar << c.offset_text;
  }
}

TEST(BarOverBar, HandSignsByStaveCountAndClef) {
  const struct {
    int staves;
    const char* style;
    int bass_stave;  // a stave opening with the bass clef, -1 for none
    Lines signs;
  } cases[] = {
      {3, "Keyboard.sty", -1, {"\">", ".>", "_>"}},
      {4, "Keyboard.sty", -1, {".>", ".>", ".>", "_>"}},
      {2, "Instrumental.sty", 1, {".>", "_>"}},
      {2, "Instrumental.sty", 0, {"_>", ".>"}},
      {1, "Keyboard.sty", -1, {"_>"}},
  };
  for (const auto& c : cases) {
    LayoutFixture f(c.staves, 2);
    f.settings().Style_Name = c.style;
    f.settings().Show_Hand_Signs = true;
    if (c.bass_stave >= 0) f.app().score.event(0, c.bass_stave, 1, 1).Value = ClefCode::Bass;
    Lines expected{"                  #D4"};
    for (int s = 0; s < c.staves; ++s) {
      f.set_bars(s, {"\"Y ", " "});
      expected.push_back("  " + c.signs[static_cast<size_t>(s)] + "\"Y");
    }
    f.build();
    EXPECT_EQ(f.window_lines(), expected) << c.staves << c.style;
  }
}

TEST(BarOverBar, ClefSignsAndStaveNames) {
  LayoutFixture f(2, 2);
  f.settings().Show_Clef_Signs = true;
  f.settings().Show_Staff_Name = true;
  f.settings().Stave_Names = {"VIOLIN", "VIOLA"};
  f.settings().Stave_Name_Width = 6;
  f.app().score.event(0, 1, 1, 1).Value = ClefCode::Tenor;
  f.set_bars(0, {"\"Y ", " "});
  f.set_bars(1, {"?Y ", " "});
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{"                  #D4", "  >VIOLIN' >/L\"Y", "  >VIOLA'  >+\"L'?Y"}));
}

// A later clef does not change the signs: they follow the clef the stave opens with.
TEST(BarOverBar, SignsFollowTheOpeningClef) {
  LayoutFixture f(1, 2, 1);
  f.settings().Show_Clef_Signs = true;
  f.settings().Line_Width = 12;
  f.app().score.stave_header(1, 0).Kind = ClefCode::Bass;
  f.app().score.event(1, 0, 1, 1).Value = ClefCode::Bass;
  f.set_bars(0, {"\"DEFGH ", "\"DEFGH "});
  f.set_bars(0, {"\"DEFGH ", "\"DEFGH "}, 1);
  f.build();
  EXPECT_EQ(f.window_lines(),
            (Lines{"    #D4", "  >/L\"DEFGH", "  >/L\"DEFGH", "  >/L\"DEFGH", "  >/L\"DEFGH"}));
}

// Systems that no longer fit move whole to the next page; every page after the first begins
// with its number line (a blank one before the first numbered page).
TEST(BarOverBar, SystemsKeptOnTheirPageAndPagesNumbered) {
  LayoutFixture f(2, 6);
  f.settings().Line_Width = 14;
  f.settings().Page_Length = 5;
  f.settings().Braille_Page_Numbering = true;
  f.settings().First_Page_To_Number = 3;
  f.settings().Start_Page_Number = 7;
  f.settings().Line_Between_Parallels = true;
  f.set_bars(0, {"\"DEFG ", "HIJD ", "\"EFGH ", "IJDE ", "\"FGHI ", "JDEF "});
  f.set_bars(1, {"_Y ", "Z ", "_Y ", "Z ", "_Y ", "Z "});
  f.build();
  const std::string fill(14, ' ');
  EXPECT_EQ(f.window_lines(), (Lines{"     #D4", "  \"DEFG HIJD", "  _Y    Z", "", fill + "|",  // page 1
                                     "", "  \"EFGH IJDE", "  _Y    Z", "", fill + "|",          // page 2
                                     "            #I", "  \"FGHI JDEF", "  _Y    Z", ""}));     // page 3
  EXPECT_EQ(f.layout().Braille_Line_Measure,
            (std::vector<int32_t>{0, 0, 1, 1, 1, 1, 1, 3, 3, 3, 3, 5, 5, 5, 5, 7}));
}

TEST(BarOverBar, TheFirstPageCarriesItsNumberWhenItIsNumbered) {
  LayoutFixture f(1, 2);
  f.settings().Line_Width = 10;
  f.settings().Braille_Page_Numbering = true;
  f.settings().First_Page_To_Number = 1;
  f.set_bars(0, {"\"DE ", "FG "});
  f.app().braille_layout_ports.Take_Title_Braille = [] { return std::string("TITLE\r\n\r\nBY ME"); };
  f.build();
  // The title's empty line is a blank line; its last line needs no line end to be kept.
  EXPECT_EQ(f.window_lines(), (Lines{"        #A", "TITLE", "", "BY ME", "   #D4", "  \"DE FG"}));
}

TEST(BarOverBar, MeasureNumbersRightAlignedToTheHighest) {
  LayoutFixture f(1, 12);
  f.settings().Line_Width = 12;
  f.settings().Show_Measure_Number = true;
  std::vector<std::string> bars;
  for (int i = 0; i < 12; ++i) bars.push_back("\"DEFGH ");
  f.set_bars(0, bars);
  f.build();
  // 12 bars and a first measure number 1 reach 13: the margin grows to three cells.
  const Lines lines = f.window_lines();
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[1], " A \"DEFGH");
  EXPECT_EQ(lines[9], " I \"DEFGH");
  EXPECT_EQ(lines[10], "AJ \"DEFGH");
  EXPECT_EQ(lines[12], "AB \"DEFGH");
}

TEST(BarOverBar, FirstMeasureNumberAndMultiMeasureRestOffsets) {
  LayoutFixture f(1, 4);
  f.settings().Line_Width = 10;
  f.settings().Show_Measure_Number = true;
  f.settings().Start_Bar_Number = 5;
  f.app().score.Bar_Number_Offset.redim({4});
  f.app().score.Bar_Number_Offset(3) = 10;
  f.app().score.Bar_Number_Offset(4) = 10;
  f.set_bars(0, {"\"DEFGH ", "\"DEFGH ", "\"DEFGH ", "\"DEFGH "});
  f.build();
  // The margin is sized by the numbers without the offsets, so an offset number can fill it.
  EXPECT_EQ(f.window_lines(), (Lines{"   #D4", "E \"DEFGH", "F \"DEFGH", "AG\"DEFGH", "AH\"DEFGH"}));
  // The line table keeps the numbers without the offsets.
  EXPECT_EQ(f.layout().Braille_Line_Measure, (std::vector<int32_t>{0, 0, 5, 6, 7, 8, 9}));
}

// A rehearsal mark opens a braille line on every stave and stands on a line of its own; the music
// around it stays in the bar.
TEST(BarOverBar, RehearsalMarkOnItsOwnLine) {
  LayoutFixture f(2, 4);
  f.settings().Line_Width = 30;
  f.settings().Show_Measure_Number = true;
  f.set_bars(0, {"\"DEFG ", "HI\x1BM7A7\x1BmJ? ", "\"?:$] ", "Y "});
  f.set_bars(1, {"_? ", "\x1BM7A7\x1BmW ", "_N ", "_Y "});
  f.build();
  EXPECT_EQ(f.window_lines(),
            (Lines{"             #D4", "A \"DEFG", "  _?", "  7A7", "B HIJ? \"?:$] Y", "  W    _N    _Y"}));
  const ui::RichText& shown = f.app().braille_window.braille_box.content();
  const size_t mark = shown.text.find("7A7");
  for (size_t i = mark; i < mark + 3; ++i) EXPECT_EQ(shown.formats[i].colour, 0xFF0000u) << i;
  EXPECT_EQ(shown.formats[mark + 3].colour, ui::kBlack);
  EXPECT_EQ(shown.text.find('\x1B'), std::string::npos);
}

TEST(BarOverBar, MeasureNumbersOnAFreeLine) {
  LayoutFixture f(2, 4);
  f.settings().Line_Width = 30;
  f.settings().Show_Measure_Number = true;
  f.settings().Measure_On_Free_Line = true;
  f.set_bars(0, {"\"DEFG ", "\x1BM7A7\x1BmHIJ? ", "\"?:$] ", "Y "});
  f.set_bars(1, {"_? ", "\x1BM7A7\x1BmW ", "_N ", "_Y "});
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{"             #D4", "    #A", "  \"DEFG", "  _?", "    7A7 #B",
                                     "  HIJ? \"?:$] Y", "  W    _N    _Y"}));
  EXPECT_EQ(f.layout().Braille_Line_Measure, (std::vector<int32_t>{0, 0, 1, 1, 1, 2, 2, 2, 5}));
}

// Print page and system marks start a line; the print page stands centred on a line of its own
// and at the left of the next braille page's number line, with its letter advanced page by page;
// the print system number stands in the second stave's margin.
TEST(BarOverBar, PrintPageAndSystemMarks) {
  LayoutFixture f(2, 6);
  f.settings().Line_Width = 20;
  f.settings().Page_Length = 7;
  f.settings().Show_Measure_Number = true;
  f.settings().Print_Page_System_Marking = true;
  f.settings().Braille_Page_Numbering = true;
  f.settings().Print_Page_Numbering = true;
  Table<PrintMark, 1>& marks = f.app().braille_music.PrintMarkTable;
  marks.redim({6});
  marks(3) = PrintMark{5, 0};
  marks(5) = PrintMark{0, 2};
  f.set_bars(0, {"\"DEFG ", "\"DEFG ", "\"DEFG ", "\"DEFG ", "\"DEFG ", "\"DEFG "});
  f.set_bars(1, {"_Y ", "_Y ", "_Y ", "_Y ", "_Y ", "_Y "});
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{"        #D4", "A \"DEFG \"DEFG", "  _Y    _Y", "        \"3#E",
                                     "C \"DEFG \"DEFG", "  _Y    _Y", std::string(20, ' ') + "|",
                                     "a#E               #B", "E \"DEFG \"DEFG", " B_Y    _Y"}));
  EXPECT_EQ(f.layout().Braille_Line_Measure, (std::vector<int32_t>{0, 0, 1, 1, 3, 3, 3, 3, 5, 5, 5, 7}));
}

// A measure too long for the line is divided before a note (its accidental going with it), the
// first part ending with the music hyphen and the rest on continuation lines in the reference
// colour; a stave whose rest of the measure prints nothing takes the whole measure.
// The print system number stands in the second stave's margin, which widens for it as for the
// measure numbers: the music after it keeps its column on every stave.
TEST(BarOverBar, TheMarginWidensForTheWidestPrintSystemNumber) {
  LayoutFixture f(2, 2);
  f.settings().Line_Width = 20;
  f.settings().Show_Measure_Number = true;
  f.settings().Print_Page_System_Marking = true;
  Table<PrintMark, 1>& marks = f.app().braille_music.PrintMarkTable;
  marks.redim({2});
  marks(1) = PrintMark{0, 123};
  f.set_bars(0, {"\"DEFG ", "HIJ "});
  f.set_bars(1, {"_Y ", "Z "});
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{"        #D4", "A   \"DEFG HIJ", " ABC_Y    Z"}));
}

TEST(BarOverBar, DividedMeasures) {
  const struct {
    int line_width;
    std::string upper;
    std::string lower;
    Lines lines;
  } cases[] = {
      {16,
       "\"DEFGHIJDEFGHIJDEFGHIJ ",
       "_?:$]?:$] ",
       {"      #D4", "  \"DEFGHIJDEFGH\"", "    IJDEFGHIJ", "  _?:$]?:$]", "  N", "  O"}},
      {16,
       "\"DEFGHIJDEFG%HIJDE ",
       "_Y ",
       {"      #D4", "  \"DEFGHIJDEFG\"", "    %HIJDE", "  _Y", "  N", "  O"}},
      // A continuation too long for its line is split once more.
      {12,
       "\"DEFGHIJDEFGHIJDEFGHIJ ",
       "_Y ",
       {"    #D4", "  \"DEFGHIJD\"", "    EFGHIJD\"", "    EFGHIJ", "  _Y", "  N", "  O"}},
  };
  for (const auto& c : cases) {
    LayoutFixture f(2, 2);
    f.settings().Line_Width = c.line_width;
    f.set_bars(0, {c.upper, "N "});
    f.set_bars(1, {c.lower, "O "});
    f.build();
    EXPECT_EQ(f.window_lines(), c.lines) << c.upper;
    const ui::RichText& shown = f.app().braille_window.braille_box.content();
    const size_t continuation = shown.text.find("\r\n    ") + 6;
    EXPECT_EQ(shown.formats[continuation].colour, 0x0000FFu) << c.upper;
  }
}

TEST(BarOverBar, TrackerDotsFillLongRuns) {
  const struct {
    const char* upper;
    const char* lower;
    const char* lower_line;
  } cases[] = {
      {"\"DEFGHIJD ", "_Y ", "  _Y '''''' _Z"},  // 8 blanks between cells: all but the first and last
      {"\"DEFGHI ", "_Y ", "  _Y      _Z"},      // 6 blanks stay
      {"\"DEFGHIJD ", " ", "  ''''''''' _Z"},    // a run at the line start: all but the last
  };
  for (const auto& c : cases) {
    LayoutFixture f(2, 2);
    f.settings().Line_Width = 30;
    f.settings().Show_Tracker_Dots = true;
    f.set_bars(0, {c.upper, "E "});
    f.set_bars(1, {c.lower, "_Z "});
    f.build();
    EXPECT_EQ(f.window_lines().at(2), c.lower_line) << c.upper << "|" << c.lower;
  }
}

// With "Offset Text", the music after an expression at the start of a bar begins in the same
// column on every stave.
TEST(BarOverBar, TextOffsetAlignsTheMusicAfterALeadingExpression) {
  const struct {
    const char* upper;
    const char* lower;
    Lines lines;
  } cases[] = {
      {"\x1BWmf\x1Bw \"DEF ", "_Y ", {"                  #D4", "  mf \"DEF", "     _Y"}},
      {"\x1BWp\x1Bw\x1BW>C\x1Bw'\"DE ", "_Y ", {"                  #D4", "  p>C'\"DE", "      _Y"}},
      {"\x1BWmf\x1Bw \"DEF ", "\x1BWp\x1Bw _Y ", {"                  #D4", "  mf \"DEF", "   p _Y"}},
  };
  for (const auto& c : cases) {
    LayoutFixture f(2, 2);
    f.settings().Offset_Text = true;
    f.set_bars(0, {c.upper, " "});
    f.set_bars(1, {c.lower, " "});
    f.build();
    EXPECT_EQ(f.window_lines(), c.lines) << c.upper;
    EXPECT_EQ(f.layout().Braille_Doc_Text.find(BarBar_Flag), std::string::npos);
  }
}

TEST(BarOverBar, InBarRepeatAndDoubleBarSignsAligned) {
  LayoutFixture f(3, 2);
  f.set_bars(0, {"DEFG<2\" HI ", "DE<K'\" FG "});
  f.set_bars(1, {"_YDEFGHI<2\" J ", "DEFG<K'\" H "});
  f.set_bars(2, {"_Z ", "_Z "});
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{"                  #D4", "  DEFG<2\"     HI DE<K'\"   FG",
                                     "  _YDEFGHI<2\" J  DEFG<K'\" H", "  _Z             _Z"}));
}

// A coloured pair on one stave gets an uncoloured filler pair on the others at the same place, so
// that a measure divided at one place is divided at the same column on every stave.
TEST(BarOverBar, HiddenPairsKeepTheColumnsOfAllStavesEqual) {
  LayoutFixture f(2, 2);
  f.settings().Line_Width = 14;
  f.set_bars(0, {"\"DE\x1BW>p\x1BwFGHIJDEFGHIJ ", " "});
  f.set_bars(1, {"_YZ?:$]?:$]?:$] ", " "});
  f.build();
  EXPECT_EQ(f.window_lines(),
            (Lines{"     #D4", "  \"DE>pFGHIJD\"", "    EFGHIJ", "  _YZ?:$]?:$]\"", "    ?:$]"}));
}

// A bar that opens a line with the stave's signs and is longer than the room is divided after the
// signs and a note with its octave mark: the name is never cut, nor left alone before the hyphen.
TEST(BarOverBar, ADividedBarKeepsTheSignsBeforeItWhole) {
  LayoutFixture f(1, 2);
  f.settings().Line_Width = 20;
  f.settings().Music_Indent = 8;
  f.settings().Show_Staff_Name = true;
  f.settings().Stave_Names = {"VIOLIN"};
  f.settings().Stave_Name_Width = 6;
  f.set_bars(0, {"\"DEFGHIJDEFGHIJ ", "N "});
  f.build();
  const std::string indent(8, ' ');
  EXPECT_EQ(f.window_lines(), (Lines{"        #D4", indent + ">VIOLIN' \"D\"", indent + "  EFGHIJDEF\"",
                                     indent + "  GHIJ", indent + ">VIOLIN' N"}));
}

// A rehearsal mark shares the free line of the measure number when both fit on it; else it goes
// on a line of its own before it.
TEST(BarOverBar, ARehearsalMarkTooWideForTheFreeLineStandsBeforeIt) {
  for (const int indent : {2, 12}) {
    LayoutFixture f(1, 4);
    f.settings().Line_Width = 20;
    f.settings().Music_Indent = indent;
    f.settings().Show_Measure_Number = true;
    f.settings().Measure_On_Free_Line = true;
    f.set_bars(0, {"\"DEFG ", "\x1BM7;A7\x1BmHIJ? ", "\"?:$] ", "Y "});
    f.build();
    const std::string music(static_cast<size_t>(indent), ' ');
    const std::string free(static_cast<size_t>(indent) + 2, ' ');
    const Lines rehearsal_apart{"        #D4", free + "#A",    music + "\"DEFG", free + "7;A7",
                                free + "#B",   music + "HIJ?", free + "#C",      music + "\"?:$] Y"};
    const Lines rehearsal_shared{"        #D4", free + "#A", music + "\"DEFG", free + "7;A7 #B",
                                 music + "HIJ? \"?:$] Y"};
    EXPECT_EQ(f.window_lines(), indent == 12 ? rehearsal_apart : rehearsal_shared) << indent;
  }
}

// On pages of three lines, the first holding the number, systems of two staves and a blank line
// run over the page ends: a blank line that would open a page is left out, so every page begins
// with music and the last holds more than its number.
TEST(BarOverBar, NoBlankLineOpensAPage) {
  LayoutFixture f(2, 6);
  f.settings().Line_Width = 14;
  f.settings().Page_Length = 3;
  f.settings().Braille_Page_Numbering = true;
  f.settings().First_Page_To_Number = 1;
  f.settings().Line_Between_Parallels = true;
  f.set_bars(0, {"\"DEFG ", "HIJD ", "\"EFGH ", "IJDE ", "\"FGHI ", "JDEF "});
  f.set_bars(1, {"_Y ", "Z ", "_Y ", "Z ", "_Y ", "Z "});
  f.build();
  const std::string fill(14, ' ');
  EXPECT_EQ(f.window_lines(), (Lines{"            #A", "     #D4", "  \"DEFG HIJD  |",      // page 1
                                     "            #B", "  _Y    Z", fill + "|",             // page 2
                                     "            #C", "  \"EFGH IJDE", "  _Y    Z     |",  // page 3
                                     "            #D", "  \"FGHI JDEF", "  _Y    Z     |"}));
}

TEST(BarOverBar, SilentStavesAreLeftOut) {
  LayoutFixture f(3, 2);
  f.settings().Style_Name = "Keyboard.sty";
  f.settings().Show_Hand_Signs = true;
  f.settings().Stave_Channel[1] = kSilentChannel;
  f.set_bars(0, {"\"DE ", " "});
  f.set_bars(1, {"@@@ ", " "});
  f.set_bars(2, {"_Y ", " "});
  f.build();
  EXPECT_EQ(f.window_lines(), (Lines{"                  #D4", "  .>\"DE", "  _>_Y"}));
}

}  // namespace
}  // namespace vellora
