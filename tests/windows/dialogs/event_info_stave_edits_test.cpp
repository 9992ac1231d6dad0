// Event Info beside the stave view's edits. It follows the event it shows by its id: an edit of its
// bar that moves it to another slot (a note entered or deleted before it, its chord ordered, an
// Undo) leaves the dialog's buttons acting on that event where it now stands, and once the event is
// deleted they act on nothing. A hairpin drawn with the mouse keeps its wedge through an Apply that
// leaves its end's time as it was.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "score/score_event.h"
#include "scorefile/save_score_file.h"
#include "scorefile/score_file.h"
#include "windows/notation/stave_view_fixture.h"

namespace vellora {
namespace {

// Bar 1 starts a line: its first beat stands at x 135, a beat is 131.25 wide; y 1000 is C4, 900 E4,
// 800 G4 and 700 B4.
double beat_x(int beat) { return 135 + (beat - 1) * 131.25; }

class EventInfoBesideTheStave;

// An edit of bar 1 made in the stave view while the dialog shows the E4 of beat 2.
struct BarEdit {
  const char* name;
  // Crotchets entered before the event is shown, as (beat, y).
  std::initializer_list<std::pair<int, double>> notes;
  std::function<void(EventInfoBesideTheStave&)> edit;
  // Whether the event shown is still in the bar afterwards.
  bool kept = true;
};

// A button of the dialog, pressed.
struct Press {
  const char* name;
  std::function<void(EventInfoDialog&)> press;
};

void PrintTo(const BarEdit& e, std::ostream* out) { *out << e.name; }
void PrintTo(const Press& p, std::ostream* out) { *out << p.name; }

class EventInfoBesideTheStave : public test::StaveViewTest {
 public:
  using StaveViewTest::app, StaveViewTest::double_click, StaveViewTest::drag, StaveViewTest::tool;

  // Crotchets entered in Add mode by double-clicks at (beat, y) of bar 1.
  void notes(std::initializer_list<std::pair<int, double>> places) {
    tool("Add");
    tool("Crot");
    for (const auto& [beat, y] : places) double_click(beat_x(beat), y);
  }
  // Event Info chosen and the event at (beat, y) clicked: the id of the event the dialog shows.
  int32_t show(int beat, double y) {
    app.main_frame.find_menu("Tools")->find("EventInfo")->click();
    click(beat_x(beat), y);
    return app.score.event(0, 0, 1, reg.Info_Slot).EventId;
  }
  int slot_of(int32_t id) const {
    return locate_event(app.score, id) != nullptr ? app.score.Event_Locator(id).Slot : 0;
  }
  std::string saved() { return write_score_file(app.score, score_file_settings(app.score_file_context())); }
  // The events of bar 1 by their ids: beat, value and length.
  std::map<int32_t, std::tuple<int, int, float>> bar_by_id() const {
    std::map<int32_t, std::tuple<int, int, float>> out;
    for (int slot = 1; slot <= app.score.count(0, 0, 1); ++slot) {
      const ScoreEvent& e = app.score.event(0, 0, 1, slot);
      out[e.EventId] = {e.Beat, e.Value, e.Duration};
    }
    return out;
  }

