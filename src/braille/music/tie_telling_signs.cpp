#include "braille/music/tie_telling_signs.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "braille/music/braille_music_context.h"
#include "braille/music/slur_preparation.h"
#include "braille/music/tied_notes.h"
#include "score/pitch_spelling.h"

namespace vellora::music {

namespace {

bool is_written_sign(int16_t accidental) {
  using namespace AccidentalCode;
  return accidental == Sharp || accidental == Flat || accidental == Natural || accidental == DoubleSharp ||
         accidental == DoubleFlat;
}

// A note of the bar as a reader meets it: its line or space, the alteration it sounds with, whether
// the score writes its sign, whether a tie leads into it and whether its own tie goes on.
struct BarNote {
  int32_t id = 0;
  int part = 0;
  int chord = 0;  // the first slot of its chord
  int step = 0;
  int pitch = 0;
  int alteration = 0;
  bool signed_ = false;
  bool tied_into = false;
  bool goes_on = false;
};

// The ids of the notes the ties ending in the bar lead into.
std::vector<int32_t> tied_into_ids(const ScoreTables& score, int16_t page, int16_t stave, int16_t bar) {
  std::vector<int32_t> ids;
  const int count = score.count(page, stave, bar);
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = score.event(page, stave, bar, slot);
    if (e.kind_code() != EventKind::TieSlurEnd || (e.GlyphChar & 7) != span_kind::kTie) continue;
    if (const ScoreEvent* note = span_note(score, {page, stave, bar, static_cast<int16_t>(slot)}))
      ids.push_back(note->EventId);
  }
  return ids;
}

std::vector<BarNote> bar_notes(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar,
                               const std::vector<int32_t>& tied_into) {
  const ScoreTables& score = ctx.score;
  BarTieStarts starts;
  std::vector<BarNote> notes;
  const int count = score.count(page, stave, bar);
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = score.event(page, stave, bar, slot);
    const int kind = e.kind_code();
    if ((kind != EventKind::Note && kind != EventKind::AddedNote && kind != EventKind::ChordNote &&
         kind != EventKind::Overflow) ||
        e.Value == RestValue || e.EventId == 0)
      continue;
    const std::optional<int> step = written_step(ctx, page, bar, e.Value, e.Accidental);
    if (!step) continue;
    const EventLocation at{page, stave, bar, static_cast<int16_t>(slot)};
    // A note's key number is the letter's, or the pitch itself, with its sign's alteration on top.
    const int pitch = e.Value + accidental_alteration(e.Accidental);
    notes.push_back({.id = e.EventId,
                     .part = e.part(),
                     .chord = chord_slots(score, at).first,
                     .step = *step,
                     .pitch = pitch,
                     .alteration = pitch - natural_key_of_step(*step),
                     .signed_ = is_written_sign(e.Accidental),
                     .tied_into = std::find(tied_into.begin(), tied_into.end(), e.EventId) != tied_into.end(),
                     .goes_on = note_tie_starts(score, at, starts)});
  }
  return notes;
}

// Whether the note, tied into its chord without a written sign, goes on where another note of its
// line in the chord, tied into it from another pitch, ends.
bool tells_its_tie(const BarNote& n, const std::vector<BarNote>& notes) {
  if (!n.tied_into || n.signed_ || !n.goes_on) return false;
  return std::any_of(notes.begin(), notes.end(), [&](const BarNote& m) {
    return m.part == n.part && m.chord == n.chord && m.step == n.step && m.pitch != n.pitch && m.tied_into &&
           !m.goes_on;
  });
}

// The signs of the bar, in the order its notes are written: those that tell a tie, and those of
// later unsigned notes of the line that a sign before them would misname (a note tied into takes
// its tie's pitch, whatever sign stands before it). Without the signs added here the score's own
// read right, so a bar that adds none keeps its braille.
void gather(const BrailleMusicContext& ctx, BarTieTellingSigns& signs) {
  signs.notes.clear();
  const std::vector<int32_t> tied_into = tied_into_ids(ctx.score, signs.page, signs.stave, signs.bar);
  if (tied_into.size() < 2) return;
  const std::vector<BarNote> notes = bar_notes(ctx, signs.page, signs.stave, signs.bar, tied_into);
  if (std::none_of(notes.begin(), notes.end(), [&](const BarNote& n) { return tells_its_tie(n, notes); }))
    return;
  // The alteration of the last sign written on each line of each part.
  std::map<std::pair<int, int>, int> last_sign;
  for (const BarNote& n : notes) {
    const std::pair<int, int> line{n.part, n.step};
    const auto before = last_sign.find(line);
    const bool misnamed =
        !n.signed_ && !n.tied_into && before != last_sign.end() && before->second != n.alteration;
    if (n.signed_) {
      last_sign[line] = n.alteration;
    } else if (tells_its_tie(n, notes) || misnamed) {
      last_sign[line] = n.alteration;
      signs.notes.emplace_back(n.id, n.alteration);
    }
  }
}

std::string sign_cells(int alteration) {
  switch (alteration) {
    case 1:
      return "%";
    case -1:
      return "<";
    case 0:
      return "*";
    case 2:
      return "%%";
    case -2:
      return "<<";
    default:
      return {};
  }
}

}  // namespace

std::string tie_telling_sign(const BrailleMusicContext& ctx, const EventPlace& at) {
  BarTieTellingSigns& signs = ctx.braille_music.Tie_Telling_Signs;
  if (!signs.gathered || signs.page != at.page || signs.stave != at.stave || signs.bar != at.bar) {
    signs.gathered = true;
    signs.page = at.page;
    signs.stave = at.stave;
    signs.bar = at.bar;
    gather(ctx, signs);
  }
  if (signs.notes.empty()) return {};
  const int32_t id = std::as_const(ctx.score).event(at.page, at.stave, at.bar, at.slot).EventId;
  for (const auto& [note_id, alteration] : signs.notes)
    if (note_id == id) return sign_cells(alteration);
  return {};
}

}  // namespace vellora::music
