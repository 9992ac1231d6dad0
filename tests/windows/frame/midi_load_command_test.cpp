#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/application.h"
#include "config/program_folder.h"
#include "midi/midi_file.h"
#include "support/allocation_limit.h"
#include "support/event_clicks.h"
#include "support/midi_note_import.h"
#include "support/non_files.h"
#include "support/port_log.h"
#include "support/score_consistency.h"
#include "support/smf_builder.h"
#include "support/test_app.h"
#include "windows/braille/braille_window.h"
#include "windows/settings/preferences_file.h"

namespace vellora {
namespace {

// The program's note names, which drawing the imported page spells its notes and rests with, and
// an open score with work in it.
void open_work(Application& app) {
  test::load_note_names(app);
  test::make_empty_score(app, 2, 8);
  Defaults_Write_Config(app.settings_dialog.preferences(), kPreferencesFile);
  test::add_event(app, 0, 1, 2, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 64, .Duration = 10});
  app.settings_dialog.staff_name_box.clear();
  app.settings_dialog.staff_name_box.add_item("Violin");
  app.title_page_window.title_box.set_text("Sonata\r\n");
  app.main_frame.File_Path = "/scores/sonata.vel";
  app.notation_window.set_caption("Notation - /scores/sonata.vel");
  app.reg.Score_Changed = true;
}

class LoadMidi : public ::testing::Test {
 protected:
  void SetUp() override { open_work(app); }

  std::string write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (t.folder / name).string();
    test::write_bytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
  }

  // Answers No to the save question and gives the file dialog `path`.
  void load(const std::string& path) {
    t.dialogs.answer_message(ui::MsgAnswer::No);
    t.dialogs.answer_file(path);
    app.main_frame.find_menu("File")->find("Load")->find("Midi")->click();
  }

  void expect_open_score_kept() {
    EXPECT_EQ(app.score.Staves_Per_System, 2);
    EXPECT_EQ(app.score.count(0, 1, 2), 1);
    EXPECT_EQ(app.score.event(0, 1, 2, 1).Value, 64);
    EXPECT_EQ(app.settings_dialog.staff_name_box.items(), std::vector<std::string>{"Violin"});
    EXPECT_EQ(app.title_page_window.title_box.text(), "Sonata\r\n");
    EXPECT_EQ(app.main_frame.File_Path, "/scores/sonata.vel");
    EXPECT_EQ(app.notation_window.caption(), "Notation - /scores/sonata.vel");
    EXPECT_TRUE(app.reg.Score_Changed);
    EXPECT_FALSE(app.MidiInfo.visible());
    EXPECT_EQ(app.main_frame.mouse_pointer(), ui::MousePointer::Default);
    EXPECT_EQ(ports.log, (std::vector<std::string>{"Midi_Midi_Off", "Midi_Midi_On"}));
  }

  test::TestApp t;
  Application& app = t.app;
  test::PortLog ports{app.edit_ports};
};

test::SmfFile two_track_file(int format = 1) {
  test::SmfFile file(format);
  file.track().time_signature(0, 3, 2).text(0, 0x01, "Minuet").end(3 * 1440);
  file.track().text(0, 0x03, "Harpsichord").at(0, {0xC0, 0x06}).end(3 * 1440);
  return file;
}

