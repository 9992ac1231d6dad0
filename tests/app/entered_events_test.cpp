// Every way the program enters an event, driven as the user drives it (the tools on the stave
// views, the keys, the event dialogs, the Bar tab, the Edit menu, a new page, the imports and a
// load), held to one rule: every event entered has an id no event had before, and the score's
// tables agree afterwards (every event found where it stands through its id) with each bar in the
// order a load of the saved score gives it; and Undo right after an entry that takes its own
// undo snapshot takes back the entry alone.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "score/bar_ordering.h"
#include "support/score_consistency.h"
#include "support/test_data_folder.h"
#include "windows/notation/stave_view_fixture.h"

namespace vellora {
namespace {

// Bar 1 starts a line: its first beat stands at x 135, a beat is 131.25 wide; y 1000 is C4 and
// 900 E4. Bar 2 is the right half of the line.
constexpr double kBeatWidth = 131.25;
double beat_x(int beat) { return 135 + (beat - 1) * kBeatWidth; }
constexpr double kBar2 = 800;

class EnteredEvents : public test::StaveViewTest {
 public:
  EnteredEvents() : StaveViewTest(2, 20) {}
  // What the entries below drive.
  using StaveViewTest::app, StaveViewTest::reg, StaveViewTest::t;
  using StaveViewTest::click, StaveViewTest::double_click, StaveViewTest::drag, StaveViewTest::press;
  using StaveViewTest::events, StaveViewTest::key_down, StaveViewTest::tool, StaveViewTest::type;

