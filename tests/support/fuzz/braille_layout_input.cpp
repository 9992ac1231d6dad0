// Translate of the fixed score under any preferences file and any user style together: settings
// the readers take either lay the braille out with every line within the line width, or Translate
// says why they cannot.
//
// The input is the preferences file, then the line "[User Style]", then the style file.

#include <optional>
#include <string>
#include <string_view>

#include "config/program_folder.h"
#include "support/braille_document_checks.h"
#include "support/fuzz/fuzz_inputs.h"
#include "support/score_consistency.h"
#include "windows/settings/preferences_file.h"

namespace vellora::fuzz {

namespace {

constexpr std::string_view kStyleHead = "\n[User Style]\n";

void run_braille_layout(FuzzSession& session, const uint8_t* data, std::size_t size) {
  const FuzzSession::Input running = session.begin_input(data, size);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t head = input.find(kStyleHead);
  const std::string_view preferences = input.substr(0, head);
  const std::string_view style =
      head == std::string_view::npos ? std::string_view{} : input.substr(head + kStyleHead.size());

  Application& app = session.app();
  session.write_program_file(kPreferencesFile, reinterpret_cast<const uint8_t*>(preferences.data()),
                             preferences.size());
  Defaults_Read_Config(app.settings_dialog.preferences(), kPreferencesFile);
  session.reopen_fixed_score();
  // Where the events stand, kept alone: a copy of the whole score would cost more than the check.
  const Table<EventLocation, 1> locator = app.score.Event_Locator;
  const int32_t last_id = app.score.Last_Event_Id;
  session.write_program_file("User.sty", reinterpret_cast<const uint8_t*>(style.data()), style.size());
  // The User style is taken (or refused with its message) and the score translated under it.
  session.click({"Usr"}, std::nullopt);

  check(test::score_inconsistency(app.score), "the score after Translate");
  if (!(app.score.Event_Locator == locator) || app.score.Last_Event_Id != last_id)
    finding("Translate moved the score's events");
  const int32_t width = app.braille_layout.Settings.Line_Width;
  if (const std::optional<test::DocumentLineFault> line =
          test::first_overlong_line(app.braille_window.braille_box.text(), width))
    finding("braille line " + std::to_string(line->line) + " holds more than the line width of " +
            std::to_string(width) + " cells: \"" + line->text + "\"");
}

}  // namespace

// The session starts with the fixed score open, as every input leaves it: its stave views stay.
const FuzzInput kBrailleLayoutInput{"braille_layout", Start::FixedScore, run_braille_layout};

}  // namespace vellora::fuzz
