/*
 * Sizes and grows the score's tables, numbers events, keeps the undo copies and finds events by
 * id. Dimension_Score_Tables fixes the shape that the page copies and Grow_Event_Slots then rely
 * on. Issue_Event_Id makes room in Event_Locator, and locate_event checks an entry there against
 * the score before trusting it. For undo, take_undo_snapshot copies one page with the shared
 * tables, and keep_page_for_undo adds further pages to that snapshot.
 */
#include "score/score_tables.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "base/checked_int.h"
#include "base/failure.h"

namespace vellora {

int ScoreTables::Bars_Per_Page() const {
  if (Staves_Per_System <= 0) fail(kFailureDivisionByZero, "no staves");
  return Max_Bars_Per_Page / Staves_Per_System;  // both positive: Int() is truncation
}

int ScoreTables::Systems_Per_Page() const {
  if (Staves_Per_System <= 0) fail(kFailureDivisionByZero, "no staves");
  // Both divisions truncate: 50 bars and 3 staves give 25, then 8.
  return Max_Bars_Per_Page / 2 / Staves_Per_System;
}

void Dimension_Score_Tables(ScoreTables& tables, int32_t bar_table_bound) {
  if (tables.Staves_Per_System < 1 || tables.Staves_Per_System > kMaxStaves || tables.Last_Page < 0 ||
      tables.Max_Bars_Per_Page < 1 || tables.Max_Events_Per_Bar < 0 || bar_table_bound < 0)
    fail(kFailureSubscript, "score size out of range");
  const int32_t bars = tables.Bars_Per_Page();
  tables.Score.redim({tables.Last_Page, tables.Staves_Per_System, bars, tables.Max_Events_Per_Bar});
  tables.Undo_Page.redim({tables.Staves_Per_System, bars, tables.Max_Events_Per_Bar});
  tables.Braille_Bars.redim({tables.Last_Page, tables.Staves_Per_System, bars});
  // Lyrics number their bars straight through the score instead of by page: 10 bars a page and
  // Last_Page 2 give the bound 30.
  tables.Lyric_Text.redim({tables.Staves_Per_System, bars * (tables.Last_Page + 1)});
  tables.Bar_Table.redim({bar_table_bound});
  tables.Bar_Number_Offset.redim({0});
  // -1 means no snapshot is held, and keep_page_for_undo does nothing until one is taken.
  tables.Undo_Page_Number = -1;
  tables.undo_other_pages.clear();
}

// Slots are only ever added: a count within the present maximum leaves it alone. Undo_Page must
// widen along with Score, because copy_page writes a bar's slots into it at the same numbers.
void Grow_Event_Slots(ScoreTables& tables, int new_count) {
  if (new_count > tables.Max_Events_Per_Bar)
    tables.Max_Events_Per_Bar = to_i16(static_cast<long long>(new_count));
  auto score_bounds = tables.Score.bounds();
  if (score_bounds[3] < tables.Max_Events_Per_Bar) {
    score_bounds[3] = tables.Max_Events_Per_Bar;
    tables.Score.redim_preserve(score_bounds);
  }
  auto undo_bounds = tables.Undo_Page.bounds();
  if (undo_bounds[2] < tables.Max_Events_Per_Bar) {
    undo_bounds[2] = tables.Max_Events_Per_Bar;
    tables.Undo_Page.redim_preserve(undo_bounds);
  }
}

// Ids count upwards and are not reused until reset_event_ids. The new locator entry is only given
// room here; its location is not filled in.
int32_t Issue_Event_Id(ScoreTables& tables) {
  tables.Last_Event_Id = add32(tables.Last_Event_Id, 1);
  if (tables.Event_Locator.upper() < tables.Last_Event_Id)
    tables.Event_Locator.redim_preserve({tables.Last_Event_Id});
  return tables.Last_Event_Id;
}

void reset_event_ids(ScoreTables& tables) {
  tables.Event_Locator.redim({0});
  tables.Last_Event_Id = 0;
}

namespace {

// Copies every bar of `page` up to its count into a table shaped as Undo_Page.
void copy_page(const ScoreTables& tables, int page, EventTable<3>& into) {
  const int bars = tables.Bars_Per_Page();
  for (int stave = 0; stave < tables.Staves_Per_System; ++stave) {
    for (int bar = 1; bar <= bars; ++bar) {
      const int count = tables.count(page, stave, bar);
      // Slot 0 is copied too, since its count tells which slots belong to the bar; slots beyond
      // the count keep their former contents.
      for (int slot = 0; slot <= count; ++slot) into(stave, bar, slot) = tables.Score(page, stave, bar, slot);
    }
  }
}

}  // namespace

void take_undo_snapshot(ScoreTables& tables, int page) {
  copy_page(tables, page, tables.Undo_Page);
  // The extra pages belonged to the previous snapshot and would not match this one.
  tables.undo_other_pages.clear();
  // With no event numbered yet the locator still gets an entry 1, so the copy below has a bound of
  // at least 1.
  const int32_t n = tables.Last_Event_Id == 0 ? 1 : tables.Last_Event_Id;
  if (n > tables.Event_Locator.upper()) tables.Event_Locator.redim_preserve({n});
  const int32_t upper = tables.Event_Locator.upper();
  tables.Undo_Event_Locator.redim_preserve({upper});
  for (int32_t i = 1; i <= upper; ++i) tables.Undo_Event_Locator(i) = tables.Event_Locator(i);
  // A snapshot is taken after every edit, and of the thousand texts nearly all are empty and
  // unchanged since the last one: only those that differ are written.
  tables.Undo_Text_Strings.copy_differing(tables.Text_Strings);
  if (!(tables.Undo_Bar_Table == tables.Bar_Table)) tables.Undo_Bar_Table = tables.Bar_Table;
  tables.Undo_Page_Number = static_cast<int16_t>(page);
}

// Must be called before the page is edited, as it copies the page as it stands. The snapshot's own
// page needs no second copy.
void keep_page_for_undo(ScoreTables& tables, int page) {
  if (tables.Undo_Page_Number < 0 || page == tables.Undo_Page_Number || page < 0 || page > tables.Last_Page)
    return;
  // The first copy wins: a later one would replace the page's state at the snapshot with a
  // half-edited one.
  for (const UndoOtherPage& kept : tables.undo_other_pages)
    if (kept.page == page) return;
  UndoOtherPage kept{static_cast<int16_t>(page), EventTable<3>(tables.Undo_Page.bounds())};
  copy_page(tables, page, kept.events);
  tables.undo_other_pages.push_back(std::move(kept));
}

std::optional<int> free_text_string(const ScoreTables& tables) {
  for (int i = 0; i < kTextStringCount; ++i)
    if (tables.Text_Strings(i).empty()) return i;
  return std::nullopt;
}

// An empty entry counts as free, so storing an empty text reserves nothing and the next call gets
// the same entry.
int store_text_string(ScoreTables& tables, const std::string& text) {
  const std::optional<int> entry = free_text_string(tables);
  if (!entry) fail(kFailureSubscript, "the text table is full");
  tables.Text_Strings(*entry) = text;
  return *entry;
}

// A locator entry can outlive its event, so the place it names must lie in the table, within the
// bar's count, and still hold the same id. Slot 0 is refused because it is the bar's header.
const ScoreEvent* locate_event(const ScoreTables& tables, int32_t event_id) {
  if (event_id <= 0 || !tables.Event_Locator.contains(event_id)) return nullptr;
  const EventLocation& at = tables.Event_Locator(event_id);
  if (at.Slot < 1 || !tables.Score.contains(at.Page, at.Stave, at.Bar, at.Slot)) return nullptr;
  if (at.Slot > tables.count(at.Page, at.Stave, at.Bar)) return nullptr;
  const ScoreEvent& event = tables.Score(at.Page, at.Stave, at.Bar, at.Slot);
  return event.EventId == event_id ? &event : nullptr;
}

ScoreEvent* locate_event(ScoreTables& tables, int32_t event_id) {
  if (locate_event(std::as_const(tables), event_id) == nullptr) return nullptr;
  const EventLocation& at = tables.Event_Locator(event_id);
  return &tables.Score(at.Page, at.Stave, at.Bar, at.Slot);
}

}  // namespace vellora
