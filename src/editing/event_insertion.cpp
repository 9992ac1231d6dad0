#include "editing/event_insertion.h"

#include <optional>
#include <string>
#include <vector>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "editing/edit_context.h"
#include "editing/room_for_events.h"
#include "editing/score_rebuild.h"
#include "rhythm/auto_beam.h"
#include "rhythm/chord_ordering.h"
#include "score/bar_geometry.h"
#include "score/bar_ordering.h"
#include "score/before_first_beat.h"
#include "score/clef_in_force.h"
#include "score/cursor_stave.h"
#include "score/event_fitting.h"
#include "score/key_accidental.h"
#include "score/note_glyph.h"

namespace vellora {
namespace {

// A bar-line tool's Bar_Line_Kind: 1 is the start-repeat bar line.
constexpr int16_t kRepeatStart = 1;

int16_t& bar_count(const EditContext& ctx) {
  return ctx.score.count(ctx.reg.Current_Page, ctx.reg.Current_Stave, ctx.reg.Current_Bar);
}

// Raises the bar's count for the new event, which goes into the slot at its end for now. The slot
// holds nothing until the event is written: past the count it kept whatever stood there last (Undo
// puts back only the slots of its snapshot's count), and the placing of the new event reads the
// bar, slot and all, for the clef in force and for the notes at its time.
void open_slot(const EditContext& ctx) {
  int16_t& count = bar_count(ctx);
  count = add16(count, 1);
  const int16_t slot = count;
  ctx.reg.Cur_Bar_Count = slot;
  Grow_Event_Slots(ctx.score, slot);
  ctx.score.event(ctx.reg.Current_Page, ctx.reg.Current_Stave, ctx.reg.Current_Bar, slot) = ScoreEvent{};
}

// The clef in force at the start of the page and stave, for the signs drawn at the line start.
void refresh_clef(const EditContext& ctx) {
  int16_t page = ctx.reg.Current_Page;
  int16_t bar = 1;
  Notation_Get_Clef(ctx.score, ctx.reg, page, ctx.reg.Current_Stave, bar);
}

// A bar line stands on the middle line; clicked past tick 50 of the bar's last beat it closes the
// bar, and a start-repeat at the very start stands before the first beat.
void place_bar_line(const EditContext& ctx, double beats) {
  Registers& reg = ctx.reg;
  refresh_clef(ctx);
  reg.pending.Value = static_cast<int16_t>(EndBar - ctx.tool.Bar_Line_Kind);
  if (reg.pending.Ticks > 50 && reg.pending.Beat == beats) reg.pending.Ticks = 64;
  reg.pending.StaffY = to_i32(static_cast<double>(reg.Stave_Mid_Y));
  ctx.tool.Duration_Code = 0;
  if (ctx.tool.Bar_Line_Kind == kRepeatStart &&
      (reg.pending.Beat == 0 || (reg.pending.Beat == 1 && reg.pending.Ticks == 0))) {
    reg.pending.Beat = 0;
    reg.pending.Ticks = 52;
  }
}

void set_part_and_stem(const EditContext& ctx, const EntryPoint& at) {
  Registers& reg = ctx.reg;
  reg.pending.Flags = with_part(reg.pending.Flags, ctx.tool.Current_Part);
  if (at.button == 2) reg.pending.Flags = with_stem_flip(reg.pending.Flags);
}

// Gives the pending event its id and locator entry and writes it into slot Cur_Bar_Count.
void write_event(const EditContext& ctx, float entry_x) {
  Registers& reg = ctx.reg;
  ScoreTables& s = ctx.score;
  const int32_t id = Issue_Event_Id(s);
  s.Event_Locator(id) =
      EventLocation{reg.Current_Page, reg.Current_Stave, reg.Current_Bar, reg.Cur_Bar_Count};
  s.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, reg.Cur_Bar_Count) =
      pending_event(ctx.reg, ctx.tool, reg.pending.Kind, id, entry_x);
  // The translation's temporary span continuations come and go without changing the score.
  if (reg.pending.Kind != EventKind::SpanContinuation) reg.Score_Changed = true;
}

bool withdrawn(const Registers& reg) {
  return reg.pending.Kind < 1 || reg.pending.Value < 1 || reg.pending.Beat < 1;
}

// Snaps a note or rest clicked at the x of `at` to the Quantise grid, counted from the left edge
// of the note area, and takes its beat and 64th from there.
void snap_to_grid(const EditContext& ctx, EntryPoint& at) {
  Registers& reg = ctx.reg;
  const LayoutRegisters& layout = ctx.layout;
  const double pitch = 2 * length_of(ctx, ctx.tool.Quantise);
  const double left = layout.Bar_Left + layout.Bar_Left_Room;
  const double x = left + pitch * round_half_even(checked_div(at.x - left, pitch));
  at.x = static_cast<float>(x);
  const double p = round_half_even(100 * (1 + checked_div(x - left, layout.Beat_Width))) / 100;
  double beat = int_floor(p);
  double tick = round_half_even(64 * (p - beat));
  if (tick == 64) {
    tick = 0;
    ++beat;
  }
  if (beat < 1) {
    beat = 1;
    tick = 0;
  }
  reg.pending.Beat = to_i16(beat);
  reg.pending.Ticks = to_i32(tick);
}

// Puts the note tool back when an insertion used the kind of a note with its own time for it.
class NoteToolRestore {
 public:
  explicit NoteToolRestore(const EditContext& ctx) : ctx_(ctx) {
    if (ctx_.tool.Tool_State == EventKind::Note) {
      ctx_.tool.Tool_State = EventKind::AddedNote;
      active_ = true;
    }
  }
  ~NoteToolRestore() {
    if (active_ && ctx_.tool.Tool_State == EventKind::AddedNote) ctx_.tool.Tool_State = EventKind::Note;
  }
  NoteToolRestore(const NoteToolRestore&) = delete;
  NoteToolRestore& operator=(const NoteToolRestore&) = delete;

