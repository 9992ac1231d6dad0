// File > Load > Braille of any bytes, with a score open: the window shows the file's text, or, for
// a file holding a byte that is no braille, keeps its own and says why; the score is left alone.

#include "braille/text/braille_music_file.h"
#include "support/fuzz/fuzz_inputs.h"
#include "support/score_consistency.h"

namespace vellora::fuzz {

namespace {

void run_braille_file(FuzzSession& session, const uint8_t* data, std::size_t size) {
  const FuzzSession::Input running = session.begin_input(data, size);
  const ScoreTables& before = session.start_score();
  const std::string shown = session.app().braille_window.braille_box.text();
  const std::size_t messages = session.messages();
  const std::filesystem::path file = session.write("input.brm", data, size);
  session.click({"File", "Load", "Load_Braille"}, file);
  Application& app = session.app();
  const std::string text = app.braille_window.braille_box.text();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (first_foreign_braille_byte(bytes)) {
    if (text != shown) finding("a file that is no braille changed the braille window");
    if (session.messages() == messages) finding("a file that is no braille was refused without a message");
  } else if (text != braille_text_from_file(bytes)) {
    finding("the braille window does not hold the file's text");
  }
  if (app.reg.Braille_Changed) finding("a braille file just loaded counts as changed");
  check(test::score_difference(before, app.score), "the score after a braille file");
}

}  // namespace

const FuzzInput kBrailleFileInput{"braille_file", Start::FixedScore, run_braille_file};

}  // namespace vellora::fuzz
