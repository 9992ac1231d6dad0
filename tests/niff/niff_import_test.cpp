#include "niff/niff_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <vector>

#include "config/build_folders.h"
#include "niff/niff_file.h"
#include "niff/niff_scores.h"
#include "rhythm/chord_ordering.h"
#include "score/pitch_tables.h"
#include "support/allocation_limit.h"
#include "support/event_clicks.h"
#include "support/non_files.h"
#include "support/port_log.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"
#include "windows/settings/preferences_file.h"

namespace vellora {
namespace {

using namespace test::niff;

// kind, beat, tick, value, duration of an event.
using Placed = std::tuple<int, int, int, int, float>;

class NiffImport : public ::testing::Test {
 protected:
  NiffImport() {
    test::make_empty_score(app, 1, 20);
    read_note_name_file(app.pitch, vellora::source_data_folder() / kNoteNameFile);
  }

  bool import(const std::string& bytes) {
    const std::filesystem::path path = t.folder / "piece.nif";
    test::write_bytes(path, bytes);
    app.main_frame.File_Path = path.string();
    return NIFFRead_Import(app.niff_context());
  }

  // The events of a bar other than its opening clef, key and time, in slot order.
  std::vector<Placed> bar(int stave, int bar_number, int page = 0) const {
    std::vector<Placed> out;
    const ScoreTables& s = app.score;
    for (int slot = 1; slot <= s.count(page, stave, bar_number); ++slot) {
      const ScoreEvent& e = s.event(page, stave, bar_number, slot);
      const int kind = e.kind_code();
      if (bar_number == 1 && slot <= 3) continue;
      if (kind == EventKind::PageMark || kind == EventKind::SystemMark) continue;
      out.emplace_back(kind, e.Beat, e.Ticks, e.Value, e.Duration);
    }
    return out;
  }

  // The values of the notes at one time of a bar, lowest first.
  std::vector<int> chord_at(int stave, int bar_number, int beat) const {
    std::vector<int> values;
    for (const auto& [kind, b, tick, value, duration] : bar(stave, bar_number))
      if (b == beat && tick == 0 && (kind == EventKind::AddedNote || kind == EventKind::ChordNote))
        values.push_back(value);
    std::sort(values.begin(), values.end());
    return values;
  }

  test::TestApp t;
  Application& app = t.app;
};

// A piano piece whose left hand holds a bass note while an inner line moves, in a file that names
// no voices: the notes starting together are in no chord and no part tells them apart, as the
// warning says. It comes once for the import, saying where, and once again for a rebuild.
TEST_F(NiffImport, TwoVoicesOfAHandNamedByNoVoiceAreReportedOnceWithTheirPlace) {
  ASSERT_TRUE(import(prelude_niff()));
  const std::string warning = kNotChordedText + "\r\rAt page 1, stave 2, bar 1 and 1 more place.";
  EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{warning});
  t.dialogs.forget();
  app.main_frame.find_menu("Tools")->find("Rebuild_Score")->click();
  EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{warning});
}

TEST_F(NiffImport, OneStaveMelody) {
  ASSERT_TRUE(import(melody_niff()));
  const ScoreTables& s = app.score;
  EXPECT_EQ(s.Staves_Per_System, 1);
  EXPECT_EQ(s.Bars_Per_Page(), 20);
  EXPECT_EQ(bar(0, 1), (std::vector<Placed>{{12, 1, 0, 67, 10}, {12, 2, 0, 69, 10}, {12, 3, 0, 71, 10}}));
  EXPECT_EQ(bar(0, 2), (std::vector<Placed>{{12, 1, 0, 72, 12}, {12, 3, 0, 128, 10}, {3, 4, 0, 255, 0}}));
  // The opening key and time come from the bar records at the end.
  EXPECT_EQ(s.event(0, 0, 1, 2).Value, 1);
  EXPECT_EQ(s.event(0, 0, 1, 3).Value, time_sig_word(3, 4));
  EXPECT_EQ(s.Bar_Table(2).TimeSig, time_sig_word(3, 4));
  EXPECT_EQ(s.Bar_Table(1).StartTick, 3);  // the bar's length in crotchets
  EXPECT_EQ(app.settings_dialog.staff_name_box.items(), std::vector<std::string>{"(Staff  1)"});
  EXPECT_EQ(app.settings_dialog.start_bar_number_box.text(), "1");
  EXPECT_EQ(app.title_page_window.title_box.text(), "Melody\r\n");
  EXPECT_TRUE(app.reg.Score_Changed);
  EXPECT_EQ(app.notation_window.caption(), "Notation - Untitled");
  EXPECT_TRUE(t.dialogs.messages().empty());
  EXPECT_FALSE(app.progress.visible());
}