TEST_F(LoadMidi, AnImportedFileReplacesTheScoreAndReadiesTheWindows) {
  const std::string path = write_file("minuet.mid", two_track_file().bytes());
  load(path);
  EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{"Save Current Work?"});
  EXPECT_EQ(t.dialogs.asked()[1].text, "Load MIDI File");
  EXPECT_EQ(t.dialogs.asked()[1].title, "MIDI Files (*.mid)|*.mid");
  EXPECT_EQ(app.score.Staves_Per_System, 1);
  EXPECT_EQ(app.settings_dialog.staff_name_box.items(), std::vector<std::string>{"Harpsichord"});
  EXPECT_EQ(app.title_page_window.title_box.text(), "Minuet\r\n");
  EXPECT_EQ(app.score.event(0, 0, 1, 3).Value, time_sig_word(3, 4));
  EXPECT_EQ(app.settings_dialog.Stave_Table(0, StaveColumn::Program), 6);
  EXPECT_EQ(app.main_frame.File_Path, path);
  EXPECT_EQ(app.notation_window.caption(), "Notation - Untitled");
  EXPECT_EQ(app.notation_window.window_state(), ui::WindowState::Maximized);
  EXPECT_TRUE(app.reg.Score_Changed);
  // The cursor starts at the beginning of the score, on its first stave.
  EXPECT_EQ(app.reg.Current_Page, 0);
  EXPECT_EQ(app.reg.Current_Stave, 0);
  EXPECT_EQ(app.reg.Current_Bar, 1);
  EXPECT_FALSE(app.MidiInfo.visible());
  EXPECT_EQ(app.main_frame.mouse_pointer(), ui::MousePointer::Default);
  EXPECT_EQ(app.notation_window.mouse_pointer(), ui::MousePointer::Default);
  EXPECT_EQ(app.main_frame.file_dialog.initial_dir, ui::folder_of(path));
  EXPECT_EQ(ports.log, (std::vector<std::string>{"Midi_Midi_Off", "Unload_Stave_Views",
                                                 "Notation_DefineStaves", "Set_Pic_Height", "Midi_Midi_On"}));
  // The track has no notes: its three bars of silence are a rest each, and the last ends with the
  // final bar line.
  EXPECT_EQ(app.score.Last_Event_Id, 4);
}

// A track that begins in running status (data bytes before any status byte) loses the note those
// bytes were meant for: the import takes the rest of the file and says what was left out, as it
// says what damage it refuses a file for.
TEST_F(LoadMidi, ATrackBeginningInRunningStatusIsImportedAndTheLossIsTold) {
  test::SmfFile file;
  file.track().time_signature(0, 4, 2).end(1920);
  // C4 without its status: the key is dropped and the velocity reads as the next delta time, so the
  // D4 that follows with its status sounds at tick 64 and is imported.
  file.track().raw({0x00, 0x3C, 0x40, 0x90, 0x3E, 0x40}).note_off(480, 0, 0x3E).end(0);
  const std::string path = write_file("damaged.mid", file.bytes());
  load(path);
  const std::vector<std::string> messages = t.dialogs.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1],
            "The MIDI File " + path +
                " has been imported.\rThis MIDI File is damaged: the track of stave 1 holds data bytes "
                "with no status byte before them. They were left out, and notes may be missing there.");
  EXPECT_EQ(t.dialogs.asked().back().icon, ui::MsgIcon::Exclamation);
  EXPECT_EQ(app.main_frame.File_Path, path);
  EXPECT_EQ(app.score.Staves_Per_System, 1);
  // The notes of the bar, rests (key 128) left out.
  std::vector<int> keys;
  for (int slot = 1; slot <= app.score.count(0, 0, 1); ++slot) {
    const ScoreEvent& event = app.score.event(0, 0, 1, slot);
    if (has_key_number(event.Kind) && event.Value < 128) keys.push_back(event.Value);
  }
  EXPECT_EQ(keys, std::vector<int>{0x3E});
}

// Notes laid end to end in one track; a step of several keys sounds them together.
struct Step {
  std::vector<int> keys;
  uint32_t ticks;
};
test::SmfFile one_line_file(const std::vector<Step>& steps) {
  test::SmfFile file;
  file.track().time_signature(0, 4, 2).end(1920);
  test::SmfTrack& notes = file.track().at(0, {0xC0, 0x49});
  for (const Step& step : steps) {
    for (const int key : step.keys) notes.note_on(0, 0, key, 80);
    for (size_t i = 0; i < step.keys.size(); ++i) notes.note_off(i == 0 ? step.ticks : 0, 0, step.keys[i]);
  }
  notes.end(0);
  return file;
}

// A low line goes on a bass stave: the import writes its notes before it knows the clef, and the
// rebuild places them again under the bass clef. The ties joining the pieces of a held note stand
// where their notes stand once placed, not where the notes stood under the treble clef (below the
// stave picture, out of sight, and printed on the next system).
// After the import the palette shows the length of the last note placed, in no part, whatever
// tool the user had: the same as after entering that note by hand.
TEST_F(LoadMidi, ThePaletteShowsTheLengthOfTheLastNotePlacedInNoPart) {
  test::SmfFile file;
  file.track().time_signature(0, 4, 2).tempo(0, 500000).end(1920);
  file.track().note_on(0, 0, 60, 80).note_off(1920, 0, 60).end(0);
  const std::string path = write_file("whole.mid", file.bytes());
  app.tool.Tool_State = EventKind::Note;
  app.tool.Duration_Code = DurationCode::Quav;
  app.tool.Current_Part = 2;
  load(path);
  ASSERT_EQ(app.main_frame.File_Path, path);
  EXPECT_EQ(std::make_tuple(app.tool.Duration_Code, app.tool.Current_Part),
            std::make_tuple(DurationCode::SBreve, int16_t{0}));
}

