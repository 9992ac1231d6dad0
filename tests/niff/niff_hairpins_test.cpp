/*
 * Checks how hairpins noted while a NIFF file is read become pairs of score events. Each test lays
 * out an empty score, records hairpin points at chosen times, which fills NIFF_Hairpin_Table, and
 * then lets NIFFRead_Hairpins turn the table into Crescendo and Decrescendo markers. Recording has
 * to come first, because the conversion leaves the table's upper bound at 0. The tests then read
 * the markers back from the score and check their links, times and x positions, including hairpins
 * that cross a line or page end.
 */
#include "niff/niff_hairpins.h"

#include <gtest/gtest.h>

#include <tuple>

#include "niff/niff_marks_fixture.h"

namespace vellora {
namespace {

using test::NiffMarksTest;

// The kind codes that niff_record_hairpin takes. A hairpin recorded with another code, such as 3,
// gives no markers.
constexpr int kDecrescendo = 1;
constexpr int kCrescendo = 2;

class NiffHairpins : public NiffMarksTest {
 protected:
  // Records both ends under one ID: the first call at a new ID sets the start, the second call
  // sets the end. Each array is page, stave, bar, beat and tick, and at() must run before each
  // record because the record call is given no time of its own.
  void hairpin(int32_t id, int kind, std::array<int, 5> from, std::array<int, 5> to) {
    at(from[0], from[1], from[2], from[3], from[4]);
    niff_record_hairpin(model.niff_context(), id, kind);
    at(to[0], to[1], to[2], to[3], to[4]);
    niff_record_hairpin(model.niff_context(), id, kind);
  }

  // The markers of one kind in bars first..last of page 0, stave 0, bar by bar.
  std::vector<ScoreEvent> markers(int16_t kind, int page = 0) const {
    // Bars are walked in ascending order, so the tests can take index 0 as a hairpin's first
    // marker and index 1 as its second.
    std::vector<ScoreEvent> found;
    for (int bar = 1; bar <= model.score.Bars_Per_Page(); ++bar)
      for (const ScoreEvent& e : of_kind(kind, page, 0, bar)) found.push_back(e);
    return found;
  }

  // A pair names each other by event ID, so an edit to either can find its partner. GlyphY is
  // equal in both because it holds the x of the far end, not each marker's own x.
  static void expect_linked(const ScoreEvent& first, const ScoreEvent& second) {
    EXPECT_EQ(first.Value, HairpinFirstPoint);
    EXPECT_EQ(second.Value, HairpinSecondPoint);
    EXPECT_EQ(first.PartnerId, second.EventId);
    EXPECT_EQ(second.PartnerId, first.EventId);
    EXPECT_EQ(first.GlyphY, second.GlyphY);
    EXPECT_EQ(first.StaffY, 1200);
    EXPECT_EQ(second.StaffY, 1200);
  }
};

// Codes 1 to 19 are the range with words; 0 and anything from 20 up must give an empty word.
TEST_F(NiffHairpins, DynamicWords) {
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "pppp"}, {4, "p"},   {5, "mp"},      {6, "mf"},         {10, "ffff"}, {11, "sp"},
      {13, "sfz"}, {15, "fp"}, {16, "cresc."}, {17, "crescendo"}, {18, "dim."}, {19, "diminuendo"},
      {0, ""},     {20, ""},   {25, ""},       {255, ""}};
  for (const auto& [code, word] : cases) EXPECT_EQ(niff_dynamic_word(code), word) << code;
}

