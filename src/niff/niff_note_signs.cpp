/*
 * Works out what accidentals, articulations, ornaments and tremolos do to the note they follow.
 * The caller first fetches that note with niff_note_just_read, then changes it in place or adds a
 * text built here. Accidentals also update Accidental_Memory, which later signs on the same staff
 * step consult.
 */
#include "niff/niff_note_signs.h"

#include "niff/niff_context.h"
#include "score/pitch_spelling.h"

namespace vellora {

ScoreEvent* niff_note_just_read(const NiffContext& ctx) {
  const Registers& reg = ctx.reg;
  const int slot = ctx.niff.NIFF_Last_Slot;
  // Slots count from 1, so 0 means no note yet. The upper check rejects a slot the current bar
  // does not hold.
  if (slot < 1 || slot > ctx.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar))
    return nullptr;
  ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
  const bool note = e.Kind == EventKind::AddedNote || e.Kind == EventKind::ChordNote;
  return note && e.Value != RestValue ? &e : nullptr;
}

int16_t niff_accidental_code(int niff_code) {
  using namespace AccidentalCode;
  switch (niff_code) {
    case 1:
      return DoubleFlat;
    case 2:
      return Flat;
    case 3:
      return Natural;
    case 4:
      return Sharp;
    case 5:
      return DoubleSharp;
    default:
      return NoAccidental;
  }
}

void niff_write_accidental(const NiffContext& ctx, ScoreEvent& note, int16_t accidental) {
  using namespace AccidentalCode;
  Registers& reg = ctx.reg;
  NiffReadState& niff = ctx.niff;
  load_bar_key(ctx.score, reg, niff.NIFF_Bar);
  // The note's letter as the key spells its value: a flat asked for would name the note below.
  reg.Spell_Accidental = 0;
  reg.drawn.Value = static_cast<int16_t>(note.Value);
  Notation_Midi_to_Note(ctx, reg.Current_Page, reg.Current_Bar);
  // Held by reference, so the assignment below updates the table itself. The offset of 64 puts
  // step 0 at entry 64.
  int16_t& in_force = niff.Accidental_Memory(niff.NIFF_Staff_Step + 64);
  const bool takes_key_out =
      accidental == Natural || ((accidental == Sharp || accidental == Flat) && in_force != Natural);
  if (takes_key_out && !reg.Note_Name.empty() &&
      key_alters_letter(ctx.pitch, reg.Key_Sig, reg.Note_Name.front())) {
    // With Key_Sig -1, a natural on an altered letter turns value 70 into 71; with Key_Sig 1 it
    // turns 66 into 65.
    if (reg.Key_Sig < 0) ++note.Value;
    if (reg.Key_Sig > 0) --note.Value;
  }
  note.Accidental = accidental;
  in_force = accidental;
  reg.Spell_Accidental = 0;
}

int32_t niff_articulated_flags(int32_t flags, int value) {
  using namespace EventFlags;
  switch (value) {
    case 2:
      return flags | Accent;
    case 3:
      // Tenuto and staccato merge in either order: the first flag is cleared and MezzoStaccato
      // replaces the pair.
      return (flags & Staccato) != 0 ? (flags & ~Staccato) | MezzoStaccato : flags | Tenuto;
    case 4:
      return (flags & Tenuto) != 0 ? (flags & ~Tenuto) | MezzoStaccato : flags | Staccato;
    default:
      return flags;
  }
}

std::string niff_ornament_text(int value) { return value >= 7 && value <= 10 ? "tr" : ""; }

std::string niff_tremolo_text(int strokes) {
  // Three strokes give "///".
  return strokes >= 1 && strokes <= 4 ? std::string(static_cast<size_t>(strokes), '/') : std::string();
}

}  // namespace vellora
