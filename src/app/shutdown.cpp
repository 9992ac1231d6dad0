// Closing the main frame ends the program: the save question, then the fonts, the MIDI output and
// the end sound.

#include "app/application.h"
#include "app/startup.h"
#include "base/failure_scope.h"
#include "braille/text/braille_music_file.h"
#include "config/program_files.h"
#include "scorefile/save_score_file.h"

namespace vellora {

void MDIForm_QueryUnload(Application& app, bool& cancel) {
  Registers& reg = app.reg;
  if (!reg.Score_Changed && !reg.Braille_Changed) return;
  const ui::MsgAnswer answer =
      app.dialogs.message_box("Do you wish to Save your Current Work before Exiting?",
                              ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, ui::kAppTitle);
  if (answer == ui::MsgAnswer::Cancel) {
    cancel = true;
    return;
  }
  if (answer != ui::MsgAnswer::Yes) return;
  // A save that was cancelled or failed keeps the program open: the work is not lost.
  if (reg.Score_Changed && !Save_Score_File(app.score_file_context())) {
    cancel = true;
    return;
  }
  if (reg.Braille_Changed && !Save_Braille_File(app.braille_file_context())) cancel = true;
}

void MDIForm_Unload(Application& app) {
  FailureScope scope("MDIForm_Unload");
  scope.step([&] {
    app.platform.fonts.remove_font((app.files.fonts / kMusicFontFile).string());
    app.platform.fonts.remove_font((app.files.fonts / kBrailleFontFile).string());
  });
  scope.step([&] { app.edit_ports.Midi_Close(); });
  scope.step([&] { app.platform.sounds.play((app.files.sounds / kEndSoundFile).string(), true); });
  app.request_quit();
}

}  // namespace vellora
