// File > Load > Braille of any bytes, with a score open: the window shows the file's text, and
// the score is left alone.

#include "braille/text/braille_music_file.h"
#include "support/fuzz/fuzz_inputs.h"
#include "support/score_consistency.h"

namespace vellora::fuzz {

namespace {

void run_braille_file(FuzzSession& session, const uint8_t* data, std::size_t size) {
  const FuzzSession::Input running = session.begin_input(data, size);
  const ScoreTables& before = session.start_score();
  const std::filesystem::path file = session.write("input.brm", data, size);
  session.click({"File", "Load", "Load_Braille"}, file);
  Application& app = session.app();
  const std::string text = app.braille_window.braille_box.text();
  if (text != braille_text_from_file(std::string_view(reinterpret_cast<const char*>(data), size)))
    finding("the braille window does not hold the file's text");
  if (app.reg.Braille_Changed) finding("a braille file just loaded counts as changed");
  check(test::score_difference(before, app.score), "the score after a braille file");
}

}  // namespace

const FuzzInput kBrailleFileInput{"braille_file", Start::FixedScore, run_braille_file};

}  // namespace vellora::fuzz
