/*
 * Runs a started program on a file made from the input and aborts at the first broken expectation.
 * read_into_score opens the fixed score, copies its tables, clicks the menu command and asks its
 * callback whether the file was taken. A taken score goes on to check_taken_score, which saves it
 * and loads it back; a refused one must leave a message and unchanged tables. Dialog answers are
 * given before the command that asks for them, and File_Path, cleared before a score file load,
 * shows whether that load succeeded.
 */
#include "fuzz_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/startup.h"
#include "config/program_folder.h"
#include "scorefile/save_score_file.h"
#include "scorefile/score_file_limits.h"
#include "support/score_consistency.h"

namespace vellora::fuzz {

void finding(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  // abort does not promise to flush open streams, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
}

void check(const std::optional<std::string>& fault, const std::string& what) {
  if (fault) finding(what + ": " + *fault);
}

FuzzSession::FuzzSession(const std::optional<std::string>& preferences) {
  // Seeding comes first so that the given preferences overwrite the seeded file; both must be in
  // place before MDIForm_Load starts the program.
  seed_program_folder(t_.folder, installed_data_folder());
  if (preferences) test::write_bytes(t_.folder / kPreferencesFile, *preferences);
  MDIForm_Load(t_.app);
}

std::filesystem::path FuzzSession::write(const std::string& name, const uint8_t* data, std::size_t size) {
  const std::filesystem::path path = t_.folder / name;
  // The explicit size keeps zero bytes of the input, where a plain C string would end at the first
  // one.
  test::write_bytes(path, std::string(reinterpret_cast<const char*>(data), size));
  return path;
}

void FuzzSession::click(std::initializer_list<const char*> menu,
                        const std::optional<std::filesystem::path>& file) {
  // The first name is looked up in the main frame, each later one inside the item found before it,
  // so the list needs at least one name.
  ui::MenuItem* item = nullptr;
  for (const char* name : menu) {
    item = item == nullptr ? t_.app.MDIForm1.find_menu(name) : item->find(name);
    if (item == nullptr) finding(std::string("no menu item ") + name);
  }
  if (t_.app.reg.Score_Changed) t_.dialogs.answer_message(ui::MsgAnswer::No);
  if (file) t_.dialogs.answer_file(file->string());
  item->click();
}

void FuzzSession::open_fixed_score() {
  // Without this, a path left by an earlier load of the same file would pass for success.
  t_.app.MDIForm1.File_Path.clear();
  click({"VelloraLoad"}, std::filesystem::path(kFixedScore));
  if (!loaded(kFixedScore)) finding("the fixed score was not loaded");
}

bool FuzzSession::loaded(const std::filesystem::path& file) const {
  return t_.app.MDIForm1.File_Path == file.string();
}

std::size_t FuzzSession::messages() const { return t_.dialogs.messages().size(); }

std::size_t FuzzSession::messages_with(const std::string& text) const {
  // Only a message equal to the whole text counts, not one that contains it.
  const std::vector<std::string> shown = t_.dialogs.messages();
  return static_cast<std::size_t>(std::count(shown.begin(), shown.end(), text));
}

void FuzzSession::check_taken_score(Taken taken) {
  Application& app = t_.app;
  check(test::score_inconsistency(app.score), "the score taken");
  check(score_file_refusal(app.score), "the score taken cannot be saved and loaded");

  const std::filesystem::path first = t_.folder / ("saved-" + std::to_string(++saves_) + ".vel");
  t_.dialogs.answer_file(first.string());
  if (!Save_Score_File(app)) finding("the score taken was not saved");
  // A copy, because the load below replaces the tables in app.score.
  const ScoreTables saved = app.score;

  // With the flag cleared, click() prepares no answer to the save question.
  app.reg.Score_Changed = false;
  app.MDIForm1.File_Path.clear();
  click({"VelloraLoad"}, first);
  if (!loaded(first)) {
    const std::vector<std::string> shown = t_.dialogs.messages();
    finding("the score taken was saved but refused on loading: " + (shown.empty() ? "" : shown.back()));
  }
  check(test::score_inconsistency(app.score), "the score loaded back");
  // A load beams every bar afresh by its own time signature, which an import's beaming need not
  // match; a score that came from a score file comes back unchanged.
  if (taken == Taken::Imported) return;
  if (!(app.score.Score == saved.Score))
    check(test::score_difference(saved, app.score),
          "the score loaded back holds other events than were saved");

  const std::filesystem::path second = t_.folder / ("saved-" + std::to_string(++saves_) + ".vel");
  t_.dialogs.answer_file(second.string());
  if (!Save_Score_File(app)) finding("the score loaded back was not saved");
  if (test::file_bytes(first) != test::file_bytes(second))
    finding("the score loaded back saves to other bytes than it was loaded from");
}

void read_into_score(const uint8_t* data, std::size_t size, const std::string& name,
                     std::initializer_list<const char*> menu, FuzzSession::Taken kind,
                     const std::function<bool(FuzzSession&, const std::filesystem::path&)>& taken) {
  FuzzSession session;
  session.open_fixed_score();
  const ScoreTables before = session.app().score;
  // Counted after the fixed score is open, so earlier messages cannot pass for the refusal's own.
  const std::size_t messages = session.messages();
  const std::filesystem::path file = session.write(name, data, size);
  session.click(menu, file);
  if (taken(session, file)) {
    session.check_taken_score(kind);
    return;
  }
  if (session.messages() == messages) finding("a file was refused without a message");
  check(test::score_difference(before, session.app().score), "the open score after a refused file");
}

}  // namespace vellora::fuzz
