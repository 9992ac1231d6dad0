// The document build: settings, extent, heading, margin, and the section-by-section driver.

#include "braille/layout/document_build.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/layout/braille_marks.h"
#include "support/braille_layout_fixture.h"

namespace vellora {
namespace {

using test::LayoutFixture;
using Lines = std::vector<std::string>;

// The heading joins tempo, key and time in that order: tempo 9, key 1 and 3/4 give "?7#I", a
// blank, "%" and "#C4". Width 8 is shorter than the 11 cells of the last case, so the lead must
// stop at zero rather than go negative, and the heading is not cut.
TEST(DocumentBuild, HeadingIsCentredOnTheLine) {
  const struct {
    int32_t tempo;
    int line_width;
    const char* heading;
  } cases[] = {
      {9, 40, "              ?7#I %#C4"},      // 9 cells: (40 - 9) / 2 - 1 = 14.5, halves to even
      {120, 40, "              ?7#ABJ %#C4"},  // 11 cells: 13.5
      {12, 40, "              ?7#AB %#C4"},    // 10 cells: 14
      {120, 8, "?7#ABJ %#C4"},                 // longer than the line: no lead
  };
  for (const auto& c : cases) {
    LayoutFixture f(1, 2);
    f.settings().Show_Tempo = true;
    f.settings().Line_Width = c.line_width;
    f.app().settings.Score_Tempo = c.tempo;
    f.app().score.Bar_Table(1).Key = 1;
    f.app().score.Bar_Table(1).TimeSig = time_sig_word(3, 4);
    f.build();
    EXPECT_EQ(f.layout().BrailleHeading, c.heading) << c.tempo;
  }
}

// Key -2 repeats its sign, "<<", while key 5 is written as a number and a single sign, "#E%". The
// time signature follows without a blank.
TEST(DocumentBuild, HeadingTimeSignatureForms) {
  const struct {
    int32_t word;
    int16_t key;
    const char* heading;
  } cases[] = {
      {CommonTime, 0, "                   .C"},  // key 0 has no sign; no tempo without Show_Tempo
      {AllaBreve, -2, "                 <<_C"},
      {time_sig_word(6, 8), 5, "                 #E%#F8"},
  };
  for (const auto& c : cases) {
    LayoutFixture f(1, 2);
    f.app().score.Bar_Table(1).TimeSig = c.word;
    f.app().score.Bar_Table(1).Key = c.key;
    f.build();
    EXPECT_EQ(f.layout().BrailleHeading, c.heading) << c.heading;
  }
}

// The count runs to the last bar that is not blank in at least one stave. Stave 0 ends at bar 5,
// but stave 1 has "G " in the third bar of its second page, so 4 + 3 = 7; filling the fourth bar
// there gives 8.
TEST(DocumentBuild, MeasureCountLeavesOutTheBlankBarsAtTheEnd) {
  LayoutFixture f(2, 4, 1);
  f.set_bars(0, {"A ", "B ", "C ", "D "});
  f.set_bars(0, {"E ", " ", " ", " "}, 1);
  f.set_bars(1, {"A ", "B ", "C ", "D "});
  f.set_bars(1, {"E ", "F ", "G ", " "}, 1);
  EXPECT_EQ(measure_count(f.app().braille_layout_context()), 7);
  f.set_bars(1, {"E ", "F ", "G ", "H "}, 1);
  EXPECT_EQ(measure_count(f.app().braille_layout_context()), 8);
  LayoutFixture blank(1, 4);
  EXPECT_EQ(measure_count(blank.app().braille_layout_context()), 0);
}

// In the margin cases the indent is one cell more than the digits of the start number plus the
// four bars: 996 + 4 = 1000 gives 5, 95 + 4 = 99 gives 3, 1 + 4 = 5 gives 2. Numbers on a free
// line need no margin, so 996 then keeps an indent of 2.
TEST(DocumentBuild, TheMarginGrowsForTheHighestMeasureNumber) {
  const struct {
    int32_t first_measure;
    bool free_line;
    int32_t indent;
  } cases[] = {{996, false, 5}, {95, false, 3}, {1, false, 2}, {996, true, 2}};
  for (const auto& c : cases) {
    LayoutFixture f(1, 4);
    f.settings().Braille_Format = 0;
    f.settings().Show_Measure_Number = true;
    f.settings().Measure_On_Free_Line = c.free_line;
    f.settings().Start_Bar_Number = c.first_measure;
    f.build();
    EXPECT_EQ(f.layout().Music_Indent, c.indent) << c.first_measure;
  }
}

// A paragraph stand-in: one layout line per call, moving the stave on by a section.
void fake_paragraphs(LayoutFixture& f, std::vector<std::string>& calls) {
  // The link keeps references to the fixture and the call list, so both must outlive the build.
  f.layout().links.Lay_Out_Paragraph = [&f, &calls](int16_t stave) {
    BrailleLayout& L = f.layout();
    // This is a reference into the layout: assigning to it below is what moves the stave on, and
    // the driver reads it for the next section.
    SectionPosition& start = L.Section_Start[static_cast<size_t>(stave)];
    calls.push_back(std::to_string(stave) + ":" + std::to_string(start.page) + "," +
                    std::to_string(start.bar));
    L.Braille_Lines.at(static_cast<size_t>(L.Out_Line)) = "P" + std::to_string(stave);
    Advance_Out_Line(f.app().braille_layout_context());
    const int bars = f.app().score.Bars_Per_Page();
    // Counts bars from zero over the whole score. With 12 bars to a page, page 0 bar 9 and a
    // section of 8 give 0 + 9 - 1 + 8 = 16, which is page 1, bar 5.
    int absolute = start.page * bars + start.bar - 1 + L.Section_Length;
    start = SectionPosition{static_cast<int16_t>(absolute / bars), static_cast<int16_t>(absolute % bars + 1)};
    f.app().reg.Current_Page = start.page;
    L.Loop_Bar = start.bar;
  };
}

TEST(DocumentBuild, SectionBySectionTitleHeadingAndParagraphs) {
  LayoutFixture f(3, 12, 1);
  f.settings().Braille_Format = 0;
  f.settings().Line_Width = 20;
  f.settings().Stave_Channel[0] = kSilentChannel;
  f.set_bars(1, std::vector<std::string>(12, "\"D "));
  f.set_bars(2, std::vector<std::string>(12, "_D "));
  f.set_bars(1, std::vector<std::string>(12, "\"D "), 1);
  f.set_bars(2, std::vector<std::string>(12, "_D "), 1);
  // The blank line inside the title is kept, but the line end after "BY ME" adds no empty line
  // before the heading.
  f.app().braille_layout_ports.Take_Title_Braille = [] { return std::string("TITLE\r\n\r\nBY ME\r\n"); };
  std::vector<std::string> calls;
  fake_paragraphs(f, calls);
  f.app().reg.Current_Page = 1;
  f.build();
  // Sections of 8: 1-8, 9-12 and 1-4 of the next page, 5-12; the silent first stave is passed by.
  EXPECT_EQ(calls, (std::vector<std::string>{"1:0,1", "2:0,1", "1:0,9", "2:0,9", "1:1,5", "2:1,5"}));
  EXPECT_EQ(f.window_lines(),
            (Lines{"TITLE", "", "BY ME", "        #D4", "P1", "P2", "P1", "P2", "P1", "P2"}));
  EXPECT_EQ(f.app().reg.Current_Page, 1) << "the user's page is put back";
}

TEST(DocumentBuild, TheSectionLoopEndsWhenNothingMovesOn) {
  // No paragraph layout at all, and every stave silent: the loop must still end.
  LayoutFixture none(2, 4);
  none.settings().Braille_Format = 0;
  none.build();
  EXPECT_EQ(none.window_lines(), (Lines{"                  #D4"}));
  LayoutFixture silent(2, 4);
  silent.settings().Braille_Format = 0;
  silent.settings().Stave_Channel = {kSilentChannel, kSilentChannel};
  std::vector<std::string> calls;
  fake_paragraphs(silent, calls);
  silent.build();
  // A paragraph link is set this time, so the empty list shows that silent staves are passed by
  // before the link is called.
  EXPECT_TRUE(calls.empty());
}

TEST(DocumentBuild, ALayoutBeyondTheLineLimitStopsAndSaysSo) {
  LayoutFixture f(1, 4);
  f.settings().Braille_Format = 0;
  f.set_bars(0, {"\"D "});
  f.app().braille_window.braille_box.set_text("EARLIER BRAILLE");
  f.layout().links.Lay_Out_Paragraph = [&f](int16_t) {
    // The loop has no exit of its own; it ends only when a call inside it throws, which the build
    // has to catch.
    for (;;) {
      f.layout().Braille_Lines.at(static_cast<size_t>(f.layout().Out_Line)) = "X";
      Advance_Out_Line(f.app().braille_layout_context());
    }
  };
  f.build();
  EXPECT_EQ(f.app().braille_window.braille_box.text(), "EARLIER BRAILLE");
  ASSERT_EQ(f.dialogs().asked().size(), 1u);
  EXPECT_NE(f.dialogs().asked()[0].text.find("12500"), std::string::npos);
  EXPECT_EQ(f.layout().Page_Length, 25);
  // A flag left set after a failed build would make every later build return without doing
  // anything.
  EXPECT_FALSE(f.layout().Layout_Running);
}

TEST(DocumentBuild, ABuildIsNotStartedAgainWhileOneRuns) {
  LayoutFixture f(1, 2);
  // The bar holds real music, so a build that ignored the running flag would replace the earlier
  // text.
  f.set_bars(0, {"\"DE ", " "});
  f.app().braille_window.braille_box.set_text("EARLIER BRAILLE");
  f.layout().Layout_Running = true;
  f.build();
  EXPECT_EQ(f.app().braille_window.braille_box.text(), "EARLIER BRAILLE");
}

TEST(DocumentBuild, ALineWidthOrPageLengthBelowOneIsRefused) {
  // One bad value is enough for a refusal, and two bad values together still give a single
  // message.
  for (const auto& [width, length] : {std::pair{0, 25}, std::pair{40, 0}, std::pair{-3, -3}}) {
    LayoutFixture f(1, 2);
    f.settings().Line_Width = width;
    f.settings().Page_Length = length;
    f.app().braille_window.braille_box.set_text("EARLIER BRAILLE");
    f.build();
    EXPECT_EQ(f.app().braille_window.braille_box.text(), "EARLIER BRAILLE");
    EXPECT_EQ(f.dialogs().asked().size(), 1u);
  }
}

TEST(DocumentBuild, AnUntranslatedScoreGivesTheHeadingAlone) {
  test::TestApp t;
  // Without the layout fixture the build takes its line width from the text of the dialog box.
  t.app.settings_dialog.line_width_box.set_text("20");
  Build_Braille_Page_Lyrics(t.app.braille_layout_context());
  // A score with no bar records has no time signature to show.
  EXPECT_EQ(t.app.braille_window.braille_box.text(), std::string(9, ' ') + "#\r\n");
  EXPECT_TRUE(t.dialogs.asked().empty());
}

TEST(DocumentBuild, SettingsThatCannotBeReadAreReported) {
  test::TestApp t;
  // The text reads as a number, but ten thousand million is more than a 32-bit integer can hold.
  // The failure must end in one message naming the build, not in an exception reaching the caller.
  t.app.settings_dialog.bars_per_section_box.set_text("1e10");
  t.app.braille_window.braille_box.set_text("EARLIER BRAILLE");
  Build_Braille_Page_Lyrics(t.app.braille_layout_context());
  EXPECT_EQ(t.app.braille_window.braille_box.text(), "EARLIER BRAILLE");
  ASSERT_EQ(t.dialogs.asked().size(), 1u);
  EXPECT_NE(t.dialogs.asked()[0].text.find("Build_Braille_Page_Lyrics"), std::string::npos);
  EXPECT_FALSE(t.app.braille_layout.Layout_Running);
}

}  // namespace
}  // namespace vellora