TEST_F(LoadMidi, TiesOfABassLineStandAtTheirNotes) {
  // G2 held from beat 4 of bar 1 into bar 2, between two dotted minims on C3.
  load(write_file("bass.mid", one_line_file({{{48}, 1440}, {{43}, 960}, {{48}, 1440}}).bytes()));
  ASSERT_EQ(app.score.event(0, 0, 1, 1).Value, ClefCode::Bass);
  int ties = 0;
  for (int bar = 1; bar <= 2; ++bar)
    for (int slot = 1; slot <= app.score.count(0, 0, bar); ++slot) {
      const ScoreEvent& tie = app.score.event(0, 0, bar, slot);
      if (tie.kind_code() != EventKind::TieSlurStart) continue;
      ++ties;
      const ScoreEvent* note = locate_event(app.score, tie.Value);
      const ScoreEvent* end = locate_event(app.score, tie.PartnerId);
      ASSERT_NE(note, nullptr);
      ASSERT_NE(end, nullptr);
      EXPECT_EQ(note->Value, 43);
      EXPECT_EQ(tie.StaffY, note->StaffY);
      EXPECT_EQ(end->StaffY, note->StaffY);
    }
  EXPECT_EQ(ties, 1);
}

TEST_F(LoadMidi, TripletsOfALoneLineAreMarkedAndWrittenAsQuavers) {
  // At 480 ticks a crotchet: a triplet of 160-tick notes, a crotchet, a triplet opening on a
  // chord, and two plain quavers.
  test::load_note_names(app);
  load(write_file("triplets.mid", one_line_file({{{72}, 160},
                                                 {{74}, 160},
                                                 {{76}, 160},
                                                 {{77}, 480},
                                                 {{67, 71}, 160},
                                                 {{69}, 160},
                                                 {{71}, 160},
                                                 {{72}, 240},
                                                 {{74}, 240}})
                                      .bytes()));
  using Seen = std::tuple<int, int, int, int, float, bool>;  // kind, beat, tick, value, duration, member
  std::vector<Seen> seen;
  std::vector<ScoreEvent> marks;
  for (int slot = 1; slot <= app.score.count(0, 0, 1); ++slot) {
    const ScoreEvent& e = app.score.event(0, 0, 1, slot);
    if (e.Beat == 0) continue;  // the bar's clef, key and time
    EXPECT_EQ(e.part(), 0) << "slot " << slot;
    seen.emplace_back(e.kind_code(), e.Beat, e.Ticks, e.Value, e.Duration,
                      (e.Flags & EventFlags::TupletMember) != 0);
    if (e.kind_code() == EventKind::Tuplet) marks.push_back(e);
  }
  constexpr int N = EventKind::AddedNote;
  constexpr int C = EventKind::ChordNote;
  constexpr int T = EventKind::Tuplet;
  // Each mark stands before its group; the members are spread over their beat as quavers.
  EXPECT_EQ(seen, (std::vector<Seen>{{T, 1, 0, 0, 10.0f, false},
                                     {N, 1, 0, 72, 8.0f, true},
                                     {N, 1, 21, 74, 8.0f, true},
                                     {N, 1, 43, 76, 8.0f, true},
                                     {N, 2, 0, 77, 10.0f, false},
                                     {T, 3, 0, 1, 10.0f, false},
                                     {C, 3, 0, 71, 8.0f, true},  // a chord note goes before its note
                                     {N, 3, 0, 67, 8.0f, true},
                                     {N, 3, 21, 69, 8.0f, true},
                                     {N, 3, 43, 71, 8.0f, true},
                                     {N, 4, 0, 72, 8.0f, false},
                                     {N, 4, 32, 74, 8.0f, false},
                                     {EventKind::BarLine, 4, 64, EndBar, 0.0f, false}}));
  EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{"Save Current Work?"});
  ASSERT_EQ(marks.size(), 2u);
  // Both groups take three positions, so the number 3; the chord's two notes are both members.
  EXPECT_EQ(std::make_tuple(marks[0].EntryX, marks[1].EntryX), std::make_tuple(3, 4));
  EXPECT_EQ(std::make_tuple(marks[0].GlyphChar | 32, marks[1].GlyphChar | 32), std::make_tuple('g', 'g'));
}

