/*
 * Runs Notation_ReOrder on small hand-built bars and checks what it leaves behind: the order of
 * the slots, the accidental codes, the locator's slots, the event copy in the registers and the
 * error boxes. The fixture appends events in a chosen order, calls the reorder and reads the bar
 * back as a list of event ids. Equal sort keys keep their slots, so the order of the add calls is
 * part of an ordering case and can't be changed freely. Cases sharing one test empty the bar
 * between them, but bar keys, stored texts and registers carry over.
 */
#include "score/bar_ordering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "support/test_model.h"
#include "support/test_score.h"

namespace vellora {
namespace {

// Takes the beat as a plain int, so loop counters and literals fit, and narrows it here. Notes
// made without a value share 60, which also puts them within reach of each other's accidentals.
// Flags carries the part: the ordering test below uses 1 for upper, 2 for lower and 0 for none.
ScoreEvent ev(int16_t kind, int beat, int tick = 0, int16_t value = 60, int32_t flags = 0) {
  return ScoreEvent{
      .Kind = kind, .Beat = static_cast<int16_t>(beat), .Ticks = tick, .Value = value, .Flags = flags};
}

// GoogleTest builds a new fixture object for each test, so score, registers and dialogs start
// fresh there. Loops inside one test get no such reset and have to call clear_bar themselves.
class BarOrdering : public ::testing::Test {
 protected:
  void SetUp() override { test::make_empty_score(t.score, 1, 4); }

  // Events go into bar 2 of page 0, stave 0 (empty at the start); each call returns the new id.
  int32_t add(ScoreEvent event) { return test::add_event(t.score, 0, 0, 2, event).EventId; }
  // The text goes into the score's string store and GlyphChar holds the index that comes back. The
  // index must be set before add, which takes the event by value.
  int32_t add_text(const std::string& text, int beat, int tick = 0) {
    ScoreEvent event = ev(EventKind::Expression, beat, tick, 0);
    event.GlyphChar = store_text_string(t.score, text);
    return add(event);
  }
  // Resets the count alone. The bar's key, its stored texts, locator entries and registers stay as
  // the previous case left them.
  void clear_bar() { t.score.count(0, 0, 2) = 0; }
  void reorder(int16_t bar = 2) { Notation_ReOrder(t.context(), 0, bar); }
  // Slots count from 1 up to and including the bar's count, so an empty bar gives an empty list.
  std::vector<int32_t> ids(int16_t bar = 2) {
    std::vector<int32_t> order;
    for (int slot = 1; slot <= t.score.count(0, 0, bar); ++slot)
      order.push_back(t.score.event(0, 0, bar, slot).EventId);
    return order;
  }
  // Gives a reference into the score itself, which lets the damage cases below spoil an event in
  // place.
  ScoreEvent& at(int slot) { return t.score.event(0, 0, 2, slot); }

