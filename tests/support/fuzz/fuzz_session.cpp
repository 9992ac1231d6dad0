#include "support/fuzz/fuzz_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "app/startup.h"
#include "app/startup_devices.h"
#include "base/failure_scope.h"
#include "config/program_folder.h"
#include "score/event_table.h"
#include "scorefile/load_score_file.h"
#include "scorefile/save_score_file.h"
#include "scorefile/score_file.h"
#include "scorefile/score_file_limits.h"
#include "scorefile/score_file_values.h"
#include "support/fuzz/folder_by_descriptor.h"
#include "support/fuzz/folder_changes.h"
#include "support/fuzz/folder_reads.h"
#include "support/fuzz/fuzz_inputs.h"
#include "support/fuzz/kept_music.h"
#include "support/fuzz/program_state.h"
#include "support/fuzz/score_put_back.h"
#include "support/fuzz/stave_view_places.h"
#include "support/score_consistency.h"
#include "support/test_data_folder.h"
#include "ui/window_snapshot.h"
#include "windows/notation/notation_window.h"
#include "windows/notation/stave_views.h"
#include "windows/settings/preferences_file.h"

namespace vellora::fuzz {

void finding(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

void check(const std::optional<std::string>& fault, const std::string& what) {
  if (fault) finding(what + ": " + *fault);
}

const std::filesystem::path& fixed_score() {
  // Opened by every input that translates: the path is made once.
  static const std::filesystem::path path = test::test_data_folder() / "scorefile" / "spans.vel";
  return path;
}

namespace {

// How many of the scores a target loaded back came back with drawing values alone otherwise: no
// finding, but measured. Told at the end of the run, and every thousand scores on the way, so
// that a run that ends at a finding has told it too.
class DrawingValuesReport {
 public:
  explicit DrawingValuesReport(const FuzzSession& session) : session_(session) {}
  ~DrawingValuesReport() { tell(""); }
  DrawingValuesReport(const DrawingValuesReport&) = delete;
  DrawingValuesReport& operator=(const DrawingValuesReport&) = delete;

  void after_input() {
    const std::size_t compared = session_.loads_compared();
    if (compared != told_ && compared % 1000 == 0) tell(" so far");
  }

 private:
  void tell(const char* when) {
    told_ = session_.loads_compared();
    if (told_ == 0) return;
    std::fprintf(stderr, "drawing values differ in %zu of %zu inputs%s\n", session_.drawing_values_differ(),
                 told_, when);
    std::fflush(stderr);
  }

  const FuzzSession& session_;
  std::size_t told_ = 0;
};

}  // namespace

int run_in_target_session(const FuzzInput& input, const uint8_t* data, std::size_t size) {
  // A fuzz target runs one kind of input for its whole life: the session is made for the first.
  static FuzzSession session(input.start, Reopening::WhereProven, SessionFolders::SamePathEveryRun);
  // Made after the session, and so gone before it.
  static DrawingValuesReport report(session);
  input.run(session, data, size);
  report.after_input();
  return 0;
}

namespace {

// Every entry of a menu tree, depth first.
template <typename Visit>
void each_menu_item(const std::vector<std::unique_ptr<ui::MenuItem>>& items, Visit visit) {
  for (const std::unique_ptr<ui::MenuItem>& item : items) {
    visit(*item);
    each_menu_item(item->items(), visit);
  }
}

struct MenuState {
  bool checked, enabled, visible;
  bool operator==(const MenuState&) const = default;
};

std::vector<MenuState> menu_states(Application& app) {
  std::vector<MenuState> states;
  for (ui::Window* window : app.windows())
    each_menu_item(window->menus(), [&](const ui::MenuItem& item) {
      states.push_back({item.checked(), item.enabled(), item.visible()});
    });
  return states;
}

void set_menu_states(Application& app, const std::vector<MenuState>& states) {
  std::size_t i = 0;
  for (ui::Window* window : app.windows())
    each_menu_item(window->menus(), [&](ui::MenuItem& item) {
      if (i >= states.size()) return;
      const MenuState& s = states[i++];
      if (item.checked() != s.checked) item.set_checked(s.checked);
      if (item.enabled() != s.enabled) item.set_enabled(s.enabled);
      if (item.visible() != s.visible) item.set_visible(s.visible);
    });
}

// Straight to a new file in place of the old one: writing thousands of inputs a second asks for
// no buffer, and a file cut short and written again would wait for the disk.
void write_file(const char* path, const uint8_t* data, std::size_t size) {
  ::unlink(path);
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) finding(std::string("the input cannot be written to ") + path);
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) finding(std::string("the input cannot be written to ") + path);
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// The file `name` of `folder`, joined as text: a path made of parts would take its parts apart
// again, at several allocations a file, where every input writes and puts back its files.
std::string file_in(const std::filesystem::path& folder, const std::string& name) {
  std::string path;
  path.reserve(folder.native().size() + 1 + name.size());
  path += folder.native();
  path += '/';
  path += name;
  return path;
}

// The regular files of the folder, each with its bytes, by name.
std::map<std::string, std::string> folder_files(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = test::file_bytes(entry.path());
  return files;
}

// The fixed score is opened again by every input that translates it, and reading it is a good
// part of an opening: its loads are given the contents read once, for as long as the file holds
// the bytes they were read from (reading those bytes is quick; making a score of them is not).
void keep_fixed_score_read(ScoreFilePorts& ports, const std::filesystem::path& score) {
  const std::string path = score.string();
  auto bytes = std::make_shared<const std::string>(test::file_bytes(path));
  auto contents = std::make_shared<const ScoreFileContents>(read_score_file_at(path));
  using Read = std::function<ScoreFileContents(const std::string&)>;
  ports.read_file = [from_disk = static_cast<const Read&>(ports.read_file), path, bytes,
                     contents](const std::string& file) {
    if (file == path && test::file_bytes(path) == *bytes) return ScoreFileContents(*contents);
    return from_disk(file);
  };
}

}  // namespace

// The program as it started: what the end of every input brings back.
struct FuzzSession::Snapshot {
  ScorePutBack score;
  Registers reg;
  LayoutRegisters layout;
  ToolState tool;
  RhythmToolState rhythm;
  SixKeyState six_key;
  WarningBatchState warnings;
  Settings settings;
  BrailleMusicState braille_music;
  NiffReadState niff;
  ScoreDocument doc;
  NotationRegisters notation_draw;
  PrintRegisters print_geometry;
  MidiState midi_state;

