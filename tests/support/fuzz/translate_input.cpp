// Translate of the fixed score under any preferences file: every combination of settings the
// reader takes either lays out or gives its message, and leaves every event where it was.

#include "config/program_folder.h"
#include "support/fuzz/fuzz_inputs.h"
#include "support/score_consistency.h"
#include "windows/settings/preferences_file.h"

namespace vellora::fuzz {

namespace {

void run_translate(FuzzSession& session, const uint8_t* data, std::size_t size) {
  const FuzzSession::Input running = session.begin_input(data, size);
  // The preferences as the program reads them when it starts, then the score opened.
  session.write_program_file(kPreferencesFile, data, size);
  Defaults_Read_Config(session.app().settings_dialog.preferences(), kPreferencesFile);
  session.reopen_fixed_score();
  // Where the events stand, kept alone: a copy of the whole score would cost more than the check.
  const Table<EventLocation, 1> locator = session.app().score.Event_Locator;
  const int32_t last_id = session.app().score.Last_Event_Id;
  session.click({"Options", "Translate"}, std::nullopt);
  const ScoreTables& after = session.app().score;
  check(test::score_inconsistency(after), "the score after Translate");
  // The translation marks spans in the events it reads; every event stays where it was.
  if (!(after.Event_Locator == locator) || after.Last_Event_Id != last_id)
    finding("Translate moved the score's events");
}

}  // namespace

// The session starts with the fixed score open, as every input leaves it: its stave views stay.
const FuzzInput kTranslateInput{"translate", Start::FixedScore, run_translate};

}  // namespace vellora::fuzz