 private:
  EditContext ctx_;
  bool active_ = false;
};

}  // namespace

ScoreEvent pending_event(const Registers& reg, const ToolState& tool, int16_t kind, int32_t id,
                         const EventEntry& entry) {
  ScoreEvent event = reg.pending;
  event.Kind = kind;
  event.Duration = tool.Duration_Code;
  event.Accidental = entry.accidental;
  event.EventId = id;
  event.EntryX = entry.entry_x;
  return event;
}

ScoreEvent pending_event(const Registers& reg, const ToolState& tool, int16_t kind, int32_t id,
                         float entry_x) {
  return pending_event(reg, tool, kind, id,
                       EventEntry{reg.pending.Accidental, to_i32(static_cast<double>(entry_x))});
}

namespace {

// Notation_Over_Write_Note, the note sounded `sounded` long.
void over_write_note(const EditContext& ctx, EntryPoint& at, float& sounded) {
  Registers& reg = ctx.reg;
  ToolState& tool = ctx.tool;
  if (tool.Tool_State == 0) return;
  FailureScope scope("Notation_Over_Write_Note");
  const NoteToolRestore note_tool(ctx);
  reg.pending.Accidental = 0;
  reg.pending.Kind = tool.Tool_State;
  // No event stands before its bar's start: a time there (the cursor's, where the pointer last went
  // past the bar's left edge, as a dialog enters at the cursor) is the place before the first beat.
  place_within_bar(reg.pending.Beat, reg.pending.Ticks);
  if (reg.pending.Kind == EventKind::Rest) {
    reg.Note_Name = "Rest";
    Notation_Get_Note_Char(ctx, at);
    reg.pending.Kind = EventKind::AddedNote;
  }
  scope.step([&] { set_cursor_stave(ctx.score, ctx.reg); });
  if (!room_for_events(ctx, reg.Current_Page, reg.Current_Stave, reg.Current_Bar, 1)) return;

  bool opened = scope.step([&] { open_slot(ctx); });
  double beats = 0;
  scope.step([&] { beats = Notation_Beats_Per_Bar(ctx.layout); });
  bool inserted = opened;
  switch (reg.pending.Kind) {
    case EventKind::BarLine:
      scope.step([&] { place_bar_line(ctx, beats); });
      break;
    case EventKind::Volta:
      scope.step([&] { refresh_clef(ctx); });
      reg.pending.Value = static_cast<int16_t>(EndBar - tool.Volta_Kind);
      reg.pending.StaffY = 100;
      tool.Duration_Code = 0;
      break;
    case EventKind::Crescendo:
    case EventKind::Decrescendo:
      break;  // the caller has placed the marker
    case EventKind::Expression:
      reg.pending.Value = 0;
      scope.step([&] {
        reg.pending.StaffY = reg.pending.GlyphY = to_i32(static_cast<double>(at.y));
        if (ctx.score.Text_Strings(reg.pending.GlyphChar).starts_with('@'))
          reg.pending.StaffY = reg.pending.GlyphY = 700;
      });
      tool.Duration_Code = 0;
      break;
    case EventKind::Fingering:
      reg.pending.Value = 0;
      reg.pending.StaffY = reg.pending.GlyphY = at.y >= 700 ? 1325 : 75;
      tool.Duration_Code = 0;
      break;
    case EventKind::RehearsalMark:
      reg.pending.StaffY = 250;
      tool.Current_Part = 0;
      tool.Duration_Code = 0;
      break;
    case EventKind::ClefChange:
      tool.Current_Part = 0;
      tool.Duration_Code = 0;
      break;
    case EventKind::TieSlurStart:
    case EventKind::TieSlurEnd:
    case EventKind::SpanContinuation:
      tool.Duration_Code = 0;
      reg.pending.GlyphChar = 0;
      break;
    case EventKind::PageMark:
    case EventKind::SystemMark:
      tool.Current_Part = 0;
      tool.Duration_Code = 0;
      reg.pending.GlyphChar = 0;
      reg.pending.StaffY = 40;
      break;
    default:
      scope.step([&] { snap_to_grid(ctx, at); });
      scope.step([&] { Notation_Multi_Beat(ctx, at); });
      if (reg.Duplicate_Found != 0) {
        ctx.dialogs.beep();
        if (opened) --bar_count(ctx);
        return;
      }
      if (withdrawn(reg)) inserted = false;
      break;
  }
  if (inserted) {
    set_part_and_stem(ctx, at);
    scope.step([&] { apply_key_accidental(ctx.pitch, ctx.reg); });
    inserted = scope.step([&] { write_event(ctx, at.x); });
  } else if (opened) {
    scope.step([&] { reg.Cur_Bar_Count = --bar_count(ctx); });
  }
  if (inserted) {
    if (reg.pending.Kind == EventKind::BarLine) reg.pending.Beat = 0;
    if (reg.Batch_Link_Mode) return;
    Notation_ReOrder(ctx, reg.Current_Stave, reg.Current_Bar);
    scope.step([&] { Notation_Order_Chord(ctx); });
    if (ctx.settings.Auto_Beam) {
      // A chord the ordering refuses gives the notes of its part at its time their own heads,
      // whatever part the event entered is in: every part is grouped again, as a load groups it.
      scope.step([&] { auto_beam_bar_every_part(ctx); });
      ctx.ports.redraw_page();
    } else {
      reg.Draw_Stave = reg.Current_Stave;
      reg.Draw_Bar = reg.Current_Bar;
      ctx.ports.redraw_bar();
    }
  }
  scope.step([&] { ctx.ports.Midi_Midi_Sound_Note(sounded); });
  ui::report_failures(ctx.dialogs, scope);
}

// A note fitted after the notes before it stands at another time than the pointer's, where
// another clef may be in force: its head, placed at the pointer, is placed again under the clef at
// its own time, with the pitch it was named, as a rebuild of the score places it.
void place_head_again(const EditContext& ctx, EntryPoint& at) {
  Registers& reg = ctx.reg;
  const std::string& name = reg.Note_Name;
  if (name.empty() || name == "Rest" || name == "Clef") return;
  int16_t page = reg.Current_Page;
  int16_t bar = reg.Current_Bar;
  Notation_Get_Clef(ctx.score, reg, page, reg.Current_Stave, bar);
  Notation_Get_Note_Char(ctx, at);
}

// The notes the fitting pushed on to make room for the new one, found by their ids among the bar as
// it stood `before`, stand under the clefs at their new times. Returns whether any was pushed on.
bool place_notes_pushed_on(const EditContext& ctx, const std::vector<ScoreEvent>& before) {
  Registers& reg = ctx.reg;
  std::vector<NoteMove> moves;
  for (int slot = 1; slot <= bar_count(ctx); ++slot) {
    const ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
    // The new event's slot holds what stood there before it is written.
    if (slot == reg.Cur_Bar_Count || e.EventId == 0 || !has_key_number(e.kind_code())) continue;
    for (const ScoreEvent& was : before)
      if (was.EventId == e.EventId && (was.Beat != e.Beat || was.Ticks != e.Ticks))
        moves.push_back({static_cast<int16_t>(slot), was.Beat, was.Ticks});
  }
  if (!moves.empty())
    place_notes_moved_across_clefs(ctx, reg.Current_Page, reg.Current_Stave, reg.Current_Bar, moves);
  return !moves.empty();
}

// Notation_AddNote, the note sounded `sounded` long.
void add_note(const EditContext& ctx, EntryPoint& at, float& sounded) {
  Registers& reg = ctx.reg;
  if (ctx.tool.Tool_State == 0) return;
  FailureScope scope("Notation_AddNote");
  reg.pending.Kind = ctx.tool.Tool_State;
  scope.step([&] { set_cursor_stave(ctx.score, ctx.reg); });
  if (!room_for_events(ctx, reg.Current_Page, reg.Current_Stave, reg.Current_Bar, 1)) return;
  // The bar as it stands, for an event that is withdrawn after its slot was opened.
  std::vector<ScoreEvent> before;
  scope.step([&] {
    for (int i = 1; i <= bar_count(ctx); ++i)
      before.push_back(ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, i));
  });
  const bool opened = scope.step([&] { open_slot(ctx); });
  bool inserted = opened;
  bool pushed_on = false;
  if (reg.pending.Kind == EventKind::BarLine) {
    // Snapped by the bar's beats, as in Add mode: in 6/8 the last beat is beat 2.
    scope.step([&] { place_bar_line(ctx, Notation_Beats_Per_Bar(ctx.layout)); });
  } else {
    // An event without kind or value opens no slot among the others; one left without a beat
    // after the fitting is taken out again.
    if (opened && reg.pending.Kind >= 1 && reg.pending.Value >= 1) {
      const int16_t beat = reg.pending.Beat;
      const int32_t tick = reg.pending.Ticks;
      Correct_Event_Position(ctx, at.x);
      if (reg.pending.Beat != beat || reg.pending.Ticks != tick)
        scope.step([&] { place_head_again(ctx, at); });
      scope.step([&] { pushed_on = place_notes_pushed_on(ctx, before); });
    }
    inserted = opened && !withdrawn(reg);
  }
  if (!inserted && opened) {
    scope.step([&] {
      for (size_t i = 0; i < before.size(); ++i)
        ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, static_cast<int>(i) + 1) =
            before[i];
      ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar,
                      static_cast<int>(before.size()) + 1) = ScoreEvent{};
      reg.Cur_Bar_Count = bar_count(ctx) = static_cast<int16_t>(before.size());
    });
  }
  if (inserted) {
    set_part_and_stem(ctx, at);
    scope.step([&] { apply_key_accidental(ctx.pitch, ctx.reg); });
    inserted = scope.step([&] { write_event(ctx, at.x); });
    reg.pending.Accidental = 0;
  }
  if (inserted) {
    Notation_ReOrder(ctx, reg.Current_Stave, reg.Current_Bar);
    scope.step([&] { Notation_Order_Chord(ctx); });
    // The notes pushed on, of every part, can cross into later beats: every part of every beat of
    // the bar is grouped again, as a load may group it.
    if (ctx.settings.Auto_Beam) scope.step([&] { auto_beam_bar_every_part(ctx); });
    // The notes pushed on keep the heads of the times they left, a chord's head among them, which
    // their new times need not give them: the bar is rebuilt as a load of the score rebuilds it.
    if (pushed_on)
      scope.step(
          [&] { rebuild_bar_as_a_load_does(ctx, reg.Current_Page, reg.Current_Stave, reg.Current_Bar); });
    ctx.ports.redraw_page();
  }
  scope.step([&] { ctx.ports.Midi_Midi_Sound_Note(sounded); });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace

