#include "braille/music/slur_preparation.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "braille/music/braille_music_context.h"
#include "braille/music/continuation_events.h"
#include "braille/music/tied_notes.h"
#include "score/pitch_spelling.h"

namespace vellora {

namespace {

using namespace span_kind;

// Levels of a group of spans.
constexpr int kLevel1 = 1;
constexpr int kLevel2 = 2;
constexpr int kLevel3 = 4;

// The position of an event as one number, in score order; neighbouring slots of one bar differ by 1.
using SpanKey = int64_t;
SpanKey span_key(const EventLocation& at) {
  return (static_cast<SpanKey>(at.Page) << 48) | (static_cast<SpanKey>(at.Stave) << 32) |
         (static_cast<SpanKey>(at.Bar) << 16) | static_cast<SpanKey>(at.Slot);
}

struct SpanRecord {
  int32_t StartId = 0;
  SpanKey StartKey = 0;
  SpanKey EndKey = 0;
  int NoteCount = 0;
  bool Closed = false;
  bool IsTie = false;
  bool EndsAtBarStart = false;
  bool FollowsPrevious = false;
  bool FollowedByNext = false;
  int NextNoteCount = 0;
};

bool is_slurred_kind(int kind) {
  return kind == EventKind::Note || kind == EventKind::Rest || kind == EventKind::AddedNote;
}

// The pitch a note sounds (a rest keeps 128).
int sounding_pitch(const ScoreEvent& e) {
  return e.Value == RestValue ? RestValue : e.Value + accidental_alteration(e.Accidental);
}

class SlurPreparation {
 public:
  explicit SlurPreparation(const BrailleMusicContext& ctx) : ctx_(ctx), score_(ctx.score) {}

  void run() {
    ctx_.braille_music.SpanOpen.fill(0);
    SpanEventIndex& index = ctx_.braille_music.Span_Events;
    update_span_event_index(index, score_);
    const int bars = score_.Bars_Per_Page();
    for (part_ = 0; part_ <= 2; ++part_) {
      for (int stave = 0; stave < score_.Staves_Per_System; ++stave) {
        table_.clear();
        // Only the tie and slur events are read, in score order; the spans placed on the way add
        // no such event and move none.
        for (const auto& [absolute, slots] : index.bars[static_cast<size_t>(stave)]) {
          const int page = (absolute - 1) / bars;
          const int bar = absolute - page * bars;
          for (const int16_t slot : slots) {
            const EventLocation at = location(page, stave, bar, slot);
            const ScoreEvent& e = std::as_const(score_).event(at.Page, at.Stave, at.Bar, at.Slot);
            if (e.part() != part_) continue;
            if (e.kind_code() == EventKind::TieSlurStart) add_span(at);
            if (e.kind_code() == EventKind::TieSlurEnd) close_span(at);
          }
        }
        // A complete group that a start of another part kept open is placed at the stave's end.
        if (group_complete()) place_group();
      }
    }
    table_.clear();
  }

 private:
  static EventLocation location(int page, int stave, int bar, int slot) {
    return {static_cast<int16_t>(page), static_cast<int16_t>(stave), static_cast<int16_t>(bar),
            static_cast<int16_t>(slot)};
  }
  const ScoreEvent& event(const EventLocation& at) const {
    return std::as_const(score_).event(at.Page, at.Stave, at.Bar, at.Slot);
  }
  // Writes a span kind; a bar is handed out for writing only where its kind changes, so that the
  // translation compares again only the bars whose spans read otherwise.
  void set_kind(const EventLocation& at, int32_t kind) {
    if (event(at).GlyphChar != kind) score_.event(at.Page, at.Stave, at.Bar, at.Slot).GlyphChar = kind;
  }

  // The location of an event id, when the id names an event that exists.
  std::optional<EventLocation> locate(int32_t id) const {
    if (locate_event(std::as_const(score_), id) == nullptr) return std::nullopt;
    return score_.Event_Locator(id);
  }

