#pragma once
// The bar that chord ordering and beaming work on, its events reached by slot.

#include <cstdint>
#include <utility>

#include "base/failure.h"
#include "score/registers.h"
#include "score/score_tables.h"

namespace vellora {

struct CurrentBar {
  ScoreTables& score;
  int16_t page, stave, bar;

  // Current_Page, Current_Stave, Current_Bar.
  static CurrentBar of(ScoreTables& score, const Registers& reg) {
    return {score, reg.Current_Page, reg.Current_Stave, reg.Current_Bar};
  }

  // The event count, failing when it names slots the bar does not have.
  int count() const {
    const int n = score.count(page, stave, bar);
    if (n < 0 || n > score.Score.upper(3)) fail(kFailureSubscript, "bar count out of range");
    return n;
  }
  ScoreEvent& at(int slot) const { return score.event(page, stave, bar, slot); }
  // For looking only: the slot is not handed out for writing, so the bar does not count as changed.
  const ScoreEvent& read(int slot) const { return std::as_const(score).event(page, stave, bar, slot); }
};

}  // namespace vellora
