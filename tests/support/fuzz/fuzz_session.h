#pragma once
// The program a fuzz target feeds its inputs to: started once with the fake platform and scripted
// dialogs in a program folder of its own, and brought back to the state it started in before every
// input, so that an input runs in thousands a second and finds what the one before it left of it
// nothing. Also the checks every target makes of what a reader left behind. A failed check prints
// what was wrong and aborts, which libFuzzer reports as a finding with the input that caused it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "support/fuzz/program_parts.h"
#include "support/fuzz/start_up_before_preferences.h"
#include "support/fuzz/stave_view_places.h"
#include "support/test_app.h"

namespace vellora::fuzz {

// The score every reader meets open: a small score of two staves with spans, texts and lyrics.
const std::filesystem::path& fixed_score();

[[noreturn]] void finding(const std::string& what);
// A finding when `fault` holds one, named by what was being checked.
void check(const std::optional<std::string>& fault, const std::string& what);

// What an input begins with: the program as it starts, or with the fixed score open besides.
enum class Start { Program, FixedScore };

// Whether an input's opening of the fixed score may be skipped where it is proven to change nothing
// (see reopen_fixed_score), or is always made.
enum class Reopening { WhereProven, Always };

// Whether an input begins by removing the stave views beyond the first (to make those of a page
// of its own): the views the reset would make for it need not be made.
enum class StaveViewsFirst { AsLeft, Removed };

// Where the session keeps its files (the program folder, the inputs and a copy of the fixed
// score): temporary folders of their own, or one named by the same path on every run
// (FolderByDescriptor), which a fuzz target's process holds alone.
enum class SessionFolders { Temporary, SamePathEveryRun };

class FolderByDescriptor;
class FolderChanges;
class ProgramState;

class FuzzSession {
 public:
  // Starts the program, its folder seeded with the installed preferences and style files, and
  // opens the fixed score when asked; what it then holds is what every input begins with.
  explicit FuzzSession(Start start, Reopening reopening = Reopening::WhereProven,
                       SessionFolders folders = SessionFolders::Temporary);
  ~FuzzSession();
  FuzzSession(const FuzzSession&) = delete;
  FuzzSession& operator=(const FuzzSession&) = delete;

  // An input running on the program. When it ends (its target returns), the program is brought
  // back to the state it started in: the program folder's files, the score and every register,
  // setting and tool, the preferences as the settings dialog holds them, the stave views, the
  // windows' texts and captions, the dialogs' answers and the fakes' records. A finding when
  // something of the input is still to be seen afterwards. What the input made is gone within its
  // own run, so libFuzzer finds as many frees as allocations and runs it again for a leak only
  // when there may be one.
  //
  // Comparing replays, the session also keeps what each input left (messages, windows, stave
  // views, score, settings, program folder) and finds it a leak when an input given again, after others,
  // leaves anything else: tools/fuzz.sh gives every seed twice, in another order the second time, with
  // VELLORA_FUZZ_REPLAY set, and the tests give their fixtures in two orders.
  class Input {
   public:
    explicit Input(FuzzSession& session) : session_(session) {}
    ~Input() { session_.end_input(); }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

   private:
    FuzzSession& session_;
  };
  //
  // An input that begins by removing the stave views beyond the first says so: the reset before
  // the next such input then leaves those views unmade, where it is proven (once, by the first
  // reset after such an input) that making them and removing them leaves every part of the
  // program (a ProgramState) as leaving them unmade does. An input of another kind finds them
  // made, as the reset makes them.
  [[nodiscard]] Input begin_input(const uint8_t* data, std::size_t size,
                                  StaveViewsFirst views = StaveViewsFirst::AsLeft);
  // How many resets left the stave views unmade for the input after them.
  std::size_t views_left_unmade() const { return views_left_unmade_; }

  void compare_replays() { replay_ = true; }
  bool comparing_replays() const { return replay_; }
  // What `input` left when it last ran while replays were compared, by its parts; empty when it
  // has not run so.
  std::vector<std::pair<const char*, std::size_t>> left_by(const std::string& input) const;
  // How many inputs given again were compared with what they left before.
  std::size_t replays_compared() const { return replays_compared_; }

