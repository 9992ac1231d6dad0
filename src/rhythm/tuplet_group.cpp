/*
 * Turns a gathered tuplet group into notation: one extra event carrying the number, and new times,
 * glyphs and flags for the members. The caller fills a TupletGroup event by event, then calls
 * append_tuplet_mark and retime_tuplet_members with the registers still on the group's bar.
 * Pitches and glyphs are worked out through shared registers, so each value is put in reg.drawn or
 * taken from reg.pending right beside the call that needs it.
 */
#include "rhythm/tuplet_group.h"

#include <algorithm>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "score/music_font_glyphs.h"
#include "score/note_glyph.h"
#include "score/pitch_spelling.h"

namespace vellora {
namespace {

// Glyph codes from here up are lower case: stems down.
constexpr int32_t kFirstLowerCase = 96;

// The staff position of a note's pitch in the bar in hand, under the clef that opens the page.
double pitch_staff_y(const RhythmContext& ctx, int32_t value) {
  Registers& reg = ctx.reg;
  reg.drawn.Value = to_i16(static_cast<long long>(value));
  name_note(ctx, reg.Current_Page, reg.Current_Bar);
  const int16_t clef = ctx.score.stave_header(reg.Current_Page, reg.Current_Stave).Kind;
  return note_staff_y(clef, reg.Note_Name, reg.Pic_Scale_Height / 2.0);
}

}  // namespace

bool can_join_tuplet(const ScoreEvent& event) {
  const int16_t kind = event.kind_code();
  return kind == EventKind::Note || kind == EventKind::Rest || kind == EventKind::ChordNote ||
         kind == EventKind::AddedNote;
}

// Neither positions nor part is kept up here; the caller sets both. The start comes from the first
// call alone, so the earliest member has to be added first.
void TupletGroup::add_member(int16_t slot, const ScoreEvent& event) {
  if (members.empty()) {
    first_beat = event.Beat;
    first_tick = event.Ticks;
  }
  members.push_back(slot);
  if (event.kind_code() == EventKind::ChordNote) ++chord_notes;
}

void TupletGroup::count_event(const ScoreEvent& event) {
  if (event.GlyphChar < kFirstLowerCase)
    ++stems_up;
  else
    ++stems_down;
  // A rest has already been counted in the stem majority, but its Value is no pitch and would
  // distort the range.
  if (event.Value == RestValue) return;
  lowest = std::min(lowest.value_or(event.Value), event.Value);
  highest = std::max(highest.value_or(event.Value), event.Value);
}

int32_t tuplet_number_glyph(int positions) {
  if (positions < 2 || positions > 9) fail(kFailureSubscript, "no tuplet number");
  return MusicFontGlyph::SmallDigits[static_cast<size_t>(positions)];
}

std::optional<float> tuplet_member_duration(int positions) {
  if (positions <= 3) return DurationCode::Quav;
  if (positions <= 7) return DurationCode::SQuav;
  if (positions == 8) return DurationCode::DSQuav;
  return std::nullopt;
}

void append_tuplet_mark(const RhythmContext& ctx, const TupletGroup& group, float span_code) {
  Registers& reg = ctx.reg;
  ScoreTables& score = ctx.score;
  const double mid = reg.Pic_Scale_Height / 2.0;
  // Taken before anything is stored, so a group outside 2 to 9 positions fails with the bar
  // unchanged.
  int32_t glyph = tuplet_number_glyph(group.positions);
  double y = 0;
  if (group.stems_up > group.stems_down) {
    // Smaller y is higher. A highest note at 900 gives -200, stored as StaffY 500; anything above
    // 500 is held at -600, StaffY 100. Equal stem counts take the other branch.
    y = std::max((group.highest ? pitch_staff_y(ctx, *group.highest) : mid) - 1100, -600.0);
    glyph += 32;
  } else {
    y = std::min((group.lowest ? pitch_staff_y(ctx, *group.lowest) : mid) - 200, 700.0);
  }
  reg.pending.Flags = with_part(reg.pending.Flags, group.part);

  const int16_t page = reg.Current_Page;
  const int16_t stave = reg.Current_Stave;
  const int16_t bar = reg.Current_Bar;
  const int16_t count = add16(score.count(page, stave, bar), 1);
  Grow_Event_Slots(score, count);
  const int32_t id = Issue_Event_Id(score);
  score.Event_Locator(id) = EventLocation{page, stave, bar, count};
  const int32_t y_rel = to_i32(y);
  score.event(page, stave, bar, count) = ScoreEvent{.Kind = EventKind::Tuplet,
                                                    .Beat = group.first_beat,
                                                    .Ticks = group.first_tick,
                                                    .Value = group.chord_notes,
                                                    .Duration = span_code,
                                                    .Flags = reg.pending.Flags,
                                                    .EventId = id,
                                                    .EntryX = static_cast<int32_t>(group.members.size()),
                                                    .GlyphY = y_rel,
                                                    .GlyphChar = glyph,
                                                    .StaffY = add32(y_rel, 700)};
  // Raised only once the slot is filled, so a failure in an earlier step leaves the bar's count as
  // it was.
  score.count(page, stave, bar) = count;
  reg.Cur_Bar_Count = count;
}

void retime_tuplet_members(const RhythmContext& ctx, const TupletGroup& group, double span,
                           bool keep_durations, FailureScope& scope, std::optional<float> member_duration) {
  Registers& reg = ctx.reg;
  const double mid = reg.Pic_Scale_Height / 2.0;
  // Left empty, this makes each member keep its own Duration below; keep_durations wins even over
  // a given member_duration.
  const std::optional<float> duration =
      keep_durations ? std::nullopt
                     : (member_duration ? member_duration : tuplet_member_duration(group.positions));
  double beat = group.first_beat;
  double tick = group.first_tick;
  int16_t previous_beat = group.first_beat;
  int32_t previous_tick = group.first_tick;
  for (const int16_t slot : group.members) {
    scope.step([&] {
      ScoreEvent& member = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
      if (member.Beat > previous_beat || member.Ticks > previous_tick) {
        // Times build up unrounded and are converted only when stored. From tick 32 with span 64
        // and three positions they run 32, 53.33, then 74.67, which becomes 10.67 in the next
        // beat.
        tick += span / group.positions;
        if (tick > 64) {
          beat += 1;
          tick -= 64;
        }
      }
      // The old time must be remembered before it is overwritten below, since chord members are
      // recognised by their old times. A failure after this point still leaves the step taken, so
      // later members keep their places.
      previous_beat = member.Beat;
      previous_tick = member.Ticks;
      reg.drawn.Value = to_i16(static_cast<long long>(member.Value));
      if (has_key_number(member.kind_code()))
        name_note(ctx, reg.Current_Page, reg.Current_Bar);
      else
        Notation_Midi_to_Note(ctx, reg.Current_Page, reg.Current_Bar);
      // The stem stays as it is drawn: against the default for the note's place on the stave
      // asks for the reversed stem.
      const bool up = member.GlyphChar < kFirstLowerCase;
      // With mid at 700, a stem up at StaffY 500 gives button 2 and at 900 gives 1; exactly on 700
      // either direction gives 1.
      EntryPoint entry{.x = reg.Mouse_X,
                       .y = reg.Mouse_Y,
                       .button = static_cast<int16_t>(
                           (up && member.StaffY < mid) || (!up && member.StaffY > mid) ? 2 : 1)};
      const float length = duration.value_or(member.Duration);
      Notation_Get_Note_Char(NoteCharContext{ctx.score, reg, length, group.part, ctx.dialogs}, entry);
      member.Beat = to_i16(beat);
      member.Ticks = to_i32(tick);
      member.Duration = length;
      member.Flags |= EventFlags::TupletMember;
      member.GlyphChar = reg.pending.GlyphChar;
    });
  }
}

}  // namespace vellora