  // The end of the span that starts at `at`: an end event of the same stave and part, after the
  // start, that names the start as its partner.
  std::optional<EventLocation> span_end(const EventLocation& at) const {
    const ScoreEvent& start = event(at);
    const std::optional<EventLocation> end_at = locate(start.PartnerId);
    if (!end_at) return std::nullopt;
    const ScoreEvent& end = event(*end_at);
    if (end.kind_code() != EventKind::TieSlurEnd || end.PartnerId != start.EventId || end.part() != part_ ||
        end_at->Stave != at.Stave || span_key(*end_at) <= span_key(at))
      return std::nullopt;
    return end_at;
  }

  struct FoundNote {
    bool found = false;
    int pitch = 0;
  };

  // The note of the scan's part at (beat, ticks) of a bar; marks the span's articulation flag when
  // that note carries an articulation that forbids a tie.
  FoundNote find_note(const EventLocation& bar_at, int beat, int ticks) {
    const ScoreTables& score = score_;
    const int count = score.count(bar_at.Page, bar_at.Stave, bar_at.Bar);
    for (int slot = 1; slot <= count; ++slot) {
      const ScoreEvent& e = score.event(bar_at.Page, bar_at.Stave, bar_at.Bar, slot);
      if (!is_slurred_kind(e.kind_code()) || e.part() != part_ || e.Beat != beat || e.Ticks != ticks)
        continue;
      constexpr int32_t kNoTie = EventFlags::Staccato | EventFlags::Staccatissimo |
                                 EventFlags::MezzoStaccato | EventFlags::Martellato | EventFlags::Tenuto |
                                 EventFlags::Accent;
      if ((e.Flags & kNoTie) != 0) articulated_ = true;
      return {true, sounding_pitch(e)};
    }
    return {};
  }

  // The line or space a note of the bar at `bar_at` is written on, as its braille cell writes it.
  std::optional<int> written_step(const ScoreEvent& note, const EventLocation& bar_at) {
    return vellora::written_step(ctx_, bar_at.Page, bar_at.Bar, note.Value, note.Accidental);
  }

  // The notes of the scan's part from the start event to the end event, both slots included.
  int count_notes(const EventLocation& from, const EventLocation& to, int& last_pitch) {
    int notes = 0;
    const ScoreTables& score = score_;
    const int bars = score.Bars_Per_Page();
    for (int page = from.Page; page <= to.Page; ++page) {
      const int first_bar = page == from.Page ? from.Bar : 1;
      const int last_bar = page == to.Page ? to.Bar : bars;
      for (int bar = first_bar; bar <= last_bar; ++bar) {
        const bool first = page == from.Page && bar == from.Bar;
        const bool last = page == to.Page && bar == to.Bar;
        const int first_slot = first ? from.Slot : 1;
        const int last_slot = last ? to.Slot : score.count(page, from.Stave, bar);
        for (int slot = first_slot; slot <= last_slot; ++slot) {
          const ScoreEvent& e = score.event(page, from.Stave, bar, slot);
          if (!is_slurred_kind(e.kind_code()) || e.part() != part_) continue;
          last_pitch = sounding_pitch(e);
          ++notes;
        }
      }
    }
    return notes;
  }