  // Notes of one value entered in Insert mode by double-clicks at (x, y).
  void notes(const char* value, std::initializer_list<std::pair<double, double>> places) {
    app.main_frame.Clear_Buttons();
    tool("Insert");
    tool(value);
    for (const auto& [x, y] : places) double_click(x, y);
  }
  void open_bar_tab(const char* measure, const char* beat) {
    app.main_frame.find_menu("Bar_Set")->click();
    app.settings_dialog.bar_number_box.set_text(measure);
    app.settings_dialog.bar_beat_box.set_text(beat);
  }
  void choose_clef(const char* name) {
    ui::ComboBox& clefs = app.settings_dialog.bar_clef_box;
    for (int i = 0; i < clefs.list_count(); ++i)
      if (clefs.list(i) == name) clefs.set_list_index(i);
  }
  // File > Load > <menu> of a fixture, the unsaved-work question answered No.
  void load(const char* menu, const std::string& fixture) {
    if (reg.Score_Changed) t.dialogs.answer_message(ui::MsgAnswer::No);
    t.dialogs.answer_file((test::test_data_folder() / fixture).string());
    app.main_frame.find_menu(menu)->click();
  }
};

// What a way of entering does: the score it starts from, the entry, and how many events it enters
// (kReplaced: the score is another, its events all entered).
struct Entry {
  const char* name;
  std::function<void(EnteredEvents&)> prepare;
  std::function<void(EnteredEvents&)> enter;
  int entered;
  // Whether Undo right after takes the entry back. A page made is kept; an event dialog's entry
  // and the rehearsal-mark key take no undo snapshot of their own, so Undo puts back the snapshot
  // of the edit before them.
  bool undone = true;
};
constexpr int kReplaced = -1;

void nothing(EnteredEvents&) {}

const std::vector<Entry>& entries() {
  static const std::vector<Entry> all = {
      {"InsertModeNote", nothing,
       [](EnteredEvents& e) {
         e.notes("Crot", {{beat_x(1), 1000}});
       },
       1},
      {"AddModeNote", nothing,
       [](EnteredEvents& e) {
         e.tool("Add");
         e.tool("Crot");
         e.double_click(beat_x(2), 900);
       },
       1},
      {"Rest", nothing,
       [](EnteredEvents& e) {
         e.notes("CRest", {{beat_x(3), 700}});
       },
       1},
      {"BarLine", nothing,
       [](EnteredEvents& e) {
         e.tool("Add");
         e.tool("DblBar");
         e.double_click(beat_x(2) + 20, 700);
       },
       1},
      {"FirstTimeBarOnEveryStave", nothing,
       [](EnteredEvents& e) {
         e.tool("Insert");
         e.tool("FirstTime");
         e.double_click(beat_x(2), 300);
       },
       2},
      {"ChordNote",
       [](EnteredEvents& e) {
         e.notes("Crot", {{beat_x(1), 1000}});
       },
       [](EnteredEvents& e) {
         e.tool("Chord");
         e.double_click(beat_x(1), 800);
       },
       1},
      {"TieOrSlur",
       [](EnteredEvents& e) {
         e.notes("Crot", {{beat_x(1), 900}, {beat_x(2), 900}});
       },
       [](EnteredEvents& e) {
         e.tool("Tie");
         e.double_click(beat_x(1), 900);
         e.double_click(beat_x(2), 900);
       },
       2},
      {"Hairpin", nothing,
       [](EnteredEvents& e) {
         e.tool("Decres");
         e.drag(200, 300, 500, 300);
       },
       2},
      {"TupletMark",
       [](EnteredEvents& e) {
         e.notes("Quav", {{beat_x(1), 1000}, {beat_x(1) + kBeatWidth / 2, 950}, {beat_x(2), 900}});
       },
       [](EnteredEvents& e) {
         e.tool("Select");
         e.app.main_frame.tuplet_button.click();
         e.drag(100, 300, 500, 1100);
         e.press(200, 700, ui::kRightButton);
       },
       1},
      {"Paste",
       [](EnteredEvents& e) {
         e.notes("Quav", {{beat_x(1), 1000}, {beat_x(1) + kBeatWidth / 2, 900}});
         e.tool("Select");
         e.drag(100, 300, 500, 1100);
         e.app.main_frame.find_menu("Copy")->click();
       },
       [](EnteredEvents& e) {
         e.click(kBar2, 700);
         e.app.main_frame.find_menu("Paste")->click();
       },
       2},
      {"RehearsalMarkKey", nothing,
       [](EnteredEvents& e) {
         e.click(beat_x(2), 700);
         e.t.dialogs.answer_input("A");
         e.type('r');
       },
       1, false},
      {"NewPage", nothing, [](EnteredEvents& e) { e.key_down(13, ui::kCtrlKey); }, 6, false},
      {"DynamicsDialogText", nothing,
       [](EnteredEvents& e) {
         e.click(beat_x(2), 300);
         e.type('d');
         e.app.Dynamics.expression_box.set_text("mf");
         e.app.Dynamics.ok_button.click();
       },
       1, false},
      {"DynamicsDialogSymbol", nothing,
       [](EnteredEvents& e) {
         e.click(beat_x(3), 300);
         e.type('d');
         e.app.Dynamics.symbols_button.click();
         e.app.Dynamics.ok_button.click();
       },
       1, false},
      {"FingeringDialog",
       [](EnteredEvents& e) {
         e.notes("Crot", {{beat_x(1), 1000}});
       },
       [](EnteredEvents& e) {
         e.click(beat_x(1), 1000);
         e.type('f');
         e.app.Fingering.finger_3_check.set_value(1);
         e.app.Fingering.ok_button.click();
       },
       1, false},
      {"FingeringDialogOnTheNoteJustEntered",
       [](EnteredEvents& e) {
         e.notes("Crot", {{beat_x(1), 1000}});
       },
       [](EnteredEvents& e) {
         e.type('f');
         e.app.Fingering.finger_2_check.set_value(1);
         e.app.Fingering.ok_button.click();
       },
       1, false},
      {"PageMarkingDialog", nothing,
       [](EnteredEvents& e) {
         e.click(beat_x(1), 700);
         e.type('p');
         e.app.PageMarking.Print_Page.set_value(1);
         e.app.PageMarking.Print_Page_No.set_text("2");
         e.app.PageMarking.Print_System.set_value(1);
         e.app.PageMarking.Print_System_No.set_text("3");
         e.app.PageMarking.ok_button.click();
       },
       2, false},
      {"BarTabClefChange", nothing,
       [](EnteredEvents& e) {
         e.open_bar_tab("3", "2");
         e.choose_clef("Bass");
         e.app.settings_dialog.bar_tab_ok.click();
       },
       1},
      {"BarTabClefClosingThePageBefore", [](EnteredEvents& e) { e.key_down(13, ui::kCtrlKey); },
       [](EnteredEvents& e) {
         e.reg.Current_Page = 1;
         e.open_bar_tab("11", "1");
         e.choose_clef("Alto");
         e.app.settings_dialog.bar_tab_ok.click();
       },
       1},
      {"BarTabMultipleMeasureRest", nothing,
       [](EnteredEvents& e) {
         e.open_bar_tab("2", "1");
         e.app.settings_dialog.multiple_rest_box.set_text("4");
         e.app.settings_dialog.bar_tab_ok.click();
       },
       1},
      {"MidiImport", nothing, [](EnteredEvents& e) { e.load("Midi", "midi/triplets.mid"); }, kReplaced},
      {"NiffImport", nothing, [](EnteredEvents& e) { e.load("Niff", "niff/piano.nif"); }, kReplaced},
      {"LoadOfAMarkSavedWithoutId", nothing,
       [](EnteredEvents& e) { e.load("VelloraLoad", "faults/tuplet-mark-saved-without-id.vel"); }, kReplaced},
  };
  return all;
}

std::set<int32_t> ids_of(const ScoreTables& score) {
  std::set<int32_t> ids;
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < score.Staves_Per_System; ++stave)
      for (int bar = 1; bar <= score.Bars_Per_Page(); ++bar)
        for (int slot = 1; slot <= score.count(page, stave, bar); ++slot)
          if (const int32_t id = score.event(page, stave, bar, slot).EventId; id != 0) ids.insert(id);
  return ids;
}

class EnteredEvent : public EnteredEvents, public ::testing::WithParamInterface<Entry> {};

TEST_P(EnteredEvent, HasAFreshIdAndTheTablesAgree) {
  const Entry& entry = GetParam();
  entry.prepare(*this);
  const ScoreTables before = app.score;
  entry.enter(*this);
  const ScoreTables& score = app.score;
  EXPECT_EQ(test::score_inconsistency(score), std::nullopt);

  const std::set<int32_t> old_ids = entry.entered == kReplaced ? std::set<int32_t>{} : ids_of(before);
  std::vector<std::tuple<int16_t, int16_t, int16_t>> bars;  // page, stave, bar of each entered event
  int entered = 0;
  for (int16_t page = 0; page <= score.Last_Page; ++page)
    for (int16_t stave = 0; stave < score.Staves_Per_System; ++stave)
      for (int16_t bar = 1; bar <= score.Bars_Per_Page(); ++bar)
        for (int slot = 1; slot <= score.count(page, stave, bar); ++slot) {
          const int32_t id = score.event(page, stave, bar, slot).EventId;
          if (id == 0 || old_ids.contains(id)) continue;
          ++entered;
          bars.emplace_back(page, stave, bar);
          if (entry.entered != kReplaced) {
            EXPECT_GT(id, before.Last_Event_Id) << "an id given before, at page " << page << ", stave "
                                                << stave << ", bar " << bar << ", slot " << slot;
          }
        }
  if (entry.entered == kReplaced)
    EXPECT_GT(entered, 0);
  else
    EXPECT_EQ(entered, entry.entered);

  // Each bar that took an event is in order: ordering it again, as a load does, changes nothing.
  for (const auto& [page, stave, bar] : bars) {
    const ScoreTables entered_score = app.score;
    reg.Current_Page = page;
    Notation_ReOrder(app.model_context(), stave, bar);
    EXPECT_EQ(test::score_difference(entered_score, app.score), std::nullopt)
        << "page " << page << ", stave " << stave << ", bar " << bar;
  }
}

// The events of every bar of the score.
std::vector<std::vector<test::Placed>> every_bar(EnteredEvents& e) {
  std::vector<std::vector<test::Placed>> bars;
  const ScoreTables& score = e.app.score;
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < score.Staves_Per_System; ++stave)
      for (int bar = 1; bar <= score.Bars_Per_Page(); ++bar) bars.push_back(e.events(bar, stave, page));
  return bars;
}

