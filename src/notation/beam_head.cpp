#include "notation/beam_head.h"

#include "base/checked_int.h"
#include "base/failure.h"
#include "score/clef_in_force.h"
#include "score/model_context.h"
#include "score/note_glyph.h"
#include "score/pitch_spelling.h"

namespace vellora {
namespace {

// The clef in force at an event of the bar, everything the query records given back.
int16_t clef_in_force_at(const ModelContext& ctx, std::optional<ClefWalk>& walk, const ScoreEvent& e) {
  Registers& reg = ctx.reg;
  if (reg.Draw_Stave < 0 || static_cast<size_t>(reg.Draw_Stave) >= reg.Stave_Clef.size())
    fail(kFailureSubscript, "stave out of range");
  int16_t& stave_clef_entry = reg.Stave_Clef[static_cast<size_t>(reg.Draw_Stave)];
  ScoreEvent& header = ctx.score.stave_header(reg.Current_Page, reg.Draw_Stave);
  const int16_t header_clef = header.Kind;
  const int16_t in_force = reg.Clef_In_Force;
  const int16_t stave_clef = stave_clef_entry;
  const int16_t beat = reg.Cursor_Beat;
  const int32_t tick = reg.Cursor_Tick;
  reg.Cursor_Beat = e.Beat;
  reg.Cursor_Tick = e.Ticks;
  int16_t page = reg.Current_Page;
  int16_t bar = reg.Draw_Bar;
  clef_through_walk(walk, ctx.score, reg, page, reg.Draw_Stave, bar);
  const int16_t clef = header.Kind;
  header.Kind = header_clef;
  reg.Clef_In_Force = in_force;
  stave_clef_entry = stave_clef;
  reg.Cursor_Beat = beat;
  reg.Cursor_Tick = tick;
  return clef;
}

}  // namespace

double beamed_head_y(const ModelContext& ctx, std::optional<ClefWalk>& walk, const ScoreEvent& note,
                     const ScoreEvent& clef_at) {
  Registers& reg = ctx.reg;
  reg.Draw_Value = to_i16(static_cast<long long>(note.Value));
  reg.Note_Name.clear();  // a value no name is given for has no height, never another's
  {
    // Spelled as the note itself is written.
    struct Spelling {
      Registers& reg;
      ~Spelling() { reg.Spell_Event_Accidental = 0; }
    } spelling{reg};
    reg.Spell_Event_Accidental = note.Accidental;
    Notation_Midi_to_Note(ctx, reg.Current_Page, reg.Draw_Bar);
  }
  return note_staff_y(clef_in_force_at(ctx, walk, clef_at), reg.Note_Name, reg.Pic_Scale_Height / 2.0);
}

}  // namespace vellora