TEST_F(NiffHairpins, EveryHairpinIsImportedWhateverItsId) {
  // IDs may start above 0 and leave gaps: with 4 and 9, the unused rows around them must add no
  // markers.
  for (const auto& ids : {std::pair{0, 1}, std::pair{1, 2}, std::pair{4, 9}}) {
    score(1, 10);
    hairpin(ids.first, kCrescendo, {0, 0, 1, 1, 0}, {0, 0, 1, 3, 0});
    hairpin(ids.second, kDecrescendo, {0, 0, 3, 2, 0}, {0, 0, 4, 1, 0});
    NIFFRead_Hairpins(model.niff_context());
    const auto cres = markers(EventKind::Crescendo);
    const auto decres = markers(EventKind::Decrescendo);
    ASSERT_EQ(cres.size(), 2u) << ids.first;
    ASSERT_EQ(decres.size(), 2u) << ids.second;
    expect_linked(cres[0], cres[1]);
    expect_linked(decres[0], decres[1]);
    // In ID order.
    EXPECT_LT(cres[1].EventId, decres[0].EventId);
    // The second marker takes the time of the recorded end, here bar 4 beat 1.
    EXPECT_EQ(decres[1].Beat, 1);
    EXPECT_EQ(model.niff.NIFF_Hairpin_Table.upper(), 0);
    EXPECT_FALSE(reg.Batch_Link_Mode);
  }
}

TEST_F(NiffHairpins, TheMarkersStandAtTheHairpinsEndLeavingThePointerAndThePaletteAlone) {
  score(1, 10);
  hairpin(0, kCrescendo, {0, 0, 1, 1, 0}, {0, 0, 1, 3, 0});
  hairpin(1, kDecrescendo, {0, 0, 3, 2, 0}, {0, 0, 4, 1, 0});
  // Where the user left the pointer, its button and the palette.
  reg.Mouse_X = 1234;
  reg.Mouse_Y = 567;
  reg.Mouse_Button = 2;
  model.tool.Tool_State = EventKind::Note;
  model.tool.Duration_Code = DurationCode::Quav;
  NIFFRead_Hairpins(model.niff_context());
  const auto cres = markers(EventKind::Crescendo);
  const auto decres = markers(EventKind::Decrescendo);
  ASSERT_EQ(cres.size(), 2u);
  ASSERT_EQ(decres.size(), 2u);
  for (const auto* pair : {&cres, &decres}) {
    // Both markers are entered at the far end's x, which the first keeps in GlyphY; neither is a
    // right-button entry, whatever button the user pressed last.
    EXPECT_EQ((*pair)[0].EntryX, (*pair)[0].GlyphY);
    EXPECT_EQ((*pair)[1].EntryX, (*pair)[0].GlyphY);
    // 1234 is the pointer's own x, so this fails if a marker is entered where the user left the
    // mouse.
    EXPECT_NE((*pair)[0].EntryX, 1234);
    for (const ScoreEvent& marker : *pair) {
      EXPECT_EQ(marker.Flags & EventFlags::StemFlip, 0);
      EXPECT_EQ(marker.Duration, 0);
    }
  }
  EXPECT_EQ(std::make_tuple(reg.Mouse_X, reg.Mouse_Y, reg.Mouse_Button), std::make_tuple(1234.0f, 567.0f, 2));
  EXPECT_EQ(model.tool.Tool_State, EventKind::Note);
  EXPECT_EQ(model.tool.Duration_Code, DurationCode::Quav);
}

TEST_F(NiffHairpins, AHairpinInOneTimeSliceRunsToTheEndOfItsBar) {
  score(1, 10);
  model.score.Bar_Table(2).TimeSig = time_sig_word(3, 4);
  model.layout.Time_Sig_Num = 3;
  model.layout.Time_Sig_Den = 4;
  hairpin(0, kCrescendo, {0, 0, 2, 2, 0}, {0, 0, 2, 2, 0});
  // Start and end are both beat 2, which would give a hairpin of no length. The end moves to the
  // beat after the last one: in 3/4 that is 3 + 1 = 4, tick 0.
  EXPECT_EQ(model.niff.NIFF_Hairpin_Table(0).EndBeat, 4);
  EXPECT_EQ(model.niff.NIFF_Hairpin_Table(0).EndTick, 0);
  NIFFRead_Hairpins(model.niff_context());
  const auto cres = markers(EventKind::Crescendo);
  ASSERT_EQ(cres.size(), 2u);
  EXPECT_EQ(cres[0].Beat, 2);
  EXPECT_EQ(cres[1].Beat, 4);
  EXPECT_EQ(cres[1].Ticks, 0);
  // After the last of the bar's three beats: the right edge of bar 2 of a line.
  EXPECT_EQ(cres[1].GlyphY, 1272);
}