  test::TestModel t;
};

TEST_F(BarOrdering, ClassesAtOneTimeTakeTheirRank) {
  // Added from the last rank to the first: every pair must change places.
  const int32_t tremolo = add_text("/", 2);
  const int32_t fermata = add_text("|(", 2);
  const int32_t note = add(ev(EventKind::Note, 2));
  const int32_t own_time = add(ev(EventKind::AddedNote, 2));
  const int32_t chord = add(ev(EventKind::ChordNote, 2));
  const int32_t tuplet = add(ev(EventKind::Tuplet, 2));
  const int32_t clef_change = add(ev(EventKind::ClefChange, 2));
  const int32_t fingering = add(ev(EventKind::Fingering, 2));
  const int32_t tie_start = add(ev(EventKind::TieSlurStart, 2));
  const int32_t tie_end = add(ev(EventKind::TieSlurEnd, 2, 0, 0));
  const int32_t cresc = add_text("cresc.", 2);
  const int32_t hairpin_start = add(ev(EventKind::Crescendo, 2, 0, HairpinFirstPoint));
  // This end leads the hairpin start because another hairpin marker stands at the same time.
  // Alone, it would sort after the note, as
  // AHairpinEndSortsBeforeItsNotesOnlyWhereAnotherMarkStands shows.
  const int32_t hairpin_end = add(ev(EventKind::Decrescendo, 2, 0, HairpinSecondPoint));
  const int32_t volta = add(ev(EventKind::Volta, 2));
  const int32_t rehearsal = add(ev(EventKind::RehearsalMark, 2));
  reorder();
  // The expected list is the exact reverse of the add order. Two classes with equal keys would
  // have kept their slots, so this also proves that no neighbouring ranks are the same.
  EXPECT_EQ(ids(),
            (std::vector<int32_t>{rehearsal, volta, hairpin_end, hairpin_start, cresc, tie_end, tie_start,
                                  fingering, clef_change, tuplet, chord, own_time, note, fermata, tremolo}));
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(BarOrdering, PartsComeLowerFirstAndEqualKeysKeepTheirSlots) {
  const int32_t none = add(ev(EventKind::Note, 1));
  const int32_t upper = add(ev(EventKind::Note, 1, 0, 60, 1));
  const int32_t lower = add(ev(EventKind::Note, 1, 0, 60, 2));
  // One tick later, yet in the lower part, which comes first among simultaneous notes. It still
  // ends last, so time outweighs the part.
  const int32_t later = add(ev(EventKind::Note, 1, 1, 60, 2));
  reorder();
  EXPECT_EQ(ids(), (std::vector<int32_t>{lower, upper, none, later}));

  // A part-0 rehearsal mark and a part-1 note at one time have equal keys.
  for (const bool mark_first : {true, false}) {
    clear_bar();
    const int32_t first =
        mark_first ? add(ev(EventKind::RehearsalMark, 3)) : add(ev(EventKind::Note, 3, 0, 60, 1));
    const int32_t second =
        mark_first ? add(ev(EventKind::Note, 3, 0, 60, 1)) : add(ev(EventKind::RehearsalMark, 3));
    // Same time and part as the other note but a different value, 62 against 60. It stays last in
    // both rounds, so the value has no share in the key.
    const int32_t twin = add(ev(EventKind::Note, 3, 0, 62, 1));
    reorder();
    EXPECT_EQ(ids(), (std::vector<int32_t>{first, second, twin}));
  }
}

// Where an expression text sorts, found against reference events of known rank: equal keys keep
// their slots both ways round, a lower key comes first both ways.
TEST_F(BarOrdering, ExpressionTextsSortByTheirList) {
  // Reversed would mean that equal keys swapped places, which a stable sort can't do. It exists so
  // that such a result fails an expectation instead of passing for Equal.
  enum Relation { Before, Equal, After, Reversed };
  auto relation = [&](const std::string& text, const ScoreEvent& reference) {
    std::vector<bool> text_first;
    for (const bool text_added_first : {true, false}) {
      clear_bar();
      // The comma expression adds the reference first and still yields the text's id. Both
      // branches therefore leave the same two events in the bar, in opposite slots.
      const int32_t id = text_added_first ? add_text(text, 2) : (add(reference), add_text(text, 2));
      if (text_added_first) add(reference);
      reorder();
      text_first.push_back(at(1).EventId == id);
    }
    // Reads the two rounds together. First in both means a lower key, first in neither means a
    // higher one, and first just when added first means equal keys. For example, "mf" against a
    // hairpin start gives true, then false, hence Equal.
    if (text_first[0] && text_first[1]) return Before;
    if (!text_first[0] && !text_first[1]) return After;
    return text_first[0] ? Equal : Reversed;
  };
  const ScoreEvent hairpin_start = ev(EventKind::Crescendo, 2, 0, HairpinFirstPoint);      // -0.16
  const ScoreEvent tie_end = ev(EventKind::TieSlurEnd, 2, 0, 0);                           // -0.155
  const ScoreEvent note = ev(EventKind::Note, 2);                                          // 0
  // Keeps this rank only while no dynamic or other hairpin shares its time, so it serves as a
  // reference for fermata and tremolo texts but not for "mf".
  const ScoreEvent lone_hairpin_end = ev(EventKind::Crescendo, 2, 0, HairpinSecondPoint);  // +0.05

  // Together the two checks pin these words between -0.16 and -0.155. A single comparison would
  // leave one side open.
  for (const char* text : {"Dim", "dim", "Dim.", "dim.", "Cresc", "cresc", "Cresc.", "cresc."}) {
    EXPECT_EQ(relation(text, hairpin_start), After) << text;
    EXPECT_EQ(relation(text, tie_end), Before) << text;
  }
  for (const char* text :
       {"<",    ">",    "~",    "~/",   "~~",   "~/~",  "#~",   "#~/", "#~~", "#~/~", "b~",
        "b~/",  "b~~",  "b~/~", "=~",   "=~/",  "=~~",  "=~/~", "tr",  "#tr", "btr",  "=tr",
        "|p",   "|=",   "|&",   "|,",   "|+,",  "|-,",  "|#,",  "|,+", "|,-", "|,#",  "|+,+",
        "|+,-", "|+,#", "|-,+", "|-,-", "|-,#", "|#,+", "|#,-", "|#,#"})
    EXPECT_EQ(relation(text, tie_end), Equal) << text;
  // Bounded from both sides as well: the rank lies above 0 and below +0.05.
  for (const char* text : {"|(", "|)"}) {
    EXPECT_EQ(relation(text, note), After) << text;
    EXPECT_EQ(relation(text, lone_hairpin_end), Before) << text;
  }
  for (const char* text : {"/", "//", "///", "////"})
    EXPECT_EQ(relation(text, lone_hairpin_end), After) << text;
  // Dynamics and every other text, the near misses of the lists among them.
  for (const char* text : {"mf", "pp", "sfz", "DIM", "cresc ", "Cresc..", "tr ", "/////", "|(|", "", "@4"})
    EXPECT_EQ(relation(text, hairpin_start), Equal) << '"' << text << '"';
}

TEST_F(BarOrdering, AHairpinEndSortsBeforeItsNotesOnlyWhereAnotherMarkStands) {
  struct Case {
    const char* text;             // expression at the same beat and tick, or none
    int16_t other_hairpin_value;  // another hairpin marker there (0 none)
    int other_tick;               // tick of the other event
    bool before_note;
  };
  // A text must match as a whole and in its exact case: "mf" lifts the hairpin end, while "mff"
  // and "MF" do not. The last case puts "mf" 8 ticks later, which shows that sharing the beat is
  // not enough.
  for (const Case c : {Case{nullptr, 0, 0, false}, Case{"mf", 0, 0, true}, Case{"f f", 0, 0, true},
                       Case{"sfz", 0, 0, true}, Case{"", 0, 0, true}, Case{"mff", 0, 0, false},
                       Case{"MF", 0, 0, false}, Case{nullptr, HairpinFirstPoint, 0, true},
                       Case{nullptr, HairpinSecondPoint, 0, true}, Case{"mf", 0, 8, false}}) {
    clear_bar();
    // The note goes in before the hairpin end, so equal keys would leave the note ahead. The end
    // can pass it just by having a lower key.
    const int32_t note = add(ev(EventKind::Note, 2));
    if (c.text != nullptr) add_text(c.text, 2, c.other_tick);
    if (c.other_hairpin_value != 0) add(ev(EventKind::Decrescendo, 2, c.other_tick, c.other_hairpin_value));
    const int32_t hairpin_end = add(ev(EventKind::Crescendo, 2, 0, HairpinSecondPoint));
    reorder();
    const std::vector<int32_t> order = ids();
    const auto position = [&](int32_t id) {
      return std::find(order.begin(), order.end(), id) - order.begin();
    };
    EXPECT_EQ(position(hairpin_end) < position(note), c.before_note)
        << (c.text ? c.text : "-") << " " << c.other_hairpin_value << " " << c.other_tick;
  }
}

TEST_F(BarOrdering, SignaturesLeadBar1AndEventsWithoutAClassFollowTheirSlot) {
  // Bar 1: clef, key and time keep slots 1-3 whatever stands before the first beat, even at beat 0
  // tick 0 (a key below theirs by its time and class) or in slot 1 (a page mark): every reader
  // takes the page's opening signs from those slots.
  const int32_t note = test::add_event(t.score, 0, 0, 1, ev(EventKind::Note, 1)).EventId;
  ScoreEvent text = ev(EventKind::Expression, 0, 0, 0);
  text.GlyphChar = store_text_string(t.score, "mf");
  std::vector<int32_t> early;
  for (const ScoreEvent& e :
       {text, ev(EventKind::Crescendo, 0, 0, HairpinFirstPoint),
        ev(EventKind::Decrescendo, 0, 2, HairpinSecondPoint), ev(EventKind::Fingering, 0, 1, 0),
        ev(EventKind::RehearsalMark, 0, 0, 0), ev(EventKind::SystemMark, 0, 0, 0),
        ev(EventKind::Volta, 0, 0, FirstTime), ev(EventKind::ClefChange, 0, 0, ClefCode::Bass),
        ev(EventKind::TieSlurEnd, 0, 0, 0)})
    early.push_back(test::add_event(t.score, 0, 0, 1, e).EventId);
  // A page mark moved to slot 1, before the clef.
  early.push_back(test::add_event(t.score, 0, 0, 1, ev(EventKind::PageMark, 0, 0, 3)).EventId);
  // Carries the appended page mark down to slot 1 by neighbour swaps, which moves each other event
  // up one slot and keeps their relative order. With the opening signs starting in slots 1 to 3,
  // they now stand in 2 to 4 and the reorder has to bring them back.
  for (int slot = t.score.count(0, 0, 1); slot > 1; --slot)
    std::swap(t.score.event(0, 0, 1, slot), t.score.event(0, 0, 1, slot - 1));
  reorder(1);
  EXPECT_EQ(t.score.event(0, 0, 1, 1).Kind, EventKind::Clef);
  EXPECT_EQ(t.score.event(0, 0, 1, 2).Kind, EventKind::KeySig);
  EXPECT_EQ(t.score.event(0, 0, 1, 3).Kind, EventKind::TimeSig);
  const std::vector<int32_t> order = ids(1);
  // The 4 are the three opening signs and the note. Stopping here on a wrong size keeps the
  // begin() + 3 below within the list.
  ASSERT_EQ(order.size(), early.size() + 4);
  // The search starts at slot 4, so an early event fails this both when it is lost and when it has
  // slipped in among the signs.
  for (const int32_t id : early) EXPECT_NE(std::find(order.begin() + 3, order.end(), id), order.end()) << id;
  EXPECT_EQ(order.back(), note);

  // Page marks and span continuations take the key of the slot before them (0 in slot 1).
  const int32_t page_mark_first = add(ev(EventKind::PageMark, 0, 0, 3));
  const int32_t b1 = add(ev(EventKind::Note, 1));
  // Unlike the page marks, this one does not stay behind the slot before it: with beat 0, tick 48
  // it moves ahead of the note at beat 1.
  const int32_t system_mark = add(ev(EventKind::SystemMark, 0, 48));
  const int32_t b3 = add(ev(EventKind::Note, 3));
  // Its own beat is 0, yet it has to stay behind the beat 3 note. When beat 2 moves forward, both
  // shift together.
  const int32_t continuation = add(ev(EventKind::SpanContinuation, 0));
  const int32_t b2 = add(ev(EventKind::Note, 2));
  const int32_t b4 = add(ev(EventKind::Note, 4));
  const int32_t page_mark_last = add(ev(EventKind::PageMark, 0, 0, 4));
  reorder();
  EXPECT_EQ(ids(), (std::vector<int32_t>{page_mark_first, system_mark, b1, b2, b3, continuation, b4,
                                         page_mark_last}));
}

// A page mark appended after a chord stays last: the chord's notes, whose own classes put its chord
// notes first, stay together, and the braille reads one chord.
TEST_F(BarOrdering, APageMarkAppendedAfterAChordStaysAfterTheWholeChord) {
  struct Case {
    const char* name;
    int16_t note_kind;  // the chord's first note as added
  };
  for (const Case& c :
       {Case{"after an imported chord", EventKind::AddedNote}, Case{"after a chord", EventKind::Note}}) {
    SCOPED_TRACE(c.name);
    clear_bar();
    const int32_t first = add(ev(EventKind::Note, 1, 0, 72));
    const int32_t lower = add(ev(c.note_kind, 3, 0, 67));
    const int32_t upper = add(ev(EventKind::ChordNote, 3, 0, 71));
    // The slot before this mark holds the chord note, which ranks below the chord's first note.
    // Given just that rank, the mark would land between the two once they change places; its own
    // beat 0 would put it ahead of everything.
    const int32_t after = add(ev(EventKind::PageMark, 0, 48, 2));
    reorder();
    EXPECT_EQ(ids(), (std::vector<int32_t>{first, upper, lower, after}));
  }
}

TEST_F(BarOrdering, WrittenAccidentalsCarryToLaterNotesOfTheSameValue) {
  struct Written {
    int16_t value;
    int16_t accidental;
  };
  struct Case {
    int key;
    // The position in the list becomes the beat, so sorting leaves the notes in list order and
    // slot n can be compared with expected entry n.
    std::vector<Written> notes;  // in time order, one per beat
    std::vector<int16_t> expected;
  };
  // In the first row the opening 0 stays, the written 1 stays, and the two later notes both become
  // 4, even the one that came in with 5. Wherever a written code reaches a later note in this
  // table, that note gets the code plus 3: 1 gives 4, 3 gives 6, 8 gives 11. In the fourth row the
  // written 2 replaces the 7 as the source, so the last note changes from 10 to 5.
  const std::vector<Case> cases = {
      {0, {{65, 0}, {65, 1}, {65, 0}, {65, 5}}, {0, 1, 4, 4}},
      {0, {{65, 1}, {65, 3}, {65, 0}}, {1, 3, 6}},
      {0, {{65, 8}, {65, 0}, {64, 0}}, {8, 11, 0}},
      {0, {{65, 7}, {65, 4}, {65, 2}, {65, 10}}, {7, 10, 2, 5}},
      // A sign removed: the notes after it lose the code it gave them and take the key's.
      {0, {{60, 0}, {60, 4}}, {0, 0}},
      {1, {{65, 4}, {65, 6}, {64, 6}}, {4, 4, 0}},
      {-1, {{71, 6}, {71, 11}}, {5, 5}},
      // Nothing written: a note without a code keeps none, also where the key alters its letter.
      {1, {{65, 0}}, {0}},
      // Rests and other values out of reach.
      {0, {{60, 1}, {128, 0}}, {1, 0}},
  };
  for (const Case& c : cases) {
    clear_bar();
    // Set for each case because clear_bar leaves the key alone; otherwise the key of the row
    // before would still apply.
    t.score.Bar_Table(2).Key = static_cast<int16_t>(c.key);
    for (size_t i = 0; i < c.notes.size(); ++i) {
      ScoreEvent note = ev(EventKind::Note, static_cast<int>(i) + 1, 0, c.notes[i].value);
      note.Accidental = c.notes[i].accidental;
      add(note);
    }
    reorder();
    std::vector<int16_t> accidentals;
    for (size_t slot = 1; slot <= c.notes.size(); ++slot)
      accidentals.push_back(at(static_cast<int>(slot)).Accidental);
    EXPECT_EQ(accidentals, c.expected) << "key " << c.key << ", first value " << c.notes[0].value;
  }
}

TEST_F(BarOrdering, ASignReachesTheNotesAfterItInTimeAtOnce) {
  ScoreEvent later = ev(EventKind::Note, 3, 0, 65);
  ScoreEvent sharp = ev(EventKind::Note, 1, 0, 65);
  sharp.Accidental = AccidentalCode::Sharp;
  add(later);
  add(sharp);  // entered after, but earlier in the bar
  // A single call has to do both jobs. Carrying signs in the old slot order would visit the beat 3
  // note before the sharp and leave it without a code.
  reorder();
  EXPECT_EQ(at(1).Accidental, AccidentalCode::Sharp);
  EXPECT_EQ(at(2).Accidental, AccidentalCode::KeySharp);
}

TEST_F(BarOrdering, InForceCodesATieOrAnotherKindCarriesAreKept) {
  ScoreEvent tied = ev(EventKind::Note, 1, 0, 60);
  tied.Accidental = AccidentalCode::KeySharp;  // carried over the bar line by a tie
  const int32_t tied_id = add(tied);
  // The tie end names its note by event id in Value. That link is what separates the tied note
  // from the untied one below.
  add(ev(EventKind::TieSlurEnd, 1, 0, static_cast<int16_t>(tied_id)));
  // It follows the tied note and has the same value, yet loses its code. An in-force code kept
  // through a tie does not reach later notes as a written sign would.
  ScoreEvent untied = ev(EventKind::Note, 2, 0, 60);
  untied.Accidental = AccidentalCode::KeySharp;
  const int32_t untied_id = add(untied);
  ScoreEvent fingering = ev(EventKind::Fingering, 3, 0, 60);
  fingering.Accidental = AccidentalCode::KeySharp;
  const int32_t fingering_id = add(fingering);
  reorder();
  // The tie end sorts ahead of its note, so slot numbers differ from the add order and each event
  // is recognised by id.
  for (int slot = 1; slot <= 4; ++slot) {
    const ScoreEvent& e = at(slot);
    const int16_t expected =
        e.EventId == untied_id
            ? AccidentalCode::NoAccidental
            : (e.EventId == tied_id || e.EventId == fingering_id ? AccidentalCode::KeySharp : 0);
    EXPECT_EQ(e.Accidental, expected) << "slot " << slot;
  }
}

TEST_F(BarOrdering, ClearsHighlightsAndRewritesLocatorSlots) {
  const int32_t late = add(ev(EventKind::Note | KindHighlight, 4));
  const int32_t early = add(ev(EventKind::Rest, 1, 0, RestValue));
  const int32_t middle = add(ev(EventKind::BarLine | 0x40, 2, 0, EndBar));
  // Set out of step with the true bar 2 on purpose. The entry must come back as bar 3, slot 1,
  // which shows that the reorder leaves the other fields alone.
  t.score.Event_Locator(early).Bar = 3;  // only the slot is rewritten
  reorder();
  EXPECT_EQ(ids(), (std::vector<int32_t>{early, middle, late}));
  EXPECT_EQ(at(2).Kind, EventKind::BarLine);
  EXPECT_EQ(at(3).Kind, EventKind::Note);
  EXPECT_EQ(t.score.Event_Locator(early), (EventLocation{0, 0, 3, 1}));
  EXPECT_EQ(t.score.Event_Locator(middle), (EventLocation{0, 0, 2, 2}));
  EXPECT_EQ(t.score.Event_Locator(late), (EventLocation{0, 0, 2, 3}));
}

TEST_F(BarOrdering, LeavesTheLastSlotsEventInTheRegistersAndLoadsTheKey) {
  Registers& reg = t.reg;
  t.score.Bar_Table(2).Key = -3;
  ScoreEvent sharp = ev(EventKind::Note, 1, 0, 67);
  sharp.Accidental = AccidentalCode::Sharp;
  ScoreEvent last = ev(EventKind::ChordNote | KindHighlight, 3, 16, 67, 2);
  last.Duration = 8;
  last.PartnerId = 77;
  last.EntryX = 300;
  last.GlyphY = 410;
  last.GlyphChar = 'q';
  last.StaffY = 750;
  add(last);
  add(sharp);
  add(ev(EventKind::Rest, 2, 0, RestValue));  // the last slot on entry
  reg.Loop_Slot = 9;
  reorder();
  // The beat 3 chord note is last after sorting, but the registers hold the rest, which was last
  // on entry.
  EXPECT_EQ(reg.drawn.Kind, EventKind::Rest);
  EXPECT_EQ(reg.Key_Sig, -3);
  EXPECT_EQ(reg.Loop_Slot, 0);

  clear_bar();
  add(sharp);
  add(last);
  reorder();
  EXPECT_EQ(reg.drawn.Kind, EventKind::ChordNote);
  EXPECT_EQ(reg.drawn.Beat, 3);
  EXPECT_EQ(reg.drawn.Ticks, 16);
  EXPECT_EQ(reg.drawn.Value, 67);
  EXPECT_EQ(reg.drawn.Duration, 8);
  // The note was added without a code, so the register copy must be taken after the sharp at beat
  // 1 has been carried to it.
  EXPECT_EQ(reg.drawn.Accidental, AccidentalCode::KeySharp) << "as carried";
  EXPECT_EQ(reg.drawn.PartnerId, 77);
  EXPECT_EQ(reg.drawn.Flags, 2);
  EXPECT_EQ(reg.drawn.EntryX, 300);
  EXPECT_EQ(reg.drawn.GlyphY, 410);
  EXPECT_EQ(reg.drawn.GlyphChar, 'q');
  EXPECT_EQ(reg.drawn.StaffY, 750);
  EXPECT_EQ(reg.Work_Part, 2);

  // An empty bar changes no event register, but still loads the key.
  clear_bar();
  t.score.Bar_Table(2).Key = 5;
  const auto locator = t.score.Event_Locator;
  reorder();
  EXPECT_EQ(reg.drawn.Kind, EventKind::ChordNote);
  EXPECT_EQ(reg.Work_Part, 2);
  EXPECT_EQ(reg.Key_Sig, 5);
  EXPECT_EQ(t.score.Event_Locator, locator);
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(BarOrdering, ABarTheScoreDoesNotHaveIsLeftAsItIs) {
  add(ev(EventKind::Note, 2));
  add(ev(EventKind::Note, 1));
  t.score.count(0, 0, 3) = 40;  // beyond the slots of a bar
  // Taken after the count of 40 is set, so the comparison also demands that the impossible count
  // is left untouched.
  const auto before = t.score.Score;
  Notation_ReOrder(t.context(), 0, 3);
  Notation_ReOrder(t.context(), 0, 9);
  // Bar 2 itself is valid and holds two notes out of order. They must stay that way, because the 4
  // alone makes the call fail.
  Notation_ReOrder(t.context(), 4, 2);
  EXPECT_EQ(t.score.Score, before);
  const std::string box = error_box_text("Notation_ReOrder", 9);
  EXPECT_EQ(t.dialogs.messages(), (std::vector<std::string>{box, box, box}));
}

TEST_F(BarOrdering, DamagedEventsArePlacedAndReported) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    int failure;
  };
  // The lambdas run after the two notes are added, so at(1) is then the note at beat 3. The key
  // case has to come last: nothing resets the bar's key, so a case after it would report the key
  // too, and the check after the loop reads the 8 it leaves.
  const std::vector<Case> cases = {
      {"id beyond the locator", [this] { at(1).EventId = 5000; }, 9},
      {"text index beyond the texts",
       [this] {
         at(1).Kind = EventKind::Expression;
         at(1).GlyphChar = 1001;
       },
       9},
      {"time beyond 16 bits", [this] { at(1).Beat = 600; }, 6},
      {"key outside the signatures", [this] { t.score.Bar_Table(2).Key = 8; }, 5},
  };
  for (const Case& c : cases) {
    clear_bar();
    t.dialogs.forget();
    add(ev(EventKind::Note, 3));
    add(ev(EventKind::Note, 1));
    c.damage();
    reorder();
    EXPECT_EQ(t.score.count(0, 0, 2), 2) << c.what;
    // The damaged event started in slot 1, so finding beat 1 there proves that the bar was still
    // sorted and not abandoned at the first failure.
    EXPECT_EQ(at(1).Beat, 1) << c.what;
    EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{error_box_text("Notation_ReOrder", c.failure)})
        << c.what;
  }
  EXPECT_EQ(t.reg.Key_Sig, 8) << "the bar's key is loaded, not left from before";
}

TEST_F(BarOrdering, AKeyOutsideTheSignaturesWorksOutNoInForceCode) {
  t.score.Bar_Table(2).Key = -9;
  ScoreEvent note = ev(EventKind::Note, 1, 0, 71);
  // With a usable key, an untied note carrying such a code would have it worked out anew. Here
  // there is no key to work from, so the code must survive.
  note.Accidental = AccidentalCode::KeyFlat;
  add(note);
  reorder();
  EXPECT_EQ(at(1).Accidental, AccidentalCode::KeyFlat);
}

}  // namespace
}  // namespace vellora
