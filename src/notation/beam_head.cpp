/*
 * Measures the heights that stems and beams are drawn from. place_beam_group measures each head
 * under the clef at its own time, then measures the highest or lowest one again under the clef at
 * the last member and limits the result. Each measurement first names the pitch through the shared
 * registers and then looks up the clef, so the name left behind is that of the extreme note, not
 * of the last member.
 */
#include "notation/beam_head.h"

#include "base/checked_int.h"
#include "base/failure.h"
#include "base/rounding.h"
#include "notation/beam_groups.h"
#include "notation/beam_shapes.h"
#include "notation/drawn_stave_clef.h"
#include "score/clef_in_force.h"
#include "score/note_glyph.h"
#include "score/pitch_spelling.h"

namespace vellora {
namespace {

// The clef in force at an event of the bar, everything the query records given back.
int16_t clef_in_force_at(const ScorePitchContext& ctx, std::optional<ClefWalk>& walk, const ScoreEvent& e) {
  Registers& reg = ctx.reg;
  int16_t& stave_clef_entry = drawn_stave_clef(reg);
  ScoreEvent& header = ctx.score.stave_header(reg.Current_Page, reg.Draw_Stave);
  const int16_t header_clef = header.Kind;
  const int16_t in_force = reg.Clef_In_Force;
  const int16_t stave_clef = stave_clef_entry;
  const int16_t beat = reg.pending.Beat;
  const int32_t tick = reg.pending.Ticks;
  // The query takes its time from the pending registers, so the event's beat and ticks stand in
  // for the cursor's until it is done.
  reg.pending.Beat = e.Beat;
  reg.pending.Ticks = e.Ticks;
  int16_t page = reg.Current_Page;
  int16_t bar = reg.Draw_Bar;
  clef_through_walk(walk, ctx.score, reg, page, reg.Draw_Stave, bar);
  // The answer arrives in the header's Kind and must be read before the header's own clef is put
  // back.
  const int16_t clef = header.Kind;
  header.Kind = header_clef;
  reg.Clef_In_Force = in_force;
  stave_clef_entry = stave_clef;
  reg.pending.Beat = beat;
  reg.pending.Ticks = tick;
  return clef;
}

}  // namespace

double beamed_head_y(const ScorePitchContext& ctx, std::optional<ClefWalk>& walk, const ScoreEvent& note,
                     const ScoreEvent& clef_at) {
  Registers& reg = ctx.reg;
  reg.drawn.Value = to_i16(static_cast<long long>(note.Value));
  reg.Note_Name.clear();  // a value no name is given for has no height, never another's
  {
    // Spelled as the note itself is written.
    struct Spelling {
      // The destructor clears the accidental when the block ends, even if naming the pitch throws,
      // so it cannot colour the next pitch named.
      Registers& reg;
      ~Spelling() { reg.Spell_Event_Accidental = 0; }
    } spelling{reg};
    reg.Spell_Event_Accidental = note.Accidental;
    if (has_key_number(note.kind_code()))
      name_note(ctx, reg.Current_Page, reg.Draw_Bar);
    else
      Notation_Midi_to_Note(ctx, reg.Current_Page, reg.Draw_Bar);
  }
  return note_staff_y(clef_in_force_at(ctx, walk, clef_at), reg.Note_Name, reg.Pic_Scale_Height / 2.0);
}

PlacedBeamGroup place_beam_group(const ScorePitchContext& ctx, std::optional<ClefWalk>& walk,
                                 const BeamGroup& group,
                                 const std::function<double(const ScoreEvent&)>& head_x) {
  const Registers& reg = ctx.reg;
  PlacedBeamGroup placed;
  const ScoreEvent* highest = nullptr;
  const ScoreEvent* lowest = nullptr;
  for (int16_t slot : group.slots) {
    const ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, slot);
    // Strict comparisons keep the first slot among equal values.
    if (highest == nullptr || e.Value > highest->Value) highest = &e;
    if (lowest == nullptr || e.Value < lowest->Value) lowest = &e;
    placed.members.push_back(
        {round_half_even(head_x(e)), round_half_even(beamed_head_y(ctx, walk, e, e)), &e});
  }
  // Needs at least one slot, as back() on an empty vector is undefined; gather_beam_groups returns
  // no empty group.
  const ScoreEvent& last = *placed.members.back().event;
  // A tie, such as two heads of each kind, gives stems up.
  placed.down = group.stems_down > group.stems_up;
  if (placed.down) {
    placed.y = std::min(beamed_head_y(ctx, walk, *lowest, last), kLowestDownBeamReference);
  } else {
    placed.y = beamed_head_y(ctx, walk, *highest, last);
    // A head at 300 is taken at 350 and one at 1200 at 1000, while one at 1100 stays, being within
    // the limit of 1125.
    if (placed.y < kHighestBeamReference) {
      placed.y = kHighestBeamReference;
    } else if (placed.y > kLowBeamReferenceLimit) {
      placed.y = kLowBeamReference;
    }
  }
  return placed;
}

}  // namespace vellora
