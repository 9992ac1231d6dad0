// The preferences file as the program reads it at start-up, and the same bytes as the settings
// snapshot: a damaged file is kept aside and replaced by the defaults, at most once, and the
// score made from the settings is whole.

#include "app/startup.h"
#include "base/failure_scope.h"
#include "config/program_folder.h"
#include "support/fuzz/fuzz_inputs.h"
#include "support/score_consistency.h"
#include "windows/notation/stave_views.h"
#include "windows/settings/preferences_file.h"

namespace vellora::fuzz {

namespace {

constexpr const char* kRecovery =
    "Configuration File Not Found or Error in File\r\nClick OK to Create Default Configuration";

void run_preferences_file(FuzzSession& session, const uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const FuzzSession::Input running = session.begin_input(data, size, StaveViewsFirst::Removed);
  Application& app = session.app();
  // The program starts again with the input as its preferences file. The start-up's part that
  // reads no preferences finds the program as the reset left it, and is left out where it is proven
  // to change nothing of it (support/fuzz/start_up_before_preferences.h).
  session.write_program_file(kPreferencesFile, data, size);
  Unload_Stave_Views(app.stave_views_context());
  FailureScope scope("MDIForm_Load");
  session.start_up_before_preferences().run(session, scope);
  start_up_from_preferences(app, scope);
  const std::filesystem::path preferences = session.folder() / kPreferencesFile;
  const std::size_t recoveries = session.messages_with(kRecovery);
  if (recoveries > 1) finding("the preferences were recovered more than once");
  // A damaged file is kept aside, or, where no copy of it could be made, left in its place.
  const bool left_in_place =
      recoveries == 1 &&
      test::file_bytes(session.folder() / (std::string(kPreferencesFile) + ".bad")) != input;
  if (left_in_place && test::file_bytes(preferences) != input)
    finding("the damaged preferences file was not kept");
  check(test::score_inconsistency(app.score), "the score made from the preferences");

  // What start-up leaves in the file reads without a recovery, unless it is the damaged file.
  const std::string started = test::file_bytes(preferences);
  if (!left_in_place) {
    Defaults_Read_Config(app.settings_dialog.preferences(), kPreferencesFile);
    if (session.messages_with(kRecovery) != recoveries)
      finding("the preferences written at start-up are refused");
  }

  // The snapshot: recovered from memory at most once, and the preferences file stays as it is.
  session.write_program_file(kSnapshotFile, data, size);
  Defaults_Read_Config(app.settings_dialog.preferences(), kSnapshotFile);
  if (session.messages_with(kRecovery) > recoveries + 1) finding("the snapshot was recovered more than once");
  if (test::file_bytes(preferences) != started) finding("reading the snapshot changed the preferences file");
  check(test::score_inconsistency(app.score), "the score made from the snapshot");
}

}  // namespace

const FuzzInput kPreferencesFileInput{"preferences_file", Start::Program, run_preferences_file};

}  // namespace vellora::fuzz