// The triplet notes the import marks carry a plain value: clicks after the import, anywhere and
// on them in Event Info, go on without an error box, and a click on one lends its value to the
// pointer's note.
TEST_F(LoadMidi, ClicksOnImportedTripletNotesFindANoteValue) {
  test::load_note_names(app);
  load(write_file("triplets.mid",
                  one_line_file({{{72}, 160}, {{74}, 160}, {{76}, 160}, {{77}, 480}}).bytes()));
  t.dialogs.forget();
  test::click_with_each_button(app, 0, 300, 700);
  app.main_frame.find_menu("Tools")->find("EventInfo")->click();
  // The clef, key, time and the mark come first.
  std::vector<std::pair<int, float>> quavers;
  for (int slot = 5; slot <= 7; ++slot) quavers.insert(quavers.end(), 2, {slot, DurationCode::Quav});
  EXPECT_EQ(test::click_each_tuplet_member(app, 0, 1), quavers);
  EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{});
}

// Right after an import the cursor stands on the first bar of the first stave, so that Play, which
// plays the current stave, sounds the score at once.
TEST_F(LoadMidi, PlayRightAfterAnImportSoundsTheScore) {
  load(write_file("line.mid", one_line_file({{{72}, 480}, {{74}, 480}, {{76}, 960}}).bytes()));
  ASSERT_EQ(app.score.Staves_Per_System, 1);
  EXPECT_EQ(app.reg.Current_Stave, 0);
  EXPECT_EQ(app.reg.Current_Bar, 1);
  app.settings.Combine_Staves_On = false;
  app.midi_state.Midi_Enabled = 1;
  t.fakes.midi.opened_device = 0;
  t.fakes.midi.messages.clear();
  t.dialogs.forget();
  app.main_frame.play_button.click();
  std::vector<int> sounded;
  for (uint32_t m : t.fakes.midi.messages)
    if ((m & 0xF0) == 0x90) sounded.push_back(static_cast<int>((m >> 8) & 0xFF));
  EXPECT_EQ(sounded, (std::vector<int>{72, 74, 76}));
  EXPECT_TRUE(t.dialogs.messages().empty());
}

// An import over a translated score shows the new score's notation, also where the braille window
// had taken its place, and the old braille goes: the braille window is empty and untitled.
TEST_F(LoadMidi, TheImportShowsTheNewNotationAndNotTheOldBraille) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "Immediate Translation" : "no Immediate Translation");
    app.settings.Immediate_Translation = immediate;
    Defaults_Write_Config(app.settings_dialog.preferences(), kPreferencesFile);
    app.notation_window.hide();
    app.braille_window.set_window_state(ui::WindowState::Maximized);
    app.braille_window.show();
    app.braille_window.braille_box.set_text("THE OLD BRAILLE");
    app.braille_window.keep_as_made();
    app.braille_window.set_caption("Braille - /scores/sonata.brm");
    load(write_file("line.mid", one_line_file({{{72}, 480}}).bytes()));
    EXPECT_TRUE(app.notation_window.visible());
    EXPECT_EQ(app.notation_window.window_state(), ui::WindowState::Maximized);
    EXPECT_EQ(app.braille_window.caption(), "Braille - Untitled");
    EXPECT_EQ(app.braille_window.braille_box.text().find("THE OLD BRAILLE"), std::string::npos);
    // Translated at once, the new score's braille is there to see; else the window is put away.
    EXPECT_EQ(app.braille_window.braille_box.text().empty(), !immediate);
    EXPECT_EQ(app.braille_window.visible(), immediate);
  }
}

