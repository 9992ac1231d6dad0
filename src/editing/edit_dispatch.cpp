#include "editing/edit_dispatch.h"

#include <optional>

#include "base/failure_scope.h"
#include "editing/chord_tool.h"
#include "editing/edit_context.h"
#include "editing/event_deletion.h"
#include "editing/event_insertion.h"
#include "editing/note_tools.h"
#include "editing/staccato_tool.h"
#include "editing/tie_slur_tool.h"
#include "score/bar_ordering.h"
#include "score/clef_in_force.h"
#include "score/note_glyph.h"

namespace vellora {
namespace {

void translate_when_immediate(const EditContext& ctx, FailureScope& scope) {
  if (ctx.settings.Immediate_Translation) scope.step([&] { ctx.ports.Translate_Click(); });
}

// A first or second time bar belongs to the whole system: one in bar Current_Bar of every stave.
void insert_volta_across_staves(const EditContext& ctx, EntryPoint& at, FailureScope& scope) {
  Registers& reg = ctx.reg;
  ToolState& tool = ctx.tool;
  const int16_t beat = reg.pending.Beat;
  const int32_t tick = reg.pending.Ticks;
  const int16_t line = reg.Current_Line;
  const int16_t stave = reg.Current_Stave;
  const int16_t part = tool.Current_Part;
  for (int16_t l = 0; l < ctx.score.Staves_Per_System; ++l) {
    reg.Current_Line = l;
    scope.step([&] {
      int16_t page = reg.Current_Page;
      int16_t bar = reg.Current_Bar;
      Notation_Get_Clef(ctx.score, reg, page, l, bar);
      // Under a tenor or bass clef the volta goes with the lower part.
      const bool low = reg.Clef_In_Force == ClefCode::Tenor || reg.Clef_In_Force == ClefCode::Bass;
      tool.Current_Part = low ? 2 : 0;
      reg.pending.Beat = beat;
      reg.pending.Ticks = tick;
      Notation_Over_Write_Note(ctx, at);
      Notation_ReOrder(ctx, l, reg.Current_Bar);
    });
  }
  translate_when_immediate(ctx, scope);
  reg.pending.Beat = beat;
  reg.pending.Ticks = tick;
  reg.Current_Line = line;
  reg.Current_Stave = stave;
  tool.Current_Part = part;
}

// The volta of one stave's bar that matches the clicked one: the first at its beat and tick with
// its number.
int16_t matching_volta(const EditContext& ctx, int16_t stave, const ScoreEvent& clicked) {
  const Registers& reg = ctx.reg;
  const int count = ctx.score.count(reg.Current_Page, stave, reg.Current_Bar);
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = ctx.score.event(reg.Current_Page, stave, reg.Current_Bar, slot);
    if (e.kind_code() == EventKind::Volta && e.Beat == clicked.Beat && e.Ticks == clicked.Ticks &&
        e.Value == clicked.Value)
      return static_cast<int16_t>(slot);
  }
  return 0;
}

// Deletes the clicked volta and its twins in the other staves of the system.
void delete_volta_across_staves(const EditContext& ctx, const ScoreEvent& clicked, FailureScope& scope) {
  Registers& reg = ctx.reg;
  const int16_t line = reg.Current_Line;
  const int16_t clicked_stave = reg.Current_Stave;
  const int16_t clicked_slot = reg.Current_Slot;
  for (int16_t l = 0; l < ctx.score.Staves_Per_System; ++l) {
    scope.step([&] {
      const int16_t slot = l == clicked_stave ? clicked_slot : matching_volta(ctx, l, clicked);
      if (slot == 0) return;
      reg.Current_Line = l;
      reg.Current_Stave = l;
      reg.Current_Slot = slot;
      Notation_DelNote(ctx);
      Notation_ReOrder(ctx, l, reg.Current_Bar);
    });
  }
  reg.Current_Slot = 0;
  translate_when_immediate(ctx, scope);
  reg.Current_Line = line;
  reg.Current_Stave = clicked_stave;
}

// The event under the cursor, when there is one.
std::optional<ScoreEvent> cursor_event(const EditContext& ctx) {
  if (const ScoreEvent* e = selected_event(ctx.score, ctx.reg, ctx.reg.Current_Stave, ctx.reg.Current_Bar))
    return *e;
  return std::nullopt;
}

// A note, chord note or rest needs a note length to take a character and a place in time: with none
// in hand (a bar line, text, span or chord tool before left the length at 0, or Event Info gave the
// palette a length typed in its box) it would stand in the bar unseen, so the entry is refused and
// the transcriber told why.
bool refuse_note_without_length(const EditContext& ctx) {
  const int16_t kind = ctx.tool.Tool_State;
  const int16_t mode = ctx.tool.Edit_Mode;
  if (kind != EventKind::Note && kind != EventKind::Rest && kind != EventKind::AddedNote &&
      kind != EventKind::ChordNote)
    return false;
  if (mode != EditMode::ModeInsert && mode != EditMode::ModeAdd) return false;
  if (length_has_character(ctx.tool.Duration_Code)) return false;
  ctx.dialogs.message_box(kNoLengthInHand, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
  return true;
}

void act_by_mode(const EditContext& ctx, EntryPoint& at) {
  Registers& reg = ctx.reg;
  if (refuse_note_without_length(ctx)) return;
  switch (ctx.tool.Edit_Mode) {
    case EditMode::ModeInsert:
      Notation_AddNote(ctx, at);
      break;
    case EditMode::ModeDelete:
      Notation_DelNote(ctx);
      break;
    case EditMode::ModeChord:
      Notation_Build_Chord(ctx, at);
      break;
    case EditMode::ModeTie:
      Notation_Slur(ctx, at);
      break;
    case EditMode::ModeAccidental:
      Notation_Accidental(ctx, reg.Current_Stave, reg.Current_Bar, reg.Spell_Accidental);
      break;
    case EditMode::ModeDot:
      Notation_Add_Dot(ctx, reg.Current_Stave, reg.Current_Bar, at);
      break;
    case EditMode::ModeAdd:
      Notation_Over_Write_Note(ctx, at);
      break;
    case EditMode::ModeStaccato:
      Notation_Toggle_Staccato(ctx, reg.Current_Stave, reg.Current_Bar);
      break;
    default:
      break;  // those tools act through the stave views' mouse handlers and the dialogs
  }
}

}  // namespace

void Notation_NoteEdit(const EditContext& ctx, EntryPoint& at) {
  Registers& reg = ctx.reg;
  const int16_t mode = ctx.tool.Edit_Mode;
  FailureScope scope("Notation_NoteEdit");
  if (ctx.tool.Tool_State == EventKind::Volta &&
      (mode == EditMode::ModeInsert || mode == EditMode::ModeAdd)) {
    insert_volta_across_staves(ctx, at, scope);
    return;
  }
  std::optional<ScoreEvent> cursor;
  scope.step([&] { cursor = cursor_event(ctx); });
  if (mode == EditMode::ModeDelete && cursor && cursor->kind_code() == EventKind::Volta) {
    delete_volta_across_staves(ctx, *cursor, scope);
    return;
  }

  scope.step([&] { act_by_mode(ctx, at); });
  Notation_ReOrder(ctx, reg.Current_Stave, reg.Current_Bar);
  translate_when_immediate(ctx, scope);
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
