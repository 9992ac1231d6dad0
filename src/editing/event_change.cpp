#include "editing/event_change.h"

#include <algorithm>

#include "base/checked_int.h"
#include "editing/current_event_registers.h"
#include "editing/edit_context.h"
#include "editing/event_retiming.h"
#include "score/bar_geometry.h"
#include "score/bar_ordering.h"
#include "score/clef_in_force.h"
#include "score/entry_point.h"
#include "score/note_glyph.h"
#include "score/note_glyph_registers.h"
#include "score/pitch_spelling.h"
#include "score/score_event.h"

namespace vellora {

bool event_info_pitched(int16_t kind) {
  switch (kind) {
    case EventKind::Note:
    case EventKind::Rest:
    case EventKind::Overflow:
    case EventKind::ChordNote:
    case EventKind::AddedNote:
      return true;
    default:
      return false;
  }
}

bool event_info_timed(int16_t kind) {
  return event_info_pitched(kind) || kind == EventKind::ClefChange || is_mark_beside_notes(kind);
}

int32_t sounding_key_number(const ScoreEvent& event) {
  switch (event.Accidental) {
    case AccidentalCode::Sharp:
    case AccidentalCode::KeySharp:
      return add32(event.Value, 1);
    case AccidentalCode::Flat:
    case AccidentalCode::KeyFlat:
      return add32(event.Value, -1);
    case AccidentalCode::DoubleSharp:
      return add32(event.Value, 2);
    case AccidentalCode::DoubleFlat:
      return add32(event.Value, -2);
    default:
      return event.Value;
  }
}

namespace {

// Whether the change asks for anything the event does not have: a time or length of a timed kind,
// a key number of a note or rest, a part of a note, rest or tuplet mark (the kinds whose part the
// edit writes).
bool asks_for_change(const ScoreEvent& event, int16_t beat, int32_t ticks, float length,
                     const EventChange& change, const EntryTool& tool) {
  const int16_t kind = event.kind_code();
  if (beat != event.Beat || ticks != event.Ticks || length != event.Duration) return true;
  if (event_info_pitched(kind) && change.key_number != sounding_key_number(event)) return true;
  const bool takes_part = event_info_pitched(kind) || kind == EventKind::Tuplet;
  return takes_part && change.part.value_or(tool.part) != event.part();
}

// The x at which an event at (beat, ticks) of bar `place` stands, as the drawing places it; the
// working time and bar geometry are left as they are.
float x_in_bar(const EditContext& ctx, const EventLocation& place, int16_t beat, int32_t ticks) {
  LayoutRegisters geometry = ctx.layout;
  load_bar_time_signature(geometry, ctx.score, place.Page, place.Bar);
  bar_offsets_on_page(BarGeometryContext(ctx.score, ctx.reg, geometry, ctx.dialogs), place.Page, place.Bar);
  Notation_Beat_Width(geometry, geometry.Time_Sig_Num, geometry.Time_Sig_Den);
  return static_cast<float>(event_x(geometry, beat, ticks));
}

// One change of the event, made twice: the second follows the event by its id wherever the first
// moved it.
class EventChanger {
 public:
  EventChanger(const EditContext& ctx, const EventChange& change, EntryTool& tool, EntryPoint& at)
      : ctx_(ctx), change_(change), tool_(tool), at_(at) {}

  // One pass on the event with id `id` at (`beat`, `ticks`), `length` long; false when it is no
  // longer in the bar at the cursor.
  bool pass(int32_t id, int16_t beat, int32_t ticks, float length);

  std::optional<std::string> note_name;
  // Whether a pass gave the note back a natural after its edit had translated the score.
  bool natural_restored = false;

 private:
  // Writes the accidental the name in Note_Name asks for in the key of the bar (and the value one
  // below a sharp or above a flat); true when the note keeps a natural against the key.
  bool spell_in_key(int32_t value);
  // Gives the event with id `id` back the natural of a letter the key alters.
  void restore_natural(int32_t id);

