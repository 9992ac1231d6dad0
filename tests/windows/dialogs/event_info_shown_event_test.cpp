// The Event Info dialog acts on the event it shows: the one a click in the notation chose, in its
// own bar, however the pointer crossed other bars (taking the cursor with it) on its way to the
// dialog's buttons. The highlight stays on the event shown.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "config/program_folder.h"
#include "score/score_event.h"
#include "scorefile/save_score_file.h"
#include "scorefile/score_file.h"
#include "support/event_clicks.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"

namespace vellora {
namespace {

// The program started, spans.vel opened (two staves: bar 1 of the upper one holds a triplet and
// its notes, bar 2 a crescendo), Event Info chosen.
class ShownEvent : public ::testing::Test {
 public:
  ShownEvent() {
    seed_program_folder(t.folder, installed_data_folder());
    app.main_frame.show();
    finish_start_up(app);
    t.dialogs.answer_file((test::test_data_folder() / "scorefile" / "spans.vel").string());
    app.main_frame.find_menu("VelloraLoad")->click();
    app.main_frame.find_menu("Tools")->find("EventInfo")->click();
  }

  // The first slot of bar `bar` of the upper stave holding an event of `kind`.
  int slot_of(int bar, int16_t kind) const {
    for (int slot = 1; slot <= app.score.count(0, 0, bar); ++slot)
      if (app.score.event(0, 0, bar, slot).kind_code() == kind) return slot;
    ADD_FAILURE() << "no event of kind " << kind << " in bar " << bar;
    return 1;
  }
  // The pointer moved, no button held, to x in the upper stave's first view (bars 1 and 2).
  void move_pointer_to(double x) {
    app.notation_window.stave_views(0).on_mouse_move(ui::MouseEvent{0, 0, x, 600});
  }
  std::vector<int> highlighted(int bar) const {
    std::vector<int> slots;
    for (int slot = 1; slot <= app.score.count(0, 0, bar); ++slot)
      if (app.score.event(0, 0, bar, slot).Kind & KindHighlight) slots.push_back(slot);
    return slots;
  }
  // What File > Save > Vellora writes now.
  std::string saved() { return write_score_file(app.score, score_file_settings(app.score_file_context())); }
  std::vector<ScoreEvent> bar_events(int bar) const {
    std::vector<ScoreEvent> events;
    for (int slot = 1; slot <= app.score.count(0, 0, bar); ++slot) {
      ScoreEvent e = app.score.event(0, 0, bar, slot);
      e.Kind = e.kind_code();
      events.push_back(e);
    }
    return events;
  }

