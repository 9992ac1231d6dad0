// File > Load > Braille of any bytes, with a score open: the window shows the file's text, or, for
// a file holding a byte that is no braille, keeps its own and says why; the score is left alone.
// A file that loads is then edited in the window with the keys its bytes after its last line end
// give (support/fuzz/braille_key_script.h), at the page settings they give: after every step the
// text's line ends are all CR LF, every page-end mark is the last character of its line (from the
// start where the file has none inside a line, else once a Return has made the pages again), and
// no message was shown but where the settings refuse the pages. Then the window's text is saved as
// a braille music file, and that file loads back to the same text.

#include <unistd.h>

#include "braille/text/braille_music_file.h"
#include "score/braille_page_sizes.h"
#include "support/braille_page_reading.h"
#include "support/fuzz/braille_key_script.h"
#include "support/fuzz/fuzz_inputs.h"
#include "support/key_script.h"
#include "support/score_consistency.h"

namespace vellora::fuzz {

namespace {

// A finding met at a step of the keys: what was wrong, the step and the whole script.
[[noreturn]] void key_finding(const std::string& what, std::size_t step,
                              const std::vector<BrailleKeyStep>& steps) {
  finding(what + " after step " + std::to_string(step) +
          " of the keys: " + describe_braille_key_steps(steps));
}

void edit_with_keys(FuzzSession& session, const std::vector<BrailleKeyStep>& steps) {
  Application& app = session.app();
  ui::RichTextBox& box = app.braille_window.braille_box;
  // The line ends and the page-end marks read alike whether the pages are numbered or not.
  const auto pages = [&] { return test::read_braille_pages(box.text(), false); };
  // A page-end mark the file has inside a line stays there until the pages are made again.
  bool marks_end_lines = !pages().stray_mark;
  // The window gets the keyboard, as a click in it gives it.
  if (box.on_got_focus) box.on_got_focus();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::size_t messages = session.messages();
    play_braille_key_step(app, steps[i]);
    // A Return makes the pages again, unless the settings refuse them, which a message says. Only
    // pages of one line, which leave no room for their number lines, are refused.
    const bool told = session.messages() != messages;
    const BraillePageFields& page = app.settings.braille_page;
    if (told && !(read_page_size(page, PageSize::Page_Length).value == 1 && page.Braille_Page_Numbering))
      key_finding("a message was shown where the page settings refuse nothing", i + 1, steps);
    if (steps[i].key_code == test::kKeyEnter && !told) marks_end_lines = true;
    const test::BraillePageReading now = pages();
    if (now.line_end_not_crlf) key_finding("a line end of the braille is not CR LF", i + 1, steps);
    if (marks_end_lines && now.stray_mark)
      key_finding("a page-end mark is not the last character of its line", i + 1, steps);
  }
}

// File > Save > Braille Music of the window's text, then File > Load > Braille of that file.
void save_and_load_back(FuzzSession& session, const std::filesystem::path& beside,
                        const std::vector<BrailleKeyStep>& steps) {
  Application& app = session.app();
  const std::string text = app.braille_window.braille_box.text();
  const std::filesystem::path saved = beside.parent_path() / "saved.brm";
  // Written afresh: Save asks no question about a file of an earlier input.
  ::unlink(saved.c_str());
  session.click({"File", "Save", "Save_Braille"}, saved);
  if (!std::filesystem::exists(saved) || app.reg.Braille_Changed)
    key_finding("the braille window's text was not saved", steps.size(), steps);
  session.click({"File", "Load", "Load_Braille"}, saved);
  if (app.braille_window.braille_box.text() != text)
    key_finding("the braille saved loads back as other text", steps.size(), steps);
  if (app.reg.Braille_Changed)
    key_finding("a braille file just loaded back counts as changed", steps.size(), steps);
}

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
  const bool braille = !first_foreign_braille_byte(bytes);
  if (!braille) {
    if (text != shown) finding("a file that is no braille changed the braille window");
    if (session.messages() == messages) finding("a file that is no braille was refused without a message");
  } else if (text != braille_text_from_file(bytes)) {
    finding("the braille window does not hold the file's text");
  }
  if (app.reg.Braille_Changed) finding("a braille file just loaded counts as changed");
  if (braille) {
    const std::vector<BrailleKeyStep> steps = braille_key_steps(bytes);
    edit_with_keys(session, steps);
    save_and_load_back(session, file, steps);
  }
  check(test::score_difference(before, app.score), "the score after a braille file");
}

}  // namespace

const FuzzInput kBrailleFileInput{"braille_file", Start::FixedScore, run_braille_file};

}  // namespace vellora::fuzz
