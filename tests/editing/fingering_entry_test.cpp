// A fingering entered through the edit model alone: the text of its mask, the time of the note
// the user selected, its side of the stave, and the palette left as the user set it.

#include "editing/fingering_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "editing/editing_model_fixture.h"
#include "score/entry_tool.h"

namespace vellora {
namespace {

using test::note;

// A quaver at beat 2 tick 32 in slot 1 of bar 3, stave 0; the cursor at beat 3 tick 16 of the bar;
// the palette a lower-part crotchet note; text entry 0 in use.
class EnteringFingering : public test::EditingModelTest {
 protected:
  EnteringFingering() {
    put(note(2, 32, DurationCode::Quav));
    score.Text_Strings(0) = "p";
    model.tool = entered_with(model.tool, kPalette);
  }
  FingeringEntry enter(int mask, int16_t selected_slot, float y) {
    pointer = EntryPoint{.x = 300, .y = y, .button = 1};
    return insert_fingering(model.edit_context(), mask, EventPlace{0, 2, kBar, 3, 16}, selected_slot,
                            pointer);
  }
  static constexpr EntryTool kPalette{EventKind::Note, DurationCode::Crot, 2};
  EntryPoint pointer;
};

struct FingeringCase {
  const char* what;
  int mask;
  int16_t selected_slot;
  float y;
  const char* text;
  int16_t beat;
  int32_t tick;
  int32_t staff_y;
};

class FingeringCases : public EnteringFingering, public ::testing::WithParamInterface<FingeringCase> {};

TEST_P(FingeringCases, StandsAtTheSelectedNoteOrTheCursorOnTheSideClicked) {
  const FingeringCase c = GetParam();
  SCOPED_TRACE(c.what);
  EXPECT_EQ(enter(c.mask, c.selected_slot, c.y), FingeringEntry::Entered);
  ASSERT_EQ(score.count(0, 0, kBar), 2);
  const ScoreEvent* fingering = nullptr;
  for (const int slot : {1, 2})
    if (at(slot).kind_code() == EventKind::Fingering) fingering = &at(slot);
  ASSERT_NE(fingering, nullptr);
  EXPECT_EQ(fingering->GlyphChar, 1) << "the lowest free text entry";
  EXPECT_EQ(score.Text_Strings(1), c.text);
  EXPECT_EQ(std::make_tuple(fingering->Beat, fingering->Ticks), std::make_tuple(c.beat, c.tick));
  EXPECT_EQ(fingering->StaffY, c.staff_y);
  EXPECT_EQ(fingering->part(), 2);
  EXPECT_EQ(fingering->Duration, 0);
  expect_locator_current();
  EXPECT_EQ(std::make_tuple(reg.pending.Beat, reg.pending.Ticks), std::make_tuple(c.beat, c.tick));
  EXPECT_EQ(reg.pending.Value, 0);
  EXPECT_TRUE(reg.Note_Name.empty());
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_EQ(EntryTool::of(model.tool), kPalette);
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, FingeringCases,
    ::testing::Values(
        FingeringCase{"first and third above the selected note", 1 | 4, 1, 300, " 5", 2, 32, 75},
        FingeringCase{"thumb below the selected note", 32, 1, 800, " 32", 2, 32, 1325},
        FingeringCase{"no note selected: at the cursor", 16, 0, 300, " 16", 3, 16, 75},
        FingeringCase{"a slot the bar does not have: at the cursor", 2 | 8, 5, 700, " 10", 3, 16, 1325}));

// With no note selected and the cursor before the first beat (the pointer was left of the bar's
// first note, over the opening signs), the fingers stand at the first beat with that note, never
// half a beat before it over the time signature.
TEST_F(EnteringFingering, FingersEnteredBeforeTheFirstBeatStandAtTheFirstBeat) {
  for (const auto& [beat, tick] : {std::pair<int16_t, int32_t>{0, 32}, {0, 0}, {-1, 16}}) {
    SCOPED_TRACE(testing::Message() << beat << " " << tick);
    score.count(0, 0, kBar) = 1;
    pointer = EntryPoint{.x = 100, .y = 300, .button = 1};
    ASSERT_EQ(insert_fingering(model.edit_context(), 2, EventPlace{0, 2, kBar, beat, tick}, 0, pointer),
              FingeringEntry::Entered);
    ASSERT_EQ(score.count(0, 0, kBar), 2);
    const ScoreEvent& fingering = at(1).kind_code() == EventKind::Fingering ? at(1) : at(2);
    ASSERT_EQ(fingering.kind_code(), EventKind::Fingering);
    EXPECT_EQ(std::make_tuple(fingering.Beat, fingering.Ticks), std::make_tuple(int16_t{1}, int32_t{0}));
  }
}

TEST_F(EnteringFingering, NoFingerOrAFullTextTableEntersNothing) {
  EXPECT_EQ(enter(0, 1, 300), FingeringEntry::NoFinger);
  for (int i = 0; i < kTextStringCount; ++i) score.Text_Strings(i) = "x";
  EXPECT_EQ(enter(1, 1, 300), FingeringEntry::TableFull);
  EXPECT_EQ(score.count(0, 0, kBar), 1);
  EXPECT_FALSE(reg.Score_Changed);
  EXPECT_TRUE(model.calls.empty());
  EXPECT_EQ(EntryTool::of(model.tool), kPalette);
}

}  // namespace
}  // namespace vellora
