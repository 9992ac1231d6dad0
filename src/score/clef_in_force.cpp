#include "score/clef_in_force.h"

#include "base/failure.h"
#include "base/held_value.h"
#include "score/registers.h"
#include "score/score_tables.h"

namespace vellora {
namespace {

// The last clef or clef change of a whole bar, if any, after `clef`.
void read_whole_bar(const ScoreTables& tables, int16_t page, int16_t stave, int bar,
                    std::optional<int16_t>& clef) {
  const int count = tables.count(page, stave, bar);
  for (int j = 1; j <= count; ++j) {
    const ScoreEvent& e = tables.event(page, stave, bar, j);
    const int16_t kind = e.kind_code();
    if (kind == EventKind::Clef || kind == EventKind::ClefChange) clef = e.Value;
  }
}

// The clef at the time `at` inside the bar, starting from `clef`; the result also becomes the stave
// header's clef.
int16_t read_bar_to_time(ScoreTables& tables, int16_t page, int16_t stave, int16_t bar, TimeInBar at,
                         int16_t clef) {
  const long long position = at.position();
  // Read through a const view: a bar not yet written (the end of a page just appended) reads as
  // empty without taking memory for its slots.
  const ScoreTables& reading = tables;
  const int count = reading.count(page, stave, bar);
  for (int j = 1; j <= count; ++j) {
    const ScoreEvent& e = reading.event(page, stave, bar, j);
    // The highlight bit marks the event under the mouse; a highlighted clef is still a clef.
    const int16_t kind = e.kind_code();
    if (kind == EventKind::ClefChange && static_cast<long long>(e.Beat) * 64 + e.Ticks <= position)
      clef = e.Value;
    if (kind == EventKind::Clef) clef = e.Value;
  }
  tables.stave_header(page, stave).Kind = clef;
  return clef;
}

void set_clef_in_force(Registers& regs, int16_t stave, int16_t clef) {
  regs.Clef_In_Force = clef;
  regs.Stave_Clef[static_cast<size_t>(stave)] = clef;
}

TimeInBar cursor_time(const Registers& regs) { return {regs.pending.Beat, regs.pending.Ticks}; }

}  // namespace

void Notation_Get_Clef(ScoreTables& tables, Registers& regs, int16_t& page, int16_t stave, int16_t& bar) {
  clef_at(tables, regs, page, stave, bar, cursor_time(regs));
}

void look_up_clef(ScoreTables& tables, Registers& regs, int16_t& page, int16_t stave, int16_t& bar) {
  // The header the query writes: that of the page it clamps to, when it names one.
  const int16_t header_page = page < 0 ? 0 : page;
  if (header_page > tables.Last_Page || stave < 0 || stave > tables.Staves_Per_System - 1) {
    Notation_Get_Clef(tables, regs, page, stave, bar);
    return;
  }
  int16_t& header_clef = tables.stave_header(header_page, stave).Kind;
  const HeldValue<int16_t> kept(header_clef, header_clef);
  Notation_Get_Clef(tables, regs, page, stave, bar);
}

void clef_at(ScoreTables& tables, Registers& regs, int16_t& page, int16_t stave, int16_t& bar, TimeInBar at) {
  if (page > tables.Last_Page) return;
  if (page < 0) page = 0;
  // A stave outside the score changes nothing at all.
  if (stave > tables.Staves_Per_System - 1 || stave < 0) return;
  // Work on a copy so that a step that fails leaves every result as it was.
  int16_t clef = regs.Clef_In_Force;
  try {
    // The page's own record is the start, never whatever an earlier query for another stave left.
    clef = tables.stave_header(page, stave).Kind;
    if (tables.count(page, stave, 1) >= 1 && tables.event(page, stave, 1, 1).kind_code() == EventKind::Clef)
      clef = tables.event(page, stave, 1, 1).Value;
    const int bars = tables.Bars_Per_Page();
    if (bar > bars) bar = static_cast<int16_t>(bar - bars * page);
    if (bar < 1) bar = 1;
    // A bar beyond the page (possible on page 0) names no bar: nothing is written.
    if (bar > bars) return;
    std::optional<int16_t> earlier;
    for (int i = 1; i < bar; ++i) read_whole_bar(tables, page, stave, i, earlier);
    clef = read_bar_to_time(tables, page, stave, bar, at, earlier.value_or(clef));
  } catch (const Failure&) {
    return;  // the operation reports nothing
  }
  set_clef_in_force(regs, stave, clef);
}

void clef_at_bar_end(ScoreTables& tables, Registers& regs, int16_t page, int16_t stave, int16_t bar) {
  clef_at(tables, regs, page, stave, bar, TimeInBar{INT16_MAX, 63});
}

void ClefWalk::get(ScoreTables& tables, Registers& regs, int16_t page, int16_t stave, int16_t bar) {
  get(tables, regs, page, stave, bar, cursor_time(regs));
}

void ClefWalk::get(ScoreTables& tables, Registers& regs, int16_t page, int16_t stave, int16_t bar,
                   TimeInBar at) {
  // Anything but a bar of the page in hand goes the long way, with its adjustments.
  if (page < 0 || page > tables.Last_Page || stave < 0 || stave > tables.Staves_Per_System - 1 || bar < 1 ||
      bar > tables.Bars_Per_Page()) {
    clef_at(tables, regs, page, stave, bar, at);
    return;
  }
  if (page != page_ || stave != stave_ || bar < next_bar_) {
    page_ = page;
    stave_ = stave;
    next_bar_ = 1;
    clef_.reset();
    marks_bar_ = 0;
    opening_.reset();
  }
  int16_t clef = 0;
  try {
    while (next_bar_ < bar) {
      std::optional<int16_t> after = clef_;
      read_whole_bar(tables, page, stave, next_bar_, after);
      clef_ = after;
      ++next_bar_;
    }
    // A page that opens without its clef starts from its stave header as the walk found it when it
    // came to the page: the walk's own answers write the header, and the clef before a clef change
    // of bar 1 would otherwise become the one after it once a note past the change was placed.
    if (!opening_) opening_ = tables.stave_header(page, stave).Kind;
    const int16_t start = clef_.value_or(*opening_);
    if (bar_in_hand_ == BarInHand::MayChange) {
      clef = read_bar_to_time(tables, page, stave, bar, at, start);
    } else {
      if (marks_bar_ != bar) {
        marks_.clear();
        marks_bar_ = 0;
        // Read through a const view, as read_bar_to_time reads: reading makes no slot.
        const ScoreTables& reading = tables;
        const int count = reading.count(page, stave, bar);
        for (int j = 1; j <= count; ++j) {
          const ScoreEvent& e = reading.event(page, stave, bar, j);
          const int16_t kind = e.kind_code();
          if (kind == EventKind::Clef || kind == EventKind::ClefChange)
            marks_.push_back({kind == EventKind::ClefChange, static_cast<long long>(e.Beat) * 64 + e.Ticks,
                              static_cast<int16_t>(e.Value)});
        }
        marks_bar_ = bar;
      }
      // As read_bar_to_time reads the bar: the last clef, or clef change up to the time.
      const long long position = at.position();
      clef = start;
      for (const ClefMark& mark : marks_)
        if (!mark.change || mark.position <= position) clef = mark.value;
      tables.stave_header(page, stave).Kind = clef;
    }
  } catch (const Failure&) {
    return;  // the operation reports nothing
  }
  set_clef_in_force(regs, stave, clef);
}

void clef_through_walk(std::optional<ClefWalk>& walk, ScoreTables& tables, Registers& regs, int16_t& page,
                       int16_t stave, int16_t& bar) {
  // Outside the bars of a page the query adjusts page and bar for its caller: the long way.
  if (walk && page >= 0 && page <= tables.Last_Page && bar >= 1 && bar <= tables.Bars_Per_Page()) {
    walk->get(tables, regs, page, stave, bar);
    return;
  }
  Notation_Get_Clef(tables, regs, page, stave, bar);
}

}  // namespace vellora
