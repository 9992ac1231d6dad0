#include "editing/note_tools.h"

#include <cmath>

#include "base/failure_scope.h"
#include "editing/current_event_registers.h"
#include "editing/edit_context.h"
#include "editing/event_retiming.h"
#include "rhythm/auto_beam.h"
#include "rhythm/chord_heads.h"
#include "score/bar_ordering.h"
#include "score/entry_tool.h"
#include "score/note_glyph_registers.h"

namespace vellora {

bool is_note(const ScoreEvent& e) {
  const int16_t kind = e.kind_code();
  const bool note = kind == EventKind::Note || kind == EventKind::Overflow || kind == EventKind::ChordNote ||
                    kind == EventKind::AddedNote;
  return note && e.Value != RestValue;
}

ScoreEvent* selected_event(ScoreTables& score, const Registers& reg, int16_t stave, int16_t bar) {
  const int slot = reg.Current_Slot;
  if (slot < 1 || slot > score.count(reg.Current_Page, stave, bar)) return nullptr;
  return &score.event(reg.Current_Page, stave, bar, slot);
}

ScoreEvent* selected_note(ScoreTables& score, const Registers& reg, int16_t stave, int16_t bar) {
  ScoreEvent* e = selected_event(score, reg, stave, bar);
  return e != nullptr && is_note(*e) ? e : nullptr;
}

namespace {

int16_t next_accidental(int16_t tool, int16_t old) {
  using namespace AccidentalCode;
  switch (tool) {
    case Sharp:
      return old == Sharp ? DoubleSharp : old == DoubleSharp ? NoAccidental : Sharp;
    case Flat:
      return old == Flat ? DoubleFlat : old == DoubleFlat ? NoAccidental : Flat;
    case Natural:
      return old == Natural ? NoAccidental : Natural;
    default:
      return old;
  }
}

// The pitch a written accidental sounds, from the note's written pitch.
int16_t sounding_value(int16_t value, int16_t accidental, const std::string& note_letter) {
  using namespace AccidentalCode;
  switch (accidental) {
    case Sharp:
      return static_cast<int16_t>(value + 1);
    case Flat:
      return static_cast<int16_t>(value - 1);
    case DoubleSharp:
      return static_cast<int16_t>(value + 2);
    case DoubleFlat:
      return static_cast<int16_t>(value - 2);
    case Natural:
      if (note_letter.find('b') != std::string::npos) return static_cast<int16_t>(value + 1);
      if (note_letter.find('#') != std::string::npos) return static_cast<int16_t>(value - 1);
      return value;
    default:
      return value;
  }
}

}  // namespace

void Notation_Accidental(const EditContext& ctx, int16_t& stave, int16_t& bar, int16_t& work) {
  Registers& reg = ctx.reg;
  FailureScope scope("Notation_Accidental");
  ScoreEvent* note = nullptr;
  scope.step([&] { note = selected_note(ctx.score, ctx.reg, stave, bar); });
  if (note == nullptr) {
    work = 0;
    ui::report_failures(ctx.dialogs, scope);
    return;
  }
  work = next_accidental(ctx.tool.Accidental_Tool, note->Accidental);
  note->Accidental = work;
  note->Flags &= EventFlags::AltMark - 1;  // the mark and every bit above it
  if (reg.Mouse_Button == 2) note->Flags |= EventFlags::AltMark;
  reg.pending.Value = sounding_value(note->Value, work, reg.Note_Letter);
  reg.Score_Changed = true;
  work = 0;
  scope.step([&] { ctx.ports.Midi_Midi_Sound_Note(ctx.tool.Duration_Code); });
  if (ctx.settings.Auto_Beam) scope.step([&] { Notation_Auto_Beam(ctx, ctx.tool.Current_Part); });
  reg.Draw_Stave = stave;
  reg.Draw_Bar = bar;
  // Ordered before the redraw, so that the accidentals it carries through the bar are drawn.
  Notation_ReOrder(ctx, reg.Draw_Stave, reg.Draw_Bar);
  ctx.ports.redraw_page();
  ui::report_failures(ctx.dialogs, scope);
}

void Notation_Add_Dot(const EditContext& ctx, int16_t& stave, int16_t& bar, EntryPoint& at) {
  Registers& reg = ctx.reg;
  // A rest takes its dots as a note does: the tool asks nothing of the event's kind.
  ScoreEvent* event = nullptr;
  try {
    event = selected_event(ctx.score, ctx.reg, stave, bar);
  } catch (const Failure&) {
    // Failures of the dot tool end it without a message.
  }
  if (event == nullptr) return;
  const float d = event->Duration;
  if (d >= DurationCode::SBreve) return;
  // The dots a code carries show in the fraction of its half.
  const double half = d / 2.0;
  const double f = half - std::floor(half);
  float step = 0;
  if (f == 0)
    step = 1;
  else if (f == 0.5)
    step = 0.5f;
  else if (f == 0.75)
    step = 0.25f;
  else if (f == 0.875)
    step = -1.75f;
  else
    return;

  reg.pending.Kind = event->Kind;
  load_current_event_registers(reg, *event);
  // The event stays where it was entered.
  at.x = static_cast<float>(event->EntryX);
  load_note_glyph(reg, *event);
  reg.Current_Stave = stave;
  reg.Current_Bar = bar;
  // The bar is laid out again with the dotted length, for the event's own part.
  const int32_t id = event->EventId;
  const bool without_character = is_note(*event) && event->GlyphChar == 0;
  ToolState dotted =
      entered_with(ctx.tool, {ctx.tool.Tool_State, d + step, static_cast<int16_t>(event->part())});
  edit_bar_keeping_marks(with_tool(ctx, dotted), at);
  // The dotted note keeps its character; a note that had none (entered with no length in hand)
  // takes the one of its dotted length, as its entry would have placed it, so that it is drawn.
  if (!without_character) return;
  skip_failure([&] {
    const ScoreEvent* placed = locate_event(ctx.score, id);
    if (placed == nullptr || placed->GlyphChar != 0) return;
    const EventLocation where = ctx.score.Event_Locator(id);
    if (where.Page != reg.Current_Page || where.Stave != reg.Current_Stave || where.Bar != reg.Current_Bar)
      return;
    set_head_as_entered(ctx, where.Slot, TimeInBar{placed->Beat, placed->Ticks});
  });
}

}  // namespace vellora