void Notation_Over_Write_Note(const EditContext& ctx, EntryPoint& at) {
  over_write_note(ctx, at, ctx.tool.Duration_Code);
}

EntryTool insert_own_event(const EditContext& ctx, const EntryTool& tool, EntryPoint& at,
                           SoundedWith sounded) {
  ToolState own = entered_with(ctx.tool, tool);
  over_write_note(with_tool(ctx, own), at,
                  sounded == SoundedWith::OwnLength ? own.Duration_Code : ctx.tool.Duration_Code);
  return EntryTool::of(own);
}

EntryTool insert_own_event(const EditContext& ctx, const EntryTool& tool, const EventPlace& place,
                           EntryPoint& at, SoundedWith sounded) {
  // The event is entered where the user would have put the cursor to enter it.
  Registers& reg = ctx.reg;
  reg.Current_Page = place.page;
  reg.Current_Line = place.line;
  reg.Current_Bar = place.bar;
  reg.pending.Beat = place.beat;
  reg.pending.Ticks = place.tick;
  return insert_own_event(ctx, tool, at, sounded);
}

void Notation_AddNote(const EditContext& ctx, EntryPoint& at) { add_note(ctx, at, ctx.tool.Duration_Code); }

EntryTool add_own_event(const EditContext& ctx, const EntryTool& tool, EntryPoint& at) {
  ToolState own = entered_with(ctx.tool, tool);
  add_note(with_tool(ctx, own), at, own.Duration_Code);
  return EntryTool::of(own);
}

