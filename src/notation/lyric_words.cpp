/*
 * Cuts a bar's lyric into words and finds the event that takes each one. LyricMatch keeps its slot
 * and the last time used between calls: find goes forward to an event with a later time, and
 * pass_span then moves the slot if that event starts a tie or slur.
 */
#include "notation/lyric_words.h"

#include <algorithm>

#include "score/registers.h"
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
  // The blank goes with its word, so "la do" yields "la " and "do"; with no blank left the lyric
  // is emptied, which ends the loop in hand_out_lyric_words.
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

LyricMatch::LyricMatch(ScoreTables& score, int page, int stave, int bar, const LyricRules& rules,
                       Registers* matched)
    : score_(score), page_(page), stave_(stave), bar_(bar), rules_(rules), matched_(matched) {
  last_slot_ = std::min<int>(score.Max_Events_Per_Bar, score.Score.upper(3));
  if (rules.bounded_by_count) last_slot_ = std::min<int>(last_slot_, score.count(page, stave, bar));
}

int LyricMatch::find(std::string& word) {
  for (; slot_ <= last_slot_; ++slot_) {
    const ScoreEvent& e = score_.event(page_, stave_, bar_, slot_);
    if (matched_ != nullptr) matched_->drawn.Kind = e.Kind;
    const int kind = rules_.highlighted_take_words ? e.Kind : e.kind_code();
    if (kind == EventKind::Empty) return 0;
    const bool takes =
        takes_lyric_word(kind) || (rules_.highlighted_take_words && kind > EventKind::SystemMark);
    if (!takes) continue;
    if (rules_.rests_take_phrase_ends && word == "\\") word = "\\ ";
    if (matched_ != nullptr) matched_->drawn.Value = e.Value;
    // A rest passed over does not use the word up; the loop offers it to the next event.
    if (e.Value == RestValue && !(rules_.rests_take_phrase_ends && (word == "\\ " || word == " "))) continue;
    if (matched_ != nullptr) {
      matched_->drawn.Beat = e.Beat;
      matched_->drawn.Ticks = e.Ticks;
    }
    const long long time = e.Beat * 64LL + e.Ticks;
    // slot_ stays on the event returned, so the next call meets it again and this test skips it.
    // Chord notes are skipped alike: at beat 2, tick 16 each has time 144, which is not later than
    // 144.
    if (time <= last_time_) continue;
    last_time_ = time;
    return slot_;
  }
  return 0;
}

void LyricMatch::pass_span(int start_slot) {
  const std::optional<int> next = slot_after_span_start(score_, page_, stave_, bar_, start_slot, last_slot_);
  if (!next) return;
  if (matched_ != nullptr)
    matched_->drawn.PartnerId = score_.event(page_, stave_, bar_, start_slot).PartnerId;
  // This may go back to slot 2; last_time_ still keeps events already passed in time from taking
  // another word.
  slot_ = *next;
}

}  // namespace vellora
