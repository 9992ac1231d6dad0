#pragma once
// Putting the score back as an input found it. The score holds two tables of a thousand texts
// (the texts and their undo copy) that an input nearly never changes: copying them whole is most
// of the cost of putting the score back, so they are put back text by text, and the rest of the
// score is copied. Where this put-back, or one to the same texts that shares its catch-ups, was
// the last to catch up with a text table, only the texts written since are looked at; anywhere else
// every text is compared.

#include <cstdint>
#include <memory>

#include "score/score_tables.h"

namespace vellora::fuzz {

class ScorePutBack {
 public:
  // A put-back given `alike` shares its catch-ups when the two starts hold the same texts, so that
  // either finds the texts the other put back standing as its own start's.
  explicit ScorePutBack(const ScoreTables& start, const ScorePutBack* alike = nullptr);
  // A copy has caught up with no table.
  ScorePutBack(const ScorePutBack& other) : ScorePutBack(other.start_) {}
  ScorePutBack& operator=(const ScorePutBack&) = delete;

  // Makes `score` equal to the score given at the start, every table and text of it.
  void put_back(ScoreTables& score) const;
  const ScoreTables& start() const { return start_; }

 private:
  // A text table this put-back caught up with, as it was then: the table stood as the start's
  // texts, and the rows it notes since are all that may differ while nobody else catches up.
  struct CatchUp {
    const TextTable* table = nullptr;
    uint64_t count = 0;
  };
  struct CatchUps {
    CatchUp texts, undo_texts;
  };
  // Makes `texts` equal to `start`, then catches up with it.
  void put_back_texts(TextTable& texts, const TextTable& start, CatchUp& caught_up) const;

  ScoreTables start_;
  // The same score without its two text tables: what is copied whole.
  ScoreTables start_without_texts_;
  // Shared by the put-backs to the same texts; the reader a text table names is this record.
  std::shared_ptr<CatchUps> caught_up_ = std::make_shared<CatchUps>();
};

}  // namespace vellora::fuzz