  void add_span(const EventLocation& at) {
    const ScoreEvent& start = event(at);
    const std::optional<EventLocation> end_at = span_end(at);
    if (!end_at) {
      // A damaged span writes nothing, and holds back no other span.
      set_kind(at, 0);
      if (const std::optional<EventLocation> partner = locate(start.PartnerId)) {
        const ScoreEvent& end = event(*partner);
        if (end.kind_code() == EventKind::TieSlurEnd && end.PartnerId == start.EventId) set_kind(*partner, 0);
      }
      if (!table_.empty() && group_complete()) place_group();
      return;
    }
    const ScoreEvent& end = event(*end_at);
    SpanRecord record;
    record.StartId = start.EventId;
    record.StartKey = span_key(at);
    record.EndKey = span_key(*end_at);
    record.FollowsPrevious = record.StartKey == last_end_key_ + 1;
    last_end_key_ = record.EndKey;
    articulated_ = false;

    const FoundNote start_note = find_note(at, start.Beat, start.Ticks);
    // Without a note at the start no pitch is known: nothing counts as the same pitch.
    int pitch = start_note.found ? start_note.pitch : -1;
    const FoundNote end_note = find_note(*end_at, end.Beat, end.Ticks);
    record.EndsAtBarStart = end.Beat == 1 && end.Ticks == 0;
    int notes = count_notes(at, *end_at, pitch);
    // A span that names its notes joins those: in a chord, the note tied, not the chord's first.
    // They are one note held when they stand on one line or space; their signs are the spelling's.
    // Each is spelled by the key of its own bar: a held note whose key signature changes under it
    // keeps its line, though its key number may be written another way in the new key.
    const ScoreEvent* start_named = music::span_note(score_, at);
    const ScoreEvent* end_named = music::span_note(score_, *end_at);
    bool same_pitch = end_note.found && pitch == end_note.pitch;
    if (start_named != nullptr && end_named != nullptr) {
      const std::optional<int> start_step = written_step(*start_named, at);
      const std::optional<int> end_step = written_step(*end_named, *end_at);
      same_pitch = start_step && end_step ? *start_step == *end_step : start_named->Value == end_named->Value;
    }
    record.IsTie = notes < 2 && same_pitch && !articulated_ && end.Value != 0;
    if (end_note.found) ++notes;
    record.NoteCount = notes;
    if (!table_.empty() && record.FollowsPrevious) {
      table_.back().FollowedByNext = true;
      table_.back().NextNoteCount = notes;
    } else {
      record.FollowsPrevious = record.FollowsPrevious && !table_.empty();
    }
    table_.push_back(record);
  }

  void close_span(const EventLocation& at) {
    const ScoreEvent& end = event(at);
    bool closed = false;
    for (SpanRecord& record : table_) {
      if (record.StartId == end.PartnerId && record.EndKey == span_key(at)) {
        record.Closed = true;
        closed = true;
      }
    }
    // An end whose start is not waiting for it writes nothing.
    if (!closed) set_kind(at, 0);
    const ScoreTables& score = score_;
    const int count = score.count(at.Page, at.Stave, at.Bar);
    const bool start_follows =
        at.Slot < count &&
        score.event(at.Page, at.Stave, at.Bar, at.Slot + 1).kind_code() == EventKind::TieSlurStart;
    if (group_complete() && !start_follows) place_group();
  }

  bool group_complete() const {
    for (const SpanRecord& record : table_)
      if (!record.Closed) return false;
    return true;
  }

  // Gives every span of the group its kind: ties apart; slurs on three levels, a first rule set
  // and a second one when the first leaves a span unplaced; at most three placements.
  void place_group() {
    int pass = 1;
    int retry_stage = 0;
    group_retry_ = false;
    for (;;) {
      busy_ = 0;
      level_end_[0] = level_end_[1] = level_end_[2] = 0;
      bool restart = false;
      for (const SpanRecord& record : table_) {
        if (record.StartKey > level_end_[2] + 1) busy_ &= ~kLevel3;
        if (record.StartKey > level_end_[1] + 1) busy_ &= ~kLevel2;
        if (record.StartKey > level_end_[0] + 1) busy_ &= ~kLevel1;
        if (place(record, pass)) continue;
        if (pass == 1 && retry_stage < 2) {
          pass = 2;
          retry_stage = 1;
          restart = true;
        } else if (pass == 2 && retry_stage < 2 && group_retry_) {
          pass = 1;
          retry_stage = 2;
          restart = true;
        }
        if (restart) break;
      }
      if (!restart && retry_stage != 2 && pass == 1 && group_retry_) {
        pass = 2;
        restart = true;
      }
      if (!restart) break;
      remove_group_continuations();
    }
    group_continuations_.clear();
    table_.clear();
  }

