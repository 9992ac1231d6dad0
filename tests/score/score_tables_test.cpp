/*
 * Checks the score's tables through the life of a score: dimensioning, growth when a bar fills,
 * event ids and their locator, the one-page undo snapshot, the shared text strings and the
 * appending of pages. Events sit in Score by page, stave, bar and slot, and Event_Locator leads
 * from an id back to that place, so code that moves or removes an event has to keep both in step.
 * Pages and staves count from 0, while bars and event slots count from 1, with bar 0 and slot 0
 * put to other uses.
 */
#include <gtest/gtest.h>

#include <optional>

#include "score/page_append.h"
#include "score/undo_snapshot.h"
#include "support/test_model.h"
#include "support/test_score.h"

namespace vellora {
namespace {

using test::add_event;
using test::make_empty_score;

// The event is built without an id; add_event issues one and returns the event holding it. The
// cast is needed because brace initialisation refuses to narrow an int to int16_t.
ScoreEvent note(int beat, int16_t value) {
  return ScoreEvent{
      .Kind = EventKind::Note, .Beat = static_cast<int16_t>(beat), .Value = value, .Duration = 10};
}

// The third argument counts bar cells per page over all staves: 20 cells for 2 staves give 10
// bars. Pages 0 and 1 together then need 20 bar records and 20 lyric columns, and bar 3 of page 1
// is absolute bar 1 * 10 + 3 = 13. Undo_Page has no page dimension because it holds a single page.
TEST(ScoreTables, DimensioningCreatesClearedTablesOfTheGivenSize) {
  test::TestModel t;
  ScoreTables& s = t.score;
  make_empty_score(t.score, 2, 20, 1);
  EXPECT_EQ(s.Bars_Per_Page(), 10);
  EXPECT_EQ(s.Systems_Per_Page(), 5);
  EXPECT_EQ(s.Score.bounds(), (EventTable<4>::Bounds{1, 2, 10, 32}));
  EXPECT_EQ(s.Undo_Page.bounds(), (EventTable<3>::Bounds{2, 10, 32}));
  EXPECT_EQ(s.Braille_Bars.bounds(), (Table<std::string, 3>::Bounds{1, 2, 10}));
  EXPECT_EQ(s.Lyric_Text.bounds(), (Table<std::string, 2>::Bounds{2, 20}));
  EXPECT_EQ(s.Bar_Table.upper(), 20);
  EXPECT_EQ(s.Bar_Number_Offset.upper(), 0);
  EXPECT_EQ(s.absolute_bar(1, 3), 13);

  // A stave count outside the accepted range is refused with a Failure at either end, here 17 and
  // 0.
  s.Staves_Per_System = 17;
  EXPECT_THROW(Dimension_Score_Tables(s, 1), Failure);
  s.Staves_Per_System = 0;
  EXPECT_THROW(Dimension_Score_Tables(s, 1), Failure);
}

TEST(ScoreTables, ThirtyThirdEventGrowsEverySlotBoundAndKeepsEvents) {
  test::TestModel t;
  ScoreTables& s = t.score;
  make_empty_score(t.score, 2, 8, 1);
  // Held as a copy, on another page and stave than the bar that fills up, so the later comparison
  // shows that growth carried distant cells across unchanged.
  const ScoreEvent kept = add_event(t.score, 1, 1, 2, note(1, 60));
  // Bar 1 already opens with clef, key and time signature in slots 1 to 3, so this loop fills
  // slots 4 to 32, and the next event is the one that exceeds the bound.
  for (int i = 4; i <= 32; ++i) add_event(t.score, 0, 0, 1, note(1, 60));
  EXPECT_EQ(s.Max_Events_Per_Bar, 32);
  add_event(t.score, 0, 0, 1, note(2, 62));
  EXPECT_EQ(s.count(0, 0, 1), 33);
  EXPECT_EQ(s.Max_Events_Per_Bar, 33);
  // The slot bound is common to all bars, so one crowded bar widens the last dimension of both
  // Score and Undo_Page. The two must agree for a page to fit its snapshot.
  EXPECT_EQ(s.Score.upper(3), 33);
  EXPECT_EQ(s.Undo_Page.upper(2), 33);
  EXPECT_EQ(s.event(1, 1, 2, 1), kept);
  EXPECT_EQ(s.event(0, 0, 1, 1).Kind, EventKind::Clef);
  EXPECT_EQ(s.event(0, 0, 1, 33).Value, 62);
  // A withdrawn insertion lowers the count but the bound stays raised.
  --s.count(0, 0, 1);
  EXPECT_EQ(s.Max_Events_Per_Bar, 33);
}

TEST(ScoreTables, EventIdsAreIssuedInSequenceAndNeverReused) {
  test::TestModel t;
  ScoreTables& s = t.score;
  make_empty_score(t.score, 1, 4);
  // The opening signs of a new score take no ids, so the locator has only entry 0 and the first
  // added event gets id 1.
  EXPECT_EQ(s.Event_Locator.upper(), 0);
  const int32_t a = add_event(t.score, 0, 0, 1, note(1, 60)).EventId;
  const int32_t b = add_event(t.score, 0, 0, 2, note(1, 62)).EventId;
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(s.Event_Locator.upper(), 2);
  EXPECT_EQ(locate_event(s, b), &s.event(0, 0, 2, 1));
  // Deleting the newest event does not give its id back.
  s.Event_Locator(b).Slot = 0;
  // Removing an event takes two steps, clearing its locator slot and lowering the bar's count. The
  // id sequence is left alone, so the next id is 3 although 2 is now free.
  s.count(0, 0, 2) = 0;
  EXPECT_EQ(locate_event(s, b), nullptr);
  EXPECT_EQ(Issue_Event_Id(s), 3);
  // Ids that no event holds resolve to nothing, however they came.
  for (int32_t bad : {0, -1, 99, 2147483647}) EXPECT_EQ(locate_event(s, bad), nullptr) << bad;
}

TEST(ScoreTables, LocatorFollowsAMove) {
  test::TestModel t;
  ScoreTables& s = t.score;
  make_empty_score(t.score, 1, 4);
  const int32_t id = add_event(t.score, 0, 0, 2, note(1, 60)).EventId;
  // Move the event one slot later, as a re-order does, and rewrite its locator entry.
  add_event(t.score, 0, 0, 2, note(2, 64));
  // After the swap slot 1 holds the second note and slot 2 the first, so both locator entries must
  // be rewritten. Correcting only one would leave the other id unresolved, since a lookup also
  // compares the id found in the slot.
  std::swap(s.event(0, 0, 2, 1), s.event(0, 0, 2, 2));
  s.Event_Locator(id).Slot = 2;
  s.Event_Locator(s.event(0, 0, 2, 1).EventId).Slot = 1;
  EXPECT_EQ(locate_event(s, id)->Value, 60);
  // A stale entry (pointing at a slot now holding another event) resolves to nothing.
  s.Event_Locator(id).Slot = 1;
  EXPECT_EQ(locate_event(s, id), nullptr);
}

// The snapshot takes the page named by Current_Page, here 1, and records its number. Slot 0 of
// each bar carries the event count in Kind: 1 for the bar with the added note, 3 for the first bar
// with its opening signs. Text strings and the locator are saved along with the page.
TEST(UndoSnapshot, RoundTripRecordsItsPage) {
  test::TestModel t;
  ScoreTables& s = t.score;
  make_empty_score(t.score, 2, 8, 1);
  add_event(t.score, 1, 1, 3, note(1, 67));
  s.Text_Strings(5) = "mf";
  t.reg.Current_Page = 1;
  Notation_Save_Undo(t.score, t.reg);
  EXPECT_EQ(s.Undo_Page_Number, 1);
  EXPECT_EQ(s.Undo_Page(1, 3, 1).Value, 67);
  EXPECT_EQ(s.Undo_Page(1, 3, 0).Kind, 1);
  EXPECT_EQ(s.Undo_Page(0, 1, 0).Kind, 3);
  EXPECT_EQ(s.Undo_Text_Strings(5), "mf");
  EXPECT_EQ(s.Undo_Event_Locator.upper(), s.Event_Locator.upper());
  EXPECT_EQ(s.Undo_Event_Locator(1), s.Event_Locator(1));
  // Bar 0 (the stave header) is not part of the snapshot.
  EXPECT_EQ(s.Undo_Page(0, 0, 0).Ticks, 0);
}

// A fresh score's locator reaches only entry 0. Saving the snapshot raises the live table to entry
// 1 as well as the saved one, so the two keep equal bounds.
TEST(UndoSnapshot, WithNoEventsTheLocatorStillHoldsEntriesZeroAndOne) {
  test::TestModel t;
  make_empty_score(t.score, 1, 4);
  Notation_Save_Undo(t.score, t.reg);
  EXPECT_EQ(t.score.Event_Locator.upper(), 1);
  EXPECT_EQ(t.score.Undo_Event_Locator.upper(), 1);
}

// An empty string marks a free entry, and the search starts at 0, so an entry emptied later is
// handed out again before higher ones. With no entry free, the search returns nullopt but storing
// throws failure 9 and overwrites nothing.
TEST(TextStrings, NewTextTakesTheFirstEmptyEntryAndAFullTableFails) {
  test::TestModel t;
  ScoreTables& s = t.score;
  s.Text_Strings(0) = "p";
  EXPECT_EQ(store_text_string(s, "ff"), 1);
  EXPECT_EQ(free_text_string(s), 2);
  s.Text_Strings(0) = "";
  EXPECT_EQ(free_text_string(s), 0);
  EXPECT_EQ(store_text_string(s, "mp"), 0);
  for (int i = 0; i < kTextStringCount; ++i) s.Text_Strings(i) = "x";
  EXPECT_EQ(free_text_string(s), std::nullopt);
  try {
    store_text_string(s, "cresc.");
    ADD_FAILURE() << "a full table gave out an entry";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), 9);
  }
  for (int i = 0; i < kTextStringCount; ++i) EXPECT_EQ(s.Text_Strings(i), "x");
}

