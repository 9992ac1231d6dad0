// The repeat search on bars given as braille. The bars hold no events, so a bar translated again
// becomes the braille of an empty bar, a single blank: that shows which bars were translated again.

#include "braille/layout/repeat_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/braille_layout_fixture.h"
#include "support/test_app.h"

namespace vellora::test {
namespace {

using Bars = std::vector<std::string>;

const std::string kRepeat = "7 ";
const std::string kBlank = " ";  // an absorbed measure, or an empty bar translated again

std::string reference(const std::string& numbers) { return std::string("\x1bR#") + numbers + "\x1br "; }

class RepeatSearch : public ::testing::Test {
 protected:
  // One stave; the bars are spread over pages of `bars_per_page`.
  void score(const Bars& bars, int bars_per_page, int format = 0) {
    const int pages = static_cast<int>((bars.size() + bars_per_page - 1) / bars_per_page);
    make_empty_score(app, 1, bars_per_page, pages - 1);
    for (int page = 0; page < pages; ++page)
      for (int bar = 1; bar <= bars_per_page; ++bar) app.score.Braille_Bars(page, 0, bar) = " ";
    for (size_t m = 0; m < bars.size(); ++m)
      app.score.Braille_Bars(static_cast<int>(m) / bars_per_page, 0,
                             static_cast<int>(m) % bars_per_page + 1) = bars[m];
    app.settings.Braille_Format = static_cast<int16_t>(format);
  }

  Bars search(int16_t stave = 0) {
    Braille_Find_Repeats(app.braille_layout_context(), stave);
    Bars result;
    const ScoreTables& s = app.score;
    for (int page = 0; page <= s.Last_Page; ++page)
      for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar) result.push_back(s.Braille_Bars(page, 0, bar));
    return result;
  }

