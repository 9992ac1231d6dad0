// The contexts of the score file and of the braille music file, and the ports through which they
// reach the windows.

#include <new>
#include <utility>

#include "app/application.h"
#include "scorefile/load_score_file.h"
#include "windows/common/save_question.h"

namespace vellora {

ScoreFileContext Application::score_file_context() {
  return ScoreFileContext{edit_context(), doc, main_frame.file_dialog, score_file_ports};
}

BrailleFileContext Application::braille_file_context() {
  return BrailleFileContext{
      dialogs,   reg, doc, main_frame.file_dialog, braille_window.braille_box.content(), braille_file_ports,
      edit_ports};
}

void Application::bind_file_ports() {
  ScoreFilePorts& p = score_file_ports;
  p.set_notation_caption = [this](const std::string& caption) { notation_window.set_caption(caption); };
  p.clear_beats_box = [this] { settings_dialog.beats_box.set_text(""); };
  p.show_staves_box = [this](const std::string& count) { settings_dialog.staves_box.set_text(count); };
  p.show_new_score = [this] { main_frame.show_new_score(); };
  p.set_main_enabled = [this](bool enabled) { main_frame.set_enabled(enabled); };
  p.read_file = [](const std::string& path) { return read_score_file_at(path); };
  braille_file_ports.set_braille_caption = [this](const std::string& caption) {
    braille_window.set_caption(caption);
  };
  braille_file_ports.ask_to_save_edited_braille = [this] {
    return !braille_window.holds_unsaved_edits() || ask_to_save_edited_braille(save_question_context());
  };
  braille_file_ports.show_braille_text = [this](const std::string& text) {
    ui::RichTextBox& box = braille_window.braille_box;
    ui::RichText shown = box.content();
    const bool changed = reg.Braille_Changed;
    try {
      braille_window.show_text(text);
    } catch (const std::bad_alloc&) {
      // The window could not take the text in: it shows what it showed before, changed or not.
      box.set_content(std::move(shown));
      reg.Braille_Changed = changed;
      throw;
    }
    // The braille read is what the transcriber asked to see: a hidden window comes forward.
    if (!braille_window.visible()) main_frame.Braille_Click();
  };
  braille_file_ports.keep_braille_as_made = [this] { braille_window.keep_as_made(); };
}

}  // namespace vellora