TEST(PageAppend, NewPageCarriesClefKeyAndTimeInForceAndKeepsOldPages) {
  test::TestModel t;
  ScoreTables& s = t.score;
  make_empty_score(t.score, 2, 8);  // 4 bars per stave and page
  const ScoreEvent kept = add_event(t.score, 0, 1, 2, note(1, 48));
  // Stave 1 changes to bass clef in bar 3; the key and time change from bar 2.
  add_event(t.score, 0, 1, 3, ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 2, .Value = ClefCode::Bass});
  // Page 0 ends at absolute bar 4, so these records put the new key and time in force where the
  // next page begins.
  for (int bar = 2; bar <= 4; ++bar) s.Bar_Table(bar) = BarInfo{time_sig_word(3, 4), 100, 0, -2};
  s.Lyric_Text(0, 2) = "La la\\";
  s.Braille_Bars(0, 0, 1) = "#c";
  const int32_t last_id = s.Last_Event_Id;

  append_score_page(s, t.reg);

  EXPECT_EQ(s.Last_Page, 1);
  EXPECT_EQ(t.reg.Current_Page, 1);
  EXPECT_EQ(s.event(0, 1, 2, 1), kept);
  EXPECT_EQ(s.Lyric_Text(0, 2), "La la\\");
  EXPECT_EQ(s.Lyric_Text.upper(1), 8);
  // Stored braille is blanked on the old page too, whereas its events and lyrics survive the
  // append.
  EXPECT_EQ(s.Braille_Bars(0, 0, 1), "");
  // The three opening signs written for each stave of the new page use up no event ids.
  EXPECT_EQ(s.Last_Event_Id, last_id);
  EXPECT_EQ(s.Event_Locator(kept.EventId).Page, 0);
  for (int stave = 0; stave < 2; ++stave) {
    EXPECT_EQ(s.count(1, stave, 1), 3);
    EXPECT_EQ(s.event(1, stave, 1, 1).Kind, EventKind::Clef);
    EXPECT_EQ(s.event(1, stave, 1, 2).Value, -2) << "key in force at the end of page 0";
    EXPECT_EQ(s.event(1, stave, 1, 3).Value, time_sig_word(3, 4)) << "time in force at the end of page 0";
    EXPECT_EQ(s.count(1, stave, 2), 0);
  }
  EXPECT_EQ(s.event(1, 0, 1, 1).Value, ClefCode::Treble);
  EXPECT_EQ(s.event(1, 1, 1, 1).Value, ClefCode::Bass);
  // Bar records of the new page run on from the last one.
  EXPECT_EQ(s.Bar_Table.upper(), 8);
  EXPECT_EQ(s.Bar_Table(8).Key, -2);
  EXPECT_EQ(s.Bar_Table(8).Tempo, 100);
}