TEST_F(NiffHairpins, AHairpinPastItsLineIsSplitAtTheLineEnd) {
  score(1, 10);
  // Lines hold two bars here, so bar 1 to bar 4 crosses one line end and becomes two pairs: bars 1
  // to 2 and bars 3 to 4.
  hairpin(0, kCrescendo, {0, 0, 1, 2, 0}, {0, 0, 4, 3, 0});
  NIFFRead_Hairpins(model.niff_context());
  const auto cres = markers(EventKind::Crescendo);
  ASSERT_EQ(cres.size(), 4u);
  EXPECT_TRUE(markers(EventKind::Decrescendo).empty());
  expect_linked(cres[0], cres[1]);
  expect_linked(cres[2], cres[3]);
  // The first piece closes just past the fourth beat, at beat 5 tick 16, and the second opens
  // ahead of beat 1, at beat 0 tick 32.
  const std::vector<std::array<int, 2>> times = {{2, 0}, {5, 16}, {0, 32}, {3, 0}};
  for (size_t i = 0; i < times.size(); ++i) {
    EXPECT_EQ(cres[i].Beat, times[i][0]) << i;
    EXPECT_EQ(cres[i].Ticks, times[i][1]) << i;
  }
  EXPECT_EQ(of_kind(EventKind::Crescendo, 0, 0, 2).size(), 1u);
  EXPECT_EQ(of_kind(EventKind::Crescendo, 0, 0, 3).size(), 1u);
  // Each pair holds the x of its own end: bar 2 beat 5 tick 16, bar 4 beat 3 (beats 140 wide).
  EXPECT_EQ(cres[0].GlyphY, 712 + 4 * 140 + 35);
  EXPECT_EQ(cres[2].GlyphY, 712 + 2 * 140);
}

TEST_F(NiffHairpins, AHairpinIntoTheNextPageIsSplitAtThePageEnd) {
  score(1, 10, 1);
  // Bars 9 and 10 share a line, so the page end is the only split.
  hairpin(0, kDecrescendo, {0, 0, 9, 1, 0}, {1, 0, 1, 2, 0});
  NIFFRead_Hairpins(model.niff_context());
  const auto first = markers(EventKind::Decrescendo, 0);
  const auto second = markers(EventKind::Decrescendo, 1);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  expect_linked(first[0], first[1]);
  expect_linked(second[0], second[1]);
  EXPECT_EQ(of_kind(EventKind::Decrescendo, 0, 0, 10).size(), 1u);
  EXPECT_EQ(second[0].Beat, 0);
  EXPECT_EQ(second[0].Ticks, 32);
  EXPECT_EQ(second[1].Beat, 2);
}

TEST_F(NiffHairpins, HairpinsWithoutAnEndOrAKindInsertNothing) {
  score(1, 10);
  at(0, 0, 3, 1, 0);
  niff_record_hairpin(model.niff_context(), 0, kCrescendo);  // no end
  hairpin(1, 3, {0, 0, 1, 1, 0}, {0, 0, 1, 3, 0});
  at(0, 0, 1, 1, 0);
  niff_record_hairpin(model.niff_context(), -2, kCrescendo);  // no hairpin at all
  // Rows 0 and 1 are in the table; the negative ID added none.
  EXPECT_EQ(model.niff.NIFF_Hairpin_Table.upper(), 1);
  const int32_t last_id = model.score.Last_Event_Id;
  NIFFRead_Hairpins(model.niff_context());
  // An unchanged last ID shows that no event was created at all, not even one of another kind.
  EXPECT_EQ(model.score.Last_Event_Id, last_id);
  EXPECT_TRUE(all_of_kind(EventKind::Crescendo).empty());
  EXPECT_TRUE(all_of_kind(EventKind::Decrescendo).empty());
  EXPECT_EQ(model.niff.NIFF_Hairpin_Table.upper(), 0);
}

}  // namespace
}  // namespace vellora
