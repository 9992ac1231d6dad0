#include "midi/midi_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "midi/tempo_map.h"
#include "support/midi_note_import.h"
#include "support/smf_builder.h"
#include "support/test_app.h"

namespace vellora {
namespace {

using test::SmfFile;
using test::SmfTrack;

// A file of format 1 at 480 ticks per crotchet: a conductor track in 4/4 lasting `bars` bars, and
// `note_tracks` empty note tracks of the same length.
SmfFile plain_file(int note_tracks, uint32_t bars = 4) {
  SmfFile file;
  file.track().time_signature(0, 4, 2).tempo(0, 500000).end(bars * 1920);
  for (int t = 0; t < note_tracks; ++t) file.track().end(bars * 1920);
  return file;
}

class MidiImport : public ::testing::Test {
 protected:
  void import(const SmfFile& smf) {
    MidiFileRead read = read_midi_file(smf.bytes());
    ASSERT_EQ(read.refusal, MidiRefusal::None);
    app.main_frame.File_Path = "/music/piece.mid";
    Midi_Midi_Load(app.midi_import_context(), read.file);
  }
  const ScoreEvent& bar1(int page, int stave, int slot) { return app.score.event(page, stave, 1, slot); }
  int16_t stave_column(int stave, int column) { return app.settings_dialog.Stave_Table(stave, column); }

