#include "support/fuzz/score_put_back.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vellora::fuzz {

ScorePutBack::ScorePutBack(const ScoreTables& start, const ScorePutBack* alike)
    : start_(start),
      start_without_texts_(start),
      catch_ups_(alike != nullptr ? alike->catch_ups_ : std::make_shared<TextCatchUps>()) {
  if (alike != nullptr && alike->start_.Text_Strings == start.Text_Strings &&
      alike->start_.Undo_Text_Strings == start.Undo_Text_Strings)
    texts_ = alike->texts_;
  else
    texts_ = catch_ups_->name_new_texts();
  start_without_texts_.Text_Strings = TextTable();
  start_without_texts_.Undo_Text_Strings = TextTable();
}

void ScorePutBack::put_back_texts(TextTable& texts, const TextTable& start) const {
  const WrittenRows<1>& written = texts.written_rows();
  if (!written.all() && catch_ups_->stands_as(texts, texts_) && texts.bounds() == start.bounds()) {
    // The table stood as `start` when it was last caught up with, and nothing but the rows noted
    // since has been handed out for writing.
    const std::span<const std::string> from = start.span();
    for (const WrittenRows<1>::Row& row : written.rows()) {
      const std::size_t at = static_cast<std::size_t>(row[0]);
      if (std::as_const(texts)(at) != from[at]) texts(at) = from[at];
    }
  } else {
    texts.copy_differing(start);
  }
  catch_ups_->caught_up(texts, texts_);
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
  put_back_texts(score.Text_Strings, start_.Text_Strings);
  put_back_texts(score.Undo_Text_Strings, start_.Undo_Text_Strings);
}

}  // namespace vellora::fuzz
