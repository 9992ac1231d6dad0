#include "editing/hairpin_finisher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "editing/event_deletion.h"
#include "rhythm/span_fixture.h"
#include "windows/common/pointer_entry.h"

namespace vellora {
namespace {

class HairpinDrag : public test::SpanTest {
 protected:
  HairpinDrag() {
    for (int line = 1; line < 4; ++line) {
      app.notation_window.wedge_upper_legs.load(line);
      app.notation_window.wedge_lower_legs.load(line);
    }
    app.tool.Duration_Code = DurationCode::Quav;
  }

  // A drag on the picture of bars 3 and 4 of stave 0 (picture 2), pressed at (press_x, press_y)
  // and released at release_x, with the wedge as the stave view last drew it.
  void drag(int16_t kind, double press_x, double press_y, int16_t start_bar, int start_beat, int start_tick,
            double release_x, int16_t end_bar, int end_beat, int end_tick) {
    app.tool.Tool_State = kind;
    app.tool.Edit_Mode = kind;
    reg.Current_Page = 0;
    reg.Current_Line = 2;
    reg.Current_Bar = end_bar;
    reg.Mouse_X = static_cast<float>(release_x);
    RhythmToolState& r = app.rhythm;
    r.Drag_Start_Bar = start_bar;
    r.Drag_Start_Beat = static_cast<int16_t>(start_beat);
    r.Drag_Start_Tick = start_tick;
    r.Drag_End_Bar = end_bar;
    r.Drag_End_Beat = static_cast<int16_t>(end_beat);
    r.Drag_End_Tick = end_tick;
    r.Drag_End_X = static_cast<int16_t>(release_x);
    // A crescendo's upper line starts at the press, a decrescendo's 100 above it; the far end is
    // the release, but at least 10 right of the press.
    const double y1 = kind == EventKind::Decrescendo ? press_y - 100 : press_y;
    const double far = std::max(release_x, press_x + 10);
    app.notation_window.wedge_upper_legs(2).set_ends(
        {press_x, y1, far, y1 + (kind == EventKind::Decrescendo ? 100 : -100)});
    app.notation_window.wedge_lower_legs(2).set_ends({press_x, press_y, far, press_y + 100});
    app.notation_window.wedge_upper_legs(2).set_visible(true);
    app.notation_window.wedge_lower_legs(2).set_visible(true);
    Notation_Tie(app.edit_context(), PointerEntry(app.reg).at());
  }
  // The marker with Value `value`, searched in bars 3 and 4 of stave 0.
  const ScoreEvent& marker(int16_t value) const {
    for (const int b : {kBar, kBar + 1})
      for (int i = 1; i <= score.count(0, 0, b); ++i)
        if (at(i, 0, b).Value == value) return at(i, 0, b);
    ADD_FAILURE() << "no marker " << value;
    return at(0);
  }
  static auto fields(const ScoreEvent& e) {
    return std::make_tuple(e.Kind, e.Beat, e.Ticks, e.Duration, e.PartnerId, e.EventId, e.GlyphY, e.StaffY,
                           e.EntryX);
  }
};

TEST_F(HairpinDrag, ADragWithinABarGivesTwoMarkersLinkedBothWays) {
  score.Last_Event_Id = 41;
  drag(EventKind::Crescendo, 300, 500, kBar, 2, 16, 500, kBar, 3, 32);
  EXPECT_EQ(fields(marker(HairpinFirstPoint)),
            std::make_tuple(EventKind::Crescendo, 2, 16, 0.0f, 43, 42, 500, 500, 500));
  EXPECT_EQ(fields(marker(HairpinSecondPoint)),
            std::make_tuple(EventKind::Crescendo, 3, 32, 0.0f, 42, 43, 500, 500, 500));
  EXPECT_EQ(score.count(0, 0, kBar), 2);
  expect_locator_current();
  // The wedge is gone from the picture.
  for (const ui::Line* line :
       {&app.notation_window.wedge_upper_legs(2), &app.notation_window.wedge_lower_legs(2)}) {
    EXPECT_FALSE(line->visible());
    EXPECT_EQ(line->ends(), ui::LineEnds{});
  }
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_EQ(app.tool.Duration_Code, DurationCode::Quav);
  EXPECT_EQ(translations, 0);
  EXPECT_TRUE(t.dialogs.asked().empty());
}

// A drag that ends while the tool in force is no hairpin (another tool chosen, or the tool
// released, since the press) adds nothing: markers of a note's or rest's kind with the hairpin's
// values would be a score no score file could hold.
TEST_F(HairpinDrag, ADragEndedWithAnotherToolAddsNothing) {
  for (const int16_t kind : {EventKind::Note, EventKind::Rest, int16_t{0}}) {
    SCOPED_TRACE(kind);
    drag(kind, 300, 500, kBar, 2, 16, 500, kBar, 3, 32);
    EXPECT_EQ(score.count(0, 0, kBar), 0);
    EXPECT_FALSE(app.notation_window.wedge_upper_legs(2).visible());
  }
}

// A release at the press's own bar, beat and tick spans no time: its end could only stand with its
// start, ordered before it. Nothing is entered, the last edit's undo stays, nothing is translated;
// a release one tick on, or in the next bar, makes the pair with the start first.
TEST_F(HairpinDrag, AReleaseAtThePressesOwnTimeEntersNoHairpin) {
  struct Case {
    int16_t end_bar;
    int end_beat, end_tick;
    bool entered;
  };
  for (const int16_t kind : {EventKind::Crescendo, EventKind::Decrescendo})
    for (const Case c : {Case{kBar, 2, 16, false}, Case{kBar, 2, 17, true}, Case{kBar + 1, 2, 16, true}}) {
      SCOPED_TRACE(testing::Message()
                   << kind << " to bar " << c.end_bar << " " << c.end_beat << ":" << c.end_tick);
      test::make_empty_score(app, 2, 20);
      app.settings.Immediate_Translation = true;
      translations = 0;
      score.Undo_Page_Number = 7;  // the undo of an earlier edit
      reg.Score_Changed = false;
      drag(kind, 400, 500, kBar, 2, 16, 400, c.end_bar, c.end_beat, c.end_tick);
      EXPECT_EQ(score.count(0, 0, kBar) + score.count(0, 0, kBar + 1), c.entered ? 2 : 0);
      EXPECT_EQ(reg.Score_Changed, c.entered);
      EXPECT_EQ(score.Undo_Page_Number, c.entered ? 0 : 7);
      EXPECT_EQ(translations, c.entered ? 1 : 0);
      for (const ui::Line* line :
           {&app.notation_window.wedge_upper_legs(2), &app.notation_window.wedge_lower_legs(2)}) {
        EXPECT_FALSE(line->visible());
        EXPECT_EQ(line->ends(), ui::LineEnds{});
      }
      if (c.entered && c.end_bar == kBar) {
        EXPECT_EQ(at(1, 0, kBar).Value, HairpinFirstPoint);
        EXPECT_EQ(at(2, 0, kBar).Value, HairpinSecondPoint);
      }
    }
}

TEST_F(HairpinDrag, ADragIntoTheRightBarPutsTheSecondMarkerThere) {
  drag(EventKind::Decrescendo, 600, 800, kBar, 4, 0, 900, kBar + 1, 2, 0);
  EXPECT_EQ(score.count(0, 0, kBar), 1);
  EXPECT_EQ(score.count(0, 0, kBar + 1), 1);
  EXPECT_EQ(std::make_tuple(at(1, 0, kBar).Value, at(1, 0, kBar).PartnerId), std::make_tuple(129, 2));
  EXPECT_EQ(std::make_tuple(at(1, 0, kBar + 1).Value, at(1, 0, kBar + 1).PartnerId, at(1, 0, kBar + 1).Kind),
            std::make_tuple(130, 1, EventKind::Decrescendo));
  expect_locator_current(0, kBar + 1);
}

TEST_F(HairpinDrag, BothKindsStandAtThePressHeightWhateverWasEnteredBefore) {
  for (const int16_t kind : {EventKind::Crescendo, EventKind::Decrescendo}) {
    SCOPED_TRACE(kind);
    reg.pending.StaffY = 1234;  // left by an earlier note
    drag(kind, 300, 650.5, kBar, 2, 0, 400, kBar, 2, 48);
    // 650.5 rounds to the even 650.
    EXPECT_EQ(marker(HairpinFirstPoint).StaffY, 650);
    EXPECT_EQ(marker(HairpinSecondPoint).StaffY, 650);
    test::make_empty_score(app, 2, 20);
  }
}

TEST_F(HairpinDrag, AWedgeReleasedLeftOfItsPressKeepsItsDrawnLengthInTheFirstMarker) {
  drag(EventKind::Crescendo, 400, 500, kBar, 3, 0, 300, kBar, 2, 16);
  EXPECT_EQ(std::make_tuple(marker(HairpinFirstPoint).GlyphY, marker(HairpinFirstPoint).Beat),
            std::make_tuple(410, 3));
  EXPECT_EQ(std::make_tuple(marker(HairpinSecondPoint).GlyphY, marker(HairpinSecondPoint).Beat),
            std::make_tuple(300, 2));
}

TEST_F(HairpinDrag, OneUndoSnapshotCoversThePairAndImmediateTranslationRunsOnce) {
  app.settings.Immediate_Translation = true;
  put(test::note(1, 0, DurationCode::Crot));
  drag(EventKind::Crescendo, 300, 500, kBar, 2, 0, 500, kBar, 3, 0);
  EXPECT_EQ(translations, 1);
  EXPECT_EQ(score.Undo_Page_Number, 0);
  EXPECT_EQ(score.Undo_Page(0, kBar, 0).Kind, 1);  // the bar before the drag: the note alone
}

TEST_F(HairpinDrag, DeletingEitherMarkerDeletesTheHairpin) {
  for (const int16_t value : {HairpinFirstPoint, HairpinSecondPoint}) {
    SCOPED_TRACE(value);
    test::make_empty_score(app, 2, 20);
    drag(EventKind::Crescendo, 300, 500, kBar, 2, 0, 900, kBar + 1, 1, 0);
    const bool first = value == HairpinFirstPoint;
    select(1, 0, first ? kBar : kBar + 1);
    reg.Current_Line = 2;
    Notation_DelNote(app.edit_context());
    EXPECT_EQ(score.count(0, 0, kBar), 0);
    EXPECT_EQ(score.count(0, 0, kBar + 1), 0);
  }
}

}  // namespace
}  // namespace vellora
