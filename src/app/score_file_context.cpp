// The contexts of the score file and of the braille music file, and the ports through which they
// reach the windows.

#include "app/application.h"
#include "scorefile/load_score_file.h"
#include "windows/common/save_question.h"

namespace vellora {

ScoreFileContext Application::score_file_context() {
  return ScoreFileContext{edit_context(), doc, MDIForm1.CommonDialog1, score_file_ports};
}

BrailleFileContext Application::braille_file_context() {
  return BrailleFileContext{
      dialogs, reg, doc, MDIForm1.CommonDialog1, Form2.Text1.content(), braille_file_ports, edit_ports};
}

void Application::bind_file_ports() {
  ScoreFilePorts& p = score_file_ports;
  p.set_notation_caption = [this](const std::string& caption) { Form1.set_caption(caption); };
  p.clear_beats_box = [this] { Form3.Text5.set_text(""); };
  p.show_staves_box = [this](const std::string& count) { Form3.Text2.set_text(count); };
  p.show_new_score = [this] { MDIForm1.show_new_score(); };
  p.set_main_enabled = [this](bool enabled) { MDIForm1.set_enabled(enabled); };
  p.read_file = [](const std::string& path) { return read_score_file_at(path); };
  braille_file_ports.set_braille_caption = [this](const std::string& caption) { Form2.set_caption(caption); };
  braille_file_ports.ask_to_save_edited_braille = [this] {
    return !Form2.holds_unsaved_edits() || ask_to_save_current_work(save_question_context());
  };
  braille_file_ports.show_braille_text = [this](const std::string& text) {
    Form2.Text1.set_text(text);
    // The braille read is what the transcriber asked to see: a hidden window comes forward.
    if (!Form2.visible()) MDIForm1.Braille_Click();
  };
  braille_file_ports.keep_braille_as_made = [this] { Form2.keep_as_made(); };
}

}  // namespace vellora
