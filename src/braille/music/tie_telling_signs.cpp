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

// A note of the bar as a reader meets it: its line or space, the pitch and alteration a reader
// takes for it, whether the score writes its sign, the note a tie leads into it from and whether its
// own tie goes on.
struct BarNote {
  int32_t id = 0;
  int part = 0;
  int chord = 0;  // the first slot of its chord
  int step = 0;
  int pitch = 0;
  int alteration = 0;
  bool signed_ = false;
  const ScoreEvent* tied_from = nullptr;
  bool goes_on = false;
};

// The notes the ties ending in bar (page, stave, bar) lead into, each with the note it comes from.
std::map<int32_t, const ScoreEvent*> ties_into(const ScoreTables& score, int16_t page, int16_t stave,
                                               int16_t bar) {
  std::map<int32_t, const ScoreEvent*> into;
  const int count = score.count(page, stave, bar);
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = score.event(page, stave, bar, slot);
    if (e.kind_code() != EventKind::TieSlurEnd || (e.GlyphChar & 7) != span_kind::kTie) continue;
    const ScoreEvent* note = span_note(score, {page, stave, bar, static_cast<int16_t>(slot)});
    const ScoreEvent* start = locate_event(score, e.PartnerId);
    if (note == nullptr || start == nullptr || start->kind_code() != EventKind::TieSlurStart) continue;
    into[note->EventId] = span_note(score, score.Event_Locator(e.PartnerId));
  }
  return into;
}

int own_pitch(const ScoreEvent& note) {
  // A note's key number is the letter's, or the pitch itself, with its sign's alteration on top.
  return note.Value + accidental_alteration(note.Accidental);
}

// The pitch a reader takes for a note tied into without a sign of its own: the pitch of the note the
// ties lead back to (the score's own code for a note tied into need not be that one).
int tied_pitch(const ScoreTables& score, const ScoreEvent* from) {
  // A chain of ties is as long as the notes it joins; the bound only guards against a damaged loop.
  for (int hop = 0; hop < 1024 && !is_written_sign(from->Accidental); ++hop) {
    const EventLocation& at = score.Event_Locator(from->EventId);
    const std::map<int32_t, const ScoreEvent*> into = ties_into(score, at.Page, at.Stave, at.Bar);
    const auto found = into.find(from->EventId);
    if (found == into.end() || found->second == nullptr) break;
    from = found->second;
  }
  return own_pitch(*from);
}

std::vector<BarNote> bar_notes(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar,
                               const std::map<int32_t, const ScoreEvent*>& into) {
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
    const auto from = into.find(e.EventId);
    notes.push_back({.id = e.EventId,
                     .part = e.part(),
                     .chord = chord_slots(score, at).first,
                     .step = *step,
                     .pitch = own_pitch(e),
                     .signed_ = is_written_sign(e.Accidental),
                     .tied_from = from == into.end() ? nullptr : from->second,
                     .goes_on = note_tie_starts(score, at, starts)});
  }
  // Where a chord holds a line twice, each note tied into it, a reader takes their pitches from the
  // ties.
  for (BarNote& n : notes) {
    const bool doubled = n.tied_from != nullptr && !n.signed_ &&
                         std::any_of(notes.begin(), notes.end(), [&](const BarNote& m) {
                           return &m != &n && m.tied_from != nullptr && m.part == n.part &&
                                  m.chord == n.chord && m.step == n.step;
                         });
    if (doubled) n.pitch = tied_pitch(score, n.tied_from);
    n.alteration = n.pitch - natural_key_of_step(n.step);
  }
  return notes;
}

// Whether the note, tied into its chord without a written sign, goes on where another note of its
// line in the chord, tied into it from another pitch, ends.
bool tells_its_tie(const BarNote& n, const std::vector<BarNote>& notes) {
  if (n.tied_from == nullptr || n.signed_ || !n.goes_on) return false;
  return std::any_of(notes.begin(), notes.end(), [&](const BarNote& m) {
    return m.part == n.part && m.chord == n.chord && m.step == n.step && m.pitch != n.pitch &&
           m.tied_from != nullptr && !m.goes_on;
  });
}

// Whether two of the ties lead into one chord: only such a chord can need a sign, and only then is
// the bar spelled.
bool two_ties_into_one_chord(const ScoreTables& score, const std::map<int32_t, const ScoreEvent*>& into) {
  std::vector<std::pair<int, int>> chords;  // part, first slot
  for (const auto& [id, from] : into) {
    const ScoreEvent* note = locate_event(score, id);
    if (from != nullptr && note != nullptr)
      chords.emplace_back(note->part(), chord_slots(score, score.Event_Locator(id)).first);
  }
  std::sort(chords.begin(), chords.end());
  return std::adjacent_find(chords.begin(), chords.end()) != chords.end();
}

// The signs of the bar, in the order its notes are written: those that tell a tie, and those of
// later unsigned notes of the line that a sign before them would misname (a note tied into takes
// its tie's pitch, whatever sign stands before it). A bar whose notes read right with the score's
// own signs alone gets none here, and so keeps its braille.
void gather(const BrailleMusicContext& ctx, BarTieTellingSigns& signs) {
  signs.notes.clear();
  const std::map<int32_t, const ScoreEvent*> into = ties_into(ctx.score, signs.page, signs.stave, signs.bar);
  if (!two_ties_into_one_chord(ctx.score, into)) return;
  const std::vector<BarNote> notes = bar_notes(ctx, signs.page, signs.stave, signs.bar, into);
  if (std::none_of(notes.begin(), notes.end(), [&](const BarNote& n) { return tells_its_tie(n, notes); }))
    return;
  // The alteration of the last sign written on each line of each part.
  std::map<std::pair<int, int>, int> last_sign;
  for (const BarNote& n : notes) {
    const std::pair<int, int> line{n.part, n.step};
    const auto before = last_sign.find(line);
    const bool misnamed =
        !n.signed_ && n.tied_from == nullptr && before != last_sign.end() && before->second != n.alteration;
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