// Braille edited and saved nowhere goes with the old score: it is offered for saving first, as an
// unsaved score is.
TEST_F(LoadMidi, EditedBrailleIsOfferedForSavingFirst) {
  app.reg.Score_Changed = false;
  app.braille_window.braille_box.set_text("MADE");
  app.braille_window.keep_as_made();
  app.braille_window.braille_box.set_text("MADE AND EDITED");
  t.dialogs.answer_message(ui::MsgAnswer::Cancel);
  app.main_frame.MDIForm_MIDI_Click();
  EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{"Save Current Work?"});
  EXPECT_EQ(app.braille_window.braille_box.text(), "MADE AND EDITED");
  EXPECT_EQ(app.score.Staves_Per_System, 2);
  EXPECT_TRUE(ports.log.empty());
}

TEST_F(LoadMidi, WithImmediateTranslationTheImportEndsInBraille) {
  app.settings.Immediate_Translation = true;
  Defaults_Write_Config(app.settings_dialog.preferences(), kPreferencesFile);
  load(write_file("minuet.mid", two_track_file().bytes()));
  EXPECT_TRUE(app.braille_window.visible());
}

TEST_F(LoadMidi, ARefusedFileLeavesTheOpenScoreWithItsMessage) {
  test::SmfFile one_track;
  one_track.track().end(0);
  std::vector<uint8_t> truncated = two_track_file().bytes();
  truncated.resize(truncated.size() - 5);
  test::SmfFile in_frames = two_track_file();
  in_frames.division = 0xE728;  // 25 frames a second, 40 ticks a frame
  const std::vector<uint8_t> time_code = in_frames.bytes();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"format0.mid", two_track_file(0).bytes(), "This is NOT a Type 1 MIDI File. "},
      {"format2.mid", two_track_file(2).bytes(), "This is NOT a Type 1 MIDI File. "},
      {"text.mid", {'h', 'e', 'l', 'l', 'o'}, "This is NOT a MIDI File. "},
      {"cut.mid", truncated, "This MIDI File is damaged. "},
      {"timecode.mid", time_code, "This MIDI File does not count time in beats. "},
      {"one.mid", one_track.bytes(), "This MIDI File has no tracks of notes. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ports.log.clear();
    t.dialogs.forget();
    load(write_file(c.name, c.bytes));
    EXPECT_EQ(t.dialogs.messages(),
              (std::vector<std::string>{"Save Current Work?", std::string("LOAD ERROR\r") + c.reason +
                                                                  "\rUnable to continue Loading \r"}));
    EXPECT_EQ(t.dialogs.asked().back().icon, ui::MsgIcon::Critical);
    expect_open_score_kept();
  }
}

// Names that lead to no MIDI file are refused at once, before their content is read, in words
// that say what they are: a folder, a device that never ends, a pipe, a film given a MIDI name, a
// MIDI header on more bytes than any score holds. None of them costs memory to refuse.
TEST_F(LoadMidi, WhatIsNoMidiFileIsRefusedUnreadAndSaysWhatItIs) {
  std::vector<std::pair<test::NonFile, std::string>> cases{
      {{"a film", test::make_sparse_file(t.folder / "film.mid", "RIFF", 1ULL << 30)},
       "This is NOT a MIDI File. "},
      {{"a MIDI header on too many bytes",
        test::make_sparse_file(t.folder / "huge.mid", "MThd", kMaxMidiFileBytes + 1)},
       "The file is larger than any the program can hold. "},
  };
  for (const test::NonFile& non_file : test::make_non_files(t.folder, ".mid"))
    cases.emplace_back(non_file, non_file.what == "a folder"
                                     ? "It is a folder, not a file. "
                                     : "It is not a file but a device, a pipe or a socket. ");
  for (const auto& [non_file, reason] : cases) {
    SCOPED_TRACE(non_file.what);
    ports.log.clear();
    t.dialogs.forget();
    {
      const test::AllocationLimit memory(1 << 20);
      load(non_file.path.string());
    }
    EXPECT_EQ(t.dialogs.messages(),
              (std::vector<std::string>{"Save Current Work?",
                                        "LOAD ERROR\r" + reason + "\rUnable to continue Loading \r"}));
    expect_open_score_kept();
  }
}

