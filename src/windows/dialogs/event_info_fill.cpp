#include "windows/dialogs/event_info_fill.h"

#include <array>
#include <utility>

#include "base/number_text.h"
#include "editing/event_change.h"
#include "score/pitch_spelling.h"
#include "score/score_event.h"

namespace vellora {

std::string event_type_name(int16_t kind) {
  static constexpr std::array<std::pair<int16_t, const char*>, 20> kNames{{
      {EventKind::Note, "Insrt"},
      {EventKind::Rest, "Insrt"},
      {EventKind::BarLine, "Bar"},
      {EventKind::Clef, "Clef"},
      {EventKind::ClefChange, "Clef"},
      {EventKind::TimeSig, "Time"},
      {EventKind::KeySig, "Key"},
      {EventKind::Overflow, "Over"},
      {EventKind::ChordNote, "Crd"},
      {EventKind::AddedNote, "Add"},
      {EventKind::Tuplet, "Tup"},
      {EventKind::Crescendo, "Cres."},
      {EventKind::Decrescendo, "Decres."},
      {EventKind::Expression, "Exprs"},
      {EventKind::Fingering, "Finger"},
      {EventKind::RehearsalMark, "RhslMk"},
      {EventKind::TieSlurStart, "Slur/Tie"},
      {EventKind::TieSlurEnd, "Slur/Tie"},
      {EventKind::PageMark, "PrntMk"},
      {EventKind::SystemMark, "PrntMk"},
  }};
  for (const auto& [code, name] : kNames)
    if (code == kind) return name;
  return std::to_string(kind);
}

EventInfoFill fill_event_info(const PitchSpellingContext& ctx, int16_t slot) {
  Registers& reg = ctx.reg;
  const ScoreEvent event = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
  EventInfoFill fill;
  reg.drawn.Kind = event.kind_code();
  fill.event_type = event_type_name(reg.drawn.Kind);
  fill.event_number = std::to_string(slot);
  reg.Info_Slot = slot;
  // Only a timed kind has a time and length of its own, which Apply moves and lengthens; another
  // kind's fields hold codes (a clef's, a key's, a time word), shown as no time or length.
  if (event_info_timed(reg.drawn.Kind)) {
    fill.beat = std::to_string(event.Beat);
    fill.ticks = std::to_string(event.Ticks);
    fill.length = number_text(event.Duration);
  }
  reg.Work_Part = static_cast<int16_t>(event.Flags & EventFlags::Part);
  static constexpr std::array<const char*, 4> kParts{"None", "Upr", "Lwr", "None"};
  fill.part = kParts[static_cast<size_t>(reg.Work_Part)];
  reg.Spell_Accidental = 0;
  // Only a note or rest has a pitch, which Apply writes back from the box: the box shows its own
  // value, whatever it is, never one left from the event shown before. A note or rest names its key
  // number, the lowest keys (0..6) too, as the braille names them; a number above 128 names none.
  if (!event_info_pitched(reg.drawn.Kind)) return fill;
  reg.drawn.Value = sounding_key_number(event);
  fill.midi_number = std::to_string(reg.drawn.Value);
  if (reg.drawn.Value >= 0 && reg.drawn.Value <= 128) {
    name_note(ctx, reg.Current_Page, reg.Current_Bar);
    fill.note = reg.Note_Name;
  }
  return fill;
}

}  // namespace vellora