// The entries Undo takes back: those of a score not read anew.
std::vector<Entry> undone_entries() {
  std::vector<Entry> undone;
  for (const Entry& entry : entries())
    if (entry.entered != kReplaced && entry.undone) undone.push_back(entry);
  return undone;
}

class UndoneEntry : public EnteredEvent {};

// Undo after the entry takes the entry back, not the edit before it with the entry.
TEST_P(UndoneEntry, UndoTakesBackTheEntryAlone) {
  const Entry& entry = GetParam();
  // An edit before, whose snapshot the entry's replaces: a note of the Add mode on the second stave.
  app.main_frame.Clear_Buttons();
  tool("Add");
  tool("Crot");
  double_click(beat_x(1), 1000, ui::kLeftButton, 1);
  ASSERT_EQ(events(1, 1).size(), 1u);
  app.main_frame.Clear_Buttons();
  entry.prepare(*this);
  const std::vector<std::vector<test::Placed>> before = every_bar(*this);
  entry.enter(*this);
  app.main_frame.find_menu("Undo")->click();
  EXPECT_EQ(every_bar(*this), before);
  EXPECT_EQ(test::score_inconsistency(app.score), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, EnteredEvent, ::testing::ValuesIn(entries()),
                         [](const ::testing::TestParamInfo<Entry>& param) { return param.param.name; });
INSTANTIATE_TEST_SUITE_P(EveryWay, UndoneEntry, ::testing::ValuesIn(undone_entries()),
                         [](const ::testing::TestParamInfo<Entry>& param) { return param.param.name; });

}  // namespace
}  // namespace vellora