  // One span by the rules of the pass; false when it cannot be placed.
  bool place(const SpanRecord& r, int pass) {
    if (r.IsTie) {
      assign(r, kTie, kTie, 0);
      return true;
    }
    const bool is_short = r.NoteCount < 5;
    switch (busy_) {
      case 0:
        if (pass == 1) {
          if (is_short) {
            if (r.FollowedByNext && r.NextNoteCount < 5) return bracket(r, 0, 0);
            return short_slur(r, 0, 2);
          }
          if (r.FollowedByNext && r.NextNoteCount > 4)
            return assign_level(r, kBracketSlur, kBracketJoin, 0, 0);
          return bracket(r, 0, 0);
        }
        return is_short ? bracket(r, 0, 0) : doubled(r, 0, 1);
      case kLevel1:
        if (is_short) return short_slur(r, 0, 2);
        if (r.FollowsPrevious) return assign_level(r, kBracketJoin, kBracketSlur, 0, 0);
        return doubled(r, 0, 1);
      case kLevel2:
        if (is_short) group_retry_ = true;
        return bracket(r, 0, 0);
      case kLevel1 | kLevel2:
        if (pass == 1) return false;
        return is_short ? short_slur(r, kStacked, 2) : bracket(r, kStacked, 2);
      case kLevel3:
        if (pass == 2) return false;
        return bracket(r, 0, 0);
      case kLevel1 | kLevel3:
        if (pass == 1) return false;
        return is_short ? bracket(r, kStacked, 2) : doubled(r, kStacked, 2);
      default:
        return false;
    }
  }

  // The assigning steps: kinds for both ends, the level the span takes and the level-end register
  // it stores its end in (0, 1, 2 for levels 1, 2, 3).
  bool bracket(const SpanRecord& r, int32_t stacked, int end_register) {
    return assign_level(r, kBracketSlur, kBracketSlur, stacked, end_register);
  }
  bool short_slur(const SpanRecord& r, int32_t stacked, int end_register) {
    assign(r, stacked | kShortSlur, stacked | kShortSlur, kLevel3);
    level_end_[end_register] = r.EndKey;
    return true;
  }
  bool doubled(const SpanRecord& r, int32_t stacked, int end_register) {
    assign(r, stacked | kDoubledSlur, stacked | kDoubledSlur, kLevel2);
    level_end_[end_register] = r.EndKey;
    if (r.EndsAtBarStart) continue_before_end(r);
    return true;
  }
  bool assign_level(const SpanRecord& r, int32_t start_kind, int32_t end_kind, int32_t stacked,
                    int end_register) {
    assign(r, stacked | start_kind, stacked | end_kind, kLevel1);
    level_end_[end_register] = r.EndKey;
    return true;
  }

  void assign(const SpanRecord& r, int32_t start_kind, int32_t end_kind, int level) {
    const std::optional<EventLocation> start_at = locate(r.StartId);
    if (!start_at) return;
    const ScoreEvent& start = event(*start_at);
    if (start.kind_code() == EventKind::TieSlurStart) set_kind(*start_at, start_kind);
    if (const std::optional<EventLocation> end_at = locate(start.PartnerId)) {
      if (event(*end_at).kind_code() == EventKind::TieSlurEnd) set_kind(*end_at, end_kind);
    }
    busy_ |= level;
  }

  // A doubled slur that ends on the first beat of a bar closes with a continuation event at the end
  // of the bar before, and its end event writes nothing.
  void continue_before_end(const SpanRecord& r) {
    const std::optional<EventLocation> start_at = locate(r.StartId);
    if (!start_at) return;
    const std::optional<EventLocation> end_at = locate(event(*start_at).PartnerId);
    if (!end_at) return;
    int page = end_at->Page;
    int bar = end_at->Bar - 1;
    if (bar == 0) {
      if (page == 0) return;
      --page;
      bar = score_.Bars_Per_Page();
    }
    const int32_t id = music::insert_continuation(ctx_, page, end_at->Stave, bar, event(*end_at).part());
    group_continuations_.push_back(id);
    set_kind(*end_at, 0);
  }

  void remove_group_continuations() {
    for (int32_t id : group_continuations_) music::remove_continuation(ctx_, id);
    group_continuations_.clear();
  }

  BrailleMusicContext ctx_;
  ScoreTables& score_;
  int part_ = 0;
  std::vector<SpanRecord> table_;
  SpanKey last_end_key_ = 0;
  bool articulated_ = false;
  int busy_ = 0;
  SpanKey level_end_[3] = {0, 0, 0};
  bool group_retry_ = false;
  std::vector<int32_t> group_continuations_;
};

}  // namespace

void Braille_Prepare_Slurs(const BrailleMusicContext& ctx) { SlurPreparation(ctx).run(); }

void Braille_Remove_Temp_Events(const BrailleMusicContext& ctx) { music::remove_written_continuations(ctx); }

}  // namespace vellora