  test::TestApp t;
  Application& app = t.app;
  EventInfoDialog& dialog = app.event_info_dialog;
};

// Each button, pressed after the pointer took the cursor into bar 2: Delete removes the note shown
// in bar 1, a step shows the next event of bar 1, Apply gives the note of bar 1 its new length; bar 2 keeps
// its events and shows no highlight, and the event the dialog holds afterwards has it.
TEST_F(ShownEvent, EveryButtonActsOnTheEventShownInItsBar) {
  struct Case {
    const char* button;
    std::function<void(ShownEvent&)> press;
  };
  const Case cases[] = {
      {"Delete", [](ShownEvent& s) { s.dialog.delete_button.click(); }},
      {"Next", [](ShownEvent& s) { s.dialog.next_event_button.click(); }},
      {"Apply",
       [](ShownEvent& s) {
         s.dialog.length_box.set_text("8");
         s.dialog.apply_button.click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    if (app.reg.Score_Changed) t.dialogs.answer_message(ui::MsgAnswer::No);
    t.dialogs.answer_file((test::test_data_folder() / "scorefile" / "spans.vel").string());
    app.main_frame.find_menu("VelloraLoad")->click();
    app.main_frame.find_menu("Tools")->find("EventInfo")->click();
    const int slot = slot_of(1, EventKind::Note);
    const ScoreEvent note = app.score.event(0, 0, 1, slot);
    test::click_on_event(app, 0, 1, slot);
    ASSERT_EQ(dialog.event_number_box.text(), std::to_string(slot));
    ASSERT_EQ(highlighted(1), std::vector<int>{slot});
    const std::vector<ScoreEvent> bar2 = bar_events(2);
    move_pointer_to(900);
    ASSERT_EQ(app.reg.Current_Bar, 2) << "the pointer took the cursor into bar 2";

    c.press(*this);
    EXPECT_EQ(bar_events(2), bar2);
    EXPECT_EQ(highlighted(2), std::vector<int>{});
    EXPECT_EQ(highlighted(1), std::vector<int>{app.reg.Info_Slot});
    const int shown = std::stoi(dialog.event_number_box.text());
    const ScoreEvent* after = locate_event(app.score, note.EventId);
    if (std::string(c.button) == "Delete") {
      EXPECT_EQ(after, nullptr);
      EXPECT_EQ(shown, slot);
    } else if (std::string(c.button) == "Apply") {
      ASSERT_NE(after, nullptr);
      EXPECT_EQ(after->Duration, 8);
      EXPECT_EQ(app.score.Event_Locator(note.EventId).Bar, 1);
    } else {
      EXPECT_EQ(shown, slot + 1);
    }
    // The cursor is on the bar of the event shown, so that the next button acts there too.
    EXPECT_EQ(app.reg.Current_Bar, 1);
  }
}

// The event shown is gone from the bar (another score loaded over it): Delete and Apply find
// nothing to act on, say so by emptying the boxes, and change nothing of the score in hand, then
// or at a press after.
TEST_F(ShownEvent, AnEventNoLongerThereIsNotActedOn) {
  const int slot = slot_of(1, EventKind::Note);
  test::click_on_event(app, 0, 1, slot);
  ASSERT_EQ(dialog.event_number_box.text(), std::to_string(slot));
  t.dialogs.answer_file((test::test_data_folder() / "midi" / "chorale.mid").string());
  app.main_frame.find_menu("File")->find("Load")->find("Midi")->click();
  const std::string before = saved();
  for (ui::CommandButton* button : {&dialog.delete_button, &dialog.apply_button, &dialog.delete_button}) {
    button->click();
    EXPECT_EQ(dialog.event_number_box.text(), "");
    EXPECT_EQ(saved(), before);
  }
}

// Apply with nothing typed, on either marker of a hairpin, leaves the wedge where it was; an end
// marker given another time takes the wedge's end to that time's place in the bar, not to the
// stave view's left edge.
TEST_F(ShownEvent, ApplyOnAHairpinsEndMovesTheWedgesEndOnlyWhenTheEndMoves) {
  const int end = [&] {
    for (int slot = 1; slot <= app.score.count(0, 0, 2); ++slot) {
      const ScoreEvent& e = app.score.event(0, 0, 2, slot);
      if (e.kind_code() == EventKind::Crescendo && e.Value == HairpinSecondPoint) return slot;
    }
    ADD_FAILURE() << "no crescendo end in bar 2";
    return 1;
  }();
  const ScoreEvent end_marker = app.score.event(0, 0, 2, end);
  const int32_t start_id = end_marker.PartnerId;
  ASSERT_NE(locate_event(app.score, start_id), nullptr);
  const int32_t wedge_end = locate_event(app.score, start_id)->GlyphY;
  ASSERT_GT(wedge_end, 662) << "the wedge ends in bar 2's half of the view";

  app.reg.Current_Page = 0;
  app.reg.Current_Stave = 0;
  app.reg.Current_Line = 0;
  app.reg.Current_Bar = 2;
  dialog.show_event(static_cast<int16_t>(end));
  const std::string before = saved();
  dialog.apply_button.click();
  EXPECT_EQ(locate_event(app.score, start_id)->GlyphY, wedge_end);
  EXPECT_EQ(saved(), before);

  // One beat later: the wedge ends a beat further right, within bar 2's half of the view.
  dialog.show_event(static_cast<int16_t>(app.score.Event_Locator(end_marker.EventId).Slot));
  dialog.beat_box.set_text(std::to_string(end_marker.Beat + 1));
  dialog.apply_button.click();
  const ScoreEvent& moved = *locate_event(app.score, end_marker.EventId);
  EXPECT_EQ(moved.Beat, end_marker.Beat + 1);
  const int32_t new_end = locate_event(app.score, start_id)->GlyphY;
  EXPECT_GT(new_end, wedge_end);
  EXPECT_LT(new_end, 1324);
  EXPECT_EQ(moved.EntryX, new_end);
}

}  // namespace
}  // namespace vellora
