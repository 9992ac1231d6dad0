/*
 * Records what a translation reads and later compares that record with the score in place.
 * Capturing and matching a bar walk the same slots in the same order through the same helpers, so
 * the tie ends line up by position alone. An input added to a capture function must be added to
 * its matching function too, or a change in it would go unnoticed.
 */
#include "braille/music/translation_inputs.h"

#include "score/score_tables.h"

namespace vellora {

namespace {

// The bar's events run from slot 1 to its count, as far as the table holds them.
int stored_count(const ScoreTables& score, int page, int stave, int bar) {
  // -1 tells a bar the table does not hold from an empty one, which gives 0. Capturing either
  // records no events, but bar_inputs_match refuses the -1, so an absent bar never matches.
  if (!score.Score.contains(page, stave, bar, 0)) return -1;
  int count = score.count(page, stave, bar);
  while (count > 0 && !score.Score.contains(page, stave, bar, count)) --count;
  return count;
}

bool marks_print_pages(const ScoreEvent& e) {
  return e.kind_code() == EventKind::PageMark || e.kind_code() == EventKind::SystemMark;
}

// Where the note a tie names stands: a tie reads its note only within its own bar, found through
// the locator.
EventLocation tie_end(const ScoreTables& score, const ScoreEvent& e) {
  // An id the locator lacks gets a place of all -1, which equals itself: a tie whose note stays
  // unknown still matches, and one whose note has since gained a place does not.
  return score.Event_Locator.contains(e.Value) ? score.Event_Locator(e.Value) : EventLocation{-1, -1, -1, -1};
}

// Slur starts count as well, since only the event kind is read here.
bool names_a_note(const ScoreEvent& e) { return e.kind_code() == EventKind::TieSlurStart; }

// The first event of each stave's first bar: its value is the clef every bar of the stave reads.
std::vector<int32_t> opening_clefs(const ScoreTables& score) {
  std::vector<int32_t> clefs;
  // A stave without a first event still adds its -1, so that the index in the list remains the
  // stave's number.
  for (int stave = 0; stave < score.Staves_Per_System; ++stave)
    clefs.push_back(score.Score.contains(0, stave, 1, 1) ? score.event(0, stave, 1, 1).Value : -1);
  return clefs;
}

}  // namespace

BarInputs capture_bar_inputs(const ScoreTables& score, int page, int stave, int bar) {
  BarInputs inputs;
  const int count = stored_count(score, page, stave, bar);
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = score.event(page, stave, bar, slot);
    inputs.events.push_back(e);
    if (names_a_note(e)) inputs.tie_ends.push_back(tie_end(score, e));
    inputs.marks_print_pages = inputs.marks_print_pages || marks_print_pages(e);
  }
  return inputs;
}

bool bar_inputs_match(const BarInputs& inputs, const ScoreTables& score, int page, int stave, int bar) {
  const int count = stored_count(score, page, stave, bar);
  // The sizes must agree before the loop, which indexes inputs.events by slot.
  if (count < 0 || static_cast<size_t>(count) != inputs.events.size()) return false;
  size_t ties = 0;
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = score.event(page, stave, bar, slot);
    if (!(e == inputs.events[static_cast<size_t>(slot - 1)])) return false;
    if (!names_a_note(e)) continue;
    // The event holds only the note's id, so it can compare equal while the place of that note has
    // changed.
    if (ties >= inputs.tie_ends.size() || !(tie_end(score, e) == inputs.tie_ends[ties])) return false;
    ++ties;
  }
  return ties == inputs.tie_ends.size();
}

ScoreInputs capture_score_inputs(const ScoreTables& score, const Settings& settings) {
  return ScoreInputs{.last_page = score.Last_Page,
                     .staves = score.Staves_Per_System,
                     .bars_per_page = score.Bars_Per_Page(),
                     .opening_clefs = opening_clefs(score),
                     .bar_table = score.Bar_Table,
                     .text_strings = score.Text_Strings,
                     .settings = settings};
}

bool score_inputs_match(const ScoreInputs& inputs, const ScoreTables& score, const Settings& settings) {
  // The dimensions come first, so a difference there ends the comparison before the tables are
  // read.
  return inputs.last_page == score.Last_Page && inputs.staves == score.Staves_Per_System &&
         inputs.bars_per_page == score.Bars_Per_Page() && inputs.opening_clefs == opening_clefs(score) &&
         inputs.bar_table == score.Bar_Table && inputs.text_strings == score.Text_Strings &&
         inputs.settings == settings;
}

}  // namespace vellora
