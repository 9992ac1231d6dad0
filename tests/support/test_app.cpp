/*
 * Puts a whole application into a known state for a test by filling its settings, registers and
 * score directly. The score helpers pass the application's own tables on to the ScoreTables
 * versions.
 */
#include "support/test_app.h"

#include <utility>

#include "app/startup.h"
#include "config/build_folders.h"
#include "score/pitch_tables.h"

namespace vellora::test {

// Set in the body, because folder is declared after app and is not built yet when app is.
TestApp::TestApp() { app.settings.Program_Folder = folder; }

void make_empty_score(Application& app, int staves, int max_bars_per_page, int last_page) {
  make_empty_score(app.score, staves, max_bars_per_page, last_page);
}

ScoreEvent& add_event(Application& app, int page, int stave, int bar, ScoreEvent event) {
  return add_event(app.score, page, stave, bar, event);
}

void ready_to_play_every_stave(TestApp& t) {
  t.app.settings.Combine_Staves_On = true;
  t.app.reg.Current_Page = 0;
  t.app.midi_state.Midi_Enabled = 1;
  t.fakes.midi.opened_device = 0;
  t.fakes.midi.messages.clear();
  t.fakes.midi.sent_at.clear();
}

void start_editing_empty_score(Application& app, int staves, int max_bars_per_page) {
  read_note_name_file(app.pitch, vellora::source_data_folder() / kNoteNameFile);
  make_empty_score(app, staves, max_bars_per_page);
  Set_Start_Tools(app);
}

}  // namespace vellora::test
