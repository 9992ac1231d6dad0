#include "braille/music/score_bar_translation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "braille/music/bar_start_state.h"
#include "braille/music/bar_translation.h"
#include "braille/music/braille_music_context.h"
#include "braille/music/counted_dialogs.h"
#include "braille/music/translated_bars.h"
#include "braille/music/translation_inputs.h"

namespace vellora {

namespace {

// Takes again the braille `record` holds for bar (page, stave, bar), and the state the bar left
// (`after`), when translating the bar again from the state in hand would make them: the bar was
// translated from this very state, less the flag that marks a translation again, which only
// rehearsal marks read, and less the step of the last note where the bar did not read it. False
// when the bar must be translated.
bool take_record(const BrailleMusicContext& ctx, const TranslatedBar& record, const BarStartState& after,
                 int16_t page, int16_t stave, int16_t bar) {
  BrailleMusicState& state = ctx.braille_music;
  if (!record.repeatable) return false;
  BarStartState now = capture_bar_start(state, ctx.layout);
  now.Retranslating = false;
  if (!record.reads_start_step) now.Note_Midi_Step = record.start.Note_Midi_Step;
  if (!(now == record.start)) return false;
  // A bar that writes no step leaves the one it began with.
  const std::optional<int> step_in_hand = state.Note_Midi_Step;
  restore_bar_start(after, state, ctx.layout);
  if (!record.writes_step) state.Note_Midi_Step = step_in_hand;
  ctx.score.Braille_Bars(page, stave, bar) = record.braille;
  return true;
}

// Takes again what the translation of the score made of bar (page, stave, bar) when translating it
// again from the state in hand would make it (see take_record).
bool take_translated_bar(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar) {
  const TranslatedBars& made = ctx.braille_music.Translated_Bars;
  if (!made.current || !made.bars.contains(page, stave, bar + 1)) return false;
  return take_record(ctx, made.bars(page, stave, bar), made.bars(page, stave, bar + 1).start, page, stave,
                     bar);
}

bool read_the_same(const TranslatedBar& record, const ScoreTables& score, int page, int stave, int bar) {
  return record.inputs && bar_inputs_match(*record.inputs, score, page, stave, bar);
}

// Which bars read differently from the records of the last translation: one flag a bar, stave by
// stave, in the order of the translation (page by page, bar by bar). A bar whose events have not
// been handed out for writing since the records were made reads what its record holds; only the
// others are compared, or every bar where the score cannot tell which were written.
class BarChanges {
 public:
  BarChanges(const TranslatedBars& made, const ScoreTables& score, bool records_kept)
      : bars_(score.Bars_Per_Page()), per_stave_(bars_ * (score.Last_Page + 1)) {
    changed_.assign(static_cast<size_t>(per_stave_) * static_cast<size_t>(score.Staves_Per_System),
                    records_kept ? 0 : 1);
    if (!records_kept) return;
    const WrittenRows<3>& written = score.Score.written_rows();
    if (!written.all()) {
      listed_ = true;
      for (const WrittenRows<3>::Row& row : written.rows()) {
        const int page = row[0];
        const int stave = row[1];
        const int bar = row[2];
        if (!score.holds_music_bar(page, stave, bar)) continue;
        if (read_the_same(made.bars(page, stave, bar), score, page, stave, bar)) continue;
        changed_[index(stave, page, bar)] = 1;
        changed_at_.push_back(index(stave, page, bar));
      }
      return;
    }
    for (int stave = 0; stave < score.Staves_Per_System; ++stave)
      for (int page = 0; page <= score.Last_Page; ++page)
        for (int bar = 1; bar <= bars_; ++bar)
          changed_[index(stave, page, bar)] =
              !read_the_same(made.bars(page, stave, bar), score, page, stave, bar);
  }

  // Whether bar (page, stave, bar) reads the same as when its record was made: its own events, the
  // bar before it (the octave of its first note) and the bar after it (a mark's next note).
  bool reads_the_same(int page, int stave, int bar) const {
    const size_t at = index(stave, page, bar);
    const size_t first = index(stave, 0, 1);
    const size_t last = first + static_cast<size_t>(per_stave_) - 1;
    return !changed_[at] && (at == first || !changed_[at - 1]) && (at == last || !changed_[at + 1]);
  }