  TestApp t;
  Application& app = t.app;
};

struct RepeatCase {
  const char* name;
  int format;
  int bars_per_page;
  Bars bars;
  Bars expected;
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class MeasureRepeats : public RepeatSearch, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(MeasureRepeats, ReplaceEqualNeighbours) {
  const RepeatCase& c = GetParam();
  score(c.bars, c.bars_per_page, c.format);
  EXPECT_EQ(search(), c.expected);
  EXPECT_FALSE(app.MidiInfo.visible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeasureRepeats,
    ::testing::Values(
        // The bar after a run is translated again (here an empty bar: a blank).
        RepeatCase{"Pair", 0, 4, {"AB ", "AB ", "CD ", "EF "}, {"AB ", kRepeat, kBlank, "EF "}},
        RepeatCase{"FourRepeatsCounted",
                   0,
                   8,
                   {"AB ", "AB ", "AB ", "AB ", "AB ", "CD ", "EF ", " "},
                   {"AB ", "7#D ", kBlank, kBlank, kBlank, kBlank, "EF ", " "}},
        RepeatCase{"TwelveRepeatsCounted",
                   0,
                   16,
                   Bars(13, "AB "),
                   {"AB ", "7#AB ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank,
                    kBlank, kBlank, " ", " ", " "}},
        RepeatCase{
            "ThreeRepeatsStaySigns", 0, 4, {"AB ", "AB ", "AB ", "AB "}, {"AB ", kRepeat, kRepeat, kRepeat}},
        RepeatCase{"BarOverBarNeverCounts",
                   1,
                   8,
                   {"AB ", "AB ", "AB ", "AB ", "AB ", "CD ", " ", " "},
                   {"AB ", kRepeat, kRepeat, kRepeat, kRepeat, kBlank, " ", " "}},
        RepeatCase{"TwoRunsEachTranslateTheBarAfter",
                   0,
                   8,
                   {"AB ", "AB ", "CD ", "CD ", "EF ", "GH ", " ", " "},
                   {"AB ", kRepeat, kBlank, kRepeat, kBlank, "GH ", " ", " "}},
        RepeatCase{"ShortBarsAreNeverRepeats", 0, 4, {"M ", "M ", "X ", "X "}, {"M ", "M ", "X ", "X "}},
        RepeatCase{"DamagedEmptyBarsAreNeverRepeats", 0, 4, {"", "", "CD ", "EF "}, {"", "", "CD ", "EF "}},
        RepeatCase{"DifferentBarsStay", 0, 4, {"AB ", "AC ", "AB ", "AC "}, {"AB ", "AC ", "AB ", "AC "}},
        RepeatCase{
            "TrailingBlankBarsAreNotSearched", 0, 4, {"AB ", "AB ", " ", " "}, {"AB ", kRepeat, " ", " "}},
        RepeatCase{"AllBlank", 0, 4, {" ", " ", " ", " "}, {" ", " ", " ", " "}},
        RepeatCase{"TheFirstMeasureNeverChanges", 0, 2, {"AB ", "AB "}, {"AB ", kRepeat}},
        // The run reaches the last measure: there is no bar after it to translate again.
        RepeatCase{
            "RunToTheEndOfTheScore", 0, 2, {"CD ", "AB ", "AB ", "AB "}, {"CD ", "AB ", kRepeat, kRepeat}}));

TEST_F(RepeatSearch, ARunEndingAPageTranslatesBarOneOfTheNextPage) {
  score({"CD ", "AB ", "AB ", "AB ", "XY ", "GH "}, 4);
  const Bars bars = search();
  EXPECT_EQ(Bars(bars.begin(), bars.begin() + 4), (Bars{"CD ", "AB ", kRepeat, kRepeat}));
  EXPECT_NE(bars[4], "XY ");  // bar 1 of page 1, translated again
  EXPECT_EQ(bars[5], "GH ");
}

TEST_F(RepeatSearch, AStaveOutsideTheScoreIsLeftAlone) {
  score({"AB ", "AB "}, 2);
  Braille_Find_Repeats(app.braille_layout_context(), 5);
  EXPECT_EQ(app.score.Braille_Bars(0, 0, 2), "AB ");
}

// Both document formats search the sounding staves only, before any bar is laid out.
TEST(RepeatSearchInTheBuild, SearchesTheSoundingStavesOnly) {
  for (const int16_t format : {0, 1}) {
    LayoutFixture f(2, 4);
    f.set_bars(0, {"AB ", "AB ", "CD ", "EF "});
    f.set_bars(1, {"AB ", "AB ", "CD ", "EF "});
    f.settings().Show_Repeats = true;
    f.settings().Braille_Format = format;
    f.settings().Stave_Channel[1] = kSilentChannel;
    f.build();
    EXPECT_EQ(f.app().score.Braille_Bars(0, 0, 2), kRepeat) << format;
    EXPECT_EQ(f.app().score.Braille_Bars(0, 1, 2), "AB ") << format;
  }
}

class GroupReferences : public RepeatSearch {
 protected:
  GroupReferences() { app.settings.Complex_Repeats = true; }
};

TEST_F(GroupReferences, ALaterGroupEqualToAnEarlierOneNamesItsMeasures) {
  const Bars bars = {"AB ", "CD ", "EF ", "GH ", "AB ", "CD ", "IJ ", "KL "};
  score(bars, 8);
  EXPECT_EQ(search(), (Bars{"AB ", "CD ", "EF ", "GH ", reference("1-2"), kBlank, kBlank, "KL "}));
  EXPECT_FALSE(app.MidiInfo.visible());
  EXPECT_EQ(app.MidiInfo.proc.caption(), "Searching for Repeats - Please wait (This may take some time)");
  EXPECT_EQ(app.MidiInfo.trnmbr.caption(), "1");
  EXPECT_EQ(app.MidiInfo.barnmbr.caption(), "         Repeats Found...  1");
  EXPECT_EQ(app.MidiInfo.progress_bar.value(), 100);

  score(bars, 8);
  app.settings_dialog.start_bar_number_box.set_text("5");
  EXPECT_EQ(search()[4], reference("5-6"));
}

TEST_F(GroupReferences, GroupsAreComparedAsWholeTexts) {
  // "A B C " twice, cut differently into bars.
  score({"A B ", "C ", "EF ", "A ", "B C ", "GH ", "IJ "}, 7);
  EXPECT_EQ(search(), (Bars{"A B ", "C ", "EF ", reference("1-2"), kBlank, kBlank, "IJ "}));
  // "AB CD " only inside "XAB CD ".
  const Bars inside = {"XAB ", "CD ", "EF ", "AB ", "CD ", "GH ", "IJ "};
  score(inside, 7);
  EXPECT_EQ(search(), inside);
}

TEST_F(GroupReferences, TheNearestEarlierGroupIsNamed) {
  score({"AB ", "CD ", "AB ", "CD ", "EF ", "AB ", "CD ", "GH ", "IJ "}, 9);
  // Measures 3-4 refer to 1-2; 6-7 equal both and name the nearer, 3-4.
  EXPECT_EQ(search(),
            (Bars{"AB ", "CD ", reference("1-2"), kBlank, kBlank, reference("3-4"), kBlank, kBlank, "IJ "}));
  EXPECT_EQ(app.MidiInfo.barnmbr.caption(), "         Repeats Found...  3");
}

TEST_F(GroupReferences, BlankGroupsAndTheLastMeasureAreNotReplaced) {
  score({"AB ", " ", " ", "CD ", " ", " ", "EF ", "AB ", " "}, 9);
  EXPECT_EQ(search(), (Bars{"AB ", " ", " ", "CD ", " ", " ", "EF ", "AB ", " "}));
  score({"AB ", "CD ", "EF ", "AB ", "CD "}, 5);
  EXPECT_EQ(search(), (Bars{"AB ", "CD ", "EF ", "AB ", "CD "}));
  EXPECT_FALSE(app.MidiInfo.visible());
}

// A reference stands for whole runs of repeats only: the count of measures in the braille stays
// that of the score.
TEST_F(GroupReferences, AReferenceBeforeARunKeepsTheRunsMeasures) {
  score({"AB ", "CD ", "GH ", "AB ", "CD ", "CD ", "CD ", "CD ", "CD ", "KL ", "MN "}, 11);
  EXPECT_EQ(search(), (Bars{"AB ", "CD ", "GH ", reference("1-2"), kBlank, kBlank, kRepeat, kRepeat, kRepeat,
                            kBlank, "MN "}));
}

TEST_F(GroupReferences, ReferencesNeverShareAMeasure) {
  // 7-8 refer to 1-2; 8-9 equal 4-5 but 8 is already part of the first reference.
  score({"A ", "B ", "Q ", "B ", "C ", "R ", "A ", "B ", "C ", "S ", "T "}, 11);
  EXPECT_EQ(search(),
            (Bars{"A ", "B ", "Q ", "B ", "C ", "R ", reference("1-2"), kBlank, kBlank, "S ", "T "}));
  EXPECT_EQ(app.MidiInfo.barnmbr.caption(), "         Repeats Found...  1");
}

}  // namespace
}  // namespace vellora::test
