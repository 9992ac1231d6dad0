// The look-ahead that decides whether short notes are written as a braille group: the first note
// with its own value, the others with eighth-note cells.

#include <optional>

#include "braille/music/braille_music_context.h"
#include "braille/music/braille_trans.h"

namespace vellora {

namespace {

bool is_sounding(int kind) {
  return kind == EventKind::Note || kind == EventKind::Rest || kind == EventKind::Overflow ||
         kind == EventKind::ChordNote || kind == EventKind::AddedNote;
}

// How many notes after the first complete a group, by the value and the time's denominator.
std::optional<int> note_limit(double duration, int denominator) {
  const bool shortest = duration == 2 || duration == 3 || duration == 4;
  const bool sixteenth = duration == 5 || duration == 6;
  if (!shortest && !sixteenth) return std::nullopt;
  switch (denominator) {
    case 2:
    case 4:
      return 3;
    case 8:
      return 5;
    default:
      if (denominator < 16) return std::nullopt;
      return shortest ? 5 : 2;
  }
}

}  // namespace

void Braille_Check_Grouping(const BrailleMusicContext& ctx, const ScoreEvent& note, int16_t page,
                            int16_t stave, int16_t bar, int16_t slot) {
  const ScoreTables& score = ctx.score;
  BrailleMusicState& state = ctx.braille_music;
  const double duration = state.Event_Duration;
  const int denominator = ctx.layout.Time_Sig_Den;
  int16_t& found = state.Group_Notes_Left;

  // The members of a group are the notes and chords that follow the starting one: a chord is one
  // member however many notes it holds, counted once its last note is. `found` counts every note,
  // as the notes of the group count it down; the chord notes seen (the starting one's own among
  // them) are the difference.
  int chords = note.Kind == EventKind::ChordNote ? 1 : 0;
  const auto members = [&] { return found - chords; };
  bool done = false;
  bool in_tuplet = state.Tuplet_Notes_Left > 0;
  int tuplet_count = in_tuplet ? state.Tuplet_Notes_Left : 0;
  const int extra_beat = denominator == 16 ? 1 : 0;
  bool stop = false;
  const std::optional<int> limit = note_limit(duration, denominator);
  const int start_beat = score.event(page, stave, bar, slot).Beat;
  const int count = score.count(page, stave, bar);

  auto give_up = [&] { found = 0; };
  for (int i = slot + 1; i <= count; ++i) {
    const ScoreEvent& e = score.event(page, stave, bar, i);
    const int kind = e.kind_code();
    const bool in_unit = e.Beat <= start_beat + extra_beat;
    if (!done && in_unit && e.part() == ctx.reg.Work_Part) {
      if (is_sounding(kind)) {
        if (kind == EventKind::ChordNote) ++chords;
        if ((e.Flags & EventFlags::Grace) != 0) stop = true;
        if (e.Value >= RestValue || e.Duration != duration) return give_up();
        ++found;
        if (stop) return give_up();
      } else if (kind == EventKind::BarLine) {
        stop = true;
      } else if (kind == EventKind::Tuplet) {
        if (found == 0) {
          in_tuplet = true;
          // Its number of notes or chords: its members less their chord notes.
          tuplet_count = e.EntryX - e.Value - 1;
        } else {
          stop = true;
        }
      } else if (kind == EventKind::Crescendo || kind == EventKind::Decrescendo ||
                 kind == EventKind::Expression || kind == EventKind::Fingering ||
                 kind == EventKind::TieSlurStart || kind == EventKind::TieSlurEnd) {
        continue;
      }
    }
    if (!in_unit || done) {
      for (int j = i; j <= count; ++j) {
        const ScoreEvent& next = score.event(page, stave, bar, j);
        if (!is_sounding(next.kind_code())) continue;
        if (next.Duration == 8 || next.Duration == 9) found = 0;
        break;
      }
      if (e.Duration >= 8) {
        if (members() < 2) give_up();
        return;
      }
    }
    if (done) break;
    // Before any member, an event not passed over ends the search; in a tuplet, the notes or
    // chords it has left do.
    if (in_tuplet ? members() == tuplet_count : found == 0) done = true;
    if (!in_tuplet && limit && members() == *limit) done = true;
  }
  int group_limit = limit ? *limit : 3;
  if (in_tuplet) group_limit = 2;
  if (members() < group_limit) found = 0;
}

}  // namespace vellora