  EventInfoDialog& dialog = app.event_info_dialog;
};

class EventInfoFollows : public EventInfoBesideTheStave,
                         public ::testing::WithParamInterface<std::tuple<BarEdit, Press>> {};

const BarEdit kEdits[] = {
    {"NoteEnteredBefore",
     {{2, 900}, {3, 800}, {4, 700}},
     [](EventInfoBesideTheStave& f) {
       f.notes({{1, 1000}});
     }},
    {"NoteBeforeDeleted",
     {{1, 1000}, {2, 900}, {3, 800}, {4, 700}},
     [](EventInfoBesideTheStave& f) {
       f.tool("Delete");
       f.double_click(beat_x(1), 1000);
     }},
    // G4 added to the E4 as a chord note: the chord is ordered downwards, the E4 last.
    {"ChordOrdered",
     {{2, 900}, {3, 800}, {4, 700}},
     [](EventInfoBesideTheStave& f) {
       f.tool("Chord");
       f.double_click(beat_x(2), 800);
     }},
    // The C4 of beat 1 was entered before the event was shown: Undo takes it back.
    {"Undo",
     {{2, 900}, {3, 800}, {4, 700}, {1, 1000}},
     [](EventInfoBesideTheStave& f) { f.app.main_frame.find_menu("Undo")->click(); }},
    {"DeletedItself",
     {{2, 900}, {3, 800}, {4, 700}},
     [](EventInfoBesideTheStave& f) {
       f.tool("Delete");
       f.double_click(beat_x(2), 900);
     },
     false},
};

const Press kPresses[] = {
    {"Apply",
     [](EventInfoDialog& d) {
       d.length_box.set_text("8");
       d.apply_button.click();
     }},
    {"Delete", [](EventInfoDialog& d) { d.delete_button.click(); }},
    {"Next", [](EventInfoDialog& d) { d.next_event_button.click(); }},
};

TEST_P(EventInfoFollows, TheButtonsActOnTheEventShownWhereverAnEditOfItsBarMovedIt) {
  const auto& [edit, press] = GetParam();
  notes(edit.notes);
  const int32_t shown = show(2, 900);
  ASSERT_NE(shown, 0);
  ASSERT_EQ(app.score.event(0, 0, 1, reg.Info_Slot).Value, 64);
  const int slot_shown = slot_of(shown);
  edit.edit(*this);
  if (edit.kept) {
    ASSERT_NE(slot_of(shown), slot_shown) << "the edit moves the event shown";
  } else {
    ASSERT_EQ(slot_of(shown), 0) << "the edit deletes the event shown";
  }
  auto others = bar_by_id();
  others.erase(shown);
  const std::string before = saved();

  press.press(dialog);
  if (!edit.kept) {
    // Nothing left to act on: the score stays as it was, and the boxes show nothing.
    EXPECT_TRUE(saved() == before);
    EXPECT_EQ(dialog.event_number_box.text(), "");
    return;
  }
  auto after = bar_by_id();
  const std::string name = press.name;
  if (name == "Delete") {
    EXPECT_EQ(slot_of(shown), 0);
  } else if (name == "Apply") {
    ASSERT_NE(slot_of(shown), 0);
    EXPECT_EQ(after[shown], (std::tuple<int, int, float>{2, 64, 8.0f}));
  } else {
    EXPECT_EQ(dialog.event_number_box.text(), std::to_string(slot_of(shown) + 1));
    EXPECT_EQ(reg.Info_Slot, slot_of(shown) + 1);
  }
  after.erase(shown);
  EXPECT_EQ(after, others) << "every other event of the bar keeps its time, pitch and length";
}

INSTANTIATE_TEST_SUITE_P(EveryEditAndButton, EventInfoFollows,
                         ::testing::Combine(::testing::ValuesIn(kEdits), ::testing::ValuesIn(kPresses)),
                         [](const ::testing::TestParamInfo<std::tuple<BarEdit, Press>>& param) {
                           return std::string(std::get<0>(param.param).name) + "_" +
                                  std::get<1>(param.param).name;
                         });

// A crescendo dragged from x 200 to x 500: its wedge ends at 500, where its end marker stands,
// short of the x of beat 4 (528.75), the time the end took. An Apply that gives the end another
// length or part, its time as it was, asks for no other place: the wedge ends at 500 still.
TEST_F(EventInfoBesideTheStave, ApplyOnADrawnHairpinsEndThatKeepsItsTimeLeavesTheWedgeAsDrawn) {
  struct Case {
    const char* what;
    const char* length;  // nullptr: as shown
    const char* part;
  };
  const Case cases[] = {{"its length", "8", nullptr}, {"its part", nullptr, "Upr"}, {"both", "6", "Lwr"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.score.count(0, 0, 1) = 3;
    tool("Cres");
    drag(200, 300, 500, 300);
    ASSERT_EQ(app.score.count(0, 0, 1), 5);
    const ScoreEvent end = app.score.event(0, 0, 1, 5);
    ASSERT_EQ(std::make_tuple(end.Value, end.Beat, end.Ticks, end.EntryX),
              std::make_tuple(HairpinSecondPoint, int16_t{4}, 0, 500));
    ASSERT_EQ(locate_event(app.score, end.PartnerId)->GlyphY, 500);
    EXPECT_EQ(show(4, 300), end.EventId);
    const std::string before = saved();

    if (c.length != nullptr) dialog.length_box.set_text(c.length);
    if (c.part != nullptr) dialog.part_box.set_text(c.part);
    dialog.apply_button.click();
    EXPECT_EQ(locate_event(app.score, end.PartnerId)->GlyphY, 500);
    EXPECT_EQ(locate_event(app.score, end.EventId)->EntryX, 500);
    EXPECT_TRUE(saved() == before) << "a hairpin's marker keeps no length or part of its own";
  }
}

}  // namespace
}  // namespace vellora