  const EditContext& ctx_;
  const EventChange& change_;
  EntryTool& tool_;
  EntryPoint& at_;
};

bool EventChanger::pass(int32_t id, int16_t beat, int32_t ticks, float length) {
  Registers& reg = ctx_.reg;
  ScoreTables& tables = ctx_.score;
  const ScoreEvent* found = id != 0 ? locate_event(tables, id) : nullptr;
  if (found == nullptr) return false;
  const EventLocation place = tables.Event_Locator(id);
  if (place.Page != reg.Current_Page || place.Stave != reg.Current_Stave || place.Bar != reg.Current_Bar)
    return false;
  reg.Info_Slot = place.Slot;
  const ScoreEvent event = *found;
  // A clef, signature, text, mark or tuplet number has no pitch: the MIDI box names nothing for it,
  // and its value, character and place stay its own.
  const bool pitched = event_info_pitched(event.kind_code());
  // The edit is made with the change's length and part, on a tool of its own.
  ToolState lent = entered_with(ctx_.tool, {tool_.kind, length, change_.part.value_or(tool_.part)});
  const EditContext edit = with_tool(ctx_, lent);

  if (pitched) {
    reg.drawn.Value = change_.key_number;
    // Every key number has its name, the lowest keys too: the accidental below is read from it.
    name_note(edit, reg.Current_Page, reg.Current_Bar);
  }
  load_current_event_registers(reg, event);
  // The time and pitch are the change's.
  reg.pending.Beat = beat;
  reg.pending.Ticks = ticks;
  if (pitched) {
    reg.pending.Value = static_cast<int16_t>(std::clamp(reg.drawn.Value, -32768, 32767));
    // The head stands under the clef in force at the event's new time, not whichever clef the
    // last query of another bar or page left in the stave's header.
    int16_t page = place.Page;
    int16_t bar = place.Bar;
    Notation_Get_Clef(tables, reg, page, place.Stave, bar);
  }
  // A pitched event is entered again at the pointer; any other keeps its own entry x and stem.
  EntryPoint entry = at_;
  if (pitched) {
    // With no button pressed on a stave yet (right after a load) the note is placed with the one it
    // was entered with, so that it takes the character of its length; a length without characters
    // keeps the note's own, never the one the registers last held.
    if (entry.button == 0) entry.button = entered_button(event);
    load_note_glyph(reg, event);
    Notation_Get_Note_Char(edit, entry);
    note_name = reg.Note_Name;
  } else {
    reg.pending.GlyphChar = event.GlyphChar;
    reg.pending.GlyphY = event.GlyphY;
    reg.pending.StaffY = event.StaffY;
    entry.button = (event.Flags & EventFlags::StemFlip) != 0 ? 2 : 1;
    entry.x = static_cast<float>(event.EntryX);
    // A hairpin's end given another time is entered where that time stands, so that the wedge,
    // which ends at its end marker's x, ends there.
    const bool moved = beat != event.Beat || ticks != event.Ticks;
    if (moved && is_hairpin(event.kind_code()) && event.Value == HairpinSecondPoint)
      entry.x = x_in_bar(ctx_, place, beat, ticks);
  }
  // The stem button the edit takes is the pointer's from now on.
  at_.button = entry.button;
  reg.Current_Slot = reg.Info_Slot;
  const bool keeps_natural = pitched && event.Value > 0 && event.Value < 129 && !reg.Note_Name.empty() &&
                             spell_in_key(reg.drawn.Value);
  Notation_Edit_Bar(edit, entry);
  tool_.length = lent.Duration_Code;
  if (keeps_natural) restore_natural(id);
  return true;
}

void EventChanger::restore_natural(int32_t id) {
  ScoreTables& tables = ctx_.score;
  ScoreEvent* edited = locate_event(tables, id);
  if (edited == nullptr) return;
  edited->Accidental = AccidentalCode::Natural;
  // The edit ordered the bar while the note held the key's accidental, so the natural reached none
  // of the later notes of its pitch: ordered again, the bar holds the natural in force on them, as
  // the score saved and loaded back does.
  const EventLocation place = tables.Event_Locator(id);
  if (place.Page == ctx_.reg.Current_Page) Notation_ReOrder(ctx_, place.Stave, place.Bar);
  natural_restored = true;
}

bool EventChanger::spell_in_key(int32_t value) {
  Registers& reg = ctx_.reg;
  bool keeps_natural = false;
  const std::string letter = reg.Note_Name.substr(0, 1);
  const int key_entry = reg.Key_Sig + 8;
  const bool key_altered = key_entry >= 1 && key_entry <= ctx_.pitch.Key_Letters.upper() &&
                           ctx_.pitch.Key_Letters(key_entry).find(letter) != std::string::npos;
  if (key_altered) {
    if (reg.Key_Sig < 0) reg.pending.Accidental = AccidentalCode::KeyFlat;
    if (reg.Key_Sig > 0) reg.pending.Accidental = AccidentalCode::KeySharp;
  }
  const bool sharp = reg.Note_Name.find('#') != std::string::npos;
  const bool flat = reg.Note_Name.find('b') != std::string::npos;
  if (!sharp && !flat) {
    const int16_t a = reg.pending.Accidental;
    reg.pending.Accidental =
        (a == 1 || a == 2 || a == 4 || a == 5) ? AccidentalCode::Natural : AccidentalCode::NoAccidental;
    if (key_altered) {
      reg.pending.Accidental = AccidentalCode::Natural;
      keeps_natural = true;
    }
  } else if (sharp) {
    reg.pending.Accidental = AccidentalCode::Sharp;
    reg.pending.Value = static_cast<int16_t>(value - 1);
  } else {
    reg.pending.Accidental = AccidentalCode::Flat;
    reg.pending.Value = static_cast<int16_t>(value + 1);
  }
  return keeps_natural;
}

}  // namespace

EventChangeResult change_event(const EditContext& ctx, int16_t slot, const EventChange& change,
                               EntryTool& tool, EntryPoint& at) {
  const Registers& reg = ctx.reg;
  if (slot < 1 || slot > ctx.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar)) return {};
  const ScoreEvent event = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
  int16_t beat = event.Beat;
  int32_t ticks = event.Ticks;
  float length = event.Duration;
  // An untimed event keeps its own time and length: what the user gave was another event's.
  if (event_info_timed(event.kind_code())) {
    const std::optional<double>& b = change.beat;
    const std::optional<double>& k = change.ticks;
    if (!b || !k || *b < 0 || *b > 32767 || *k < 0 || *k > 63) return {EventChangeOutcome::BadTime, {}};
    beat = static_cast<int16_t>(*b);
    ticks = static_cast<int32_t>(*k);
    length = change.length;
  }
  if (event_info_pitched(event.kind_code()) && !length_has_character(length))
    return {EventChangeOutcome::BadLength, {}};
  if (!asks_for_change(event, beat, ticks, length, change, tool)) {
    // Every Apply leaves the score marked as changed, as the edit that re-places an event marks it,
    // though this one moves and draws nothing.
    ctx.reg.Score_Changed = true;
    return {EventChangeOutcome::Unchanged, {}};
  }
  EventChanger changer(ctx, change, tool, at);
  if (changer.pass(event.EventId, beat, ticks, length)) changer.pass(event.EventId, beat, ticks, length);
  // The edit translated the score while the note held the key's accidental: the braille would show
  // the note without its natural until the next translation.
  if (changer.natural_restored && ctx.settings.Immediate_Translation) ctx.ports.Translate_Click();
  ctx.ports.redraw_page();
  return {EventChangeOutcome::Changed, changer.note_name};
}

}  // namespace vellora
