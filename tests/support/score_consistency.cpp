/*
 * Checks the tables of one score against each other, and finds where two scores first part. Each
 * check gives a message for the first fault it meets, or nothing. For one score the checks run
 * from its sizes to its tables' dimensions to its events, since the later ones index by what the
 * earlier ones have accepted. For two scores the events are compared first, down to the slot and
 * its fields, and the remaining tables after them, by name only.
 */
#include "support/score_consistency.h"

#include <functional>
#include <vector>

#include "scorefile/score_file_values.h"

namespace vellora::test {

namespace {

std::string at(int page, int stave, int bar, int slot) {
  return "page " + std::to_string(page) + ", stave " + std::to_string(stave) + ", bar " +
         std::to_string(bar) + ", slot " + std::to_string(slot);
}

std::optional<std::string> size_fault(const ScoreTables& s) {
  if (s.Staves_Per_System < 1 || s.Staves_Per_System > kMaxStaves)
    return "the stave count " + std::to_string(s.Staves_Per_System) + " is out of range";
  // A page needs at least one bar for each stave: with 4 staves, 3 bars a page is a fault and 4
  // passes. The stave count itself has passed its range check by now.
  if (s.Max_Bars_Per_Page < s.Staves_Per_System)
    return "the bars per page " + std::to_string(s.Max_Bars_Per_Page) + " leave no bar for a stave";
  if (s.Last_Page < 0) return "the last page " + std::to_string(s.Last_Page) + " is negative";
  if (s.Max_Events_Per_Bar < 0) return "the slots per bar are negative";
  return std::nullopt;
}

// Every table reaches every bar, stave and page of the score's size.
std::optional<std::string> dimension_fault(const ScoreTables& s) {
  const int bars = s.Bars_Per_Page();
  const int last_stave = s.Staves_Per_System - 1;
  // Bars counted through the whole score: 20 bars a page with a last page of 2 gives 60. The
  // product is taken in long long, so that large sizes do not overflow an int.
  const long long last_bar = static_cast<long long>(bars) * (s.Last_Page + 1);
  // Only the far corner is tried, as a table that holds the last page, stave and bar holds the
  // ones before them. Slot 0 is enough here: event_fault measures each bar's count against the
  // slots.
  if (!s.Score.contains(s.Last_Page, last_stave, bars, 0)) return std::string("the event table is too small");
  if (!s.Braille_Bars.contains(s.Last_Page, last_stave, bars))
    return std::string("the braille bar table is too small");
  if (s.Lyric_Text.empty() || s.Lyric_Text.upper(0) < last_stave || s.Lyric_Text.upper(1) < last_bar)
    return std::string("the lyric table is too small");
  // The lyric and bar tables are asked whether they are empty before their upper bound is read;
  // the message gives an empty bar table's end as -1.
  if (s.Bar_Table.empty() || s.Bar_Table.upper() < last_bar)
    return "the bar table ends at " + std::to_string(s.Bar_Table.empty() ? -1 : s.Bar_Table.upper()) +
           " before bar " + std::to_string(last_bar);
  if (s.Last_Event_Id < 0) return std::string("the last event id is negative");
  // With this held, event_fault may look up any id from 1 to the last one issued without leaving
  // the locator.
  if (s.Event_Locator.empty() || s.Event_Locator.upper() < s.Last_Event_Id)
    return std::string("the event locator does not reach the last event id");
  return std::nullopt;
}

std::optional<std::string> event_fault(const ScoreTables& s) {
  const int bars = s.Bars_Per_Page();
  const int last_slot = s.Score.upper(3);
  for (int page = 0; page <= s.Last_Page; ++page)
    for (int stave = 0; stave < s.Staves_Per_System; ++stave)
      for (int bar = 1; bar <= bars; ++bar) {
        const int count = s.count(page, stave, bar);
        // The count is tested before any slot is read, against both the table's own bound and the
        // score's stated limit, so the loop below stays inside the table. The message names slot
        // 0, since the fault is the bar's and not one event's.
        if (count < 0 || count > last_slot || count > s.Max_Events_Per_Bar)
          return "the count " + std::to_string(count) + " of " + at(page, stave, bar, 0) +
                 " is beyond the bar's slots";
        for (int slot = 1; slot <= count; ++slot) {
          const ScoreEvent& e = s.event(page, stave, bar, slot);
          const int32_t id = e.EventId;
          // Every event has an id but the clef, key and time that open a page.
          if (id == 0 && keeps_no_event_number(bar, e.kind_code())) continue;
          if (id == 0) return "the event at " + at(page, stave, bar, slot) + " has no id";
          // The range is tested before the id is used as an index into the locator.
          if (id < 0 || id > s.Last_Event_Id)
            return "the event at " + at(page, stave, bar, slot) + " has the id " + std::to_string(id) +
                   " beyond the last issued";
          const EventLocation expected{static_cast<int16_t>(page), static_cast<int16_t>(stave),
                                       static_cast<int16_t>(bar), static_cast<int16_t>(slot)};
          const EventLocation& found = s.Event_Locator(id);
          // This also finds an id used twice, as the locator holds one place for each: if slots 1
          // and 3 both carry id 7 and the locator names slot 1, slot 3 is the fault. Locator
          // entries whose id no event carries are not looked at.
          if (!(found == expected))
            return "the locator sends id " + std::to_string(id) + " to " +
                   at(found.Page, found.Stave, found.Bar, found.Slot) + ", not to " +
                   at(page, stave, bar, slot);
        }
      }
  return std::nullopt;
}

// Where two event tables of the same bounds first differ.
std::string first_event_difference(const ScoreTables& a, const ScoreTables& b) {
  // The loops below index both tables by the bounds of `a`, so the bounds have to agree first.
  if (a.Score.bounds() != b.Score.bounds()) return "the event tables differ in size";
  // The bounds are inclusive, and the walk starts at bar 0 and slot 0, which event_fault passes
  // over: two tables must match there too.
  const auto& upper = a.Score.bounds();
  for (int page = 0; page <= upper[0]; ++page)
    for (int stave = 0; stave <= upper[1]; ++stave)
      for (int bar = 0; bar <= upper[2]; ++bar)
        for (int slot = 0; slot <= upper[3]; ++slot)
          if (!(a.Score(page, stave, bar, slot) == b.Score(page, stave, bar, slot)))
            return "the events differ first at " + at(page, stave, bar, slot) + " (" +
                   differing_fields(a.Score(page, stave, bar, slot), b.Score(page, stave, bar, slot)) + ")";
  // Reached only if no single slot compares unequal; the caller has already found the tables
  // different and still needs a message.
  return "the events differ";
}

}  // namespace

std::string differing_fields(const ScoreEvent& a, const ScoreEvent& b) {
  std::string fields;
  // Every value is written as a number, that of `a` first, with a comma before each field but the
  // first: "Beat 1 / 2, Ticks 0 / 8". Events that agree in all the fields compared give an empty
  // text.
  auto compare = [&fields](const char* name, auto x, auto y) {
    if (x != y)
      fields += std::string(fields.empty() ? "" : ", ") + name + " " + std::to_string(x) + " / " +
                std::to_string(y);
  };
  compare("Kind", a.Kind, b.Kind);
  compare("Beat", a.Beat, b.Beat);
  compare("Ticks", a.Ticks, b.Ticks);
  compare("Value", a.Value, b.Value);
  compare("Duration", a.Duration, b.Duration);
  compare("Accidental", a.Accidental, b.Accidental);
  compare("PartnerId", a.PartnerId, b.PartnerId);
  compare("Flags", a.Flags, b.Flags);
  compare("EventId", a.EventId, b.EventId);
  compare("EntryX", a.EntryX, b.EntryX);
  compare("GlyphY", a.GlyphY, b.GlyphY);
  compare("GlyphChar", a.GlyphChar, b.GlyphChar);
  compare("StaffY", a.StaffY, b.StaffY);
  return fields;
}

std::optional<std::string> score_inconsistency(const ScoreTables& score) {
  // The order matters: the dimensions are worked out from sizes already in range, and the events
  // are read from tables already known to reach them.
  for (const auto& check : {size_fault, dimension_fault, event_fault})
    if (std::optional<std::string> fault = check(score)) return fault;
  return std::nullopt;
}

std::optional<std::string> tables_difference(const ScoreTables& a, const ScoreTables& b) {
  // `name` completes the message "the ... differ". Each comparison below is a lambda of its own
  // type, which std::function lets stand in one list.
  struct Part {
    const char* name;
    std::function<bool(const ScoreTables&, const ScoreTables&)> same;
  };
  // The order decides what is reported when several parts differ: the sizes stand before most of
  // the tables dimensioned by them, so another page count shows as "last page" and not as "bar
  // records".
  const std::vector<Part> parts{
      {"staves", [](auto& x, auto& y) { return x.Staves_Per_System == y.Staves_Per_System; }},
      {"bars per page", [](auto& x, auto& y) { return x.Max_Bars_Per_Page == y.Max_Bars_Per_Page; }},
      {"last page", [](auto& x, auto& y) { return x.Last_Page == y.Last_Page; }},
      {"slots per bar", [](auto& x, auto& y) { return x.Max_Events_Per_Bar == y.Max_Events_Per_Bar; }},
      {"event locator", [](auto& x, auto& y) { return x.Event_Locator == y.Event_Locator; }},
      {"last event id", [](auto& x, auto& y) { return x.Last_Event_Id == y.Last_Event_Id; }},
      {"bar records", [](auto& x, auto& y) { return x.Bar_Table == y.Bar_Table; }},
      {"texts", [](auto& x, auto& y) { return x.Text_Strings == y.Text_Strings; }},
      {"lyrics", [](auto& x, auto& y) { return x.Lyric_Text == y.Lyric_Text; }},
      {"bar number offsets", [](auto& x, auto& y) { return x.Bar_Number_Offset == y.Bar_Number_Offset; }},
      {"braille bars", [](auto& x, auto& y) { return x.Braille_Bars == y.Braille_Bars; }},
      {"undo page", [](auto& x, auto& y) { return x.Undo_Page == y.Undo_Page; }},
      {"undo locator", [](auto& x, auto& y) { return x.Undo_Event_Locator == y.Undo_Event_Locator; }},
      {"undo texts", [](auto& x, auto& y) { return x.Undo_Text_Strings == y.Undo_Text_Strings; }},
      {"undo bar records", [](auto& x, auto& y) { return x.Undo_Bar_Table == y.Undo_Bar_Table; }},
      {"undo page number", [](auto& x, auto& y) { return x.Undo_Page_Number == y.Undo_Page_Number; }},
      {"other undo pages", [](auto& x, auto& y) { return x.undo_other_pages == y.undo_other_pages; }},
      {"copied block", [](auto& x, auto& y) { return x.Copy_Buffer == y.Copy_Buffer; }},
  };
  for (const Part& part : parts)
    if (!part.same(a, b)) return std::string("the ") + part.name + " differ";
  return std::nullopt;
}

std::optional<std::string> score_difference(const ScoreTables& a, const ScoreTables& b) {
  // The slot by slot search runs only once the whole tables are known to differ. As events come
  // first, tables of unequal bounds are reported as such before any of the sizes is compared.
  if (!(a.Score == b.Score)) return first_event_difference(a, b);
  return tables_difference(a, b);
}

}  // namespace vellora::test
