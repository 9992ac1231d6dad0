#include "editing/score_rebuild.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editing/editing_fixture.h"
#include "editing/event_deletion.h"
#include "editing/event_retiming.h"
#include "editing/notation_clipboard.h"
#include "rhythm/chord_ordering.h"
#include "score/note_glyph.h"
#include "score/undo_snapshot.h"
#include "windows/common/pointer_entry.h"

namespace vellora {
namespace {

using test::event;
using test::note;

// Two pages of two staves, five bars each.
class Rebuilding : public test::EditingTest {
 protected:
  void SetUp() override {
    test::make_empty_score(app, 2, 10, 1);
    reg.Rebuild_First_Stave = 0;
    reg.Rebuild_Last_Stave = 1;
  }
  // An expression whose text is `text`, in `bar` of `stave` on `page`.
  void text(const std::string& words, int stave, int bar, int page = 0) {
    ScoreEvent e = event(EventKind::Expression, 1, 0, 0, 0);
    e.GlyphChar = store_text_string(score, words);
    put(e, stave, bar, page);
  }
  std::vector<int> offsets() const {
    std::vector<int> all;
    for (int a = 1; a <= score.Bar_Number_Offset.upper(); ++a) all.push_back(score.Bar_Number_Offset(a));
    return all;
  }
};

TEST_F(Rebuilding, TheProgressWindowCountsEveryBarOfEveryStaveAndPage) {
  std::vector<std::string> steps;
  app.MidiInfo.barnmbr.subscribe([&](const ui::Control&) {
    if (!app.MidiInfo.barnmbr.caption().empty())
      steps.push_back(app.MidiInfo.trnmbr.caption() + "/" + app.MidiInfo.barnmbr.caption());
  });
  std::vector<double> percents;
  app.MidiInfo.progress_bar.subscribe(
      [&](const ui::Control&) { percents.push_back(app.MidiInfo.progress_bar.value()); });
  Notation_Rebuild_Score(app.edit_context());
  EXPECT_EQ(steps, (std::vector<std::string>{"1/1",  "1/2", "1/3", "1/4", "1/5", "2/1", "2/2",
                                             "2/3",  "2/4", "2/5", "1/6", "1/7", "1/8", "1/9",
                                             "1/10", "2/6", "2/7", "2/8", "2/9", "2/10"}));
  ASSERT_EQ(percents.size(), 20u);
  EXPECT_EQ(percents.front(), 5);
  EXPECT_EQ(percents.back(), 100);
  EXPECT_EQ(app.MidiInfo.caption(), "");
  EXPECT_EQ(app.MidiInfo.proc.caption(), "Building Score - Please wait");
  EXPECT_FALSE(app.MidiInfo.visible());
  EXPECT_EQ(rebuilds, 1);
}

TEST_F(Rebuilding, AMultiMeasureRestOnTheTopStaveShiftsTheLaterBarNumbers) {
  text("@4", 0, 3);
  text("@9", 1, 2);  // on another stave: no effect
  Notation_Rebuild_Score(app.edit_context());
  EXPECT_EQ(offsets(), (std::vector<int>{0, 0, 0, 3, 3, 3, 3, 3, 3, 3}));
}

TEST_F(Rebuilding, ARangeWithoutTheTopStaveKeepsTheBarNumbers) {
  text("@4", 0, 3);
  Rebuild_All_Staves(app.edit_context());
  reg.Rebuild_First_Stave = 1;
  reg.Rebuild_Last_Stave = 1;
  Notation_Rebuild_Score(app.edit_context());
  EXPECT_EQ(offsets(), (std::vector<int>{0, 0, 0, 3, 3, 3, 3, 3, 3, 3}));
}

TEST_F(Rebuilding, TheClefInForceAtAPagesEndOpensTheNextPage) {
  put(event(EventKind::ClefChange, 4, 32, 0, ClefCode::Bass), 1, 5, 0);
  Notation_Rebuild_Score(app.edit_context());
  EXPECT_EQ(at(1, 1, 1, 1).Value, ClefCode::Bass);
  EXPECT_EQ(at(1, 0, 1, 1).Value, ClefCode::Treble);
}

// An edit of a clef change on a stave outside the rebuild range left by the edits before (the
// first stave alone) reaches the pages after it: the next page of its stave opens with the clef in
// force at the end of this one, as loading the score gives it. Deleted, moved after another clef
// change of its bar, pasted, or deleted and put back by Undo.
TEST_F(Rebuilding, AClefChangeEditedOnAStaveOutsideTheRangeOpensTheNextPageWithItsClef) {
  struct Case {
    const char* name;
    std::vector<ScoreEvent> last_bar;  // of the second stave's first page
    int16_t opening_before;            // the next page's clef, as carried before the edit
    std::function<void()> edit;
    int16_t opening_after;
  };
  const auto select_in_last_bar = [this](int slot) {
    reg.Current_Page = 0;
    reg.Current_Line = reg.Current_Stave = 1;
    reg.Current_Bar = 5;
    reg.Current_Slot = static_cast<int16_t>(slot);
  };
  const Case cases[] = {
      {"deleted",
       {event(EventKind::ClefChange, 2, 0, 0, ClefCode::Tenor)},
       ClefCode::Tenor,
       [&] {
         select_in_last_bar(1);
         Notation_DelNote(app.edit_context());
       },
       ClefCode::Treble},
      {"moved after the other clef change",
       {event(EventKind::ClefChange, 2, 0, 0, ClefCode::Tenor),
        event(EventKind::ClefChange, 3, 0, 0, ClefCode::Bass)},
       ClefCode::Bass,
       [&] {
         select_in_last_bar(1);
         reg.pending = at(1, 1, 5);
         reg.pending.Beat = 4;
         Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
       },
       ClefCode::Tenor},
      {"pasted",
       {},
       ClefCode::Treble,
       [&] {
         score.Copy_Buffer = {ScoreEvent{.Kind = 1}, event(EventKind::ClefChange, 2, 0, 0, ClefCode::Tenor)};
         select_in_last_bar(0);
         Notation_Paste(app.edit_context());
       },
       ClefCode::Tenor},
      {"put back by Undo",
       {event(EventKind::ClefChange, 2, 0, 0, ClefCode::Tenor)},
       ClefCode::Tenor,
       [&] {
         select_in_last_bar(1);
         Notation_Save_Undo(score, reg);  // as the press on the clef change takes it
         Notation_DelNote(app.edit_context());
         reg.Rebuild_First_Stave = reg.Rebuild_Last_Stave = 0;
         Notation_Undo(app.edit_context());
       },
       ClefCode::Tenor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    score.count(0, 1, 5) = 0;
    for (const ScoreEvent& e : c.last_bar) put(e, 1, 5, 0);
    score.event(1, 1, 1, 1).Value = c.opening_before;
    reg.Rebuild_First_Stave = reg.Rebuild_Last_Stave = 0;
    c.edit();
    EXPECT_EQ(at(1, 1, 1, 1).Value, c.opening_after);
    EXPECT_EQ(at(1, 0, 1, 1).Value, ClefCode::Treble);
  }
}

TEST_F(Rebuilding, NotesTakeTheirHeadsUnderTheClefInForceAndRestsAndHairpinsKeepTheirs) {
  ScoreEvent e4 = note(1, 0, 10, 64);  // E above middle C
  e4.GlyphChar = 'x';
  put(e4, 0, 2);
  ScoreEvent flipped = e4;
  flipped.Beat = 2;
  flipped.Flags = EventFlags::StemFlip;
  put(flipped, 0, 2);
  put(event(EventKind::ClefChange, 3, 0, 0, ClefCode::Bass), 0, 2);
  ScoreEvent low = e4;
  low.Beat = 4;
  put(low, 0, 2);
  ScoreEvent kept = event(EventKind::Rest, 1, 0, 10, RestValue);
  kept.GlyphChar = 'q';
  kept.StaffY = 123;
  put(kept, 1, 2);
  kept.Kind = EventKind::Crescendo;
  kept.Value = HairpinFirstPoint;
  put(kept, 1, 2);
  Notation_Rebuild_Score(app.edit_context());
  EXPECT_EQ(std::make_tuple(at(1, 0, 2).StaffY, at(1, 0, 2).GlyphChar, at(1, 0, 2).GlyphY),
            std::make_tuple(900, 'C', 260));
  EXPECT_EQ(at(2, 0, 2).GlyphChar, 'c');  // the reversed stem of a right-button entry stays
  EXPECT_EQ(std::make_tuple(at(4, 0, 2).StaffY, at(4, 0, 2).GlyphChar),
            std::make_tuple(300, 'c'));  // bass clef
  for (int slot : {1, 2})
    EXPECT_EQ(std::make_tuple(at(slot, 1, 2).GlyphChar, at(slot, 1, 2).StaffY), std::make_tuple('q', 123));
}

// Undo leaves the key the Bar tab wrote, and puts back notes spelled in the key before it: they
// stand as the key that stays spells them, as the load of the score saved gives them. B4 in Cb
// major is Cb5, a step higher.
TEST_F(Rebuilding, NotesPutBackByUndoStandAsTheKeyThatStaysSpellsThem) {
  put(note(1, 0, DurationCode::Crot, 71), 0, 2);
  Rebuild_All_Staves(app.edit_context());
  const double mid = reg.Pic_Scale_Height / 2.0;
  ASSERT_EQ(at(1, 0, 2).StaffY, note_staff_y(ClefCode::Treble, "B4", mid));
  // As the Bar tab takes the snapshot when it opens, then writes the key and rebuilds.
  Notation_Save_Undo(score, reg);
  score.Bar_Table(2).Key = -7;
  Rebuild_All_Staves(app.edit_context());
  ASSERT_EQ(at(1, 0, 2).StaffY, note_staff_y(ClefCode::Treble, "C5", mid));
  ASSERT_TRUE(Notation_Undo(app.edit_context()));
  EXPECT_EQ(score.Bar_Table(2).Key, -7);
  EXPECT_EQ(at(1, 0, 2).StaffY, note_staff_y(ClefCode::Treble, "C5", mid));
}

// A note put back by Undo with the flat of the key before keeps no key accidental in the key that
// stays, which alters none of its letters, as the load of the score saved orders its bar.
TEST_F(Rebuilding, NotesPutBackByUndoKeepNoAccidentalOfAKeyGoneSince) {
  score.Bar_Table(2).Key = -1;
  ScoreEvent b_flat = note(1, 0, DurationCode::Crot, 70);
  b_flat.Accidental = AccidentalCode::KeyFlat;
  put(b_flat, 0, 2);
  Notation_Save_Undo(score, reg);
  score.Bar_Table(2).Key = 0;
  put(note(2, 0, DurationCode::Crot, 72), 0, 2);
  ASSERT_TRUE(Notation_Undo(app.edit_context()));
  ASSERT_EQ(score.count(0, 0, 2), 1);
  EXPECT_EQ(at(1, 0, 2).Accidental, AccidentalCode::NoAccidental);
}

// A note whose duration has no character (none for 0 and 0.5, none known for a code beyond the
// semibreve) keeps the glyph it has, whatever note was rebuilt before it: a load rebuilds the score
// when it holds a multi-measure rest, and the score it then saves must load the same.
TEST_F(Rebuilding, ANoteOfADurationWithoutACharacterKeepsItsOwnGlyph) {
  const float durations[] = {214748364800.0f, 0.5f, 0};
  for (const float duration : durations) {
    SCOPED_TRACE(duration);
    test::make_empty_score(app, 2, 10, 1);
    put(note(1, 0, DurationCode::Crot, 64), 0, 2);
    ScoreEvent odd = note(2, 0, duration, 64);
    odd.GlyphChar = 'z';
    put(odd, 0, 2);
    Notation_Rebuild_Score(app.edit_context());
    ASSERT_EQ(at(1, 0, 2).GlyphChar, 'C');
    EXPECT_EQ(at(2, 0, 2).GlyphChar, 'z');
  }
}

// A pitch below C0 has a name of its own: the note is placed by it, not where the note rebuilt
// before it stands.
TEST_F(Rebuilding, ANoteBelowC0IsPlacedByItsOwnName) {
  std::set<int> places;
  for (const int16_t pitch : {0, 4, 6}) {
    SCOPED_TRACE(pitch);
    test::make_empty_score(app, 2, 10, 1);
    put(note(1, 0, DurationCode::Crot, 64), 0, 2);
    ScoreEvent odd = note(2, 0, DurationCode::Crot, pitch);
    odd.StaffY = 1234;
    put(odd, 0, 2);
    Notation_Rebuild_Score(app.edit_context());
    EXPECT_NE(at(2, 0, 2).StaffY, 1234);
    EXPECT_NE(at(2, 0, 2).StaffY, at(1, 0, 2).StaffY);
    places.insert(at(2, 0, 2).StaffY);
  }
  EXPECT_EQ(places.size(), 3u) << "C, E and F stand on three places";
}

// A chord whose base note stands above its chord note (as a file may hold it) is ordered by the
// rebuild, and its lowest note becomes the base: the stem is the one the ordered chord has, so a
// second rebuild (the next load of the score saved) changes nothing.
// The palette left in Event Info mode, where a chord entered takes the length in hand: a rebuild,
// as a load runs it, orders every chord of the score and leaves each note the length it has.
TEST_F(Rebuilding, TheChordsKeepTheirLengthsWhateverTheEditModeAndLengthInHand) {
  app.tool.Edit_Mode = EditMode::ModeEventInfo;
  app.tool.Current_Part = 0;
  for (const float in_hand : {0.0F, static_cast<float>(DurationCode::Quav)}) {
    SCOPED_TRACE(in_hand);
    test::make_empty_score(app, 2, 10, 1);
    app.tool.Duration_Code = in_hand;
    put(event(EventKind::AddedNote, 2, 0, DurationCode::Crot, 74), 0, 2);
    put(event(EventKind::ChordNote, 2, 0, DurationCode::Crot, 67), 0, 2);
    Notation_Rebuild_Score(app.edit_context());
    EXPECT_EQ(at(1, 0, 2).Duration, DurationCode::Crot);
    EXPECT_EQ(at(2, 0, 2).Duration, DurationCode::Crot);
  }
}

TEST_F(Rebuilding, AnUnorderedChordIsGivenTheStemOfTheOrderedChordAtOnce) {
  // D5 stands above the middle line (its own stem down), G4 below it (its own stem up). Ordered, the
  // D5 is the chord note in the first slot and the G4 the base note after it.
  struct Case {
    const char* name;
    int16_t first_kind, first_value, second_kind, second_value;
  };
  for (const Case& c : {Case{"ordered", EventKind::ChordNote, 74, EventKind::Note, 67},
                        Case{"base above, after", EventKind::ChordNote, 67, EventKind::Note, 74},
                        Case{"base above, first", EventKind::Note, 74, EventKind::ChordNote, 67}}) {
    SCOPED_TRACE(c.name);
    test::make_empty_score(app, 2, 10, 1);
    put(event(c.first_kind, 1, 0, DurationCode::Minim, c.first_value), 0, 2);
    put(event(c.second_kind, 1, 0, DurationCode::Minim, c.second_value), 0, 2);
    Notation_Rebuild_Score(app.edit_context());
    const std::vector<ScoreEvent> once{at(1, 0, 2), at(2, 0, 2)};
    EXPECT_EQ(std::make_tuple(int{once[0].Value}, once[0].Kind, int{once[1].Value}, once[1].Kind),
              std::make_tuple(74, EventKind::ChordNote, 67, EventKind::Note));
    Notation_Rebuild_Score(app.edit_context());
    for (int slot = 1; slot <= 2; ++slot)
      EXPECT_EQ(std::make_tuple(at(slot, 0, 2).GlyphChar, at(slot, 0, 2).GlyphY),
                std::make_tuple(once[slot - 1].GlyphChar, once[slot - 1].GlyphY))
          << "slot " << slot;
  }
}

// A chord whose Note and AddedNote differ in length is refused: its notes, left with the heads an
// earlier ordering gave them, take the heads a rebuild gives notes on their own, the reversed stem
// of a right-button entry among them, so the score saved loads back as it stands.
TEST_F(Rebuilding, TheNotesOfARefusedChordTakeTheHeadsARebuildGivesThem) {
  // Each with the head of a chord whose stem goes up.
  auto put_headed = [&](ScoreEvent e) {
    e.GlyphChar = 'C';
    put(e, 0, 2);
  };
  put_headed(event(EventKind::ChordNote, 1, 0, 10, 72));
  put_headed(event(EventKind::AddedNote, 1, 0, 8, 67));
  put_headed(event(EventKind::Note, 1, 0, 10, 64, EventFlags::StemFlip));
  reg.Current_Page = 0;
  reg.Current_Stave = 0;
  reg.Current_Bar = 2;
  reg.pending.Beat = 1;
  reg.pending.Ticks = 0;
  Notation_Order_Chord(app.edit_context());
  ASSERT_FALSE(t.dialogs.messages().empty());
  EXPECT_EQ(t.dialogs.messages().back(), kMixedValuesText);
  std::vector<ScoreEvent> ordered;
  for (int slot = 1; slot <= 3; ++slot) ordered.push_back(at(slot, 0, 2));
  EXPECT_EQ(ordered[2].GlyphChar, 'c');  // the right-button entry's reversed stem
  Notation_Rebuild_Score(app.edit_context());
  for (int slot = 1; slot <= 3; ++slot)
    EXPECT_EQ(std::make_tuple(at(slot, 0, 2).Kind, at(slot, 0, 2).GlyphChar, at(slot, 0, 2).GlyphY),
              std::make_tuple(ordered[slot - 1].Kind, ordered[slot - 1].GlyphChar, ordered[slot - 1].GlyphY))
        << "slot " << slot;
}

TEST_F(Rebuilding, ChordsAreOrderedAtEveryPositionAlsoInTheLastBeatOf78) {
  time(7, 8);  // 2.33 beats: beat 3 holds one quaver
  put(event(EventKind::ChordNote, 3, 0, 8, 60), 0, 2);
  put(event(EventKind::Note, 3, 0, 8, 67), 0, 2);
  Notation_Rebuild_Score(app.edit_context());
  EXPECT_EQ(std::make_tuple(at(1, 0, 2).Value, at(1, 0, 2).Kind), std::make_tuple(67, EventKind::ChordNote));
  EXPECT_EQ(std::make_tuple(at(2, 0, 2).Value, at(2, 0, 2).Kind), std::make_tuple(60, EventKind::Note));
}

TEST_F(Rebuilding, AutoBeamBeamsEveryPartOfEveryBeat) {
  app.settings.Auto_Beam = true;
  put(event(EventKind::Note, 2, 0, 8, 72, 1), 0, 2);
  put(event(EventKind::Note, 2, 32, 8, 74, 1), 0, 2);
  put(event(EventKind::Note, 4, 0, 8, 60, 2), 0, 2);
  put(event(EventKind::Note, 4, 32, 8, 62, 2), 0, 2);
  Notation_Rebuild_Score(app.edit_context());
  for (int slot = 1; slot <= 4; ++slot)
    EXPECT_NE(at(slot, 0, 2).Flags & EventFlags::Beamed, 0) << "slot " << slot;
}

struct TimeWordCase {
  int32_t word;
  int num, den;
};
class RebuildingTimes : public Rebuilding, public ::testing::WithParamInterface<TimeWordCase> {};

TEST_P(RebuildingTimes, EveryBarWorksInTheTimeOfItsRecord) {
  const TimeWordCase c = GetParam();
  for (int i = 0; i <= score.Bar_Table.upper(); ++i) score.Bar_Table(i).TimeSig = c.word;
  Notation_Rebuild_Score(app.edit_context());
  EXPECT_EQ(std::make_tuple(int{app.layout.Time_Sig_Num}, int{app.layout.Time_Sig_Den}),
            std::make_tuple(c.num, c.den));
}

INSTANTIATE_TEST_SUITE_P(Words, RebuildingTimes,
                         ::testing::Values(TimeWordCase{CommonTime, 4, 4}, TimeWordCase{AllaBreve, 2, 2},
                                           TimeWordCase{0, 4, 4}, TimeWordCase{time_sig_word(6, 8), 6, 8},
                                           TimeWordCase{time_sig_word(3, 16), 3, 16}));

TEST_F(Rebuilding, TheRangeEndsAtTheLastStaveAndTheBorrowedRegistersComeBack) {
  reg.Rebuild_Last_Stave = 9;
  reg.Rebuild_Pending = true;
  reg.Current_Page = 1;
  app.tool.Current_Part = 2;
  app.tool.Duration_Code = 6;
  app.tool.Tool_State = 1;
  reg.pending.Flags = 0x21;
  app.main_frame.set_enabled(false);
  app.settings_dialog.show();
  put(event(EventKind::Note, 1, 0, 12, 60, 1));
  Notation_Rebuild_Score(app.edit_context());
  EXPECT_EQ(reg.Rebuild_Last_Stave, 1);
  EXPECT_FALSE(reg.Rebuild_Pending);
  EXPECT_EQ(reg.Current_Page, 1);
  EXPECT_EQ(app.tool.Current_Part, 2);
  EXPECT_EQ(app.tool.Duration_Code, 6);
  EXPECT_EQ(reg.pending.Flags, 0);
  EXPECT_EQ(app.tool.Tool_State, 0);  // the palette is released
  EXPECT_TRUE(app.main_frame.enabled());
  EXPECT_FALSE(app.settings_dialog.visible());
}

TEST_F(Rebuilding, AFailingRebuildStillHidesItsWindowAndGivesTheRegistersBack) {
  score.Bar_Table.redim({-1});  // no bar records at all
  reg.Current_Page = 1;
  app.tool.Current_Part = 1;
  app.tool.Duration_Code = 8;
  EXPECT_THROW(Notation_Rebuild_Score(app.edit_context()), Failure);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_FALSE(app.MidiInfo.visible());
  EXPECT_EQ(reg.Current_Page, 1);
  EXPECT_EQ(app.tool.Current_Part, 1);
  EXPECT_EQ(app.tool.Duration_Code, 8);
}

TEST_F(Rebuilding, EachChordWarningIsShownOnceAtTheEnd) {
  for (int b : {2, 3}) {
    put(event(EventKind::Overflow, 1, 0, 10, 60), 0, b);
    put(event(EventKind::Note, 1, 0, 10, 64), 0, b);
  }
  Notation_Rebuild_Score(app.edit_context());
  EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{kOverflowInChordText});
}

}  // namespace
}  // namespace vellora