  test::TestApp t;
  Application& app = t.app;
};

TEST_F(MidiImport, TheImportNeitherMovesNorReadsThePointer) {
  // Notes, a rest between them and a silent track of rests.
  SmfFile file;
  file.track().time_signature(0, 4, 2).tempo(0, 500000).end(2 * 1920);
  file.track().note_on(0, 0, 60, 80).note_off(480, 0, 60).note_on(480, 0, 67, 80).note_off(960, 0, 67).end(0);
  file.track().end(2 * 1920);
  struct Pointer {
    float x;
    float y;
    int16_t button;
  };
  std::vector<ScoreTables> scores;
  for (const Pointer p : {Pointer{0, 0, 0}, Pointer{4321, 1111, 2}, Pointer{17, 650, 1}}) {
    SCOPED_TRACE(testing::Message() << "pointer at " << p.x << ", " << p.y << " button " << p.button);
    test::TestApp fresh;
    Registers& reg = fresh.app.reg;
    reg.Mouse_X = p.x;
    reg.Mouse_Y = p.y;
    reg.Mouse_Button = p.button;
    MidiFileRead read = read_midi_file(file.bytes());
    ASSERT_EQ(read.refusal, MidiRefusal::None);
    Midi_Midi_Load(fresh.app.midi_import_context(), read.file);
    EXPECT_EQ(std::make_tuple(reg.Mouse_X, reg.Mouse_Y, reg.Mouse_Button),
              std::make_tuple(p.x, p.y, p.button));
    scores.push_back(fresh.app.score);
  }
  ASSERT_GT(scores[0].count(0, 0, 1), 3);
  EXPECT_TRUE(scores[1] == scores[0]);
  EXPECT_TRUE(scores[2] == scores[0]);
}

// Each note is placed with its own length and part: the palette's tool is left as the user set it,
// and the length of the last note placed is given back.
TEST_F(MidiImport, PlacesItsNotesWithoutThePaletteAndGivesBackTheLastLength) {
  SmfFile file;
  file.track().time_signature(0, 4, 2).tempo(0, 500000).end(1920);
  file.track().note_on(0, 0, 60, 80).note_off(1920, 0, 60).end(0);
  app.tool.Tool_State = EventKind::Rest;
  app.tool.Duration_Code = DurationCode::SQuav;
  app.tool.Current_Part = 1;
  MidiFileRead read = read_midi_file(file.bytes());
  ASSERT_EQ(read.refusal, MidiRefusal::None);
  const std::optional<float> last = Midi_Midi_Load(app.midi_import_context(), read.file);
  EXPECT_EQ(last, std::optional<float>(DurationCode::SBreve));
  EXPECT_EQ(std::make_tuple(app.tool.Tool_State, app.tool.Duration_Code, app.tool.Current_Part),
            std::make_tuple(EventKind::Rest, DurationCode::SQuav, int16_t{1}));
  int semibreves = 0;
  for (int slot = 1; slot <= app.score.count(0, 0, 1); ++slot) {
    const ScoreEvent& e = app.score.event(0, 0, 1, slot);
    semibreves += e.Value == 60 && e.Duration == DurationCode::SBreve;
  }
  EXPECT_EQ(semibreves, 1);
}

TEST_F(MidiImport, TheNumberOfNoteTracksGivesTheStavesAndBarsPerPage) {
  struct Case {
    int note_tracks;
    int staves;
    int max_bars_per_page;
    int bars_per_page;
    int systems_per_page;
  };
  for (const Case& c :
       {Case{1, 1, 20, 20, 10}, Case{2, 2, 20, 10, 5}, Case{3, 3, 18, 6, 3}, Case{4, 4, 16, 4, 2},
        Case{5, 5, 20, 4, 2}, Case{6, 6, 12, 2, 1}, Case{16, 16, 32, 2, 1}}) {
    SCOPED_TRACE(c.note_tracks);
    test::TestApp fresh;
    MidiFileRead read = read_midi_file(plain_file(c.note_tracks).bytes());
    ASSERT_EQ(read.refusal, MidiRefusal::None);
    Midi_Midi_Load(fresh.app.midi_import_context(), read.file);
    const ScoreTables& score = fresh.app.score;
    EXPECT_EQ(score.Staves_Per_System, c.staves);
    EXPECT_EQ(score.Max_Bars_Per_Page, c.max_bars_per_page);
    EXPECT_EQ(score.Bars_Per_Page(), c.bars_per_page);
    EXPECT_EQ(score.Systems_Per_Page(), c.systems_per_page);
    EXPECT_EQ(fresh.app.settings_dialog.staff_name_box.list_count(), c.staves);
  }
}

TEST_F(MidiImport, EveryStaveBeginsEveryPageWithClefKeyAndTime) {
  // Two staves have ten bars a page: 25 bars of 6/8 fill pages 0 to 2, and no empty page follows.
  SmfFile file;
  file.track().time_signature(0, 6, 3).key_signature(0, -3).end(25 * 1440);
  file.track().end(0);
  file.track().end(0);
  import(file);
  ASSERT_EQ(app.score.Last_Page, 2);
  for (int page = 0; page <= 2; ++page) {
    for (int stave = 0; stave < 2; ++stave) {
      SCOPED_TRACE(testing::Message() << "page " << page << " stave " << stave);
      // The silent tracks rest through the piece's 25 bars.
      EXPECT_EQ(app.score.count(page, stave, 1), 4);
      EXPECT_EQ(bar1(page, stave, 4).Value, RestValue);
      EXPECT_EQ(bar1(page, stave, 2).Kind, EventKind::KeySig);
      EXPECT_EQ(bar1(page, stave, 2).Value, -3);
      EXPECT_EQ(app.score.stave_header(page, stave).Beat, -3);
      EXPECT_EQ(bar1(page, stave, 3).Kind, EventKind::TimeSig);
      EXPECT_EQ(bar1(page, stave, 3).Value, time_sig_word(6, 8));
      EXPECT_EQ(bar1(page, stave, 3).Duration, 35);
      EXPECT_EQ(app.score.stave_header(page, stave).Ticks, time_sig_word(6, 8));
      EXPECT_EQ(bar1(page, stave, 1).Kind, EventKind::Clef);
    }
  }
  EXPECT_EQ(stave_column(1, StaveColumn::Key), -3);
  EXPECT_EQ(stave_column(1, StaveColumn::TimeSig), time_sig_word(6, 8));
  EXPECT_EQ(app.layout.Time_Sig_Num, 6);
  EXPECT_EQ(app.layout.Time_Sig_Den, 8);
}

TEST_F(MidiImport, TheConductorTrackGivesTheBarTableAndThePages) {
  // 4/4, end of track at 7680 ticks (four bars): page 0 only, though the bar table was made for
  // the page after it as well (records 0..40).
  import(plain_file(1));
  EXPECT_EQ(app.score.Last_Page, 0);
  ASSERT_EQ(app.score.Bar_Table.upper(), 40);
  for (int bar = 1; bar <= 40; ++bar) {
    SCOPED_TRACE(bar);
    EXPECT_EQ(app.score.Bar_Table(bar).StartTick, bar * 1920);
    EXPECT_EQ(app.score.Bar_Table(bar).TimeSig, time_sig_word(4, 4));
    EXPECT_EQ(app.score.Bar_Table(bar).Tempo, 120);
  }
}

// Room is kept beforehand for the pages the import makes: the note tracks' as well as the
// conductor's, whichever is longer; the count may give pages to spare, never one too few. The
// import keeps the pages the piece fills, no empty page after them.
TEST_F(MidiImport, ThePagesCountedBeforehandAreThePagesMade) {
  struct Case {
    const char* what;
    uint32_t conductor_bars;
    int note_tracks;
    int note_bars;
  };
  const Case cases[] = {
      {"notes as long as the conductor", 30, 1, 30},
      {"notes beyond the conductor's end", 25, 1, 95},
      {"notes ending on a page's last bar", 40, 1, 40},
      {"a conductor longer than the notes", 70, 2, 12},
      {"a conductor at tick 0", 0, 3, 43},
      {"five staves of four bars a page", 6, 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmfFile file;
    file.track().time_signature(0, 4, 2).end(c.conductor_bars * 1920);
    for (int channel = 0; channel < c.note_tracks; ++channel) {
      SmfTrack& track = file.track();
      for (int bar = 0; bar < c.note_bars; ++bar)
        track.note_on(0, channel, 60 + channel, 80).note_off(1920, channel, 60 + channel);
      track.end(0);
    }
    MidiFileRead read = read_midi_file(file.bytes());
    ASSERT_EQ(read.refusal, MidiRefusal::None);
    test::TestApp fresh;
    // The import spends the file: the bars are counted on a copy.
    const MidiFile unread = read.file;
    Midi_Midi_Load(fresh.app.midi_import_context(), read.file);
    const int counted = import_last_page(unread, fresh.app.score.Bars_Per_Page());
    EXPECT_LE(fresh.app.score.Last_Page, counted);
    const int piece_bars = static_cast<int>(std::max(c.conductor_bars, static_cast<uint32_t>(c.note_bars)));
    EXPECT_EQ(fresh.app.score.Last_Page, (piece_bars - 1) / fresh.app.score.Bars_Per_Page());
  }
}

TEST_F(MidiImport, TempoChangesGoIntoTheBarsTheyFallIn) {
  SmfFile file;
  file.track()
      .time_signature(0, 4, 2)
      .tempo(0, 600000)                                // 100 in bar 1
      .tempo(1920, 468750)                             // 128 in bar 2
      .at(1920, {0xFF, 0x51, 0x03, 0x00, 0x00, 0x00})  // no tempo at all: bar 3 keeps 128
      .end(1920);
  file.track().end(0);
  import(file);
  EXPECT_EQ(app.score.Bar_Table(1).Tempo, 100);
  EXPECT_EQ(app.score.Bar_Table(2).Tempo, 128);
  EXPECT_EQ(app.score.Bar_Table(3).Tempo, 128);
  EXPECT_EQ(app.settings.Score_Tempo, 128);
  // The tempo box shows the tempo the score now has, not the 120 the import started from.
  EXPECT_EQ(app.doc.Tempo_Text, "128");
  EXPECT_EQ(app.main_frame.tempo_box.text(), "128");
}

TEST_F(MidiImport, TimeSignaturesSetTheBarsTheyFallIn) {
  SmfFile file;
  file.track()
      .time_signature(0, 6, 3)
      .at(1440, {0xFF, 0x58, 0x04, 0x03, 0x02, 0x18, 0x0C})  // 3/4 in bar 2, 12 32nds a crotchet
      .at(1440, {0xFF, 0x58, 0x04, 0x00, 0x02, 0x18, 0x08})  // numerator 0: nothing changes
      .end(1440);
  file.track().end(0);
  import(file);
  EXPECT_EQ(app.score.Bar_Table(1).TimeSig, 2054);
  EXPECT_EQ(app.score.Bar_Table(2).TimeSig, time_sig_word(3, 4));
  EXPECT_EQ(app.score.Bar_Table(3).TimeSig, time_sig_word(3, 4));
  EXPECT_EQ(app.score.Bar_Table(2).StartTick, 1440 + 1440);
  EXPECT_EQ(app.score.Bar_Table(3).StartTick, 1440 + 2 * 1440);
}

TEST_F(MidiImport, KeySignaturesOutsideSevenAreIgnored) {
  SmfFile file;
  file.track().time_signature(0, 4, 2).key_signature(0, 2).at(1920, {0xFF, 0x59, 0x02, 0x09, 0x00}).end(1920);
  file.track().end(0);
  import(file);
  EXPECT_EQ(app.score.Bar_Table(1).Key, 2);
  EXPECT_EQ(app.score.Bar_Table(2).Key, 2);
  EXPECT_EQ(bar1(0, 0, 2).Value, 2);
}

TEST_F(MidiImport, TextAndCopyrightBecomeCentredTitleLines) {
  SmfFile file;
  file.track()
      .time_signature(0, 4, 2)
      .text(0, 0x01, "Title")
      .text(0, 0x02, "1999")
      .text(0, 0x01, std::string("A\0B", 3))
      .end(1920);
  file.track().end(0);
  app.title_page_window.title_box.set_text("left over\r\n");
  import(file);
  EXPECT_EQ(app.title_page_window.title_box.text(), "Title\r\n1999\r\nAB\r\n");
  EXPECT_EQ(app.title_page_window.title_box.sel_alignment(), ui::Alignment::Centre);
}

TEST_F(MidiImport, TrackNamesNameTheStavesAndChooseTheClef) {
  SmfFile file = plain_file(0);
  file.track().text(0, 0x03, "Treble Clef").end(1920);
  file.track().end(1920);
  file.track().text(0, 0x03, "Piano").end(1920);
  import(file);
  EXPECT_EQ(app.settings_dialog.staff_name_box.items(),
            (std::vector<std::string>{"Treble Clef", "(Staff  2)", "Piano"}));
  // No notes: bass, unless the name asks for the treble clef.
  EXPECT_EQ(app.score.stave_header(0, 0).Kind, ClefCode::Treble);
  EXPECT_EQ(bar1(0, 0, 1).Value, ClefCode::Treble);
  for (int stave : {1, 2}) {
    EXPECT_EQ(app.score.stave_header(0, stave).Kind, ClefCode::Bass);
    EXPECT_EQ(bar1(0, stave, 1).Value, ClefCode::Bass);
  }
}

TEST_F(MidiImport, LyricsGoToTheirStaveAndBar) {
  SmfFile file = plain_file(0);
  file.track().text(0, 0x05, "Hap").text(0, 0x05, "py ").text(1920 + 10, 0x05, "birth").end(1920);
  file.tracks.front().text(0, 0x05, "conductor");  // after its end: no stave, not stored
  import(file);
  EXPECT_EQ(app.score.Lyric_Text(0, 1), "Hap- py ");
  EXPECT_EQ(app.score.Lyric_Text(0, 2), "birth- ");
}

TEST_F(MidiImport, ProgramChangesGiveTheStavesChannelAndProgram) {
  SmfFile file = plain_file(0);
  file.track().at(0, {0xC0, 0x05}).end(0);
  file.track().note_on(0, 9, 36, 64).note_off(480, 9, 36).end(0);  // no program change
  file.track().at(0, {0xC2, 0x28}).end(0);
  file.track().end(0);                      // no channel message at all
  file.tracks.front().at(0, {0xC7, 0x11});  // the conductor has no stave
  import(file);
  EXPECT_EQ(stave_column(0, StaveColumn::Channel), 0);
  EXPECT_EQ(stave_column(0, StaveColumn::Program), 5);
  EXPECT_EQ(stave_column(1, StaveColumn::Channel), 9);
  EXPECT_EQ(stave_column(1, StaveColumn::Program), 0);
  EXPECT_EQ(stave_column(2, StaveColumn::Channel), 2);
  EXPECT_EQ(stave_column(2, StaveColumn::Program), 40);
  EXPECT_EQ(stave_column(3, StaveColumn::Channel), kChannelOff);
  for (int stave = 4; stave < kMaxStaves; ++stave)
    EXPECT_EQ(stave_column(stave, StaveColumn::Channel), kChannelOff);
}

TEST_F(MidiImport, ARunningStatusProgramChangeKeepsItsChannel) {
  SmfFile file = plain_file(0);
  file.track().at(0, {0xC3, 0x05}).at(0, {0x29}).end(0);
  import(file);
  EXPECT_EQ(stave_column(0, StaveColumn::Channel), 3);
  EXPECT_EQ(stave_column(0, StaveColumn::Program), 0x29);
}

TEST_F(MidiImport, TheProgressWindowNamesTheFileAndTheTrack) {
  SmfFile file = plain_file(2);
  file.track().at(7000, {0xC0, 0x01}).end(680);
  import(file);
  const ProgressReport& info = app.progress;
  EXPECT_TRUE(info.visible());
  EXPECT_EQ(info.caption(), "/music/piece.mid");
  EXPECT_EQ(info.proc.caption(), "Processing;");
  EXPECT_EQ(info.trnmbr.caption(), " 3 of  3");
  EXPECT_EQ(info.barnmbr.caption(), "4");
}

TEST_F(MidiImport, NothingOfOneImportReachesTheNext) {
  SmfFile first = plain_file(0);
  first.tracks.front().text(0, 0x01, "First");
  first.track().text(0, 0x03, "Flute").text(0, 0x05, "la").at(0, {0xC4, 0x49}).end(1920);
  first.track().end(1920);
  import(first);
  ASSERT_EQ(app.settings_dialog.staff_name_box.list(0), "Flute");

  SmfFile second = plain_file(1);
  import(second);
  EXPECT_EQ(app.settings_dialog.staff_name_box.items(), (std::vector<std::string>{"(Staff  1)"}));
  EXPECT_EQ(app.title_page_window.title_box.text(), "");
  EXPECT_EQ(app.score.Lyric_Text(0, 1), "");
  EXPECT_EQ(stave_column(0, StaveColumn::Channel), kChannelOff);
  EXPECT_EQ(stave_column(0, StaveColumn::Program), 0);
  EXPECT_EQ(stave_column(1, StaveColumn::Channel), kChannelOff);
  EXPECT_EQ(app.score.Staves_Per_System, 1);
}

// The import keeps the stave names it writes: the settings dialog's next change of the stave
// count does not replace them, and the document and the dialog's list hold the same names.
TEST_F(MidiImport, TheSettingsDialogKeepsTheImportedStaveNames) {
  app.midi_import_ports.each_port([](const std::string& port, bool bound) { EXPECT_TRUE(bound) << port; });
  app.settings_dialog.Staves_Change_Armed = true;
  import(plain_file(2));
  EXPECT_FALSE(app.settings_dialog.Staves_Change_Armed);
  EXPECT_EQ(app.doc.Stave_Names, app.settings_dialog.staff_name_box.items());
  EXPECT_EQ(app.doc.Tempo_Text, "120");
  EXPECT_EQ(app.main_frame.tempo_box.text(), "120");
}

TEST_F(MidiImport, EachTrackIsReleasedOnlyOnceItsNotesAreOnItsStave) {
  // Every note track plays its own key (a white one, written without a sign); a track released
  // before it was read would leave its stave without its notes.
  constexpr int kNoteTracks = 4;
  constexpr std::array<int, kNoteTracks> kKeys = {60, 62, 64, 67};
  SmfFile file;
  file.track().time_signature(0, 4, 2).end(2 * 1920);
  for (int channel = 0; channel < kNoteTracks; ++channel) {
    SmfTrack& track = file.track();
    for (int bar = 0; bar < 2; ++bar)
      track.note_on(0, channel, kKeys[channel], 80).note_off(1920, channel, kKeys[channel]);
    track.end(0);
  }
  test::load_note_names(app);
  MidiFileRead read = read_midi_file(file.bytes());
  ASSERT_EQ(read.refusal, MidiRefusal::None);
  Midi_Midi_Load(app.midi_import_context(), read.file);
  for (const MidiTrack& track : read.file.Tracks) {
    EXPECT_TRUE(track.Events.empty());
    EXPECT_TRUE(track.Track_Data.empty());
  }
  for (int stave = 0; stave < kNoteTracks; ++stave) {
    const std::string key = std::to_string(kKeys[static_cast<size_t>(stave)]);
    EXPECT_EQ(test::imported_events(app, stave),
              (std::vector<std::string>{"bar 1 beat 1.0 note " + key + " code 14",
                                        "bar 2 beat 1.0 note " + key + " code 14"}))
        << "stave " << stave;
  }
}

}  // namespace
}  // namespace vellora
