// The mouse hit test and the cursor highlight: the note named under the mouse for each clef and
// key, the beat and tick snapped to the note resolution, the status texts, and the event of the
// bar that the edit mode marks.

#include "notation/stave_position.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/build_folders.h"
#include "notation/cursor_highlight.h"
#include "score/pitch_spelling.h"
#include "score/pitch_tables.h"
#include "support/test_drawing_model.h"
#include "support/test_score.h"

namespace vellora {
namespace {

// One stave of 20 bars a page (ten stave pictures), treble clef, C major, 4/4, the shipped note
// names. Bar 1 is a line start: its note area begins at x 135 and a beat is 131.25 wide.
class HitTest : public ::testing::Test {
 protected:
  // The score is filled before the pictures are made. The note name table is read from the source
  // folder, so the expected names and pitches in these tests follow the shipped file and change if
  // its entries do.
  HitTest() {
    test::make_empty_score(model.score, 1, 20);
    read_note_name_file(model.pitch, vellora::source_data_folder() / kNoteNameFile);
    model.make_stave_pictures();
  }

  void locate(double x, double y, int line = 0) {
    reg.Current_Line = static_cast<int16_t>(line);
    reg.Mouse_X = static_cast<float>(x);
    reg.Mouse_Y = static_cast<float>(y);
    reg.Current_Bar = static_cast<int16_t>(2 * line + 1 + (x >= 662 ? 1 : 0));
    Notation_StavePosition(StavePositionContext{model.notation_context(), model.doc, status});
  }

  // Writes the key into the bar records from index 0 to the upper bound, so the result does not
  // depend on which bar a test then points at.
  void key(int16_t k) {
    for (int i = 0; i <= model.score.Bar_Table.upper(); ++i) model.score.Bar_Table(i).Key = k;
  }

  // Appends to a bar of page 0, stave 0. Bar 1 already holds its clef, key and time in slots 1 to
  // 3, so the first event put there lands in slot 4, while in bar 2 it lands in slot 1.
  ScoreEvent& put(int bar, ScoreEvent e) { return test::add_event(model.score, 0, 0, bar, e); }

