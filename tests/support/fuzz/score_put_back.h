#pragma once
// Putting the score back as an input found it. The score holds two tables of a thousand texts
// (the texts and their undo copy) that an input nearly never changes: copying them whole is most
// of the cost of putting the score back, so they are put back text by text where they differ,
// and the rest of the score is copied.

#include "score/score_tables.h"

namespace vellora::fuzz {

class ScorePutBack {
 public:
  explicit ScorePutBack(const ScoreTables& start);

  // Makes `score` equal to the score given at the start, every table and text of it.
  void put_back(ScoreTables& score) const;
  const ScoreTables& start() const { return start_; }

 private:
  ScoreTables start_;
  // The same score without its two text tables: what is copied whole.
  ScoreTables start_without_texts_;
};

}  // namespace vellora::fuzz