// The tempo box shows the tempo of the imported piece, not the one of the score it replaced: the
// file's own tempo, or 120 when it names none.
TEST_F(NiffImport, TheTempoBoxShowsTheImportedTempo) {
  const std::string tempo_96 = chunk("tmpo", be16(-1) + be16(1) + be16(4) + be16(96));
  const struct {
    std::string file;
    std::string shown;
  } cases[] = {
      {score({part(1)}, {page({system({staff(
                            {measure(0, 1), time(4, 4), clef(1, 2), at(0, 1), tempo_96, note(2, 1, 4)})})})}),
       "96"},
      {melody_niff(), "120"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    app.settings.Score_Tempo = 75;
    app.main_frame.tempo_box.set_text("75");
    ASSERT_TRUE(import(c.file));
    EXPECT_EQ(app.main_frame.tempo_box.text(), c.shown);
    EXPECT_EQ(app.doc.Tempo_Text, c.shown);
    EXPECT_EQ(std::to_string(app.settings.Score_Tempo), c.shown);
  }
}

TEST_F(NiffImport, ImmediateTranslationTranslatesTheImport) {
  app.settings.Immediate_Translation = false;
  ASSERT_TRUE(import(melody_niff()));
  EXPECT_TRUE(app.score.Braille_Bars(0, 0, 1).empty());
  app.settings.Immediate_Translation = true;
  ASSERT_TRUE(import(melody_niff()));
  EXPECT_FALSE(app.score.Braille_Bars(0, 0, 1).empty());
  EXPECT_FALSE(app.score.Braille_Bars(0, 0, 2).empty());
}

TEST_F(NiffImport, TwoStavePianoPieceWithChords) {
  ASSERT_TRUE(import(piano_niff()));
  const ScoreTables& s = app.score;
  EXPECT_EQ(s.Staves_Per_System, 2);
  EXPECT_EQ(s.Bars_Per_Page(), 10);
  EXPECT_EQ(chord_at(0, 1, 1), (std::vector<int>{60, 64, 67}));
  EXPECT_EQ(chord_at(0, 1, 3), (std::vector<int>{62, 65}));
  int chord_notes = 0;
  for (const auto& placed : bar(0, 1)) chord_notes += std::get<0>(placed) == EventKind::ChordNote;
  EXPECT_EQ(chord_notes, 3);
  EXPECT_EQ(chord_at(0, 2, 1), std::vector<int>{72});
  // The bass clef at the start of the first bar replaces the score's first clef.
  EXPECT_EQ(s.event(0, 1, 1, 1).Kind, EventKind::Clef);
  EXPECT_EQ(s.event(0, 1, 1, 1).Value, ClefCode::Bass);
  EXPECT_EQ(bar(1, 1), (std::vector<Placed>{{12, 1, 0, 48, 13}, {12, 4, 0, 50, 10}}));
  EXPECT_EQ(bar(1, 2), (std::vector<Placed>{{12, 1, 0, 128, 14}, {3, 5, 0, 255, 0}}));
}

TEST_F(NiffImport, ClefKeyAndTimeChanges) {
  ASSERT_TRUE(import(changes_niff()));
  const ScoreTables& s = app.score;
  EXPECT_EQ(s.Bar_Table(1).Key, 0);
  EXPECT_EQ(s.Bar_Table(2).Key, 3);
  EXPECT_EQ(s.Bar_Table(3).Key, 3);
  EXPECT_EQ(s.Bar_Table(2).TimeSig, time_sig_word(4, 4));
  EXPECT_EQ(s.Bar_Table(3).TimeSig, time_sig_word(3, 4));
  EXPECT_EQ(bar(0, 1), (std::vector<Placed>{{12, 1, 0, 71, 14}}));
  // The bass clef in mid-bar is a clef change; the note after it is read in the bass clef.
  EXPECT_EQ(bar(0, 2), (std::vector<Placed>{{12, 1, 0, 71, 12}, {24, 3, 0, 3, 12}, {12, 3, 0, 50, 12}}));
  EXPECT_EQ(bar(0, 3), (std::vector<Placed>{{12, 1, 0, 50, 13}}));
}

TEST_F(NiffImport, DoubleAndFinalBarLines) {
  ASSERT_TRUE(import(bar_lines_niff()));
  EXPECT_EQ(bar(0, 1), (std::vector<Placed>{{12, 1, 0, 71, 14}, {3, 5, 0, 252, 0}}));
  // The double bar inside bar 2 stands 4 ticks before its time; the measure goes on after it.
  EXPECT_EQ(bar(0, 2), (std::vector<Placed>{{12, 1, 0, 71, 10},
                                            {12, 2, 0, 72, 10},
                                            {3, 2, 60, 252, 0},
                                            {12, 3, 0, 74, 10},
                                            {12, 4, 0, 76, 10},
                                            {3, 5, 0, 255, 0}}));
  EXPECT_TRUE(bar(0, 3).empty());
}

TEST_F(NiffImport, BarsAreCountedWithoutATimeSignature) {
  ASSERT_TRUE(import(
      score({part(1)}, {page({system({staff({measure(0, 1), at(0, 1), note(4, 1, 1), measure(1, 1), at(0, 1),
                                             note(5, 1, 1), measure(2, 1), at(0, 1), note(6, 1, 1)})})})})));
  EXPECT_EQ(bar(0, 1), (std::vector<Placed>{{12, 1, 0, 71, 14}}));
  EXPECT_EQ(bar(0, 2), (std::vector<Placed>{{12, 1, 0, 72, 14}}));
  EXPECT_EQ(bar(0, 3), (std::vector<Placed>{{12, 1, 0, 74, 14}}));
}

TEST_F(NiffImport, AShortFirstBarIsAPickup) {
  ASSERT_TRUE(import(
      score({part(1)}, {page({system({staff({measure(0, 1), time(4, 4), at(0, 1), note(4, 1, 4), at(1, 4),
                                             bar_line(1), measure(1, 4), at(0, 1), note(5, 1, 1)})})})})));
  EXPECT_EQ(app.settings_dialog.start_bar_number_box.text(), "0");
  EXPECT_EQ(bar(0, 1), (std::vector<Placed>{{12, 4, 0, 71, 10}}));  // moved to the end of the bar
  EXPECT_EQ(bar(0, 2), (std::vector<Placed>{{12, 1, 0, 72, 14}}));
}

TEST_F(NiffImport, VoicesAndStemsGiveParts) {
  ASSERT_TRUE(import(score(
      {part(1)}, {page({system({staff({measure(0, 1), time(4, 4), stem(1), at(0, 1), note(8, 1, 2, voice(1)),
                                       rest(4, 0, 1, 2, voice(2)), stem(2), note(0, 1, 2, voice(2))})})})})));
  std::vector<int> parts;
  const ScoreTables& s = app.score;
  for (int slot = 4; slot <= s.count(0, 0, 1); ++slot)
    if (s.event(0, 0, 1, slot).kind_code() == EventKind::AddedNote ||
        s.event(0, 0, 1, slot).kind_code() == EventKind::ChordNote)
      parts.push_back(s.event(0, 0, 1, slot).part());
  std::sort(parts.begin(), parts.end());
  EXPECT_EQ(parts, (std::vector<int>{1, 2, 2}));
}

// Beat, value and part of every note and rest of a bar, in slot order.
using Voiced = std::tuple<int, int, int>;

TEST_F(NiffImport, OneVoiceIsOnePartWhateverItsStemsAndTwoVoicesInABarAreDivided) {
  struct Case {
    const char* name;
    std::string file;
    int bar_number;
    std::vector<Voiced> expected;
  };
  const std::vector<Case> cases = {
      {"one line, stems turning", one_line_niff(), 1, {{1, 40, 0}, {2, 43, 0}, {3, 47, 0}, {4, 52, 0}}},
      {"one line with a rest", one_line_niff(), 2, {{1, 50, 0}, {3, 128, 0}, {4, 38, 0}}},
      {"two voices",
       two_voices_niff(),
       1,
       {{1, 77, 1}, {1, 67, 2}, {2, 69, 2}, {3, 128, 2}, {3, 76, 1}, {4, 65, 2}}},
      {"one voice after two", two_voices_niff(), 2, {{1, 67, 0}, {2, 71, 0}, {3, 77, 0}, {4, 74, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(import(c.file));
    std::vector<Voiced> found;
    const ScoreTables& s = app.score;
    for (int slot = 1; slot <= s.count(0, 0, c.bar_number); ++slot) {
      const ScoreEvent& e = s.event(0, 0, c.bar_number, slot);
      if (e.kind_code() == EventKind::AddedNote || e.kind_code() == EventKind::ChordNote)
        found.emplace_back(e.Beat, e.Value, e.part());
    }
    std::sort(found.begin(), found.end(), [](const Voiced& a, const Voiced& b) {
      return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) < std::get<0>(b)
                                              : std::get<1>(a) > std::get<1>(b);
    });
    EXPECT_EQ(found, c.expected);
  }
}

// A clef change at beat 3 of a page's last bar is in force on the next page: bar 11 of the right
// hand is read in the bass clef.
TEST_F(NiffImport, AClefChangeLateInAPagesLastBarOpensTheNextPage) {
  ASSERT_TRUE(import(page_clef_niff()));
  const ScoreTables& s = app.score;
  ASSERT_EQ(s.Bars_Per_Page(), 10);
  ASSERT_EQ(s.Last_Page, 1);
  EXPECT_EQ(bar(0, 10), (std::vector<Placed>{{12, 1, 0, 71, 10},
                                             {12, 2, 0, 69, 10},
                                             {24, 3, 0, ClefCode::Bass, 10},
                                             {12, 3, 0, 50, 10},
                                             {12, 4, 0, 48, 10}}));
  EXPECT_EQ(s.event(1, 0, 1, 1).Value, ClefCode::Bass);
  EXPECT_EQ(s.event(1, 1, 1, 1).Value, ClefCode::Bass);
  EXPECT_EQ(bar(0, 1, 1), (std::vector<Placed>{{12, 1, 0, 50, 14}, {3, 5, 0, 255, 0}}));
  EXPECT_EQ(bar(1, 1, 1), (std::vector<Placed>{{12, 1, 0, 43, 14}, {3, 5, 0, 255, 0}}));
}

TEST_F(NiffImport, AHugeMultiMeasureRestIsBounded) {
  const std::string numeral = tag(0x23, be16(32767));
  ASSERT_TRUE(import(
      score({part(1)},
            {page({system({staff({measure(0, 1), time(4, 4), at(0, 1), rest(12, 4, 1, 1, numeral)})})})})));
  const ScoreTables& s = app.score;
  const long long bars = static_cast<long long>(s.Bars_Per_Page()) * (s.Last_Page + 1);
  EXPECT_EQ(bars, 1000);
  EXPECT_EQ(bar(0, 20, s.Last_Page), (std::vector<Placed>{{12, 1, 0, 128, 14}}));
}

TEST_F(NiffImport, EachImportStartsAfresh) {
  // Stems, voices and tags of one file do not reach the next.
  ASSERT_TRUE(import(score(
      {part(1)}, {page({system({staff({measure(0, 1), stem(2), at(0, 1), note(8, 1, 4, voice(1))})})})})));
  ASSERT_TRUE(import(melody_niff()));
  const ScoreTables after_two = app.score;
  test::TestApp fresh;
  test::make_empty_score(fresh.app, 1, 20);
  read_note_name_file(fresh.app.pitch, vellora::source_data_folder() / kNoteNameFile);
  const std::filesystem::path path = fresh.folder / "piece.nif";
  test::write_bytes(path, melody_niff());
  fresh.app.main_frame.File_Path = path.string();
  ASSERT_TRUE(NIFFRead_Import(fresh.app.niff_context()));
  // What the file gives each event; the drawing caches are the rebuild's.
  auto read = [](const ScoreEvent& e) {
    return std::make_tuple(e.Kind, e.Beat, e.Ticks, e.Value, e.Duration, e.Accidental, e.PartnerId, e.Flags);
  };
  ASSERT_EQ(after_two.Score.bounds(), fresh.app.score.Score.bounds());
  for (size_t i = 0; i < after_two.Score.cells().size(); ++i)
    EXPECT_EQ(read(after_two.Score.cells()[i]), read(fresh.app.score.Score.cells()[i])) << i;
  EXPECT_EQ(after_two.Bar_Table, fresh.app.score.Bar_Table);
}

TEST_F(NiffImport, AFileWithoutASetupSectionGetsAScoreOfItsOwn) {
  test::add_event(app, 0, 0, 2, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
  ASSERT_TRUE(import(form({list("INFO", {chunk("INAM", std::string("Alone\0", 6))}),
                           list("data", {chunk("tmsl", octets({1, 0, 0, 0, 1}))})})));
  EXPECT_EQ(app.score.count(0, 0, 2), 0);
  EXPECT_EQ(app.title_page_window.title_box.text(), "Alone\r\n");
}

TEST_F(NiffImport, DamagedFilesLeaveTheOpenScore) {
  test::PortLog ports(app.edit_ports);
  test::add_event(app, 0, 0, 2, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
  app.settings_dialog.staff_name_box.add_item("Flute");
  const std::vector<std::string> names = app.settings_dialog.staff_name_box.items();
  const ScoreTables before = app.score;
  std::string negative_size = melody_niff();
  const size_t note_at = negative_size.find("note");
  negative_size.replace(note_at + 4, 4, be32(-2));
  std::string seventeen_staves;
  {
    std::vector<std::string> staves(17, staff({measure(0, 1), at(0, 1), note(4, 1, 4)}));
    seventeen_staves = score({part(16)}, {page({system(staves)})});
  }
  const std::vector<std::pair<std::string, std::string>> files = {
      {"slice denominator 0",
       score({part(1)},
             {page({system({staff({measure(0, 1), at(0, 1), note(4, 1, 4), at(1, 0), note(5, 1, 4)})})})})},
      {"duration denominator 0",
       score({part(1)}, {page({system({staff({measure(0, 1), at(0, 1), note(4, 1, 0)})})})})},
      {"note shorter than its fixed part",
       score({part(1)},
             {page({system({staff({measure(0, 1), at(0, 1), chunk("note", octets({4, 4, 0}))})})})})},
      {"time with bottom 0", score({part(1)}, {page({system({staff({measure(0, 1), time(4, 0)})})})})},
      {"clef before any staff header",
       score({part(1)}, {page({system({clef(2, 6), bar_line(1), bar_line(1)})})})},
      {"negative chunk size", negative_size},
      {"seventeen staves in a system", seventeen_staves},
  };
  for (const auto& [what, bytes] : files) {
    const size_t shown = t.dialogs.messages().size();
    EXPECT_FALSE(import(bytes)) << what;
    ASSERT_EQ(t.dialogs.messages().size(), shown + 1) << what;
    EXPECT_EQ(t.dialogs.messages().back(), kNiffUnreadableText) << what;
    EXPECT_EQ(app.score.Score, before.Score) << what;
    EXPECT_EQ(app.score.Bar_Table, before.Bar_Table) << what;
    EXPECT_EQ(app.settings_dialog.staff_name_box.items(), names) << what;
    EXPECT_FALSE(app.progress.visible()) << what;
  }
  EXPECT_FALSE(import("RIFF" + be32(4) + "NIFF"));
  EXPECT_EQ(t.dialogs.messages().back(), kNiffNotValidText);
  EXPECT_EQ(app.score.Score, before.Score);
  EXPECT_EQ(std::count(ports.log.begin(), ports.log.end(), "Midi_Midi_On"), 8);
}

// Names that lead to no NIFF file are refused before their content is read, saying what they are,
// and the open score stays.
TEST_F(NiffImport, WhatIsNoNiffFileIsRefusedUnreadAndSaysWhatItIs) {
  test::add_event(app, 0, 0, 2, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
  const ScoreTables before = app.score;
  std::vector<std::pair<test::NonFile, std::string>> cases{
      {{"a film", test::make_sparse_file(t.folder / "film.nif", "RIFF", 1ULL << 30)}, kNiffNotValidText},
      {{"a NIFF header on too many bytes",
        test::make_sparse_file(t.folder / "huge.nif", "RIFX" + be32(1 << 30) + "NIFF",
                               kMaxNiffFileBytes + 1)},
       std::string(kNiffUnreadableText) + "The file is larger than any the program can hold."},
  };
  for (const test::NonFile& non_file : test::make_non_files(t.folder, ".nif"))
    cases.emplace_back(
        non_file, std::string(kNiffUnreadableText) +
                      (non_file.what == "a folder" ? "It is a folder, not a file."
                                                   : "It is not a file but a device, a pipe or a socket."));
  for (const auto& [non_file, message] : cases) {
    SCOPED_TRACE(non_file.what);
    t.dialogs.forget();
    app.main_frame.File_Path = non_file.path.string();
    {
      const test::AllocationLimit memory(1 << 20);
      EXPECT_FALSE(NIFFRead_Import(app.niff_context()));
    }
    EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{message});
    EXPECT_EQ(app.score.Score, before.Score);
    EXPECT_EQ(app.score.Bar_Table, before.Bar_Table);
    EXPECT_FALSE(app.progress.visible());
  }
}

// What a file holds after its form is none of the piece: the form is imported as a file of it alone
// would be, the bytes after it are never read, and a message says they were left. A form padded
// with a quarter of a gigabyte is imported within a few megabytes.
TEST_F(NiffImport, BytesAfterTheFormAreLeftUnreadAndSaid) {
  ASSERT_TRUE(import(melody_niff()));
  const ScoreTables alone = app.score;
  const std::filesystem::path path = t.folder / "padded.nif";
  const struct {
    const char* what;
    std::uintmax_t size;  // the file's, all zeros after the form and what follows it
    std::string after;
  } cases[] = {
      {"a word after the form", 0, "JUNK"},
      {"a quarter of a gigabyte of zeros", 1ULL << 28, ""},
      {"a word, then zeros", 1ULL << 28, "JUNK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::make_empty_score(app, 1, 20);
    test::write_bytes(path, melody_niff() + c.after);
    if (c.size > 0) std::filesystem::resize_file(path, c.size);
    const std::uintmax_t after = std::filesystem::file_size(path) - melody_niff().size();
    t.dialogs.forget();
    app.main_frame.File_Path = path.string();
    {
      const test::AllocationLimit memory(32 << 20);
      EXPECT_TRUE(NIFFRead_Import(app.niff_context()));
    }
    EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{bytes_after_end_text(after)});
    EXPECT_EQ(app.score.Score, alone.Score);
    EXPECT_EQ(app.score.Bar_Table, alone.Bar_Table);
  }
}

TEST_F(NiffImport, LoadNiffAsksChoosesAndReadsThePreferencesAgain) {
  const std::filesystem::path path = t.folder / "tune.nif";
  test::write_bytes(path, melody_niff());
  test::PortLog ports(app.edit_ports);
  app.reg.Score_Changed = true;
  t.dialogs.answer_message(ui::MsgAnswer::No);
  t.dialogs.answer_file(path.string());
  app.main_frame.find_menu("File")->find("Load")->find("Niff")->click();
  ASSERT_GE(t.dialogs.messages().size(), 1u);
  EXPECT_EQ(t.dialogs.messages().front(), "Save Current Work?");
  EXPECT_EQ(app.main_frame.File_Path, path.string());
  EXPECT_EQ(bar(0, 1).size(), 3u);
  const std::vector<std::string>& log = ports.log;
  EXPECT_EQ(log.front(), "Midi_Midi_Off");
  EXPECT_EQ(log.back(), "Midi_Midi_On");

  // Cancel in the file dialog changes nothing.
  const ScoreTables before = app.score;
  app.reg.Score_Changed = false;
  t.dialogs.answer_file(std::nullopt);
  app.main_frame.find_menu("File")->find("Load")->find("Niff")->click();
  EXPECT_EQ(app.score.Score, before.Score);
}

// The import reads every event with a tool of its own, and its passes leave the slot of the
// last event they worked on; a click in the notation afterwards finds the palette's tool as the
// user left it, in no part, and no event selected (the slot left named the first bar's clef, whose Duration
// holds its room: the pointer's note took that as its value and every click failed).
TEST_F(NiffImport, AClickAfterTheImportFindsThePalettesTool) {
  const std::filesystem::path folder = test::test_data_folder() / "niff";
  Defaults_Write_Config(app.settings_dialog.preferences(),
                        kPreferencesFile);  // the load reads the preferences again
  for (const char* name : {"marks.nif", "changes.nif", "piano.nif"}) {
    SCOPED_TRACE(name);
    app.tool.Duration_Code = DurationCode::Crot;
    app.tool.Current_Part = 1;
    app.reg.Score_Changed = false;  // no question before the load
    t.dialogs.forget();
    t.dialogs.answer_file((folder / name).string());
    app.main_frame.find_menu("File")->find("Load")->find("Niff")->click();
    ASSERT_EQ(app.main_frame.File_Path, (folder / name).string());
    EXPECT_EQ(app.tool.Duration_Code, DurationCode::Crot);
    EXPECT_EQ(app.tool.Tool_State, 0);    // the palette released before the reading
    EXPECT_EQ(app.tool.Current_Part, 0);  // an imported score is in no part
    test::click_with_each_button(app, 0, 300, 700);
    EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{});
  }
}

// A load that fails gives back the tool the user had before it released the palette, not the
// released one.
TEST_F(NiffImport, AFailedLoadLeavesTheUsersTool) {
  Defaults_Write_Config(app.settings_dialog.preferences(), kPreferencesFile);
  const std::filesystem::path path = t.folder / "bottom0.nif";
  test::write_bytes(path, score({part(1)}, {page({system({staff({measure(0, 1), time(4, 0)})})})}));
  app.tool.Tool_State = EventKind::Note;
  app.tool.Duration_Code = DurationCode::Quav;
  app.tool.Current_Part = 1;
  app.reg.Score_Changed = false;
  t.dialogs.answer_file(path.string());
  app.main_frame.find_menu("File")->find("Load")->find("Niff")->click();
  EXPECT_EQ(t.dialogs.messages().back(), kNiffUnreadableText);
  EXPECT_EQ(std::make_tuple(app.tool.Tool_State, app.tool.Duration_Code, app.tool.Current_Part),
            std::make_tuple(EventKind::Note, DurationCode::Quav, 1));
}

// An imported tuplet note is written with a plain note value, as the tuplet tool writes one: a
// click on it in Event Info lends that value to the pointer's note, and clicks go on without a box.
TEST_F(NiffImport, AClickOnAnImportedTupletNoteLendsItsValueToThePointer) {
  Defaults_Write_Config(app.settings_dialog.preferences(), kPreferencesFile);
  app.reg.Score_Changed = false;
  t.dialogs.answer_file((test::test_data_folder() / "niff" / "marks.nif").string());
  app.main_frame.find_menu("File")->find("Load")->find("Niff")->click();
  app.main_frame.find_menu("Tools")->find("EventInfo")->click();
  t.dialogs.forget();
  // The three quavers of the triplet in the second bar, each clicked with both buttons.
  EXPECT_EQ(test::click_each_tuplet_member(app, 0, 2),
            (std::vector<std::pair<int, float>>{{2, 8}, {2, 8}, {3, 8}, {3, 8}, {4, 8}, {4, 8}}));
  EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{});
}

TEST_F(NiffImport, TheCommandLineImportsWithoutAQuestion) {
  const std::filesystem::path path = t.folder / "start.nif";
  test::write_bytes(path, piano_niff());
  test::PortLog ports(app.edit_ports);
  app.reg.Score_Changed = true;
  app.main_frame.Command_Line = "\"" + path.string() + "\"";
  app.main_frame.MDIForm_Niff_Click();
  EXPECT_TRUE(app.main_frame.Command_Line.empty());
  EXPECT_EQ(app.main_frame.File_Path, path.string());
  EXPECT_TRUE(t.dialogs.messages().empty());
  EXPECT_EQ(app.score.Staves_Per_System, 2);
  EXPECT_EQ(ports.log.front(), "Midi_Close");
}

TEST_F(NiffImport, EveryPortOfTheImportIsBound) {
  app.niff_ports.each_port([](const std::string& port, bool bound) { EXPECT_TRUE(bound) << port; });
}

}  // namespace
}  // namespace vellora