void Notation_Multi_Beat(const EditContext& ctx, EntryPoint& at) {
  Registers& reg = ctx.reg;
  FailureScope scope("Notation_Multi_Beat");
  reg.Duplicate_Found = 0;
  bool marker = false;
  scope.step([&] {
    const int count = bar_count(ctx);
    const double mid = reg.Pic_Scale_Height / 2.0;
    for (int slot = 1; slot <= count; ++slot) {
      const ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
      // The whole Kind: a highlighted note is passed over.
      if (e.Kind != EventKind::Note && e.Kind != EventKind::Overflow && e.Kind != EventKind::ChordNote &&
          e.Kind != EventKind::AddedNote)
        continue;
      if (e.Beat != reg.pending.Beat || e.Ticks != reg.pending.Ticks || e.Value != reg.pending.Value) {
        marker = false;
        continue;
      }
      const int part = e.part();
      if (reg.pending.Value == RestValue && part == ctx.tool.Current_Part) marker = true;
      if (marker) {
        reg.Duplicate_Found = 1;
        return;
      }
      if (part == ctx.tool.Current_Part) {
        marker = true;
        if (ctx.tool.Current_Part > 0) reg.Duplicate_Found = 1;
      }
      // Against a unison the pending note's stem points the other way, where its own part leaves
      // the stem to the button. The head is the pending note's own, of its own part: the note
      // keeps the button as its stem flag, and a rebuild (a load with a multi-measure rest
      // rebuilds) draws the head again from its part and that flag alone. A head worked out with
      // the other note's part was another after the next rebuild or load.
      const double y = e.StaffY;
      const int32_t g = e.GlyphChar;
      if (y < mid && g > 97) at.button = 2;
      if (y < mid && g < 97) at.button = 1;
      if (y > mid && g > 97) at.button = 1;
      if (y > mid && g < 97) at.button = 2;
      Notation_Get_Note_Char(ctx, at);
    }
  });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