  test::TestDrawingModel model;
  // A reference into the model, so the model has to be declared before it.
  Registers& reg = model.reg;
  // Kept across calls of locate, so a text that a later hit leaves alone still shows what an
  // earlier hit wrote.
  PositionStatus status;
};

// A staff step is 50 high and step 0 lies at y 700, B4 in the treble clef. The y distance is
// rounded to the nearest step with halves going to the even one: 775 is 1.5 steps down, goes to 2
// and names G4, while 725 is 0.5 and stays on B4. Y 1 is almost 14 steps up, two octaves, hence
// B6.
TEST_F(HitTest, NamesTheNoteUnderTheMouseByClefAndKey) {
  struct Case {
    int16_t clef, key;
    double y;
    const char* name;
    // The value is the pitch of the written note without its accidental, and the transpose is what
    // the key adds. The MIDI text shows their sum: Bb4 in one flat is 71 - 1 = 70.
    int16_t value, transpose;
    const char* midi;
  };
  const Case cases[] = {
      {ClefCode::Treble, 0, 700, "B4", 71, 0, "71"},
      {ClefCode::Treble, 0, 725, "B4", 71, 0, "71"},  // half a step goes to the even step, 0
      {ClefCode::Treble, 0, 775, "G4", 67, 0, "67"},
      {ClefCode::Treble, 0, 400, "A5", 81, 0, "81"},
      {ClefCode::Treble, 0, 1000, "C4", 60, 0, "60"},
      {ClefCode::Treble, 0, 1, "B6", 95, 0, "95"},
      {ClefCode::Treble, 0, 1400, "B2", 47, 0, "47"},
      {ClefCode::Bass, 0, 700, "D3", 50, 0, "50"},
      {ClefCode::Bass, 0, 550, "G3", 55, 0, "55"},
      {ClefCode::Bass, 0, 400, "C4", 60, 0, "60"},
      {ClefCode::Bass, 0, 1, "D5", 74, 0, "74"},
      {ClefCode::Bass, 0, 1400, "D1", 26, 0, "26"},
      {ClefCode::Alto, 0, 700, "C4", 60, 0, "60"},
      {ClefCode::Tenor, 0, 700, "A3", 57, 0, "57"},
      // The written note and the semitone the key adds to it.
      {ClefCode::Treble, 1, 500, "F#5", 77, 1, "78"},
      {ClefCode::Treble, -1, 700, "Bb4", 71, -1, "70"},
      {ClefCode::Treble, 7, 650, "C#5", 72, 1, "73"},
      {ClefCode::Treble, -7, 800, "Gb4", 67, -1, "66"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clef " << c.clef << " key " << c.key << " y " << c.y);
    // Slot 1 of bar 1 is the clef event. Changing it in the score, not in a register, checks that
    // the hit test finds the clef in force itself and copies it to Clef_In_Force and to the stave
    // header.
    model.score.event(0, 0, 1, 1).Value = c.clef;
    key(c.key);
    locate(300, c.y);
    EXPECT_EQ(reg.Note_Name, c.name);
    EXPECT_EQ(reg.pending.Value, c.value);
    EXPECT_EQ(model.notation_draw.Drag_Transpose, c.transpose);
    EXPECT_EQ(status.Note, c.name);
    EXPECT_EQ(status.Midi, c.midi);
    EXPECT_EQ(reg.Clef_In_Force, c.clef);
    EXPECT_EQ(model.score.stave_header(0, 0).Kind, c.clef);
  }
  EXPECT_TRUE(model.dialogs.messages().empty());
}

// The keys 0 and 1 leave the note at y 700 as B4, entry 71, and one flat makes it Bb4, entry 70.
// Both entries are overwritten, so the lookup fails in each of the three rows and must give
// kNoPitch, no transpose and an empty MIDI text.
TEST_F(HitTest, ANameTheTableLacksGivesNoPitchWhateverTheKey) {
  for (int16_t k : {0, 1, -1}) {
    SCOPED_TRACE(k);
    key(k);
    model.pitch.Note_Names(71) = "X";  // B4 and Bb4 are no longer named
    model.pitch.Note_Names(70) = "X";
    locate(300, 700);
    EXPECT_EQ(reg.pending.Value, kNoPitch);
    EXPECT_EQ(model.notation_draw.Drag_Transpose, 0);
    EXPECT_EQ(status.Midi, "");
  }
}

// The first hit leaves B4 behind, so the rest row shows that an old name is replaced. The row
// order matters: tool 1 names G4 at y 775, and the tool 20 row after it expects that name and
// value to be there still. Rests and clefs carry the value 128, one above the highest MIDI note.
TEST_F(HitTest, RestAndClefToolsNameNoNoteAndLaterToolsKeepTheLast) {
  locate(300, 700);
  struct Case {
    int16_t tool;
    const char* name;
    int16_t value;
  };
  for (const Case& c : {Case{2, "Rest", 128}, Case{4, "Clef", 128}, Case{13, "Clef", 128}, Case{1, "G4", 67},
                        Case{20, "G4", 67}}) {
    SCOPED_TRACE(c.tool);
    model.tool.Tool_State = c.tool;
    locate(300, 775);
    EXPECT_EQ(reg.Note_Name, c.name);
    EXPECT_EQ(reg.pending.Value, c.value);
  }
}

TEST_F(HitTest, SnapsTheBeatAndTickToTheNoteResolution) {
  struct Case {
    const char* name;
    int16_t quantise;
    double x;
    int16_t beat;
    int32_t tick;
  };
  // The right bar's row does not use left: its beats are measured from x 712, where 3.2 beats are
  // 6.4 quavers, which go to grid point 6, beat 4.
  const double left = 135, beat = 131.25, quaver = beat / 2;
  const Case cases[] = {
      {"0.3 beat after beat 2 goes to its second half", 8, left + 1.3 * beat, 2, 32},
      {"between grid points 1 and 2: the even one", 8, left + 1.5 * quaver, 2, 0},
      {"between grid points 2 and 3: the even one", 8, left + 2.5 * quaver, 2, 0},
      {"at the start of the note area", 8, left + 10, 1, 0},
      {"crotchet resolution", 10, left + 2.6 * beat, 4, 0},
      {"no snapping, only a whole unit", 1, left + 25.3, 1, 12},
      {"right bar", 8, 712 + 3.2 * beat, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model.tool.Quantise = c.quantise;
    locate(c.x, 700);
    EXPECT_EQ(reg.pending.Beat, c.beat);
    EXPECT_EQ(reg.pending.Ticks, c.tick);
    EXPECT_EQ(status.Beat, std::to_string(c.beat));
    EXPECT_EQ(status.Ticks, std::to_string(c.tick));
  }
}

// The click is 25.3 past the start of beat 1, which is 25.3 * 64 / 131.25 = 12.3 ticks. A selected
// hairpin, text or clef change keeps tick 12, while a selected note is still pulled to the grid at
// tick 0. The pending event also takes over the kind of the selected one.
TEST_F(HitTest, ASelectedHairpinTextOrClefChangeIsPlacedWhereItIsDropped) {
  struct Case {
    int16_t kind;
    int32_t tick;
  };
  for (const Case& c :
       {Case{EventKind::Crescendo, 12}, Case{EventKind::Decrescendo, 12}, Case{EventKind::Expression, 12},
        Case{EventKind::ClefChange, 12}, Case{EventKind::Note, 0}}) {
    SCOPED_TRACE(c.kind);
    // Cuts the bar back to its clef, key and time, so the event of the row before is gone and the
    // new one is in slot 4 again, the slot selected below.
    model.score.count(0, 0, 1) = 3;
    put(1, ScoreEvent{.Kind = c.kind, .Beat = 1, .StaffY = 700});
    reg.Current_Slot = 4;
    locate(135 + 25.3, 700);
    EXPECT_EQ(reg.pending.Kind, c.kind);
    EXPECT_EQ(reg.pending.Beat, 1);
    EXPECT_EQ(reg.pending.Ticks, c.tick);
  }
}

// The first hit, exactly on beat 2, gives the texts a known content. X 60 lies before the note
// area at 135, so the pending beat falls to 0 or less, and such a beat is not written to the
// status.
TEST_F(HitTest, AClickLeftOfTheNoteAreaLeavesTheBeatAndTickTextsAsTheyWere) {
  locate(135 + 131.25, 700);
  ASSERT_EQ(status.Beat, "2");
  locate(60, 700);
  EXPECT_LE(reg.pending.Beat, 0);
  EXPECT_EQ(status.Beat, "2");
  EXPECT_EQ(status.Ticks, "0");
}

// With no earlier page and no offset the measure number is the bar plus the first number minus 1:
// bar 6 shows 6 when the first number is 1, and 5 when it is 0. The last row ends on bar 6, and
// the checks after the loop rely on that for the tempo, the event count and the mouse position.
TEST_F(HitTest, ShowsTheStaveTheMeasureNumberAndTheBarsEventsAndTempo) {
  model.score.Bar_Table(6).Tempo = 96;
  struct Case {
    int line;
    double x;
    const char* first_bar;
    const char *stave, *bar;
  };
  for (const Case& c : {Case{0, 300, "1", "1", "1"}, Case{0, 900, "1", "1", "2"}, Case{2, 900, "1", "1", "6"},
                        Case{2, 900, "0", "1", "5"}}) {
    SCOPED_TRACE(testing::Message() << c.line << " " << c.x << " " << c.first_bar);
    model.doc.First_Bar_Number = c.first_bar;
    locate(c.x, 700, c.line);
    EXPECT_EQ(status.Stave, c.stave);
    EXPECT_EQ(status.Bar, c.bar);
  }
  EXPECT_EQ(status.Tempo, "96");
  EXPECT_EQ(model.settings.Score_Tempo, 96);
  EXPECT_EQ(status.Events, "0");
  EXPECT_EQ(status.X, "900");
  EXPECT_EQ(status.Y, "700");
  // Bar 1 holds its clef, key and time and nothing else, which makes the count 3, against 0 in bar
  // 6.
  locate(300, 700);
  EXPECT_EQ(status.Events, "3");
}

TEST(HitTestMeasureNumber, AddsTheEarlierPagesBarsTheFirstNumberAndTheOffsetOfItsBar) {
  // Two staves of 18 bars a page: four system lines, so eight bars of a stave are shown on a page
  // while the offset table is read nine bars a page.
  test::TestDrawingModel model;
  test::make_empty_score(model.score, 2, 18, 2);
  model.make_stave_pictures();
  ASSERT_EQ(model.notation_draw.Stave_Pictures, 8);
  model.score.Bar_Number_Offset.redim({27});
  struct Case {
    int16_t page;
    int line;
    double x;
    const char* first_bar;
    long long offset_bar;  // the entry of the offset table that applies
    int16_t offset;
    const char *stave, *bar;
  };
  for (const Case& c : {Case{0, 0, 300, "1", 1, 0, "1", "1"}, Case{0, 3, 900, "1", 4, 0, "2", "4"},
                        Case{1, 0, 300, "1", 10, 0, "1", "9"}, Case{1, 2, 900, "5", 13, 0, "1", "16"},
                        Case{1, 2, 900, "1", 13, -3, "1", "9"}, Case{2, 7, 900, "0", 26, 2, "2", "25"},
                        Case{2, 7, 900, "abc", 26, 0, "2", "23"}}) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " line " << c.line << " x " << c.x << " first "
                                    << c.first_bar << " offset " << c.offset);
    // The table is cleared and one entry is set, so reading a neighbouring entry would give a
    // wrong number in the rows whose offset is not 0.
    for (long long i = 0; i <= model.score.Bar_Number_Offset.upper(); ++i)
      model.score.Bar_Number_Offset(i) = 0;
    model.score.Bar_Number_Offset(c.offset_bar) = c.offset;
    model.doc.First_Bar_Number = c.first_bar;
    model.reg.Current_Page = c.page;
    model.reg.Current_Line = static_cast<int16_t>(c.line);
    model.reg.Mouse_X = static_cast<float>(c.x);
    model.reg.Mouse_Y = 700;
    model.reg.Current_Bar = static_cast<int16_t>(2 * (c.line / 2) + 1 + (c.x >= 662 ? 1 : 0));
    PositionStatus status;
    Notation_StavePosition(StavePositionContext{model.notation_context(), model.doc, status});
    EXPECT_EQ(status.Stave, c.stave);
    EXPECT_EQ(status.Bar, c.bar);
  }
  EXPECT_TRUE(model.dialogs.messages().empty());
}

TEST(HitTestOddBarsAPage, NamesTheNoteByTheKeyAndTimeOfTheBarItGoesInto) {
  // One stave of three bars a page: the pictures show two bars of each page, while the bar records
  // are counted three a page. The first bar of page 1 is bar 4 of the score, in seven flats and 3/8
  // from there on; bar 3, which the pictures' count would take, is in C major and 4/4.
  test::TestDrawingModel model;
  test::make_empty_score(model.score, 1, 3, 1);
  read_note_name_file(model.pitch, vellora::source_data_folder() / kNoteNameFile);
  model.make_stave_pictures();
  ASSERT_EQ(model.notation_draw.Stave_Pictures, 1);
  for (int bar = 4; bar <= 6; ++bar) test::set_bar_record(model.score, bar, -7, time_sig_word(3, 8));
  model.reg.Current_Page = 1;
  model.reg.Current_Line = 0;
  model.reg.Mouse_X = 300;
  model.reg.Mouse_Y = 700;
  model.reg.Current_Bar = 1;
  PositionStatus status;
  Notation_StavePosition(StavePositionContext{model.notation_context(), model.doc, status});
  EXPECT_EQ(model.reg.Key_Sig, -7);
  // At y 700 the written note is B4, which the seven flats lower to Bb4. With bar 3's C major it
  // would be B4 with no transpose, so this name shows which record was read.
  EXPECT_EQ(model.reg.Note_Name, "Bb4");
  EXPECT_EQ(model.notation_draw.Drag_Transpose, -1);
  EXPECT_EQ(model.layout.Time_Sig_Num, 3);
  EXPECT_EQ(model.layout.Time_Sig_Den, 8);
  EXPECT_TRUE(model.dialogs.messages().empty());
}

// The pending beat follows the mouse even past the end of the bar, but the texts do not. A 6/8 bar
// counts two beats, so beat 2 is shown and beat 3 is not.
TEST_F(HitTest, ShowsTheBeatAndTickOnlyWithinTheBeatsOfTheBar) {
  struct Case {
    int num, den;
    int beat;  // the beat clicked, at its start
    bool shown;
  };
  for (const Case& c : {Case{4, 4, 4, true}, Case{4, 4, 5, false}, Case{3, 4, 3, true}, Case{3, 4, 4, false},
                        Case{6, 8, 2, true}, Case{6, 8, 3, false}}) {
    SCOPED_TRACE(testing::Message() << c.num << "/" << c.den << " beat " << c.beat);
    model.score.Bar_Table(1).TimeSig = time_sig_word(c.num, c.den);
    model.tool.Quantise = 1;  // no snapping: the tick follows the mouse
    // This hit is made for its layout: it works out the bar's left edge, room and beat width for
    // the time signature just set, and the clicks below are placed from those values.
    locate(140, 700);
    const double left = model.layout.Bar_Left + model.layout.Bar_Left_Room;
    const double width = model.layout.Beat_Width;
    // Half a beat in writes beat 1, tick 32. The next click is at the start of a later beat, tick
    // 0, so texts left alone can be told from texts written again.
    locate(left + width / 2, 700);
    ASSERT_EQ(status.Beat, "1");
    ASSERT_EQ(status.Ticks, "32");
    locate(left + (c.beat - 1) * width, 700);
    ASSERT_EQ(reg.pending.Beat, c.beat);
    EXPECT_EQ(status.Beat, c.shown ? std::to_string(c.beat) : "1");
    EXPECT_EQ(status.Ticks, c.shown ? "0" : "32");
  }
}

// Bar 2 is hit first and bar 1 after it, so the test also shows that time and key go back to 4/4
// and C major and do not stick from the last bar hit.
TEST_F(HitTest, TakesTheTimeAndKeyOfTheBarUnderTheMouse) {
  model.score.Bar_Table(2).TimeSig = time_sig_word(3, 8);
  model.score.Bar_Table(2).Key = -2;
  locate(900, 700);
  EXPECT_EQ(model.layout.Time_Sig_Num, 3);
  EXPECT_EQ(model.layout.Time_Sig_Den, 8);
  EXPECT_EQ(reg.Key_Sig, -2);
  EXPECT_EQ(model.layout.Bar_Left, 712);
  locate(300, 700);
  EXPECT_EQ(model.layout.Time_Sig_Num, 4);
  EXPECT_EQ(reg.Key_Sig, 0);
}

TEST_F(HitTest, MarksTheEventUnderTheMouseInTheBarUnderTheMouse) {
  // Bar 2's note lies where bar 1 has none: measured with bar 1's geometry it would be missed.
  put(2, ScoreEvent{.Kind = EventKind::Note, .Beat = 2, .StaffY = 700});
  // These are bar 1's values, left as if the mouse had come from there. The hit test must replace
  // them before it looks for the event: in bar 2 beat 2 starts at 712 + 131.25 = 843.25, less than
  // 10 from the mouse at 852, but with bar 1's values it would be at 266.25.
  model.layout.Bar_Left = 100;
  model.layout.Bar_Left_Room = 35;
  model.layout.Beat_Width = 131.25;
  model.tool.Edit_Mode = EditMode::ModeTie;
  locate(712 + 140, 700);
  EXPECT_EQ(reg.Current_Slot, 1);
  EXPECT_EQ(model.score.event(0, 0, 2, 1).Kind, EventKind::Note | KindHighlight);
}

// Bar 1 after its clef, key and time: slot 4 a note on beat 1; slots 5 and 6 a chord on beat 2
// (C5 then A4); 7 a tie end on beat 3; 8 a note of the lower part on beat 4; 9 a bar line half a
// beat later; 10 a tuplet mark late in beat 3, found 22 ticks later in beat 4.
class Highlight : public HitTest {
 protected:
  // The order of the calls fixes the slot numbers that the tests expect. The layout is set by hand
  // because these tests call the highlight directly, without the hit test that would work it out;
  // 100 + 35 gives the note area's start at 135.
  Highlight() {
    put(1, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .StaffY = 700});
    put(1, ScoreEvent{.Kind = EventKind::ChordNote, .Beat = 2, .StaffY = 600});
    put(1, ScoreEvent{.Kind = EventKind::Note, .Beat = 2, .StaffY = 650});
    put(1, ScoreEvent{.Kind = EventKind::TieSlurEnd, .Beat = 3, .StaffY = 700});
    put(1, ScoreEvent{.Kind = EventKind::Note, .Beat = 4, .Flags = 2, .StaffY = 700});
    put(1, ScoreEvent{.Kind = EventKind::BarLine, .Beat = 4, .Ticks = 32, .StaffY = 700});
    put(1, ScoreEvent{.Kind = EventKind::Tuplet, .Beat = 3, .Ticks = 50, .StaffY = 700});
    model.layout.Bar_Left = 100;
    model.layout.Bar_Left_Room = 35;
    model.layout.Beat_Width = 131.25;
    reg.Current_Stave = 0;
    reg.Current_Bar = 1;
  }