TEST(PageAppend, ReservedPagesAppendAsWithoutTheReserveAndMoveNoCell) {
  // Two copies of a score with events, lyrics, braille and bar records; one keeps room first.
  test::TestModel plain;
  test::TestModel reserved;
  for (test::TestModel* t : {&plain, &reserved}) {
    make_empty_score(t->score, 2, 8);
    add_event(t->score, 0, 1, 2, note(1, 48));
    t->score.Lyric_Text(1, 3) = "Ah";
    t->score.Braille_Bars(0, 0, 1) = "#c";
    t->score.Bar_Table(2) = BarInfo{time_sig_word(3, 4), 100, 0, -2};
  }
  ScoreTables& s = reserved.score;
  // Reserving only makes room: the last page and the table bounds stay as they were until a page
  // is really appended.
  reserve_score_pages(s, 5);
  EXPECT_EQ(s.Last_Page, 0);
  EXPECT_EQ(s.Score.upper(), 0);
  // The addresses are taken after the reserve, because making room may itself move the cells. From
  // here on five appends must leave them valid.
  const ScoreEvent* event = &s.event(0, 1, 2, 1);
  const std::string* lyric = &s.Lyric_Text(1, 3);
  const std::string* braille = &s.Braille_Bars(0, 0, 1);
  const BarInfo* bar = &s.Bar_Table(2);

  for (int page = 1; page <= 5; ++page) {
    append_score_page(plain.score, plain.reg);
    append_score_page(s, reserved.reg);
    ASSERT_EQ(&s.event(0, 1, 2, 1), event) << "page " << page;
    ASSERT_EQ(&s.Lyric_Text(1, 3), lyric) << "page " << page;
    ASSERT_EQ(&s.Braille_Bars(0, 0, 1), braille) << "page " << page;
    ASSERT_EQ(&s.Bar_Table(2), bar) << "page " << page;
  }
  const ScoreTables& p = plain.score;
  EXPECT_EQ(s.Last_Page, p.Last_Page);
  EXPECT_TRUE(s.Score == p.Score);
  EXPECT_TRUE(s.Lyric_Text == p.Lyric_Text);
  EXPECT_TRUE(s.Braille_Bars == p.Braille_Bars);
  EXPECT_TRUE(s.Bar_Table == p.Bar_Table);
  EXPECT_EQ(s.Lyric_Text(1, 3), "Ah");
}

