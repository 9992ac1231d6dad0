/*
 * Checks how short notes of one beat and part are joined under a beam: which events join a run,
 * which end it, and how a note left without a group gets its own head back. The tests fill bar 2
 * of the first stave, beam it, and compare two strings with one character a slot, the glyphs and
 * the Beamed flags. The beam() helper beams one beat of one part, while auto_beam_bar works
 * through the beats the time signature gives. The cases of a test share one score, so the bar's
 * event count goes back to 0 before the next case is built.
 */
#include "rhythm/auto_beam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "rhythm_bar.h"
#include "support/pitch_names.h"

namespace vellora {
namespace {

using EventKind::ChordNote;
using EventKind::Note;
using test::C4, test::D4, test::E4, test::F4, test::G4, test::A4, test::C5, test::D5;

// Slots count from 1 in at(), while the strings below start at index 0: glyphs()[0] belongs to
// at(1).
class AutoBeam : public test::RhythmBar, public ::testing::Test {
 protected:
  void beam(int16_t beat = 1, int part = 0) {
    // The beat reaches the beaming through this register and not as an argument, so it has to be
    // set before the call.
    t.reg.pending.Beat = beat;
    // The palette shows another part: the beaming takes the part it is given.
    t.tool.Current_Part = static_cast<int16_t>((part + 1) % 3);
    Notation_Auto_Beam(t.context(), static_cast<int16_t>(part));
  }
  // The bar's glyphs, one character a slot.
  std::string glyphs() {
    std::string all;
    for (const ScoreEvent& e : events()) all += static_cast<char>(e.GlyphChar);
    return all;
  }
  // The Beamed flags, "X" or "." a slot.
  std::string beamed() {
    std::string all;
    for (const ScoreEvent& e : events()) all += (e.Flags & EventFlags::Beamed) ? 'X' : '.';
    return all;
  }
  // The part number is kept in the Flags word, so a bare part number makes a rest of that part
  // with no other flag set.
  void rest(int16_t beat, int32_t tick, float duration, int part = 0) {
    add_other({.Kind = EventKind::Rest,
               .Beat = beat,
               .Ticks = tick,
               .Value = RestValue,
               .Duration = duration,
               .Flags = part,
               .GlyphChar = 'Y'});
  }
  // For a tuplet mark the duration is the span the mark covers: 10 is a crotchet, 8 a quaver.
  void other(int16_t kind, int16_t beat, int32_t tick, int32_t glyph, float duration = 0) {
    add_other(
        {.Kind = kind, .Beat = beat, .Ticks = tick, .Value = 3, .Duration = duration, .GlyphChar = glyph});
  }
};

TEST_F(AutoBeam, ShortNotesOfOneBeatAtTwoPositionsOrMoreShareABeam) {
  struct Case {
    const char* what;
    std::function<void()> build;
    std::string glyphs;
    std::string beamed;
    int16_t beat = 1;
    int part = 0;
  };
  // A note is given as value, duration code, kind, beat, tick, part and flags. A crotchet is 64
  // ticks, so the second quaver of a beat stands at 32 and semiquavers 16 apart. Q and q are
  // quavers with stem up and down, ' and y the same heads under a beam, C a crotchet. In the first
  // case the quavers at 0 and 32 turn into '' and the crotchet of beat 2 keeps its C.
  const std::vector<Case> cases = {
      {"two quavers and a crotchet",
       [&] {
         add({E4, 8}), add({G4, 8, Note, 1, 32}), add({E4, 10, Note, 2});
       },
       "''C", "XX."},
      {"stems down",
       [&] {
         add({C5, 8}), add({D5, 8, Note, 1, 32});
       },
       "yy", "XX"},
      {"a quaver chord alone in its beat",
       [&] {
         // Both notes stand at tick 0. They fill two slots but only one position, and a beam needs
         // two positions.
         add({E4, 8, ChordNote}), add({C4, 8});
       },
       "QQ", ".."},
      {"a rest ends a run",
       [&] {
         // The first two semiquavers pair up. The one at tick 48 has no partner after the rest and
         // keeps its flagged S.
         add({E4, 6}), add({F4, 6, Note, 1, 16}), rest(1, 32, 6), add({G4, 6, Note, 1, 48});
       },
       "''YS", "XX.."},
      {"a grace note ends a run",
       [&] {
         add({E4, 6}), add({F4, 6, Note, 1, 16}), add({G4, 4, Note, 1, 24, 0, EventFlags::Grace});
         add({A4, 6, Note, 1, 32}), add({G4, 6, Note, 1, 48});
       },
       "''D''", "XX.XX"},
      {"a clef change ends a run",
       [&] {
         add({E4, 6}), add({F4, 6, Note, 1, 16}), other(EventKind::ClefChange, 1, 24, 'b');
         add({A4, 6, Note, 1, 32}), add({G4, 6, Note, 1, 48});
       },
       "''b''", "XX.XX"},
      {"a highlighted clef change too, whatever slot the cursor selects",
       [&] {
         // The highlight bit is set in Kind itself, so the kind has to be compared without it or
         // this clef change would no longer end the run. Slot 3, which the cursor selects, is the
         // clef change.
         add({E4, 6}), add({F4, 6, Note, 1, 16}), other(EventKind::ClefChange | KindHighlight, 1, 24, 'b');
         add({A4, 6, Note, 1, 32}), add({G4, 6, Note, 1, 48});
         t.reg.Current_Slot = 3;
       },
       "''b''", "XX.XX"},
      // A bar line stands before the note at its time: the notes on either side of it are beamed
      // apart, and a quaver alone on each side is no group.
      {"a bar line inside the bar ends a run",
       [&] {
         add({E4, 6}), add({F4, 6, Note, 1, 16}), other(EventKind::BarLine, 1, 32, '|');
         add({A4, 6, Note, 1, 32}), add({G4, 6, Note, 1, 48});
       },
       "''|''", "XX.XX"},
      {"and leaves a quaver on each side of it alone",
       [&] {
         add({E4, 8}), other(EventKind::BarLine, 1, 32, '|'), add({G4, 8, Note, 1, 32});
       },
       "Q|Q", "..."},
      {"a tuplet mark above its group joins nothing",
       [&] {
         // Three quavers in the time of a crotchet stand 64 / 3 ticks apart, rounded down to 0, 21
         // and 42. The mark shares tick 0 with the first note, yet keeps its glyph and takes no
         // flag.
         other(EventKind::Tuplet, 1, 0, 'g', 10), add({E4, 8}), add({F4, 8, Note, 1, 21});
         add({G4, 8, Note, 1, 42});
       },
       "g'''", ".XXX"},
      {"a tuplet mark of span 8 with one note is no group",
       [&] {
         other(EventKind::Tuplet, 1, 0, 'j', 8), add({E4, 8}), add({F4, 10, Note, 2});
       },
       "jQC", "..."},
      {"a rehearsal mark's text index neither joins nor splits",
       [&] {
         // Here 'j' is a text index, though the same number is also the character of a beamed
         // displaced head. The kind has to decide, not the glyph.
         add({E4, 8}), other(EventKind::RehearsalMark, 1, 16, 'j'), add({G4, 8, Note, 1, 32});
       },
       "'j'", "X.X"},
      {"one note and a later fingering at the end of the bar",
       [&] {
         add({E4, 8}), other(EventKind::Fingering, 1, 32, 7);
       },
       "Q\7", ".."},
      {"notes of another part between the members",
       [&] {
         // The C5 at tick 16 lies between the two members in the slots. It neither ends their run
         // nor joins it, being of part 1.
         add({E4, 8}), add({C5, 8, Note, 1, 16, 1}), add({G4, 8, Note, 1, 32});
       },
       "'Q'", "X.X"},
      {"the other part's own group",
       [&] {
         add({E4, 8}), add({C5, 8, Note, 1, 16, 1}), add({D5, 8, Note, 1, 48, 1});
       },
       "Q''", ".XX", 1, 1},
      {"a highlighted note is a member",
       [&] {
         add({E4, 8}).Kind |= KindHighlight, add({G4, 8, Note, 1, 32});
       },
       "''", "XX"},
      {"displaced heads of chords take their beamed forms",
       [&] {
         // Each head changes within its own stem direction: i becomes j and Q becomes ' with the
         // stem up, k becomes l and q becomes y with the stem down.
         add({F4, 8, ChordNote}).GlyphChar = 'i', add({E4, 8}),
                     add({D5, 8, ChordNote, 1, 32}).GlyphChar = 'k';
         add({C5, 8, Note, 1, 32}).GlyphChar = 'q';
       },
       "j'ly", "XXXX"},
      {"a beamed head stays as it is and takes the flag",
       [&] {
         add({F4, 8, ChordNote}).GlyphChar = 'j', add({E4, 8}), add({G4, 8, Note, 1, 32});
       },
       "j''", "XXX"},
      {"a dotted quaver is a member",
       [&] {
         add({E4, 9}), add({F4, 6, Note, 1, 48});
       },
       "''", "XX"},
      {"a dotted crotchet never is",
       [&] {
         add({E4, 11}), add({F4, 6, Note, 1, 48});
       },
       "CS", ".."},
      {"only the beat asked for",
       [&] {
         add({E4, 8}), add({G4, 8, Note, 1, 32}), add({E4, 8, Note, 2}), add({G4, 8, Note, 2, 32});
       },
       "''QQ", "XX.."},
      {"beat 0 is never beamed",
       [&] {
         add({E4, 8, Note, 0}), add({G4, 8, Note, 0, 32});
       },
       "QQ", "..", 0},
      {"an overflow note ends a run",
       [&] {
         // Without the overflow note the quavers at 0 and 32 would pair. It splits them into two
         // runs of one note, so nothing is beamed.
         add({E4, 8}), add({F4, 8, EventKind::Overflow, 1, 16}), add({G4, 8, Note, 1, 32});
       },
       "QQQ", "..."},
  };
  for (const Case& c : cases) {
    t.score.count(0, 0, 2) = 0;
    c.build();
    beam(c.beat, c.part);
    EXPECT_EQ(glyphs(), c.glyphs) << c.what;
    EXPECT_EQ(beamed(), c.beamed) << c.what;
  }
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(AutoBeam, NotesLeftOutOfEveryGroupGetTheirOwnHeadsBack) {
  struct Case {
    const char* what;
    std::function<void()> build;
    std::string glyphs;
    std::vector<int32_t> glyph_y;
  };
  // Enters a note as an earlier beaming left it: flagged, with a beamed glyph. The height is set
  // to 0, which no case expects, so a right GlyphY afterwards shows that the head was placed anew.
  auto was_beamed = [&](const test::NoteSpec& n, int32_t glyph) {
    ScoreEvent& e = add({n.value, n.duration, n.kind, n.beat, n.tick, n.part, n.flags | EventFlags::Beamed});
    e.GlyphChar = glyph;
    e.GlyphY = 0;
  };
  // A head's height is its staff position less 640 with the stem up and less 350 with it down. E4
  // stands at 900, which gives 260 or 550, and each step up the staff takes 50 off, so G4 comes to
  // 160.
  const std::vector<Case> cases = {
      {"the other note of a pair deleted",
       [&] {
         was_beamed({E4, 8, Note, 1, 0, 0, EventFlags::Staccato}, '\''), add({E4, 10, Note, 2});
       },
       "QC",
       {260, 260}},
      {"the last note of the bar",
       [&] {
         was_beamed({E4, 8}, '\'');
       },
       "Q",
       {260}},
      {"its stem down as its beamed head showed",
       [&] {
         // E4 would have its stem up by its height alone. The direction comes from the beamed
         // glyph y, so the result is q at 900 - 350.
         was_beamed({E4, 8}, 'y');
       },
       "q",
       {550}},
      {"a beamed chord left alone",
       [&] {
         was_beamed({D4, 8, ChordNote}, 'j'), was_beamed({C4, 8}, '\'');
       },
       "iQ",
       {310, 360}},
      // A length without a character of its own kept the glyph the note had before: its stem
      // tells nothing, and the head goes where its entry placed it, as a rebuild places it.
      {"a high note of no known length showing a stem up",
       [&] {
         // D5 stands at 600 and gets 600 - 350 = 250, the stem-down height, although the glyph it
         // keeps shows a stem up.
         was_beamed({D5, 0}, '\'');
       },
       "'",
       {250}},
      {"a high note of no known length entered with the right button",
       [&] {
         // The StemFlip flag turns the direction round, so the same D5 is placed at 600 - 640 =
         // -40.
         was_beamed({D5, 0, Note, 1, 0, 0, EventFlags::StemFlip}, 'y');
       },
       "y",
       {-40}},
      {"a note made longer",
       [&] {
         was_beamed({E4, 10}, '\''), add({G4, 8, Note, 1, 32});
       },
       "CQ",
       {260, 160}},
  };
  for (const Case& c : cases) {
    t.score.count(0, 0, 2) = 0;
    c.build();
    beam();
    EXPECT_EQ(glyphs(), c.glyphs) << c.what;
    EXPECT_EQ(beamed(), std::string(c.glyphs.size(), '.')) << c.what;
    for (size_t i = 0; i < c.glyph_y.size(); ++i)
      EXPECT_EQ(at(static_cast<int>(i + 1)).GlyphY, c.glyph_y[i]) << c.what;
  }
  // Still the bar of the last case above: its crotchet is of part 0, so with Beamed gone the whole
  // word is 0.
  EXPECT_EQ(at(1).Flags, 0);
  t.score.count(0, 0, 2) = 0;
  was_beamed({E4, 8, Note, 1, 0, 0, EventFlags::Staccato}, '\'');
  beam();
  EXPECT_EQ(at(1).Flags, EventFlags::Staccato) << "only the Beamed flag goes";

  // A note that was never beamed is left as it stands.
  t.score.count(0, 0, 2) = 0;
  add({E4, 8}).GlyphY = 123;
  beam();
  EXPECT_EQ(at(1).GlyphY, 123);
  EXPECT_EQ(at(1).GlyphChar, 'Q');

  // An overflow note, a member of a group before it no longer fitted the bar, joins no group: it
  // gets its own head back beside a group at its own time, and in a beat of no other note.
  t.score.count(0, 0, 2) = 0;
  add({E4, 8, Note, 1, 0}), add({G4, 8, Note, 1, 32});
  // Slot 3 shares beat 1, tick 32 with the G4 of the group and still must not be drawn into it.
  // Slot 4 is alone in beat 2, a beat that has to be visited although it has no group to make.
  was_beamed({E4, 8, EventKind::Overflow, 1, 32}, 'y');
  was_beamed({E4, 8, EventKind::Overflow, 2, 0}, '\'');
  auto_beam_bar(t.context(), 0);
  EXPECT_EQ(glyphs(), "''qQ");
  EXPECT_EQ(beamed(), "XX..");
  EXPECT_EQ(at(3).GlyphY, 550);
  EXPECT_EQ(at(4).GlyphY, 260);

  // Notes a shorter time left past the bar's last beat (6/8 has two) join no group: a group they
  // were in before is taken from them, and no new one is made.
  t.score.count(0, 0, 2) = 0;
  t.score.Bar_Table(2).TimeSig = time_sig_word(6, 8);
  add({E4, 8, Note, 2, 0}), add({G4, 8, Note, 2, 32});
  was_beamed({C5, 8, Note, 3, 0}, 'y');
  was_beamed({E4, 8, Note, 3, 32}, '\'');
  auto_beam_bar(t.context(), 0);
  EXPECT_EQ(glyphs(), "''qQ");
  EXPECT_EQ(beamed(), "XX..");
  t.score.count(0, 0, 2) = 0;
  add({E4, 8, Note, 3, 0}), add({G4, 8, Note, 3, 32});
  // Asked for directly, beat 3 of a 6/8 bar gives no group either, so the limit holds for the
  // single-beat call as well.
  beam(3);
  EXPECT_EQ(glyphs(), "QQ");
  EXPECT_EQ(beamed(), "..");
}

TEST_F(AutoBeam, EveryBeatOfTheBarInSimpleAndCompoundTime) {
  struct Case {
    int numerator, denominator;
    int beats;  // the beats a bar of this time holds, the last one perhaps in part
  };
  // Time in quavers is counted in threes and a remainder makes one more beat: 7/8 gives 3 + 3 + 1,
  // so 3 beats, and 5/8 gives 2. Time in minims is counted in crotchets, so 2/2 has 4.
  const std::vector<Case> cases = {{2, 4, 2}, {3, 4, 3},  {4, 4, 4}, {6, 8, 2}, {7, 8, 3},
                                   {9, 8, 3}, {12, 8, 4}, {2, 2, 4}, {5, 8, 2}, {3, 8, 1}};
  for (const Case& c : cases) {
    t.score.count(0, 0, 2) = 0;
    t.score.Bar_Table(2).TimeSig = time_sig_word(c.numerator, c.denominator);
    // Fills one beat more than the bar holds. For 7/8 that makes four pairs, of which the first
    // three are beamed and the last is not.
    for (int16_t beat = 1; beat <= c.beats + 1; ++beat) {
      add({E4, 6, Note, beat, 0});
      add({G4, 6, Note, beat, 16});
    }
    // The walk over the bar must hand the caller's beat back. No time in the table has 7 beats, so
    // a beat left over from the walk would show.
    t.reg.pending.Beat = 7;
    auto_beam_bar(t.context(), 0);
    const std::string inside(static_cast<size_t>(2 * c.beats), 'X');
    EXPECT_EQ(beamed(), inside + "..") << c.numerator << "/" << c.denominator;
    EXPECT_EQ(t.reg.pending.Beat, 7);
  }
  // Common time and alla breve.
  for (const auto& [word, beats] :
       std::vector<std::pair<int32_t, int>>{{CommonTime, 4}, {AllaBreve, 4}, {0, 4}}) {
    // Only the fourth beat is filled, so the pair is beamed only if the word counts at least four
    // beats. A word of 0 counts as four too.
    t.score.count(0, 0, 2) = 0;
    t.score.Bar_Table(2).TimeSig = word;
    add({E4, 6, Note, static_cast<int16_t>(beats), 0});
    add({G4, 6, Note, static_cast<int16_t>(beats), 16});
    auto_beam_bar(t.context(), 0);
    EXPECT_EQ(beamed(), "XX") << word;
  }
}

TEST_F(AutoBeam, ABarWhoseTimeCannotBeCountedIsReportedAndLeftAlone) {
  t.score.Bar_Table(2).TimeSig = time_sig_word(3, 0);  // three beats of no note value
  add({E4, 8});
  add({G4, 8, Note, 1, 32});
  auto_beam_bar(t.context(), 0);
  EXPECT_EQ(beamed(), "..");
  // One message for the whole bar, not one for each beat or note.
  ASSERT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_NE(t.dialogs.messages()[0].find("Notation_Auto_Beam"), std::string::npos);
}

}  // namespace
}  // namespace vellora