  Application& app() { return t_->app; }
  // The start-up's part that reads no preferences, for the inputs that start the program again.
  StartUpBeforePreferences& start_up_before_preferences() { return start_up_before_preferences_; }
  // What the program last put on the clipboard.
  const std::string& clipboard() const { return t_->fakes.clipboard.content; }
  // The score every input begins with.
  const ScoreTables& start_score() const;
  ui::ScriptedDialogs& dialogs() { return t_->dialogs; }
  const std::filesystem::path& folder() const { return t_->folder; }

  // The input's bytes as the file `name` of a folder of inputs beside the program folder; the
  // program's own files are written with write_program_file.
  std::filesystem::path write(const std::string& name, const uint8_t* data, std::size_t size);
  void write_program_file(const std::string& name, const uint8_t* data, std::size_t size);

  // A menu command of the main frame, its file dialog answered with `file` when given; the
  // unsaved-work question, should one come, is answered No.
  void click(std::initializer_list<const char*> menu, const std::optional<std::filesystem::path>& file);

  // File > Load > Vellora of the fixed score; a finding when it is not loaded.
  void open_fixed_score();
  // The fixed score opened again by an input that began with it open. The session started with the
  // fixed score open proves once, for two readings of a preferences file from the start (its own
  // file, and an empty one whose reading falls back to the defaults), that opening the fixed score
  // after the reading leaves every part of the program (a ProgramState) as it is then taken, the
  // messages as they were, and opens no file of the program folder; and that putting the program
  // to that state from where the reading left it does the same, setting only the parts of the
  // program and the controls in which the two states differ. Where the program now stands in
  // every part as one of those readings left it, opening would leave the program as proven, and
  // it is put to that in place of opening; anywhere else the score is opened.
  void reopen_fixed_score();
  // How many openings reopen_fixed_score made by putting the program back.
  std::size_t reopenings_put_back() const { return reopenings_put_back_; }
  // Whether the last score file load took the file.
  bool loaded(const std::filesystem::path& file) const;

  // Message boxes shown since the last reset, and how many of them have this text.
  std::size_t messages() const;
  std::size_t messages_with(const std::string& text) const;

  // The checks of a score a reader took or an edit made: consistent tables, a character for every
  // note and rest (of a score file, every one it came with), nothing the score file would refuse, and a saved
  // copy that loads back. A score read from a score file loads back with the same music, and one made by
  // editing with the same music in its events (those up to each bar's count), where only the drawing values
  // may differ (support/fuzz/kept_music.h); either saves again to a file of the same music, and when its
  // bytes differ, the score loaded from them translates to the same braille as the one saved.
  enum class Taken { Imported, Loaded, Edited };
  void check_taken_score(Taken taken);
  // How many scores taken were loaded back and compared, and how many of them came back with
  // drawing values alone otherwise.
  std::size_t loads_compared() const { return loads_compared_; }
  std::size_t drawing_values_differ() const { return drawing_values_differ_; }

