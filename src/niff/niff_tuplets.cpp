/*
 * Works out the tuplet mark of a group that has just been completed. It counts back from the end
 * of the bar to find the first member, then runs forward to gather the time span, the pitch range
 * and the stem directions, and from these picks the duration code, the number glyph and its
 * height.
 */
#include "niff/niff_tuplets.h"

#include <algorithm>

#include "base/checked_int.h"
#include "niff/niff_context.h"
#include "score/music_font_glyphs.h"
#include "score/note_glyph.h"
#include "score/pitch_spelling.h"

namespace vellora {
namespace {

// Number glyphs above 95 are the lower-case (stem-down) characters.
constexpr int32_t kHighGlyphAbove = 95;
constexpr int32_t kLowerCase = 32;

bool is_tuplet_note(const ScoreEvent& e) {
  return e.Kind == EventKind::AddedNote && (e.Flags & EventFlags::TupletMember) != 0;
}

bool is_member(const ScoreEvent& e, int part) { return is_tuplet_note(e) && e.part() == part; }

// A span of 0, as a single-note group has, and one above 160 both fall through to 10.
float span_code(double span) {
  if (span >= 1 && span <= 48) return 8;
  if (span >= 49 && span <= 80) return 10;
  if (span >= 81 && span <= 160) return 12;
  return 10;
}

int32_t number_glyph(int notes) {
  return notes >= 2 && notes <= 9 ? MusicFontGlyph::SmallDigits[static_cast<size_t>(notes)] : 0;
}

// The height of pitch p's head in the bar in hand, under the clef in force.
double pitch_y(const NiffContext& ctx, int32_t p) {
  // The spelling call takes its pitch from drawn.Value and leaves the name in Note_Name, so the
  // register must be set first and the name read afterwards.
  Registers& reg = ctx.reg;
  reg.drawn.Value = to_i16(static_cast<long long>(p));
  Notation_Midi_to_Note(ctx, reg.Current_Page, reg.Current_Bar);
  return note_staff_y(reg.Clef_In_Force, reg.Note_Name, reg.Pic_Scale_Height / 2.0);
}

}  // namespace

std::optional<NiffTupletMark> niff_tuplet_mark(const NiffContext& ctx, int part) {
  const int16_t id = ctx.niff.NIFF_Part_Tuplets.at(static_cast<size_t>(part)).TupletId;
  const Table<int16_t, 1>& tuplet_table = ctx.niff.tags.NIFF_Tuplet_Table;
  if (!tuplet_table.contains(id)) return std::nullopt;
  const int notes = tuplet_table(id);
  const Registers& reg = ctx.reg;
  const ScoreTables& score = ctx.score;
  const int page = reg.Current_Page, stave = reg.Current_Stave, bar = reg.Current_Bar;
  const int count = score.count(page, stave, bar);

  // The first note: the group's notes counted back from the bar's end.
  int first_slot = 0;
  // With 3 notes described and members in slots 2, 4 and 5, left drops to 0 at slot 2. If the bar
  // runs out first, first_slot stays 0 and no mark is made.
  for (int s = count, left = notes; s >= 1 && left > 0; --s) {
    if (!is_member(score.event(page, stave, bar, s), part)) continue;
    if (--left == 0) first_slot = s;
  }
  if (first_slot == 0) return std::nullopt;

  const ScoreEvent& first = score.event(page, stave, bar, first_slot);
  const ScoreEvent* last = &first;
  int members = 0, low_glyphs = 0, high_glyphs = 0;
  int32_t lowest = 127, highest = 0;
  for (int j = first_slot; j <= count; ++j) {
    const ScoreEvent& e = score.event(page, stave, bar, j);
    if (!is_tuplet_note(e)) continue;
    // Events outside tuplets are stepped over, but a tuplet note of another part ends the group.
    if (e.part() != part) break;
    last = &e;
    // A rest counts as a member and towards the time span, but has no pitch to widen the range.
    if (e.Value != RestValue) {
      lowest = std::min(lowest, e.Value);
      highest = std::max(highest, e.Value);
    }
    ++(e.GlyphChar > kHighGlyphAbove ? high_glyphs : low_glyphs);
    ++members;
  }

  NiffTupletMark mark{
      .beat = first.Beat, .tick = first.Ticks, .notes = to_i16(static_cast<long long>(notes))};
  double span = 0;
  if (members > 1) {
    const double from = first.Beat * 64.0 + first.Ticks;
    const double to = last->Beat * 64.0 + last->Ticks;
    // The last member's length is taken as the average gap between members. Three members at ticks
    // 0, 21 and 42 give 3 * 42 / 2 = 63, code 10 in 4/4; over a denominator of 8 this doubles to
    // 126, code 12.
    span = checked_div(members * (to - from) / (members - 1), ctx.layout.Time_Sig_Den / 4.0);
  }
  mark.duration = span_code(span);
  mark.glyph = number_glyph(members);
  // Mostly stem-up glyphs put the number above the highest note, no less than -600; otherwise,
  // ties included, it is placed from the lowest note, no more than 700.
  if (low_glyphs > high_glyphs) {
    mark.glyph_y = std::max(to_i32(pitch_y(ctx, highest) - 1100), -600);
    mark.glyph += kLowerCase;
  } else {
    mark.glyph_y = std::min(to_i32(pitch_y(ctx, lowest) - 200), 700);
  }
  mark.staff_y = mark.glyph_y + 700;
  return mark;
}

}  // namespace vellora
