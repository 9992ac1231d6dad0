#include "windows/dialogs/event_info_fill.h"

#include <array>
#include <utility>

#include "base/checked_int.h"
#include "base/number_text.h"
#include "editing/event_change.h"
#include "score/pitch_spelling.h"
#include "score/score_event.h"

namespace vellora {

namespace {

// Semitones an accidental adds to the written note.
int alteration(int16_t accidental) {
  switch (accidental) {
    case AccidentalCode::Sharp:
    case AccidentalCode::KeySharp:
      return 1;
    case AccidentalCode::Flat:
    case AccidentalCode::KeyFlat:
      return -1;
    case AccidentalCode::DoubleSharp:
      return 2;
    case AccidentalCode::DoubleFlat:
      return -2;
    default:
      return 0;
  }
}

}  // namespace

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

EventInfoFill fill_event_info(const PitchSpellingContext& ctx, int16_t slot, EventInfoSource source) {
  Registers& reg = ctx.reg;
  const ScoreEvent event = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
  EventInfoFill fill;
  reg.drawn.Kind = event.kind_code();
  fill.event_type = event_type_name(reg.drawn.Kind);
  fill.event_number = std::to_string(slot);
  reg.Info_Slot = slot;
  // Every kind shows its own time and length, a clef or a key too: the boxes never show those of the
  // event shown before as if they were this one's. Apply moves and lengthens only the timed kinds.
  fill.beat = std::to_string(event.Beat);
  fill.ticks = std::to_string(event.Ticks);
  fill.length = number_text(event.Duration);
  reg.Work_Part = static_cast<int16_t>(event.Flags & EventFlags::Part);
  static constexpr std::array<const char*, 4> kParts{"None", "Upr", "Lwr", "None"};
  fill.part = kParts[static_cast<size_t>(reg.Work_Part)];
  // The box shows the event's own value, whatever its kind: Apply writes it back, and a value left
  // from the event shown before would go into this one.
  reg.drawn.Value = add32(event.Value, alteration(event.Accidental));
  fill.midi_number = std::to_string(reg.drawn.Value);
  reg.Spell_Accidental = 0;
  // A note or rest names its key number, the lowest keys (0..6) too, as the braille names them.
  // Another kind's value (a clef, a key) below 7, and any number above 128, name no note: a click
  // keeps the name the box showed, a step leaves the event it named and shows none.
  if (event_info_pitched(reg.drawn.Kind) && reg.drawn.Value >= 0 && reg.drawn.Value <= 128) {
    name_note(ctx, reg.Current_Page, reg.Current_Bar);
    fill.note = reg.Note_Name;
  } else if (reg.drawn.Value >= 7 && reg.drawn.Value <= 128) {
    Notation_Midi_to_Note(ctx, reg.Current_Page, reg.Current_Bar);
    fill.note = reg.Note_Name;
  } else if (source == EventInfoSource::Step) {
    fill.note = "";
  }
  return fill;
}

}  // namespace vellora