  void show(int16_t mode, int16_t part, double x, double y) {
    model.tool.Edit_Mode = mode;
    model.tool.Current_Part = part;
    reg.Mouse_X = static_cast<float>(x);
    reg.Mouse_Y = static_cast<float>(y);
    Notation_Show_Position(model.notation_context());
  }

  // The x of a beat and tick, with beats counted from 1. Beat 0 therefore lies one beat before the
  // note area, at 3.75, which is where the clef, key and time row points.
  static constexpr double x(int beat, int tick = 0) { return 135 + (beat - 1) * 131.25 + tick * 131.25 / 64; }
};

// The x window is less than 10 to either side: 9 off beat 2 is a hit, exactly 10 off beat 1 is
// not. At y 640 both chord notes, at 600 and 650, are near enough, so staccato takes slot 5 as the
// first, while tie skips the chord note and takes slot 6. The tuplet mark stored at beat 3, tick
// 50 is found at tick 72, which is beat 4, tick 8.
TEST_F(Highlight, MarksTheFirstEventInSlotOrderThatTheEditModeMayActOn) {
  struct Case {
    const char* name;
    int16_t mode, part;
    double x, y;
    // The slot that must be marked, or 0 when none may be. With 0 the loop below expects no slot
    // of the bar to carry the mark.
    int16_t slot;
  };
  const Case cases[] = {
      {"staccato: the chord note first", EditMode::ModeStaccato, 0, x(2) + 5, 640, 5},
      {"tie: only base notes", EditMode::ModeTie, 0, x(2) + 5, 640, 6},
      {"tie: outside the y window", EditMode::ModeTie, 0, x(2), 720, 0},
      {"chord: no y window, the current part", EditMode::ModeChord, 0, x(2) - 9, 100, 6},
      {"chord: the lower part's note", EditMode::ModeChord, 2, x(4), 100, 8},
      {"chord: no note of the current part", EditMode::ModeChord, 1, x(4), 700, 0},
      {"delete: another part's note is passed over", EditMode::ModeDelete, 1, x(4), 700, 0},
      {"delete: a bar line of any part", EditMode::ModeDelete, 1, x(4, 32), 700, 9},
      {"insert: a tie end is hit below its staff position", EditMode::ModeInsert, 0, x(3), 780, 7},
      {"insert: not on its staff position", EditMode::ModeInsert, 0, x(3), 700, 0},
      {"event info: a tuplet mark 22 ticks on", EditMode::ModeEventInfo, 0, x(4, 8), 700, 10},
      {"event info: not where it is stored", EditMode::ModeEventInfo, 0, x(3, 50), 700, 0},
      {"beam: nothing", EditMode::ModeBeam, 0, x(1), 700, 0},
      {"no mode: nothing", EditMode::ModeNone, 0, x(1), 700, 0},
      {"clef, key and time are never marked", EditMode::ModeInsert, 0, x(0), 10, 0},
      {"the edges of the x window are outside", EditMode::ModeInsert, 0, x(1) + 10, 700, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model.score.event(0, 0, 1, 5).Kind |= KindHighlight;  // marked before: cleared by every pass
    // A leftover selection, different from each expected slot, so a pass that finds nothing has to
    // set the slot to 0 and cannot just leave it.
    reg.Current_Slot = 3;
    show(c.mode, c.part, c.x, c.y);
    EXPECT_EQ(reg.Current_Slot, c.slot);
    for (int slot = 1; slot <= model.score.count(0, 0, 1); ++slot)
      EXPECT_EQ((model.score.event(0, 0, 1, slot).Kind & KindHighlight) != 0, slot == c.slot)
          << "slot " << slot;
    EXPECT_EQ(reg.Draw_Stave, 0);
    EXPECT_EQ(reg.Draw_Bar, 1);
  }
  EXPECT_TRUE(model.dialogs.messages().empty());
}

// The pass clears marks in the current bar alone. Bar 2 has no events, so the selection goes to 0,
// yet the mark on bar 1's note stays.
TEST_F(Highlight, AnEmptyBarSelectsNothingAndOtherBarsKeepTheirMarks) {
  model.score.event(0, 0, 1, 4).Kind |= KindHighlight;
  reg.Current_Bar = 2;
  reg.Current_Slot = 4;
  show(EditMode::ModeInsert, 0, x(1), 700);
  EXPECT_EQ(reg.Current_Slot, 0);
  EXPECT_EQ(reg.Draw_Bar, 2);
  EXPECT_EQ(model.score.event(0, 0, 1, 4).Kind, EventKind::Note | KindHighlight);
}

// A beat width of 0 gives no usable x for the events. The pass must come back with nothing
// selected and exactly one message, which names the procedure that failed.
TEST_F(Highlight, WithoutABeatWidthNothingIsMarkedAndTheFailureIsReported) {
  model.layout.Beat_Width = 0;
  show(EditMode::ModeInsert, 0, x(1), 700);
  EXPECT_EQ(reg.Current_Slot, 0);
  ASSERT_EQ(model.dialogs.messages().size(), 1u);
  EXPECT_NE(model.dialogs.messages()[0].find("Notation_Show_Position"), std::string::npos);
}

}  // namespace
}  // namespace vellora