  // The changed bars are known by a list, not found by comparing every bar.
  bool listed() const { return listed_; }

  // The places (in the translation's order) of the bars that may not read the same: each changed
  // bar and the bars beside it in its stave, ascending, each once. Meaningful when listed().
  std::vector<size_t> reached() const {
    std::vector<size_t> places;
    places.reserve(changed_at_.size() * 3);
    const auto per_stave = static_cast<size_t>(per_stave_);
    for (const size_t at : changed_at_) {
      if (at % per_stave != 0) places.push_back(at - 1);
      places.push_back(at);
      if (at % per_stave + 1 != per_stave) places.push_back(at + 1);
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
  }

 private:
  size_t index(int stave, int page, int bar) const {
    return static_cast<size_t>(stave) * static_cast<size_t>(per_stave_) +
           static_cast<size_t>(page) * static_cast<size_t>(bars_) + static_cast<size_t>(bar - 1);
  }

  int bars_;
  int per_stave_;
  std::vector<uint8_t> changed_;
  bool listed_ = false;
  std::vector<size_t> changed_at_;
};

// Puts back the braille of the records of stave `stave` from place `from` to before place `to`
// (places within the stave: page by page, bar by bar), a page's bars at a time: the bars of a page
// stand side by side in both tables.
void take_braille(const TranslatedBars& made, ScoreTables& score, int stave, size_t from, size_t to) {
  const auto bars = static_cast<size_t>(score.Bars_Per_Page());
  while (from < to) {
    const size_t page = from / bars;
    const size_t first = from % bars;
    const size_t count = std::min(bars - first, to - from);
    const auto p = static_cast<int>(page);
    const auto b = static_cast<int>(first) + 1;
    // Both ends are checked; the cells between them are those of the same page.
    (void)score.Braille_Bars(p, stave, b + static_cast<int>(count) - 1);
    (void)made.bars(p, stave, b + static_cast<int>(count) - 1);
    std::string* braille = &score.Braille_Bars(p, stave, b);
    const TranslatedBar* record = &made.bars(p, stave, b);
    for (size_t i = 0; i < count; ++i) braille[i] = record[i].braille;
    from += count;
  }
}

// Merges two ascending lists of places into one, each place once.
std::vector<size_t> merged(const std::vector<size_t>& a, const std::vector<size_t>& b) {
  std::vector<size_t> both;
  both.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
  return both;
}
}  // namespace

void Translate_Score_Bars(const BrailleMusicContext& ctx) {
  ScoreTables& score = ctx.score;
  BrailleMusicState& state = ctx.braille_music;
  // What the last translation left at its last bar (an interval measured beyond the octave, a chord,
  // group, finger or span still open) is none of this score's: the same score translated again, or
  // saved and loaded back, would take other octave marks and signs at its first notes.
  static_cast<BarStartMusic&>(state) = BarStartMusic{};
  state.Braille_Trans_State = BrailleTransState{};
  TranslatedBars& made = state.Translated_Bars;
  made.current = false;
  ++made.generation;
  made.translated_listed = false;
  const int bars = score.Bars_Per_Page();
  const int staves = score.Staves_Per_System;
  // The records stand for the score only once this translation has run to its end.
  std::optional<ScoreInputs> inputs = std::move(made.score_inputs);
  made.score_inputs.reset();
  const bool kept = inputs && score_inputs_match(*inputs, score, ctx.settings) &&
                    made.bars.upper(0) == score.Last_Page && made.bars.upper(1) == staves - 1 &&
                    made.bars.upper(2) == bars;
  // What the bars read is kept only where a later edit translates again at once: it costs about a
  // copy of the score's events.
  const bool keep_inputs = ctx.settings.Immediate_Translation;
  if (!kept) {
    made.bars.redim({score.Last_Page, staves - 1, bars});
    inputs.reset();
    if (keep_inputs) inputs = capture_score_inputs(score, ctx.settings);
  }
  const BarChanges changes(made, score, kept);
  // From here on the records are made or confirmed: a bar written after this is compared again by
  // the next translation. The bars written before are kept for the removal of temporary events.
  const WrittenRows<3>& written = score.Score.written_rows();
  state.Written_Before_Translation.all = written.all();
  state.Written_Before_Translation.bars = written.all() ? std::vector<WrittenRows<3>::Row>{} : written.rows();
  score.Score.forget_written_rows();
  CountedDialogs dialogs(ctx.dialogs);
  const BrailleMusicContext counted = with_dialogs(ctx, dialogs);
  // The state the last translation left after each bar: the start of the bar after it.
  const auto recorded_after = [&](int page, int stave, int bar) -> const BarStartState& {
    if (bar < bars) return made.bars(page, stave, bar + 1).start;
    if (page < score.Last_Page) return made.bars(page + 1, stave, 1).start;
    if (stave + 1 < staves) return made.bars(0, stave + 1, 1).start;
    return made.end;
  };
  // Where the changed bars are listed, every other bar whose record is taken can be passed over
  // in runs: a bar taken from the very state its record started from leaves the state the record
  // of the bar after it started from (a bar that writes no step leaves the step it began with, as
  // its translation did), so the bars up to the next one listed, changed or never taken, are all
  // taken as they stand. Only the state after the run is put back, and their braille.
  const bool runs = kept && keep_inputs && changes.listed();
  const std::vector<size_t> visited =
      runs ? merged(changes.reached(), made.never_taken) : std::vector<size_t>{};
  size_t next_visited = 0;
  std::vector<size_t> never_taken;
  std::vector<std::array<int32_t, 3>> translated;
  const auto per_stave = static_cast<size_t>(bars) * static_cast<size_t>(score.Last_Page + 1);
  // Stave by stave: each bar carries its octave and span state to the next bar of its stave.
  for (int stave = 0; stave < staves; ++stave) {
    // A stave owes nothing to the one before it: the fingers the last notes of the stave above
    // left unwritten, or the slur it left open, are none of this stave's.
    if (stave > 0) {
      static_cast<BarStartMusic&>(state) = BarStartMusic{};
      state.Braille_Trans_State = BrailleTransState{};
    }
    const size_t stave_start = static_cast<size_t>(stave) * per_stave;
    const size_t stave_end = stave_start + per_stave;
    for (size_t at = stave_start; at < stave_end;) {
      const int page = static_cast<int>((at - stave_start) / static_cast<size_t>(bars));
      const int bar = static_cast<int>((at - stave_start) % static_cast<size_t>(bars)) + 1;
      const auto p = static_cast<int16_t>(page);
      const auto s = static_cast<int16_t>(stave);
      const auto b = static_cast<int16_t>(bar);
      TranslatedBar& record = made.bars(page, stave, bar);
      // The record's own start is compared before it is replaced by this translation's.
      const BarStartState start = capture_bar_start(state, ctx.layout);
      if (runs) {
        while (next_visited < visited.size() && visited[next_visited] < at) ++next_visited;
        const bool listed = next_visited < visited.size() && visited[next_visited] == at;
        if (!listed && !start.Retranslating && start == record.start) {
          const size_t run_end =
              next_visited < visited.size() ? std::min(visited[next_visited], stave_end) : stave_end;
          take_braille(made, score, stave, at - stave_start, run_end - stave_start);
          const auto last = run_end - 1 - stave_start;
          restore_bar_start(recorded_after(static_cast<int>(last / static_cast<size_t>(bars)), stave,
                                           static_cast<int>(last % static_cast<size_t>(bars)) + 1),
                            state, ctx.layout);
          at = run_end;
          continue;
        }
      }
      const bool taken = kept && !(record.inputs && record.inputs->marks_print_pages) &&
                         changes.reads_the_same(page, stave, bar) &&
                         take_record(ctx, record, recorded_after(page, stave, bar), p, s, b);
      record.start = start;
      if (!taken) {
        const long shown = dialogs.shown();
        const bool rehearsal = translate_bar(counted, p, s, b);
        record.braille = score.Braille_Bars(page, stave, bar);
        record.repeatable = !rehearsal && dialogs.shown() == shown;
        record.reads_start_step = state.Start_Step_Read;
        record.writes_step = state.Step_Written_In_Bar;
        record.inputs = keep_inputs
                            ? std::make_shared<const BarInputs>(capture_bar_inputs(score, page, stave, bar))
                            : nullptr;
        record.line_start.reset();
        if (keep_inputs && kept) translated.push_back({page, stave, bar});
      }
      if (keep_inputs && (!record.repeatable || !record.inputs || record.inputs->marks_print_pages))
        never_taken.push_back(at);
      ++at;
    }
  }
  made.never_taken = std::move(never_taken);
  made.translated = std::move(translated);
  made.translated_listed = keep_inputs && kept;
  made.end = capture_bar_start(state, ctx.layout);
  made.score_inputs = std::move(inputs);
  made.current = true;
}

void Finish_Translated_Bars(const BrailleMusicContext& ctx) {
  TranslatedBars& made = ctx.braille_music.Translated_Bars;
  if (ctx.settings.Immediate_Translation) {
    made.current = false;
    return;
  }
  // The count of translations goes on, so that no layout takes a later translation for the one
  // it last read.
  const uint64_t generation = made.generation;
  // The records go, their table's storage stays: the next translation sizes the table alike.
  Table<TranslatedBar, 3> bars = std::move(made.bars);
  bars.redim({-1, -1, -1});
  made = TranslatedBars{};
  made.bars = std::move(bars);
  made.generation = generation;
}

void Resume_Bar_Start(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar) {
  BrailleMusicState& state = ctx.braille_music;
  const TranslatedBars& made = state.Translated_Bars;
  if (!made.current || !made.bars.contains(page, stave, bar)) return;
  const BarStartMusic asked = state;
  restore_bar_start(made.bars(page, stave, bar).start, state, ctx.layout);
  state.Force_Octave = asked.Force_Octave;
  state.SpanOpen = asked.SpanOpen;
  state.Partial_First = asked.Partial_First;
  state.Partial_Last = asked.Partial_Last;
  state.Retranslating = asked.Retranslating;
}

void Retranslate_Line_Start(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar) {
  BrailleMusicState& state = ctx.braille_music;
  Resume_Bar_Start(ctx, page, stave, bar > 1 ? static_cast<int16_t>(bar - 1) : bar);
  state.SpanOpen.fill(0);
  state.Retranslating = true;
  if (bar > 1 && !take_translated_bar(ctx, page, stave, static_cast<int16_t>(bar - 1)))
    Build_Braille_Bar(ctx, page, stave, static_cast<int16_t>(bar - 1));
  state.Force_Octave = 1;
  state.Retranslating = true;
  // The records of a translation that has just run stand for the score as it is: a bar kept there
  // reads what it read when its line-start translation was made (a bar that reads otherwise, or
  // beside one that does, was translated afresh and lost it).
  TranslatedBars& made = state.Translated_Bars;
  TranslatedBar* record =
      made.current && made.bars.contains(page, stave, bar) ? &made.bars(page, stave, bar) : nullptr;
  if (record == nullptr || !record->inputs || record->inputs->marks_print_pages) {
    Build_Braille_Bar(ctx, page, stave, bar);
    return;
  }
  const BarStartState start = capture_bar_start(state, ctx.layout);
  if (record->line_start && record->line_start->start == start) {
    restore_bar_start(record->line_start->after, state, ctx.layout);
    ctx.score.Braille_Bars(page, stave, bar) = record->line_start->braille;
    return;
  }
  CountedDialogs dialogs(ctx.dialogs);
  const BrailleMusicContext counted = with_dialogs(ctx, dialogs);
  const bool rehearsal = translate_bar(counted, page, stave, bar);
  if (rehearsal || dialogs.shown() != 0) {
    record->line_start.reset();
    return;
  }
  record->line_start = std::make_shared<const LineStartBar>(
      LineStartBar{start, ctx.score.Braille_Bars(page, stave, bar), capture_bar_start(state, ctx.layout)});
}

}  // namespace vellora
