#include "rhythm/auto_beam.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "base/failure_scope.h"
#include "rhythm/chord_heads.h"
#include "rhythm/current_bar.h"
#include "score/bar_geometry.h"
#include "score/music_font_glyphs.h"
#include "score/note_glyph.h"
#include "ui/dialog_service.h"

namespace vellora {

namespace {

namespace Glyph = MusicFontGlyph;

// Shorter than a crotchet: codes 2 to 9, dotted quavers included.
constexpr float kLongestMember = DurationCode::Crot;

bool is_note(int16_t kind) {
  return kind == EventKind::Note || kind == EventKind::ChordNote || kind == EventKind::AddedNote;
}

bool is_beamed_glyph(int32_t glyph) {
  return glyph == Glyph::BeamedHeadUp || glyph == Glyph::BeamedHeadDown ||
         glyph == Glyph::BeamedHeadRightOfUpStem || glyph == Glyph::BeamedHeadLeftOfDownStem;
}

int32_t beamed_glyph(int32_t glyph) {
  switch (glyph) {
    case Glyph::HeadRightOfUpStem:
      return Glyph::BeamedHeadRightOfUpStem;
    case Glyph::HeadLeftOfDownStem:
      return Glyph::BeamedHeadLeftOfDownStem;
    case Glyph::BeamedHeadRightOfUpStem:
    case Glyph::BeamedHeadLeftOfDownStem:
      return glyph;
    default:
      return glyph < 'a' ? Glyph::BeamedHeadUp : Glyph::BeamedHeadDown;
  }
}

// A run of members is beamed when it stands at two time positions or more; a note or a chord on
// its own is not.
bool is_spread(const CurrentBar& bar, const std::vector<int16_t>& run) {
  return std::any_of(run.begin(), run.end(),
                     [&](int16_t slot) { return bar.read(slot).Ticks != bar.read(run.front()).Ticks; });
}

// Gives the notes at the time `at` their own heads again, placed under the clef in force there, the
// stems pointing as their beamed glyphs did: a chord as a chord, other notes one by one.
void restore_heads(const RhythmContext& ctx, const CurrentBar& bar, std::vector<int16_t> slots,
                   TimeInBar at) {
  const bool chord = std::any_of(slots.begin(), slots.end(), [&](int16_t slot) {
    return bar.read(slot).kind_code() == EventKind::ChordNote;
  });
  if (!chord) {
    for (int16_t slot : slots) {
      // A length without a character of its own left the note the glyph it had before, whose
      // stem tells nothing of this note: its head goes back where its entry placed it.
      if (!duration_has_characters(bar.read(slot).Duration))
        set_head_as_entered(ctx, slot, at);
      else
        set_chord_heads(ctx, {slot}, at, chord_stem_of_glyph(bar.at(slot).GlyphChar, ChordStem::None));
    }
    return;
  }
  std::stable_sort(slots.begin(), slots.end(),
                   [&](int16_t a, int16_t b) { return bar.read(a).Value > bar.read(b).Value; });
  int16_t stem = ChordStem::None;
  for (int16_t slot : slots) {
    const int16_t kind = bar.read(slot).kind_code();
    if (kind == EventKind::Note || kind == EventKind::AddedNote)
      stem = chord_stem_of_glyph(bar.read(slot).GlyphChar, stem);
  }
  set_chord_heads(ctx, slots, at, stem);
}

// An overflow note stands in no group, but may still show the head a group gave it before it no
// longer fitted its bar (an edit that lays the bar out again keeps its glyph): it loses that head
// and the Beamed flag, each such note on its own, as a rebuild gives every note its own head and
// the score loaded back holds it. The notes at its time may be members of a group.
void unbeam_overflow_notes(const RhythmContext& ctx, const CurrentBar& bar, int16_t part, int16_t beat) {
  const int count = bar.count();
  for (int s = 1; s <= count; ++s) {
    ScoreEvent& e = bar.at(s);
    if (e.part() != part || e.kind_code() != EventKind::Overflow || e.Value == RestValue || e.Beat != beat)
      continue;
    e.Flags &= ~EventFlags::Beamed;
    if (is_beamed_glyph(e.GlyphChar))
      restore_heads(ctx, bar, {static_cast<int16_t>(s)}, TimeInBar{beat, e.Ticks});
  }
}

// Whether `beat` lies within the current bar's time: a beat past the bar's last (notes a shorter
// time left standing) has no group, and its notes get their own heads back. A bar whose time
// cannot be read beams as before.
bool beat_within_bar(const RhythmContext& ctx, int16_t beat) {
  bool in_bar = true;
  skip_failure([&] {
    LayoutRegisters time;
    load_bar_time_signature(time, ctx.score, ctx.reg.Current_Page, ctx.reg.Current_Bar);
    in_bar = beat <= std::ceil(Notation_Beats_Per_Bar(time));
  });
  return in_bar;
}

// Gives the runs of members of `beat` of `part` that stand at two time positions or more their
// beam; returns the slots beamed, in rising order as the bar is read.
std::vector<int16_t> beam_runs(const CurrentBar& bar, int16_t part, int16_t beat, bool in_bar) {
  std::vector<int16_t> beamed;
  std::vector<int16_t> run;
  auto end_run = [&] {
    if (beat > 0 && in_bar && is_spread(bar, run)) {
      for (int16_t slot : run) {
        ScoreEvent& e = bar.at(slot);
        e.GlyphChar = beamed_glyph(e.GlyphChar);
        e.Flags |= EventFlags::Beamed;
        beamed.push_back(slot);
      }
    }
    run.clear();
  };
  const int count = bar.count();
  for (int s = 1; s <= count; ++s) {
    const ScoreEvent& e = bar.read(s);
    if (e.part() != part) continue;
    const int16_t kind = e.kind_code();
    const bool note = is_note(kind);
    const bool rest = kind == EventKind::Rest || (note && e.Value == RestValue);
    // A bar line inside the bar divides its music as the bar's end does: no beam crosses it,
    // and the beam drawing ends a group there too.
    if (rest || kind == EventKind::ClefChange || kind == EventKind::BarLine ||
        (note && (e.Flags & EventFlags::Grace))) {
      end_run();
    } else if (note && e.Duration < kLongestMember && e.Beat == beat) {
      run.push_back(static_cast<int16_t>(s));
    } else if (note || kind == EventKind::Overflow) {
      end_run();
    }
  }
  end_run();
  return beamed;
}

// The other notes of `beat` of `part`, by time position, lose what an earlier group gave them: the
// Beamed flag, and the beamed head of a position that shows one. A position with a note in
// `beamed` is left as the beaming left it.
void unbeam_other_positions(const RhythmContext& ctx, const CurrentBar& bar, int16_t part, int16_t beat,
                            const std::vector<int16_t>& beamed, FailureScope& scope) {
  // The notes by time position, each position's in slot order: sorted once rather than kept in
  // a tree of lists, and nothing made for a beat without notes.
  struct AtTime {
    int32_t ticks;
    int16_t slot;
  };
  std::vector<AtTime> notes;
  const int count = bar.count();
  for (int s = 1; s <= count; ++s) {
    const ScoreEvent& e = bar.read(s);
    if (e.part() == part && is_note(e.kind_code()) && e.Value != RestValue && e.Beat == beat)
      notes.push_back({e.Ticks, static_cast<int16_t>(s)});
  }
  std::sort(notes.begin(), notes.end(), [](const AtTime& a, const AtTime& b) {
    return a.ticks != b.ticks ? a.ticks < b.ticks : a.slot < b.slot;
  });
  for (auto first = notes.begin(); first != notes.end();) {
    const int32_t ticks = first->ticks;
    const auto end = std::find_if(first, notes.end(), [&](const AtTime& n) { return n.ticks != ticks; });
    const auto position = std::span(first, end);
    first = end;
    if (std::any_of(position.begin(), position.end(), [&](const AtTime& n) {
          return std::binary_search(beamed.begin(), beamed.end(), n.slot);
        }))
      continue;
    bool shows_beam = false;
    for (const AtTime& n : position) {
      ScoreEvent& e = bar.at(n.slot);
      shows_beam = shows_beam || is_beamed_glyph(e.GlyphChar);
      e.Flags &= ~EventFlags::Beamed;
    }
    if (!shows_beam) continue;
    std::vector<int16_t> slots;
    for (const AtTime& n : position) slots.push_back(n.slot);
    scope.step([&] { restore_heads(ctx, bar, slots, TimeInBar{beat, ticks}); });
  }
}

// The part's groups of one beat of the current bar.
void beam_beat(const RhythmContext& ctx, int16_t part, int16_t beat) {
  FailureScope scope("Notation_Auto_Beam");
  const CurrentBar bar = CurrentBar::of(ctx.score, ctx.reg);
  std::vector<int16_t> beamed;
  scope.step([&] { beamed = beam_runs(bar, part, beat, beat_within_bar(ctx, beat)); });
  scope.step([&] { unbeam_other_positions(ctx, bar, part, beat, beamed, scope); });
  scope.step([&] { unbeam_overflow_notes(ctx, bar, part, beat); });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace

void Notation_Auto_Beam(const RhythmContext& ctx, int16_t part) {
  beam_beat(ctx, part, ctx.reg.pending.Beat);
}

void auto_beam_bar(const RhythmContext& ctx, int16_t part) {
  Registers& reg = ctx.reg;
  const ScoreTables& score = ctx.score;
  FailureScope scope("Notation_Auto_Beam");
  int beats = 0;
  scope.step([&] {
    LayoutRegisters time;
    load_bar_time_signature(time, score, reg.Current_Page, reg.Current_Bar);
    beats = static_cast<int>(std::ceil(Notation_Beats_Per_Bar(time)));
  });
  ui::report_failures(ctx.dialogs, scope);
  // A beat without a note (or overflow note) of the part has nothing to beam or to take a beam
  // from: only the beats that hold one are beamed, so that a bar of many beats is not read once for
  // every beat. A bar that cannot be read has every beat beamed, to fail where it fails.
  // Notes a shorter time left past the bar's last beat are visited too, to lose their beams.
  std::vector<bool> has_notes(static_cast<std::size_t>(std::max(beats, 0)) + 1, true);
  skip_failure([&] {
    const CurrentBar bar = CurrentBar::of(ctx.score, reg);
    std::vector<bool> found(has_notes.size(), false);
    const int count = bar.count();
    for (int s = 1; s <= count; ++s) {
      const ScoreEvent& e = bar.read(s);
      const bool held = is_note(e.kind_code()) || e.kind_code() == EventKind::Overflow;
      if (e.part() != part || !held || e.Beat < 1) continue;
      const auto at = static_cast<std::size_t>(e.Beat);
      if (at >= found.size()) {
        if (beats < 1) continue;  // a time that cannot be read beams no beat
        found.resize(at + 1, false);
      }
      found[at] = true;
    }
    has_notes = std::move(found);
  });
  const int last = static_cast<int>(has_notes.size()) - 1;
  for (int b = 1; b <= last; ++b)
    if (has_notes[static_cast<std::size_t>(b)]) beam_beat(ctx, part, static_cast<int16_t>(b));
}

void auto_beam_bar_every_part(const RhythmContext& ctx) {
  for (int16_t part = 0; part <= 2; ++part) auto_beam_bar(ctx, part);
}

}  // namespace vellora
