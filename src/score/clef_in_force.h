#pragma once
// The clef in force on one stave at one point of the score.

#include <cstdint>
#include <optional>
#include <vector>

#include "score/time_in_bar.h"

namespace vellora {

struct ScoreTables;
struct Registers;

// Finds the clef in force at (page, stave, bar) and, inside the bar, at the cursor position
// (pending.Beat, pending.Ticks). page and bar are adjusted in place (a page below 0 becomes 0, an
// absolute bar becomes a bar of the page, a bar below 1 becomes 1). The result goes to
// Clef_In_Force, Stave_Clef(stave) and the stave header's clef. Reports nothing.
void Notation_Get_Clef(ScoreTables& tables, Registers& regs, int16_t& page, int16_t stave, int16_t& bar);

// Notation_Get_Clef for a look at the clef that changes nothing of the score (a dialog showing
// the clef, or comparing another with it): the stave header keeps the clef it held; Clef_In_Force
// and Stave_Clef(stave) take the answer.
void look_up_clef(ScoreTables& tables, Registers& regs, int16_t& page, int16_t stave, int16_t& bar);

// Notation_Get_Clef at the time `at` of the bar, wherever the cursor stands: the cursor registers
// are only read by the query above, never by this one.
void clef_at(ScoreTables& tables, Registers& regs, int16_t& page, int16_t stave, int16_t& bar, TimeInBar at);

// Notation_Get_Clef at the very end of the bar, wherever the cursor stands: a clef change late in
// the bar counts. The cursor registers are left as they were.
void clef_at_bar_end(ScoreTables& tables, Registers& regs, int16_t page, int16_t stave, int16_t bar);

// Notation_Get_Clef for a walk through the bars of a page in rising order (as the score rebuild
// asks at every note): the clef set by the bars already passed is kept, so no earlier bar is read
// again. The results are Notation_Get_Clef's as long as the bars passed do not change during the
// walk (on a page that opens without its clef, as long as it is asked in rising time too); a new
// page or stave, or an earlier bar, starts the walk again.
//
// A walk told that the bar in hand keeps its clefs while it is asked (BarInHand::KeepsClefs: the
// rebuild, which changes only notes) reads that bar's clefs once for all its notes, so that asking
// at every note of a bar costs its size once, not once a note.
//
// On a page that opens without its clef (a damaged file's), a query starts from the stave header,
// which every query writes with its answer; a walk starts from the header as it found it when it
// came to the page and stave, so that asking again at an earlier time of the bars passed gives the
// same clef as before.
class ClefWalk {
 public:
  enum class BarInHand { MayChange, KeepsClefs };
  explicit ClefWalk(BarInHand bar_in_hand = BarInHand::MayChange) : bar_in_hand_(bar_in_hand) {}

  void get(ScoreTables& tables, Registers& regs, int16_t page, int16_t stave, int16_t bar);
  // The same at the time `at` of the bar, wherever the cursor stands.
  void get(ScoreTables& tables, Registers& regs, int16_t page, int16_t stave, int16_t bar, TimeInBar at);

  bool operator==(const ClefWalk&) const = default;

 private:
  // A clef or clef change of the bar in hand, in slot order; a clef counts wherever it stands.
  struct ClefMark {
    bool change = false;
    long long position = 0;  // beat * 64 + tick
    int16_t value = 0;
    bool operator==(const ClefMark&) const = default;
  };

  BarInHand bar_in_hand_;
  int16_t page_ = -1;
  int16_t stave_ = -1;
  int16_t next_bar_ = 1;         // bars 1 .. next_bar_ - 1 have been read
  std::optional<int16_t> clef_;  // the last clef they set, if any
  // The stave header as the walk found it when it came to the page, the start of a page that opens
  // without its clef.
  std::optional<int16_t> opening_;
  int16_t marks_bar_ = 0;  // the bar whose marks are kept, 0 for none
  std::vector<ClefMark> marks_;
};

// Notation_Get_Clef through `walk` when one is engaged (the bars of a page drawn in rising order),
// with the same adjustments of page and bar in place; without one, the query itself.
void clef_through_walk(std::optional<ClefWalk>& walk, ScoreTables& tables, Registers& regs, int16_t& page,
                       int16_t stave, int16_t& bar);

// A walk engaged for as long as one page is drawn, then dropped however the drawing ends: a bar
// drawn on its own later, after an edit, reads its earlier bars afresh. Drawing changes no clef,
// so each bar's clefs are read once for all its notes: a beamed note asks for the clef at its
// place, and reading the bar again for each made a bar of many notes draw in quadratic time.
class PageClefWalk {
 public:
  explicit PageClefWalk(std::optional<ClefWalk>& walk) : walk_(walk) {
    walk_.emplace(ClefWalk::BarInHand::KeepsClefs);
  }
  ~PageClefWalk() { walk_.reset(); }
  PageClefWalk(const PageClefWalk&) = delete;
  PageClefWalk& operator=(const PageClefWalk&) = delete;

 private:
  std::optional<ClefWalk>& walk_;
};

}  // namespace vellora
