#include "support/fuzz/score_put_back.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>

namespace vellora::fuzz {

namespace {

// Makes `texts` equal to `start`, writing only the texts that differ.
void put_back_texts(Table<std::string, 1>& texts, const Table<std::string, 1>& start) {
  if (texts.bounds() != start.bounds()) {
    texts = start;
    return;
  }
  const std::span<const std::string> from = start.span();
  const std::span<std::string> to = texts.span();
  for (std::size_t i = 0; i < to.size(); ++i)
    if (to[i] != from[i]) to[i] = from[i];
}

}  // namespace

ScorePutBack::ScorePutBack(const ScoreTables& start) : start_(start), start_without_texts_(start) {
  start_without_texts_.Text_Strings = Table<std::string, 1>();
  start_without_texts_.Undo_Text_Strings = Table<std::string, 1>();
}

void ScorePutBack::put_back(ScoreTables& score) const {
  Table<std::string, 1> texts = std::move(score.Text_Strings);
  Table<std::string, 1> undo_texts = std::move(score.Undo_Text_Strings);
  score = start_without_texts_;
  score.Text_Strings = std::move(texts);
  score.Undo_Text_Strings = std::move(undo_texts);
  put_back_texts(score.Text_Strings, start_.Text_Strings);
  put_back_texts(score.Undo_Text_Strings, start_.Undo_Text_Strings);
}

}  // namespace vellora::fuzz