// A clef change late in the last bar of a page opens the next page, wherever the cursor stands.
TEST(PageAppend, NewPageOpensWithTheClefAtTheEndOfTheLastBarWhateverTheCursor) {
  struct Case {
    int change_beat;
    int change_tick;
    int16_t cursor_beat;
    int32_t cursor_tick;
  };
  // In the first three cases the cursor stands before the clef change, so a lookup made at the
  // cursor would still find treble; in the last it stands beyond the change. Stave 1 has no change
  // and must stay treble throughout.
  for (const Case& c : {Case{3, 0, 0, 0}, Case{3, 0, 1, 0}, Case{4, 48, 2, 16}, Case{1, 0, 5, 0}}) {
    SCOPED_TRACE(testing::Message() << "change at " << c.change_beat << "/" << c.change_tick << ", cursor at "
                                    << c.cursor_beat << "/" << c.cursor_tick);
    test::TestModel t;
    ScoreTables& s = t.score;
    make_empty_score(t.score, 2, 8);  // 4 bars per stave and page
    add_event(t.score, 0, 0, 4,
              ScoreEvent{.Kind = EventKind::ClefChange,
                         .Beat = static_cast<int16_t>(c.change_beat),
                         .Ticks = c.change_tick,
                         .Value = ClefCode::Bass});
    t.reg.pending.Beat = c.cursor_beat;
    t.reg.pending.Ticks = c.cursor_tick;

    append_score_page(s, t.reg);

    EXPECT_EQ(s.event(1, 0, 1, 1).Value, ClefCode::Bass);
    EXPECT_EQ(s.event(1, 1, 1, 1).Value, ClefCode::Treble);
    // The pending position belongs to the user's cursor, so the append has to leave it as it found
    // it.
    EXPECT_EQ(t.reg.pending.Beat, c.cursor_beat);
    EXPECT_EQ(t.reg.pending.Ticks, c.cursor_tick);
  }
}

}  // namespace
}  // namespace vellora
