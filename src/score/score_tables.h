#pragma once
// The one in-memory score: the event table, its headers, the event locator, the bar table, the
// text tables and the one-level undo buffers.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/table.h"
#include "score/event_table.h"
#include "score/score_event.h"
#include "score/text_table.h"

namespace vellora {

inline constexpr int kTextStringCount = 1001;  // Text_Strings 0..1000
inline constexpr int kMaxStaves = 16;
inline constexpr int16_t kNewScoreEventsPerBar = 32;

// A page an edit changed besides the one its undo snapshot was taken of, as it stood before the
// edit.
struct UndoOtherPage {
  int16_t page = 0;
  EventTable<3> events;  // (stave, bar, slot), as Undo_Page
  bool operator==(const UndoOtherPage&) const = default;
};

struct ScoreTables {
  // Size settings.
  int16_t Staves_Per_System = 1;
  int16_t Max_Bars_Per_Page = 20;
  int16_t Last_Page = 0;
  int16_t Max_Events_Per_Bar = kNewScoreEventsPerBar;

  // Bars of one stave on one page, and system lines per page.
  int Bars_Per_Page() const;
  int Systems_Per_Page() const;
  // Absolute bar number of (page, bar).
  int absolute_bar(int page, int bar) const { return Bars_Per_Page() * page + bar; }
  // Whether (page, stave, bar) is a bar of the music as the score stands now: bar 0 holds a stave's
  // header, and a row noted before the score shrank may lie beyond it.
  bool holds_music_bar(int page, int stave, int bar) const {
    return page >= 0 && page <= Last_Page && stave >= 0 && stave < Staves_Per_System && bar >= 1 &&
           bar <= Bars_Per_Page();
  }
  // The record of absolute bar `absolute`: a bar beyond the bar table takes its last record's time,
  // key and tempo.
  const BarInfo& bar_record(long long absolute) const {
    return Bar_Table(std::min<long long>(absolute, Bar_Table.upper()));
  }

  EventTable<4> Score;  // (page, stave, bar, slot)
  Table<EventLocation, 1> Event_Locator;
  int32_t Last_Event_Id = 0;
  Table<BarInfo, 1> Bar_Table;
  TextTable Text_Strings{{kTextStringCount - 1}};
  Table<std::string, 2> Lyric_Text;     // (stave, absolute bar)
  Table<int16_t, 1> Bar_Number_Offset;  // (absolute bar)
  Table<std::string, 3> Braille_Bars;   // (page, stave, bar)

  // One undo level: a copy of one page, the locator and the texts.
  EventTable<3> Undo_Page;  // (stave, bar, slot)
  Table<EventLocation, 1> Undo_Event_Locator;
  TextTable Undo_Text_Strings{{kTextStringCount - 1}};
  // The bar records as they stood. Undo leaves the times and keys the edits since have written, and
  // the notes it puts back were spelled and beamed by these: it works them out again when they differ.
  Table<BarInfo, 1> Undo_Bar_Table;
  // The page the snapshot was taken from, so that Undo puts it back where it came from; -1 when
  // no snapshot has been taken since the tables were dimensioned.
  int16_t Undo_Page_Number = -1;
  // The other pages the edit reached (the far end of a tie or slur, a partner deleted with its
  // event), each as it stood before the edit: Undo puts them back with Undo_Page, so that the
  // locator it puts back finds every event where it stands.
  std::vector<UndoOtherPage> undo_other_pages;

  // The events of a copied block (the notation clipboard).
  std::vector<ScoreEvent> Copy_Buffer;

  // Cells, by their roles.
  ScoreEvent& event(int page, int stave, int bar, int slot) { return Score(page, stave, bar, slot); }
  const ScoreEvent& event(int page, int stave, int bar, int slot) const {
    return Score(page, stave, bar, slot);
  }
  // The bar's event count (the bar header's Kind).
  int16_t& count(int page, int stave, int bar) { return Score(page, stave, bar, 0).Kind; }
  int16_t count(int page, int stave, int bar) const { return Score(page, stave, bar, 0).Kind; }
  ScoreEvent& stave_header(int page, int stave) { return Score(page, stave, 0, 0); }

  bool operator==(const ScoreTables&) const = default;
};

// Creates empty tables for the current Last_Page, Staves_Per_System, Max_Bars_Per_Page and
// Max_Events_Per_Bar; Bar_Table gets the upper bound given.
void Dimension_Score_Tables(ScoreTables& tables, int32_t bar_table_bound);

// Makes slot new_count exist in every bar (run right after an insertion raised a bar's count).
void Grow_Event_Slots(ScoreTables& tables, int new_count);

// The next event id; its locator entry exists afterwards for the caller to write.
int32_t Issue_Event_Id(ScoreTables& tables);

// Resets the locator to its single entry 0 and the id counter to 0 (done together always).
void reset_event_ids(ScoreTables& tables);

// Takes the undo snapshot of one page.
void take_undo_snapshot(ScoreTables& tables, int page);

// Adds `page` to the undo snapshot as it stands now, before an edit changes it: nothing when no
// snapshot is held or the snapshot holds the page already.
void keep_page_for_undo(ScoreTables& tables, int page);

// The first empty entry of Text_Strings, or none when the table is full.
std::optional<int> free_text_string(const ScoreTables& tables);

// Stores a text in the first empty entry of Text_Strings and returns its index. A full table is
// failure 9: the operation that needed the entry fails rather than sharing or overwriting one.
int store_text_string(ScoreTables& tables, const std::string& text);

// Resolves an event id through the locator; nullptr when the id is unknown, the event no longer
// exists or the location is outside the score.
ScoreEvent* locate_event(ScoreTables& tables, int32_t event_id);
// The same for reading: the event's row is not handed out for writing.
const ScoreEvent* locate_event(const ScoreTables& tables, int32_t event_id);

}  // namespace vellora
