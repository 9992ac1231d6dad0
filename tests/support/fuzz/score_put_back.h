#pragma once
// Putting the score back as an input found it. The score holds two tables of a thousand texts
// (the texts and their undo copy) that an input nearly never changes: copying them whole is most
// of the cost of putting the score back, so they are put back text by text, and the rest of the
// score is copied. Where the last catch-up with a text table left it standing as this put-back's
// start's texts, only the texts written since are looked at; anywhere else every text is compared.
// Which texts a table stood as is kept in a record of catch-ups that every put-back of one score
// shares (see TextCatchUps).

#include <cstdint>
#include <memory>

#include "score/score_tables.h"
#include "support/fuzz/text_catch_ups.h"

namespace vellora::fuzz {

class ScorePutBack {
 public:
  // Every put-back that works on the same score as `alike` is made with it, sharing its record of
  // catch-ups; one whose start holds the same texts also shares their name, so that either finds
  // the texts the other put back standing as its own start's.
  explicit ScorePutBack(const ScoreTables& start, const ScorePutBack* alike = nullptr);
  // A copy puts back the same texts, sharing the record.
  ScorePutBack(const ScorePutBack& other) : ScorePutBack(other.start_, &other) {}
  ScorePutBack& operator=(const ScorePutBack&) = delete;

  // Makes `score` equal to the score given at the start, every table and text of it.
  void put_back(ScoreTables& score) const;
  const ScoreTables& start() const { return start_; }

 private:
  // Makes `texts` equal to `start`, then catches up with it.
  void put_back_texts(TextTable& texts, const TextTable& start) const;

  ScoreTables start_;
  // The same score without its two text tables: what is copied whole.
  ScoreTables start_without_texts_;
  // Shared by the put-backs of one score; `texts_` names the start's two text tables there.
  std::shared_ptr<TextCatchUps> catch_ups_;
  uint64_t texts_ = 0;
};

}  // namespace vellora::fuzz
