// The Event Info dialog after its Delete: it shows the event that now stands in the slot, so that
// the next Apply, Delete or step starts from what is there, not from the event that is gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "config/build_folders.h"
#include "score/pitch_tables.h"
#include "score/score_event.h"
#include "support/test_app.h"

namespace vellora {
namespace {

TEST(EventInfoAfterDelete, TheDialogShowsTheEventNowInTheDeletedOnesPlace) {
  test::TestApp t;
  Application& app = t.app;
  Registers& reg = app.reg;
  EventInfoDialog& dialog = app.event_info_dialog;
  read_note_name_file(app.pitch, vellora::source_data_folder() / kNoteNameFile);
  Set_Start_Tools(app);
  struct Case {
    const char* name;
    int bar;
    int16_t deleted;
    std::vector<std::string> shown;  // slot, type, beat, MIDI number, note name
    int next_value;                  // the event the next step shows; -1 when there is none
  } cases[] = {
      {"a middle note: the next one moves up", 1, 5, {"5", "Add", "3", "64", "E4"}, 65},
      {"the last note: the one before", 1, 7, {"6", "Add", "3", "64", "E4"}, ClefCode::Treble},
      {"a note before a rest: the rest, with its own value",
       2,
       1,
       {"1", "Insrt", "2", "128", "Rest"},
       RestValue},
      {"the bar's only event: nothing", 3, 1, {"", "", "", "", ""}, -1},
  };
  app.main_frame.find_menu("Tools")->find("EventInfo")->click();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bar 1 opens with its clef, key and time (slots 1-3).
    test::make_empty_score(app, 1, 8);
    int16_t beat = 1;
    for (int16_t value : {60, 62, 64, 65})
      test::add_event(
          app, 0, 0, 1,
          ScoreEvent{.Kind = EventKind::AddedNote, .Beat = beat++, .Value = value, .Duration = 10});
    test::add_event(app, 0, 0, 2,
                    ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 1, .Value = 67, .Duration = 10});
    test::add_event(app, 0, 0, 2,
                    ScoreEvent{.Kind = EventKind::Rest, .Beat = 2, .Value = RestValue, .Duration = 10});
    test::add_event(app, 0, 0, 3,
                    ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 1, .Value = 72, .Duration = 10});
    reg.Current_Page = 0;
    reg.Current_Stave = 0;
    reg.Current_Bar = static_cast<int16_t>(c.bar);
    dialog.show_event(c.deleted);
    dialog.delete_button.click();
    EXPECT_EQ((std::vector<std::string>{dialog.event_number_box.text(), dialog.event_type_box.text(),
                                        dialog.beat_box.text(), dialog.midi_number_box.text(),
                                        dialog.note_box.text()}),
              c.shown);
    EXPECT_EQ(reg.Info_Slot, reg.Current_Slot);
    if (c.next_value < 0) continue;
    dialog.next_event_button.click();
    EXPECT_EQ(app.score.event(0, 0, c.bar, reg.Info_Slot).Value, c.next_value);
  }
}

}  // namespace
}  // namespace vellora
