#include "support/fuzz/score_put_back.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vellora::fuzz {

ScorePutBack::ScorePutBack(const ScoreTables& start, const ScorePutBack* alike)
    : start_(start), start_without_texts_(start) {
  if (alike != nullptr && alike->start_.Text_Strings == start.Text_Strings &&
      alike->start_.Undo_Text_Strings == start.Undo_Text_Strings)
    caught_up_ = alike->caught_up_;
  start_without_texts_.Text_Strings = TextTable();
  start_without_texts_.Undo_Text_Strings = TextTable();
}

void ScorePutBack::put_back_texts(TextTable& texts, const TextTable& start, CatchUp& caught_up) const {
  const WrittenRows<1>& written = texts.written_rows();
  const bool since_own_catch_up = !written.all() && texts.caught_up_by() == caught_up_.get() &&
                                  caught_up.table == &texts && caught_up.count == texts.catch_ups() &&
                                  texts.bounds() == start.bounds();
  if (since_own_catch_up) {
    // The table stood as `start` when this put-back (or one sharing its catch-ups) last caught
    // up, and nothing but the rows noted since has been handed out for writing.
    const std::span<const std::string> from = start.span();
    for (const WrittenRows<1>::Row& row : written.rows()) {
      const std::size_t at = static_cast<std::size_t>(row[0]);
      if (std::as_const(texts)(at) != from[at]) texts(at) = from[at];
    }
  } else {
    texts.copy_differing(start);
  }
  texts.forget_written_rows(caught_up_.get());
  caught_up = {&texts, texts.catch_ups()};
}

void ScorePutBack::put_back(ScoreTables& score) const {
  // The text tables are exchanged away while the rest is copied over them, and back, whole: a
  // table moved away and back would count as written everywhere.
  TextTable texts;
  TextTable undo_texts;
  texts.swap(score.Text_Strings);
  undo_texts.swap(score.Undo_Text_Strings);
  score = start_without_texts_;
  score.Text_Strings.swap(texts);
  score.Undo_Text_Strings.swap(undo_texts);
  put_back_texts(score.Text_Strings, start_.Text_Strings, caught_up_->texts);
  put_back_texts(score.Undo_Text_Strings, start_.Undo_Text_Strings, caught_up_->undo_texts);
}

}  // namespace vellora::fuzz