 private:
  struct Snapshot;
  void end_input();
  // File > Load > Vellora of a score the checks saved: a finding when it is refused, its tables
  // disagree or a note or rest has no character (where `as_read` is given, one that had one when
  // the score was read from the input: see note_without_character).
  void load_back(const std::filesystem::path& file, const EventTable<4>* as_read = nullptr,
                 bool files_lengths = false);
  // The open score translated (Translate), as the braille window and document then hold it.
  std::string translation();
  // The score loaded back, whose save gives `bytes` other than it was loaded from, and the score
  // those bytes load to translate alike.
  void check_second_load(const std::string& bytes, const EventTable<4>* as_read);
  // The first stave view that is not as the program started with them, or nothing.
  std::optional<std::string> views_unlike_start();
  void restore();
  void restore_folder();
  // Puts back the program's values, windows, stave views and clipboard, not the dialogs' records
  // or the program folder. The preferences come back from the start's controls; when they do
  // not, `read_file` tells whether they may be read again from the start's preferences file, which
  // is then the folder's: if not, nothing more is done and the answer is false.
  enum class PreferencesFile { MayBeRead, NotRead };
  // `to` is the state put back: the start's, or another taken the same way.
  // Only `parts` are put back (the rest of the values and controls is taken to stand as in `to`
  // already), besides the cheap parts: the clipboard, the stave views, the captions, the braille
  // window and which windows show.
  // `views`: whether the views the input left are all removed and those of `to` left unmade.
  enum class Views { Made, LeftUnmade };
  bool put_back_program(const Snapshot& to, PreferencesFile read_file,
                        const ProgramParts& parts = ProgramParts::all(), Views views = Views::Made);
  // Whether leaving the stave views unmade at the reset is proven to leave the program as making
  // them and removing them does; proven on the first call, from the program as an input left it.
  bool prove_views_left_unmade();
  // The first stave view beyond the first that is loaded, or nothing.
  std::optional<std::string> views_made();
  void restore_values(const Snapshot& to, const ProgramParts& parts);
  // The program as it stands now, taken to be put back.
  std::unique_ptr<Snapshot> take_snapshot();
  void prove_reopening();
  // Whether reading the preferences file `preferences` (nothing: the start's own, left in place)
  // from the start, then opening the fixed score, is proven to be replaced by putting the program
  // back; if so, the reading is kept among proven_readings_.
  void prove_reopening_after(const std::optional<std::string>& preferences);
  struct ProvenReading;
  // Puts the program, standing as `reading` left it, to what opening then leaves: the parts that
  // differ, and the controls that hold otherwise.
  bool put_back_after(const ProvenReading& reading);

  // What the input just run left, by its parts, each as a hash; and the comparison with what the
  // same input left when it ran before.
  std::vector<std::pair<const char*, std::size_t>> outcome();
  void compare_outcome();

  DrawingsPutBack drawings_put_back_;
  // Made before the program and gone after it.
  std::unique_ptr<FolderByDescriptor> same_path_;
  std::unique_ptr<test::TestApp> t_;
  std::unique_ptr<Snapshot> start_;
  // What of the program folder an input changed.
  std::unique_ptr<FolderChanges> folder_changes_;
  // A reading of preferences from the start after which opening the fixed score is proven to leave
  // the program as `opened` (the start itself when that is null): the program as the reading left
  // it, and what opening then leaves.
  std::vector<ProvenReading> proven_readings_;
  std::size_t last_reading_matched_ = 0;
  std::size_t reopenings_put_back_ = 0;
  // The input running began by removing the stave views; the last reset left them unmade; whether
  // leaving them so is proven (not yet tried when empty).
  bool input_removes_views_ = false;
  bool views_unmade_ = false;
  std::optional<bool> views_may_be_left_unmade_;
  std::size_t views_left_unmade_ = 0;
  StartUpBeforePreferences start_up_before_preferences_;
  bool replay_ = false;
  std::size_t replays_compared_ = 0;
  std::size_t loads_compared_ = 0;
  std::size_t drawing_values_differ_ = 0;
  std::optional<std::string> running_;  // the input running, kept only when replaying
  std::map<std::string, std::vector<std::pair<const char*, std::size_t>>> outcomes_;
  // The inputs, and the score files the checks save, are kept out of the program folder, which
  // then changes only when the program changes it.
  test::TempFolder inputs_;
  std::filesystem::path inputs_path_;
  // The fixed score the session opens: the test data's, or its copy beside the program folder.
  std::filesystem::path fixed_score_;
};

// The input as the file `name` given to the menu command that reads it into the score, with the
// fixed score open. `taken` tells whether the command took the file: then the score passes the
// checks of a taken score; else a message told the user and the open score is exactly as it was.
void read_into_score(FuzzSession& session, const uint8_t* data, std::size_t size, const std::string& name,
                     std::initializer_list<const char*> menu, FuzzSession::Taken kind,
                     const std::function<bool(FuzzSession&, const std::filesystem::path&)>& taken);

}  // namespace vellora::fuzz
