#include "notation/lyric_words.h"

#include <algorithm>

#include "score/score_tables.h"

namespace vellora {

bool takes_lyric_word(int kind) {
  switch (kind) {
    case EventKind::Note:
    case EventKind::Rest:
    case EventKind::AddedNote:
    case 18:
    case 19:
    case 22:
    case EventKind::TieSlurStart:
    case EventKind::TieSlurEnd:
    case EventKind::SpanContinuation:
      return true;
    default:
      return false;
  }
}

std::string cut_lyric_word(std::string& lyric) {
  const std::size_t blank = lyric.find(' ');
  const std::size_t length = blank == std::string::npos ? lyric.size() : blank + 1;
  std::string word = lyric.substr(0, length);
  lyric.erase(0, length);
  return word;
}

std::optional<int> slot_after_span_start(ScoreTables& score, int page, int stave, int bar, int start_slot,
                                         int last_slot) {
  const ScoreEvent& start = score.event(page, stave, bar, start_slot);
  if (start.kind_code() != EventKind::TieSlurStart || start.PartnerId <= 0) return std::nullopt;
  const int count = std::min<int>(score.count(page, stave, bar), last_slot);
  for (int s = 1; s <= count; ++s)
    if (score.event(page, stave, bar, s).EventId == start.PartnerId) return s + 2;
  return locate_event(score, start.PartnerId) != nullptr ? start_slot + 1 : 2;
}

}  // namespace vellora