  std::map<std::string, std::string> folder;
  std::string preferences;
  std::vector<MenuState> menus;
  std::string notation_caption, braille_caption;
  ui::RichText braille_text;
  BrailleDocument braille_document;
  ui::CommonDialog file_dialog;
  std::string clipboard;
  // The layout and the progress report hold ports; their copies stand among ports of their own,
  // apart from the program's, and take the program's values by assignment.
  ui::PortSet copies_ports{};
  BrailleLayout braille_layout{copies_ports};
  ProgressReport progress{copies_ports};
  // The controls of the windows the preferences are read into: the settings dialog and the main
  // frame (its menus, the size label).
  ui::WindowSnapshot settings_dialog, main_frame;
  // The windows of a note that sounds and of a long run's progress: a note entered last sounds
  // until its timer fires, which between inputs it never does.
  ui::WindowSnapshot stop_window, progress_window;
  StaveViewPlaces stave_views;
  std::vector<StaveViewDrawing> stave_drawings;
  // Where the stave views' last press and movement found the pointer.
  StaveViewState stave_view_state;
  // Which windows show.
  std::vector<bool> windows_shown;
  // The braille window's caret and selection, by which it offers Cut, Copy and Delete.
  int braille_sel_start = 0, braille_sel_length = 0;
};

struct FuzzSession::ProvenReading {
  std::unique_ptr<ProgramState> before;
  std::unique_ptr<Snapshot> opened;
  // What opening leaves; the parts in which it differs from what the reading left, which the
  // put-back sets, and the controls that hold otherwise.
  std::unique_ptr<ProgramState> after;
  ProgramParts unlike;
  std::vector<ProgramState::ControlPlace> controls_unlike;
};

FuzzSession::FuzzSession(Start start, Reopening reopening, SessionFolders folders)
    : same_path_(folders == SessionFolders::SamePathEveryRun ? std::make_unique<FolderByDescriptor>()
                                                             : nullptr),
      t_(std::make_unique<test::TestApp>()),
      inputs_path_(inputs_.path),
      fixed_score_(fixed_score()) {
  Application& app = t_->app;
  if (same_path_) {
    const std::filesystem::path& base = same_path_->path();
    t_->folder = base / "program";
    app.settings.Program_Folder = t_->folder;
    inputs_path_ = base / "inputs";
    std::filesystem::create_directory(t_->folder);
    std::filesystem::create_directory(inputs_path_);
    fixed_score_ = base / fixed_score().filename();
    std::filesystem::copy_file(fixed_score(), fixed_score_);
  }
  keep_fixed_score_read(app.score_file_ports, fixed_score_);
  seed_program_folder(t_->folder, installed_data_folder());
  // The whole start-up, as the program runs it once its window is up: the MIDI device chosen then
  // is what a reset chooses again after an input changed the preferences.
  MDIForm_Load(app);
  finish_start_up(app);
  if (start == Start::FixedScore) open_fixed_score();
  start_ = take_snapshot();
  folder_changes_ = std::make_unique<FolderChanges>(t_->folder);
  t_->dialogs.forget();
  if (start == Start::FixedScore && reopening == Reopening::WhereProven) prove_reopening();
  replay_ = std::getenv("VELLORA_FUZZ_REPLAY") != nullptr;
}

FuzzSession::~FuzzSession() = default;

std::unique_ptr<FuzzSession::Snapshot> FuzzSession::take_snapshot() {
  Application& app = t_->app;
  std::unique_ptr<Snapshot> s(new Snapshot{ScorePutBack(app.score, start_ ? &start_->score : nullptr),
                                           app.reg,
                                           app.layout,
                                           app.tool,
                                           app.rhythm,
                                           app.six_key,
                                           app.warnings,
                                           app.settings,
                                           app.braille_music,
                                           app.niff,
                                           app.doc,
                                           app.notation_draw,
                                           app.print_geometry,
                                           app.midi_state,
                                           folder_files(t_->folder),
                                           preferences_text(app.settings_dialog.preferences()),
                                           menu_states(app),
                                           app.notation_window.caption(),
                                           app.braille_window.caption(),
                                           app.braille_window.braille_box.content(),
                                           app.braille_document,
                                           app.main_frame.file_dialog,
                                           t_->fakes.clipboard.content});
  s->braille_sel_start = app.braille_window.braille_box.sel_start();
  s->braille_sel_length = app.braille_window.braille_box.sel_length();
  s->braille_layout = app.braille_layout;
  s->progress = app.progress;
  s->settings_dialog = ui::WindowSnapshot::take(app.settings_dialog);
  s->main_frame = ui::WindowSnapshot::take(app.main_frame);
  s->stop_window = ui::WindowSnapshot::take(app.stop_window);
  s->progress_window = ui::WindowSnapshot::take(app.MidiInfo);
  s->stave_views = stave_view_places(app);
  s->stave_drawings = stave_view_drawings(app);
  s->stave_view_state = app.stave_view_state;
  for (ui::Window* window : app.windows()) s->windows_shown.push_back(window->visible());
  return s;
}

void FuzzSession::prove_reopening() {
  // The start's own preferences, which every input's reset leaves; and an empty file, which any
  // file the reader cannot take falls back from to the defaults.
  prove_reopening_after(std::nullopt);
  prove_reopening_after(std::string());
}

void FuzzSession::prove_reopening_after(const std::optional<std::string>& preferences) {
  Application& app = t_->app;
  const std::string& clipboard = t_->fakes.clipboard.content;
  const auto read_preferences = [&] {
    if (preferences)
      write_program_file(kPreferencesFile, reinterpret_cast<const uint8_t*>(preferences->data()),
                         preferences->size());
    Defaults_Read_Config(app.settings_dialog.preferences(), kPreferencesFile);
  };
  // The program as every input finds it: put back once.
  restore();
  std::unique_ptr<ProgramState> started = ProgramState::take(app, clipboard);
  read_preferences();
  std::unique_ptr<ProgramState> before = ProgramState::take(app, clipboard);
  const std::size_t messages = t_->dialogs.messages().size();
  // The start's own preferences file is read without a word of complaint or a file written.
  if (!preferences && (messages != 0 || folder_changes_->take().any()))
    finding("the start's own preferences file was not read as it was at the start");
  bool proven;
  std::unique_ptr<Snapshot> opened;
  std::unique_ptr<ProgramState> opened_state;
  {
    // A file written would be opened too. The file written for the reading stays noted as changed,
    // for the reset to put back.
    const FolderReads reads(t_->folder);
    open_fixed_score();
    proven = t_->dialogs.messages().size() == messages && !reads.any() &&
             (preferences || !folder_changes_->take().any());
  }
  if (preferences) {
    opened = take_snapshot();
    opened_state = ProgramState::take(app, clipboard);
  } else {
    proven = proven && !started->difference(app, clipboard);
  }
  ProvenReading reading{std::move(before),
                        std::move(opened),
                        preferences ? std::move(opened_state) : std::move(started),
                        {},
                        {}};
  reading.unlike = reading.before->parts_unlike(*reading.after);
  reading.controls_unlike = reading.after->controls_unlike(*reading.before);
  restore();
  if (proven) {
    read_preferences();
    proven = !reading.before->difference(app, clipboard) && put_back_after(reading) &&
             !reading.after->difference(app, clipboard);
    restore();
  }
  if (proven) proven_readings_.push_back(std::move(reading));
}

bool FuzzSession::put_back_after(const ProvenReading& reading) {
  if (!put_back_program(reading.opened ? *reading.opened : *start_, PreferencesFile::NotRead, reading.unlike))
    return false;
  reading.after->put_back_controls(t_->app, reading.controls_unlike);
  return true;
}

void FuzzSession::reopen_fixed_score() {
  // The reading the last input matched first: inputs that the fuzzer makes of one another mostly
  // match the same one.
  for (std::size_t n = 0; n < proven_readings_.size(); ++n) {
    const std::size_t at = (last_reading_matched_ + n) % proven_readings_.size();
    const ProvenReading& reading = proven_readings_[at];
    if (!reading.before->difference(t_->app, t_->fakes.clipboard.content)) {
      if (!put_back_after(reading))
        finding("the preferences were not put back after the reading that was proven to allow it");
      last_reading_matched_ = at;
      ++reopenings_put_back_;
      return;
    }
  }
  open_fixed_score();
}

const ScoreTables& FuzzSession::start_score() const { return start_->score.start(); }

void FuzzSession::restore_folder() {
  FolderChanges::Changed changed = folder_changes_->take();
  if (!changed.any()) return;
  const std::filesystem::path& folder = t_->folder;
  std::set<std::string> names = std::move(changed.names);
  if (changed.all)
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.insert(entry.path().filename().string());
  // What the input made goes; a file of the start it wrote or took away is written again.
  for (const std::string& name : names) {
    const std::string path = file_in(folder, name);
    const auto start = start_->folder.find(name);
    std::error_code ec;
    if (start == start_->folder.end()) {
      std::filesystem::remove_all(path, ec);
    } else if (!changed.all || test::file_bytes(path) != start->second) {
      write_file(path.c_str(), reinterpret_cast<const uint8_t*>(start->second.data()), start->second.size());
    }
  }
  if (changed.all)
    for (const auto& [name, bytes] : start_->folder)
      if (!std::filesystem::exists(folder / name))
        write_file(file_in(folder, name).c_str(), reinterpret_cast<const uint8_t*>(bytes.data()),
                   bytes.size());
  // The restore's own writes are no change of an input.
  folder_changes_->forget();
}

void FuzzSession::restore_values(const Snapshot& s, const ProgramParts& parts) {
  Application& app = t_->app;
  if (parts.has(ProgramPart::Score)) s.score.put_back(app.score);
  const auto put = [&](ProgramPart part, auto& value, const auto& taken) {
    if (parts.has(part)) value = taken;
  };
  put(ProgramPart::Registers, app.reg, s.reg);
  put(ProgramPart::Layout, app.layout, s.layout);
  put(ProgramPart::Tool, app.tool, s.tool);
  put(ProgramPart::BrailleLayout, app.braille_layout, s.braille_layout);
  put(ProgramPart::Rhythm, app.rhythm, s.rhythm);
  put(ProgramPart::SixKey, app.six_key, s.six_key);
  put(ProgramPart::Warnings, app.warnings, s.warnings);
  put(ProgramPart::Settings, app.settings, s.settings);
  put(ProgramPart::BrailleMusic, app.braille_music, s.braille_music);
  put(ProgramPart::Niff, app.niff, s.niff);
  put(ProgramPart::Document, app.doc, s.doc);
  put(ProgramPart::Progress, app.progress, s.progress);
  put(ProgramPart::NotationDraw, app.notation_draw, s.notation_draw);
  put(ProgramPart::PrintGeometry, app.print_geometry, s.print_geometry);
  put(ProgramPart::MidiState, app.midi_state, s.midi_state);
}

FuzzSession::Input FuzzSession::begin_input(const uint8_t* data, std::size_t size, StaveViewsFirst views) {
  if (views_unmade_ && views == StaveViewsFirst::AsLeft) {
    // The views the last reset left unmade, made as the reset makes them.
    Notation_DefineStaves(t_->app.stave_views_context());
    put_back_program(*start_, PreferencesFile::MayBeRead);
    t_->dialogs.forget();
    check(views_unlike_start(), "the stave views made for an input after the reset");
  }
  views_unmade_ = false;
  input_removes_views_ = views == StaveViewsFirst::Removed;
  if (replay_) running_ = std::string(reinterpret_cast<const char*>(data), size);
  return Input(*this);
}

void FuzzSession::end_input() {
  if (replay_) compare_outcome();
  restore();
}

std::vector<std::pair<const char*, std::size_t>> FuzzSession::outcome() {
  Application& app = t_->app;
  const std::hash<std::string> hash;
  std::string messages;
  for (const std::string& message : t_->dialogs.messages()) messages += message + '\n';
  std::string folder;
  for (const auto& [name, bytes] : folder_files(t_->folder)) folder += name + '\n' + bytes + '\n';
  std::string score;
  skip_failure([&] { score = write_score_file(app.score, score_file_settings(app.score_file_context())); });
  // The texts an Undo would put back are no part of the file, and are put back apart from the rest.
  for (const std::string& text : std::as_const(app.score.Undo_Text_Strings).span()) score += '\n' + text;
  std::string preferences;
  skip_failure([&] { preferences = preferences_text(app.settings_dialog.preferences()); });
  return {
      {"the messages shown", hash(messages)},
      {"the windows' captions", hash(app.notation_window.caption() + '\n' + app.braille_window.caption())},
      {"the braille window",
       hash(app.braille_window.braille_box.text() + '\n' + app.braille_document.text().text)},
      {"the file open", hash(app.main_frame.File_Path)},
      {"the score", hash(score)},
      {"the preferences", hash(preferences)},
      {"the program folder", hash(folder)},
      {"the stave views", hash(stave_views_text(app))}};
}

std::vector<std::pair<const char*, std::size_t>> FuzzSession::left_by(const std::string& input) const {
  const auto left = outcomes_.find(input);
  if (left == outcomes_.end()) return {};
  return left->second;
}

void FuzzSession::compare_outcome() {
  if (!running_) return;
  std::vector<std::pair<const char*, std::size_t>> now = outcome();
  const auto [before, first] = outcomes_.try_emplace(*running_, now);
  running_.reset();
  if (first) return;
  ++replays_compared_;
  for (std::size_t i = 0; i < now.size(); ++i)
    if (now[i] != before->second[i])
      finding(std::string("an input given again after others leaves other ") + now[i].first +
              " than it left before: an earlier input leaks into later ones");
}

void FuzzSession::restore() {
  t_->dialogs.forget();
  platform::FakePlatform& fakes = t_->fakes;
  fakes.fonts.added.clear();
  fakes.fonts.removed.clear();
  fakes.sounds.played.clear();
  fakes.midi.messages.clear();
  fakes.midi.sent_at.clear();
  fakes.printers.jobs.clear();
  fakes.printers.raw_jobs.clear();
  fakes.embosser.written.clear();
  fakes.help.topics.clear();
  restore_folder();
  const bool leave_views_unmade = input_removes_views_ && prove_views_left_unmade();
  input_removes_views_ = false;
  put_back_program(*start_, PreferencesFile::MayBeRead, ProgramParts::all(),
                   leave_views_unmade ? Views::LeftUnmade : Views::Made);
  t_->dialogs.forget();
  views_unmade_ = leave_views_unmade;
  if (!leave_views_unmade)
    return check(views_unlike_start(), "an earlier input is still to be seen after the reset");
  ++views_left_unmade_;
  check(views_made(), "an earlier input is still to be seen after the reset");
}

bool FuzzSession::prove_views_left_unmade() {
  if (views_may_be_left_unmade_) return *views_may_be_left_unmade_;
  Application& app = t_->app;
  const std::string& clipboard = t_->fakes.clipboard.content;
  // The reset as it is made for any input, and the next input's removal of the views.
  put_back_program(*start_, PreferencesFile::MayBeRead);
  t_->dialogs.forget();
  check(views_unlike_start(), "an earlier input is still to be seen after the reset");
  Unload_Stave_Views(app.stave_views_context());
  const std::unique_ptr<ProgramState> removed = ProgramState::take(app, clipboard);
  // The reset that leaves them unmade, from there, changes nothing of it.
  put_back_program(*start_, PreferencesFile::NotRead, ProgramParts::all(), Views::LeftUnmade);
  views_may_be_left_unmade_ =
      t_->dialogs.messages().empty() && !views_made() && !removed->difference(app, clipboard);
  return *views_may_be_left_unmade_;
}

std::optional<std::string> FuzzSession::views_made() {
  NotationWindow& window = t_->app.notation_window;
  const int made = std::max({window.stave_views.upper_bound(), window.playback_cursors.upper_bound(),
                             window.selection_boxes.upper_bound(), window.wedge_upper_legs.upper_bound(),
                             window.wedge_lower_legs.upper_bound()});
  if (made > 0) return "stave view " + std::to_string(made);
  const StaveViewPlaces places = stave_view_places(t_->app);
  if (places.views.empty() || start_->stave_views.views.empty() ||
      places.views[0] != start_->stave_views.views[0])
    return "the place, scale, face or companions of stave view 0";
  return std::nullopt;
}

bool FuzzSession::put_back_program(const Snapshot& s, PreferencesFile read_file, const ProgramParts& parts,
                                   Views views) {
  Application& app = t_->app;
  t_->fakes.clipboard.content = s.clipboard;
  // The stave views of the score the input left go when there are not as many as at the start, or
  // when those of the start are left unmade; else they are put back in their places once the
  // values are.
  const bool views_remade =
      views == Views::LeftUnmade || app.notation_draw.Stave_Pictures != s.notation_draw.Stave_Pictures;
  if (views_remade) Unload_Stave_Views(app.stave_views_context());
  restore_values(s, parts);
  app.stave_view_state = s.stave_view_state;
  const bool controls = parts.has(ProgramPart::Controls);
  // The preferences are made of the values put back and of the controls of the settings dialog
  // and the main frame: those of the start are put back, also where an input left the preferences
  // the same, as a control that holds what the preferences do not show (a text set to what it held
  // runs no handler) tells the next input's reading what to do. Putting controls back runs no
  // handler, so the values stay as they were put back.
  if (controls) {
    s.settings_dialog.restore(app.settings_dialog);
    s.main_frame.restore(app.main_frame);
    s.stop_window.restore(app.stop_window);
    s.progress_window.restore(app.MidiInfo);
    // The menus of every window by their places, those two windows' included: what the
    // controls' put-back did to their menus by name is put right where a name stands twice.
    set_menu_states(app, s.menus);
  }
  // Should anything else of the preferences differ still, they are read again from the start's
  // file; reading them makes a score of their own, which the start's then replaces. Where neither
  // the controls nor the settings are put back, they stand as in `to`, and so do the preferences.
  if ((controls || parts.has(ProgramPart::Settings)) &&
      preferences_text(app.settings_dialog.preferences()) != s.preferences) {
    if (read_file == PreferencesFile::NotRead) return false;
    Defaults_Read_Config(app.settings_dialog.preferences(), kPreferencesFile);
    // The printer, embosser and MIDI device the preferences name, chosen as at the start.
    choose_printer_and_embosser(app);
    choose_midi_device(app);
    restore_values(s, ProgramParts::all());
    set_menu_states(app, s.menus);
    if (preferences_text(app.settings_dialog.preferences()) != s.preferences)
      finding("an earlier input is still to be seen after the reset: the preferences");
  }
  // Left unmade, the first view still stands where making the others would put it.
  if (views == Views::LeftUnmade)
    place_stave_views_again(app);
  else if (views_remade)
    Notation_DefineStaves(app.stave_views_context());
  else if (stave_view_places(app) != s.stave_views)
    place_stave_views_again(app);
  // A view's drawing is a list that the next drawing keeps where it repeats it: views made again
  // are blank, and views kept hold what the input drew. Each holds what it held when taken, or what
  // the next input draws would depend on the input before it.
  drawings_put_back_.put_back(app, s.stave_drawings);
  // The first view's playback line, selection rectangle and hairpin legs belong to the window and
  // are never made again: an input that showed or moved them (a selection, say) leaves them so.
  put_companions_back_as(app, s.stave_views);
  app.edit_ports.show_document();
  app.progress.refresh();
  app.notation_window.set_caption(s.notation_caption);
  app.braille_window.set_caption(s.braille_caption);
  // The caret an input left in the braille moves with the text put back, and the window offers or
  // withdraws Cut, Copy and Delete as it moves: it goes back where it was, and so do the menus.
  ui::RichTextBox& braille_box = app.braille_window.braille_box;
  const bool caret_moves =
      braille_box.sel_start() != s.braille_sel_start || braille_box.sel_length() != s.braille_sel_length;
  braille_box.set_content(s.braille_text);
  if (caret_moves) {
    braille_box.set_sel_start(s.braille_sel_start);
    braille_box.set_sel_length(s.braille_sel_length);
    set_menu_states(app, s.menus);
  }
  // Putting the text in runs the box's change handler, which counts the braille as typed: it
  // counts as it did when the program was taken.
  app.reg.Braille_Changed = s.reg.Braille_Changed;
  app.braille_document = s.braille_document;
  // The braille put back is as the program made it at start-up: nothing in it was typed.
  app.braille_window.keep_as_made();
  app.main_frame.file_dialog = s.file_dialog;
  // A window the input showed or hid (Translate shows the braille over the notation) shows as
  // it did at the start.
  const std::vector<ui::Window*> windows = app.windows();
  for (std::size_t i = 0; i < windows.size() && i < s.windows_shown.size(); ++i)
    if (windows[i]->visible() != s.windows_shown[i]) {
      if (s.windows_shown[i])
        windows[i]->show();
      else
        windows[i]->hide();
    }
  return true;
}

std::optional<std::string> FuzzSession::views_unlike_start() {
  Application& app = t_->app;
  for (int i = 1; i < app.notation_draw.Stave_Pictures; ++i)
    if (!app.notation_window.stave_views.loaded(i)) return "stave view " + std::to_string(i);
  if (app.notation_window.stave_views.loaded(app.notation_draw.Stave_Pictures))
    return "a stave view too many";
  const StaveViewPlaces places = stave_view_places(app);
  for (std::size_t i = 0; i < places.views.size() && i < start_->stave_views.views.size(); ++i)
    if (places.views[i] != start_->stave_views.views[i])
      return "the place, scale, face or companions of stave view " + std::to_string(i);
  if (places != start_->stave_views) return "the stave views";
  return std::nullopt;
}

std::filesystem::path FuzzSession::write(const std::string& name, const uint8_t* data, std::size_t size) {
  std::filesystem::path path = inputs_path_ / name;
  write_file(path.c_str(), data, size);
  return path;
}

void FuzzSession::write_program_file(const std::string& name, const uint8_t* data, std::size_t size) {
  write_file(file_in(t_->folder, name).c_str(), data, size);
}

void FuzzSession::click(std::initializer_list<const char*> menu,
                        const std::optional<std::filesystem::path>& file) {
  ui::MenuItem* item = nullptr;
  for (const char* name : menu) {
    item = item == nullptr ? t_->app.main_frame.find_menu(name) : item->find(name);
    if (item == nullptr) finding(std::string("no menu item ") + name);
  }
  if (t_->app.reg.Score_Changed) t_->dialogs.answer_message(ui::MsgAnswer::No);
  if (file) t_->dialogs.answer_file(file->string());
  item->click();
}

void FuzzSession::open_fixed_score() {
  t_->app.main_frame.File_Path.clear();
  const std::filesystem::path& score = fixed_score_;
  click({"VelloraLoad"}, score);
  if (!loaded(score)) finding("the fixed score was not loaded");
}

bool FuzzSession::loaded(const std::filesystem::path& file) const {
  return t_->app.main_frame.File_Path == file.string();
}

std::size_t FuzzSession::messages() const { return t_->dialogs.messages().size(); }

std::size_t FuzzSession::messages_with(const std::string& text) const {
  const std::vector<std::string> shown = t_->dialogs.messages();
  return static_cast<std::size_t>(std::count(shown.begin(), shown.end(), text));
}

void FuzzSession::check_taken_score(Taken taken) {
  Application& app = t_->app;
  check(test::score_inconsistency(app.score), "the score taken");
  // A score file may hold a note without a character, which its load keeps: that is the file's.
  // The program gives every note it makes or edits a character, and takes none away. An imported
  // note of no length has none to take: its length is the file's.
  if (taken != Taken::Loaded)
    check(note_without_character(app.score, nullptr, taken == Taken::Imported),
          "a note or rest of the score taken has no character to draw it");

  // The files of the input before are gone, so that Save asks no question it did not ask then.
  const std::filesystem::path first = inputs_path_ / "saved.vel";
  ::unlink(first.c_str());
  t_->dialogs.answer_file(first.string());
  // Save asks first what Load would refuse, and says it.
  if (!Save_Score_File(app.score_file_context())) {
    const std::vector<std::string> shown = t_->dialogs.messages();
    finding("the score taken cannot be saved and loaded: " + (shown.empty() ? "" : shown.back()));
  }
  // A score from a score file comes back whole, and is compared whole; of an edited score the
  // events are; of an imported one, which the load beams afresh, neither is kept.
  std::optional<ScoreTables> saved_whole;
  if (taken == Taken::Loaded) saved_whole = app.score;
  std::optional<SavedEvents> saved;
  if (taken == Taken::Edited) saved.emplace(app.score);

  load_back(first, saved_whole ? &saved_whole->Score : nullptr, taken == Taken::Imported);
  // A load beams every bar afresh by its own time signature, which an import's beaming need not
  // match.
  if (taken == Taken::Imported) return;
  ++loads_compared_;
  // What the user wrote comes back; the drawing values may come back otherwise (a head, a stem, a
  // beam an edit kept where the load computes it afresh), and are counted.
  EventsCompared compared;
  if (taken == Taken::Loaded && !(app.score.Score == saved_whole->Score))
    compared = compare_scores(*saved_whole, app.score);
  if (taken == Taken::Edited) compared = compare_saved_events(*saved, app.score);
  check(compared.kept, "the score loaded back holds other events than were saved");

  // The save of the score loaded back is known but for its bytes, which the save takes from the
  // writer: those bytes are made as the save makes them, and the file is left unwritten.
  if (const std::optional<std::string> refusal = score_file_refusal(app.score))
    finding("the score loaded back was not saved: " + *refusal);
  const std::string again = write_score_file(app.score, score_file_settings(app.score_file_context()));
  const std::string saved_bytes = test::file_bytes(first);
  if (again != saved_bytes) {
    // Other bytes hold the same music, as far as the file goes (texts, lyrics, the title and the
    // settings with it), and the score loaded from them translates as the one saved.
    const ScoreFileContents before = read_score_file(saved_bytes), after = read_score_file(again);
    if (!(before.settings == after.settings) || before.has_first_bar_number != after.has_first_bar_number)
      finding("the score loaded back saves other settings than it was loaded with");
    const EventsCompared files = compare_scores(before.score, after.score);
    check(files.kept, "the score loaded back saves another score than it was loaded from");
    compared.drawing_only = compared.drawing_only || files.drawing_only;
    check_second_load(again, saved_whole ? &saved_whole->Score : nullptr);
  }
  if (compared.drawing_only) ++drawing_values_differ_;
}

void FuzzSession::load_back(const std::filesystem::path& file, const EventTable<4>* as_read,
                            bool files_lengths) {
  Application& app = t_->app;
  app.reg.Score_Changed = false;
  app.main_frame.File_Path.clear();
  click({"VelloraLoad"}, file);
  if (!loaded(file)) {
    const std::vector<std::string> shown = t_->dialogs.messages();
    finding("the score taken was saved but refused on loading: " + (shown.empty() ? "" : shown.back()));
  }
  check(test::score_inconsistency(app.score), "the score loaded back");
  check(note_without_character(app.score, as_read, files_lengths),
        "a note or rest of the score loaded back has no character to draw it");
}

std::string FuzzSession::translation() {
  Application& app = t_->app;
  click({"Options", "Translate"}, std::nullopt);
  return app.braille_window.braille_box.text() + '\n' + app.braille_document.text().text;
}

void FuzzSession::check_second_load(const std::string& bytes, const EventTable<4>* as_read) {
  const std::string first = translation();
  const std::filesystem::path second =
      write("saved-again.vel", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  load_back(second, as_read);
  if (translation() != first)
    finding("the braille translation changes between the first load and the second");
}

void read_into_score(FuzzSession& session, const uint8_t* data, std::size_t size, const std::string& name,
                     std::initializer_list<const char*> menu, FuzzSession::Taken kind,
                     const std::function<bool(FuzzSession&, const std::filesystem::path&)>& taken) {
  const FuzzSession::Input running = session.begin_input(data, size);
  const std::size_t messages = session.messages();
  const std::filesystem::path file = session.write(name, data, size);
  session.click(menu, file);
  if (taken(session, file)) {
    session.check_taken_score(kind);
    return;
  }
  if (session.messages() == messages) finding("a file was refused without a message");
  check(test::score_difference(session.start_score(), session.app().score),
        "the open score after a refused file");
}

}  // namespace vellora::fuzz