// Memory that runs out part of the way through an import never leaves half a score: the score
// that was open comes back, and the user is told; with memory enough the file is imported whole.
TEST_F(LoadMidi, AnImportShortOfMemoryLeavesTheOpenScoreAndSaysSo) {
  // Four staves of forty bars of crotchets.
  test::SmfFile file;
  file.track().time_signature(0, 4, 2).end(40 * 1920);
  for (int stave = 0; stave < 4; ++stave) {
    test::SmfTrack& notes = file.track();
    for (int beat = 0; beat < 160; ++beat) {
      const int key = 48 + 7 * stave + beat % 5;
      notes.note_on(0, 0, key, 80).note_off(480, 0, key);
    }
    notes.end(0);
  }
  const std::string path = write_file("quartet.mid", file.bytes());
  test::TestApp whole;
  open_work(whole.app);
  whole.dialogs.answer_message(ui::MsgAnswer::No);
  whole.dialogs.answer_file(path);
  whole.app.main_frame.find_menu("File")->find("Load")->find("Midi")->click();
  ASSERT_EQ(whole.app.score.Staves_Per_System, 4);
  ASSERT_EQ(whole.dialogs.messages(), std::vector<std::string>{"Save Current Work?"});

  const ScoreTables before = app.score;
  const std::string refusal =
      "LOAD ERROR\rThere is not enough memory to import this MIDI File. \rUnable to continue Loading \r";
  int refused = 0;
  bool imported = false;
  for (std::size_t limit = 16 << 10; !imported && limit <= (256u << 20); limit *= 2) {
    SCOPED_TRACE(limit);
    t.dialogs.forget();
    ports.log.clear();
    t.dialogs.answer_message(ui::MsgAnswer::No);
    t.dialogs.answer_file(path);
    {
      const test::AllocationLimit memory(limit);
      app.main_frame.find_menu("File")->find("Load")->find("Midi")->click();
    }
    const std::vector<std::string> shown = t.dialogs.messages();
    imported = shown.size() == 1;
    if (imported) {
      EXPECT_EQ(test::score_difference(whole.app.score, app.score), std::nullopt);
      EXPECT_EQ(app.main_frame.File_Path, path);
      EXPECT_EQ(app.notation_window.caption(), "Notation - Untitled");
    } else {
      // A refusal after the import began shows the views of the score put back.
      if (std::find(ports.log.begin(), ports.log.end(), "Notation_DefineStaves") != ports.log.end())
        ++refused;
      EXPECT_EQ(shown, (std::vector<std::string>{"Save Current Work?", refusal}));
      EXPECT_EQ(test::score_difference(before, app.score), std::nullopt);
      EXPECT_EQ(app.settings_dialog.staff_name_box.items(), std::vector<std::string>{"Violin"});
      EXPECT_EQ(app.title_page_window.title_box.text(), "Sonata\r\n");
      EXPECT_EQ(app.main_frame.File_Path, "/scores/sonata.vel");
      EXPECT_EQ(app.notation_window.caption(), "Notation - /scores/sonata.vel");
      EXPECT_FALSE(app.MidiInfo.visible());
      EXPECT_EQ(app.main_frame.mouse_pointer(), ui::MousePointer::Default);
    }
  }
  EXPECT_TRUE(imported);
  EXPECT_GT(refused, 0) << "the import itself never ran short";
}

TEST_F(LoadMidi, AFileThatCannotBeReadIsReportedAndChangesNothing) {
  load((t.folder / "missing.mid").string());
  ASSERT_EQ(t.dialogs.messages().size(), 2u);
  EXPECT_EQ(t.dialogs.messages()[1],
            "LOAD ERROR\rThe file cannot be opened. \rUnable to continue Loading \r");
  expect_open_score_kept();
}

TEST_F(LoadMidi, CancellingTheQuestionOrTheDialogChangesNothing) {
  t.dialogs.answer_message(ui::MsgAnswer::Cancel);
  app.main_frame.MDIForm_MIDI_Click();
  EXPECT_TRUE(ports.log.empty());
  EXPECT_EQ(t.dialogs.asked().size(), 1u);

  t.dialogs.answer_message(ui::MsgAnswer::No);
  t.dialogs.answer_file(std::nullopt);
  app.main_frame.MDIForm_MIDI_Click();
  expect_open_score_kept();
}

TEST_F(LoadMidi, NoQuestionWhenNothingIsUnsaved) {
  app.reg.Score_Changed = false;
  t.dialogs.answer_file(write_file("minuet.mid", two_track_file().bytes()));
  app.main_frame.MDIForm_MIDI_Click();
  EXPECT_TRUE(t.dialogs.messages().empty());
  EXPECT_EQ(app.score.Staves_Per_System, 1);
}

}  // namespace
}  // namespace vellora
