// Opening a file gives the braille and the saved score that opening it alone gives, whatever score
// was open before.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/startup.h"
#include "config/program_folder.h"
#include "scorefile/save_score_file.h"
#include "scorefile/score_file.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"

namespace vellora {
namespace {

// The program started as a transcriber starts it, its folder seeded as a first start leaves it.
struct Started {
  Started() {
    seed_program_folder(t.folder, installed_data_folder());
    t.app.MDIForm1.show();
    finish_start_up(t.app);
  }

  // File > Load > Midi, Niff or Vellora by the file's kind, an unsaved score let go, then Translate.
  void open_and_translate(const std::string& fixture) {
    const std::string path = (test::test_data_folder() / fixture).string();
    Application& app = t.app;
    if (app.reg.Score_Changed || app.Form2.holds_unsaved_edits()) t.dialogs.answer_message(ui::MsgAnswer::No);
    t.dialogs.answer_file(path);
    if (path.ends_with(".mid")) app.MDIForm1.find_menu("File")->find("Load")->find("Midi")->click();
    if (path.ends_with(".nif")) app.MDIForm1.find_menu("File")->find("Load")->find("Niff")->click();
    if (path.ends_with(".vel")) app.MDIForm1.find_menu("VelloraLoad")->click();
    app.MDIForm1.find_menu("Options")->find("Translate")->click();
  }

  std::string braille() const { return t.app.braille_document.text.text; }
  std::string saved_score() {
    return write_score_file(t.app.score, score_file_settings(t.app.score_file_context()));
  }

  test::TestApp t;
};

// Where two score files' texts part, item by item: the first differing item and those around it,
// each as "this/that"; empty when they are the same. (A whole score file is too long to read.)
std::string first_item_difference(const std::string& a, const std::string& b) {
  const auto items = [](const std::string& text) {
    std::vector<std::string> found;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) found.push_back(item);
    return found;
  };
  const std::vector<std::string> these = items(a), those = items(b);
  for (size_t i = 0; i < std::max(these.size(), those.size()); ++i) {
    if (i < these.size() && i < those.size() && these[i] == those[i]) continue;
    std::string around = "item " + std::to_string(i) + ":";
    for (size_t j = i < 5 ? 0 : i - 5; j < i + 8; ++j)
      around += " " + (j < these.size() ? these[j] : "-") + "/" + (j < those.size() ? those[j] : "-");
    return around;
  }
  return "";
}

// Every ordered pair of MIDI, NIFF and score files, each opened through its menu command and
// translated: the second gives the braille document, the saved score and the messages it gives
// opened first in a program just started.
TEST(OneFileAfterAnother, EachFileGivesTheBrailleAndScoreItGivesAlone) {
  const char* files[] = {"midi/minuet.mid", "midi/chorale.mid",   "midi/triplets.mid",
                         "niff/piano.nif",  "niff/page_clef.nif", "niff/two_voices.nif",
                         "niff/marks.nif",  "niff/changes.nif",   "scorefile/spans.vel"};
  for (const char* second : files) {
    Started alone;
    alone.open_and_translate(second);
    for (const char* first : files) {
      if (first == second) continue;
      SCOPED_TRACE(std::string(first) + " then " + second);
      Started s;
      s.open_and_translate(first);
      s.t.dialogs.forget();
      s.open_and_translate(second);
      EXPECT_EQ(s.braille(), alone.braille());
      EXPECT_EQ(first_item_difference(s.saved_score(), alone.saved_score()), "");
      std::vector<std::string> messages = s.t.dialogs.messages();
      std::erase(messages, "Save Current Work?");
      EXPECT_EQ(messages, alone.t.dialogs.messages());
    }
  }
}

}  // namespace
}  // namespace vellora
