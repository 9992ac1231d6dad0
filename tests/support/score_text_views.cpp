/*
 * Reads the note names, builds the score from the text, then has the ports drop the old stave
 * views and define new ones, ending on page 0.
 */
#include "support/score_text_views.h"

#include "app/application.h"
#include "batch/score_text.h"
#include "config/build_folders.h"
#include "score/pitch_tables.h"

namespace vellora::test {

void build_score_text_with_views(Application& app, const std::string& text) {
  read_note_name_file(app.pitch, vellora::source_data_folder().string() + "/" + kNoteNameFile);
  batch::build_score_from_text(app, text);
  app.edit_ports.Unload_Stave_Views();
  app.edit_ports.Notation_DefineStaves();
  app.reg.Current_Page = 0;
}

}  // namespace vellora::test
