/*
 * Handles the keyboard for the stave pictures. Key down deals with scrolling, pages, parts and
 * grace notes, key press with the characters that choose note values, open dialogs or start an
 * entry, and key up ends the tuplet tool's Shift state. The edits work through the shared
 * registers: the pending fields are filled first, then an editing call is given a pointer entry
 * built on them. The down and press handlers run their work as steps of a failure scope and report
 * what failed once, at the end.
 */
#include "windows/notation/stave_view_keys.h"

#include <array>
#include <optional>
#include <string>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/rounding.h"
#include "editing/event_insertion.h"
#include "editing/event_retiming.h"
#include "score/kept_tool.h"
#include "score/note_glyph.h"
#include "score/score_event.h"
#include "score/score_tables.h"
#include "ui/picture_box.h"
#include "ui/scroll_bar.h"
#include "windows/common/pointer_entry.h"
#include "windows/dialogs/parts_window.h"
#include "windows/notation/notation_window.h"
#include "windows/notation/stave_view_context.h"

namespace vellora {

namespace {

// Virtual key codes, not characters: 71 is the G key with or without Shift, so these are for key
// down, while key press compares characters.
enum KeyCode {
  kEnter = 13,
  kPageUp = 33,
  kPageDown = 34,
  kEnd = 35,
  kHome = 36,
  kLeft = 37,
  kUp = 38,
  kRight = 39,
  kDown = 40,
  kDigitZero = 48,
  kLetterG = 71
};

constexpr const char* kNoRoomForAPage =
    "The score cannot have another page: it would be too large to save and load again.";

// Indexed by the digit less one: key 1 gives "SBreve", key 7 gives "SDSQuav".
constexpr std::array<const char*, 7> kNoteValueKeys{"SBreve", "Minim",  "Crot",   "Quav",
                                                    "SQuav",  "DSQuav", "SDSQuav"};

// The selected event becomes a grace note, slashed when it was selected with the left button. With
// a tool of no length in hand, a note or rest keeps its own length and pitch.
void make_grace_note(const StaveViewContext& ctx, FailureScope& scope) {
  Registers& reg = ctx.reg;
  ToolState& tool = ctx.tool;
  reg.pending.Flags |= EventFlags::Grace;
  // Puts the tool's length back when the function returns, whatever the steps below leave in it.
  const KeptTool kept(tool, {.duration = true});
  const bool slashed = reg.Mouse_Button == ui::kLeftButton;
  reg.pending.PartnerId = slashed ? 1 : 0;
  scope.step([&] { locate_mouse(ctx); });
  // Stays false if the test fails, and the edit then takes the route through the tool's glyph.
  bool keeps_its_music = false;
  scope.step([&] { keeps_its_music = selected_note_keeps_its_music(ctx); });
  {
    PointerEntry pointer(reg);
    if (keeps_its_music) {
      const MovedNote grace = slashed ? MovedNote::SlashedGraceNote : MovedNote::GraceNote;
      scope.step([&] { move_selected_note(ctx, pointer.at(), grace); });
    } else {
      scope.step([&] { Notation_Get_Note_Char(ctx, pointer.at()); });
      scope.step([&] { Notation_Edit_Bar(ctx, pointer.at()); });
    }
  }
  // The grace flag must not reach the next entry. With the slot at 0 nothing is selected, so
  // another G does nothing until an event is selected again.
  reg.pending.Flags = 0;
  reg.Current_Slot = 0;
}

// The arrows, Home and End scroll the page in the window; Page Up goes to the top of the page and
// then to the page before, Page Down to the next page.
void scroll_or_turn(const StaveViewContext& ctx, int key_code, FailureScope& scope) {
  ui::ScrollBar& across = ctx.notation_window.horizontal_scroll_bar;
  ui::ScrollBar& down = ctx.notation_window.vertical_scroll_bar;
  const double tenth = down.max() / 10.0;
  switch (key_code) {
    case kEnd:
      return (void)scope.step([&] { across.set_value(across.max()); });
    case kHome:
      return (void)scope.step([&] { across.set_value(across.min()); });
    case kRight:
      // The guards keep the bar within its range: with limits 0 and 100, Right takes 89 to 99 but
      // leaves 90 alone, and Left takes 10 to 0 but leaves 9.
      if (across.value() < across.max() - 10) scope.step([&] { across.set_value(across.value() + 10); });
      return;
    case kLeft:
      if (across.value() > across.min() + 9) scope.step([&] { across.set_value(across.value() - 10); });
      return;
    case kDown:
      return (void)scope.step([&] {
        // With a maximum of 1234 a step is 123: from 1000 the bar goes to 1123, but from 1200,
        // already past 1234 - 123.4, it goes straight to 1234. Up mirrors this at the minimum.
        down.set_value(down.max() - tenth > down.value() ? to_i32(down.value() + round_half_even(tenth))
                                                         : down.max());
      });
    case kUp:
      return (void)scope.step([&] {
        down.set_value(down.value() > down.min() + tenth ? to_i32(down.value() - round_half_even(tenth))
                                                         : down.min());
      });
    case kPageUp:
      return (void)scope.step([&] {
        if (down.value() > down.min())
          down.set_value(down.min());
        else
          ctx.notation_window.Move_Up();
      });
    case kPageDown:
      return (void)scope.step([&] { ctx.notation_window.Move_Down(); });
    default:
      return;
  }
}

// n must be 1 to 7, as it indexes the table unchecked; the key press handler lets only those
// digits through. Key and index are set before the palette button is pressed, so that they already
// agree with it.
void choose_note_value(const StaveViewContext& ctx, int n) {
  ToolState& tool = ctx.tool;
  tool.Tool2_Key = kNoteValueKeys[static_cast<size_t>(n - 1)];
  tool.Tool2_Index = static_cast<int16_t>(n);
  ctx.frame.press_palette_button(n);
}

void show_lyrics(const StaveViewContext& ctx) {
  Registers& reg = ctx.reg;
  // The lyric text is looked up by the bar's number in the whole score, while the editor is given
  // the page and the bar within it.
  const int absolute_bar = ctx.score.absolute_bar(reg.Current_Page, reg.Current_Bar);
  ctx.view_ports.show_lyrics(reg.Current_Page, reg.Current_Bar,
                             ctx.score.Lyric_Text(reg.Current_Stave, absolute_bar));
  reg.Draw_Stave = reg.Current_Stave;
  reg.Draw_Bar = reg.Current_Bar;
  ctx.ports.redraw_bar();
}

// Free placement on and off: the resolution in force is kept while the pointer places events at
// its exact x, and comes back with the label it had. Nothing kept yet (the resolution spin set 1)
// leaves the resolution at 1.
void toggle_free_placement(const StaveViewContext& ctx) {
  ToolState& tool = ctx.tool;
  StaveViewState& view = ctx.view;
  ui::Label& label = ctx.frame.status_label();
  // A resolution below 2 means free placement is on. From a resolution of 8 labelled "Q", the
  // first press keeps both and shows 1 and "*"; the second brings back 8 and "Q".
  if (tool.Quantise < 2) {
    if (view.Quantise_Saved < 1) return;
    tool.Quantise = view.Quantise_Saved;
    label.set_caption(std::string(1, static_cast<char>(view.Quantise_Char_Saved)));
    return;
  }
  view.Quantise_Saved = tool.Quantise;
  const std::string& caption = label.caption();
  // Only the first character is kept, and it must be read before "*" replaces the caption. Going
  // through unsigned char keeps a character above 127 from turning negative.
  view.Quantise_Char_Saved = caption.empty() ? 0 : static_cast<unsigned char>(caption[0]);
  tool.Quantise = 1;
  label.set_caption("*");
}

void insert_rehearsal_mark(const StaveViewContext& ctx) {
  Registers& reg = ctx.reg;
  ToolState& tool = ctx.tool;
  ScoreTables& score = ctx.score;
  const std::string answer = ctx.dialogs.input_box("Rehearsal Mark", "Rehearsal Mark", "");
  if (answer.empty()) return;
  // The free entry is found before anything is changed, so a full table leaves the score and the
  // registers as they were.
  const std::optional<int> free = free_text_string(score);
  if (!free) {
    ctx.dialogs.message_box("The text table is full: the rehearsal mark cannot be entered.",
                            ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    return;
  }
  const int entry = *free;
  score.Text_Strings(entry) = answer;
  // The bar's event count is how success is judged: if it is the same after the insertion, the
  // text stored above is cleared again and its entry is not left filled without a mark.
  const int16_t count_before = score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar);
  FailureScope scope("Picture1_KeyPress");
  {
    // The mark goes in through the tool registers; the palette's come back.
    const KeptTool kept(tool, {.tool_state = true, .duration = true});
    tool.Tool_State = EventKind::RehearsalMark;
    // For this event the glyph field carries the text's index in the table. The length, value and
    // note name are emptied so that nothing of the last note goes in with the mark.
    reg.pending.GlyphChar = entry;
    tool.Duration_Code = 0;
    reg.pending.Value = 0;
    reg.Note_Name.clear();
    reg.pending.Beat = 0;
    reg.pending.Ticks = 48;
    PointerEntry pointer(reg);
    scope.step([&] { Notation_Over_Write_Note(ctx, pointer.at()); });
  }
  // A mark that found no room in its bar keeps no text.
  if (score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar) == count_before)
    score.Text_Strings(entry).clear();
  ui::report_failures(ctx.dialogs, scope);
}

void new_page(const StaveViewContext& ctx) {
  if (ctx.notation_window.Make_New_Page()) return;
  ctx.dialogs.message_box(kNoRoomForAPage, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
}

}  // namespace

void stave_view_key_down(const StaveViewContext& ctx, int /*index*/, int key_code, int shift) {
  FailureScope scope("Picture1_KeyDown");
  Registers& reg = ctx.reg;
  ToolState& tool = ctx.tool;
  // The page's whole height, whatever the zoom step left in the range.
  scope.step([&] {
    ui::ScrollBar& down = ctx.notation_window.vertical_scroll_bar;
    const double height =
        ctx.notation_window.stave_views(0).geometry().height / static_cast<double>(ui::kTwipsPerPixel);
    // The height is multiplied before rounding, so fractions of a pixel do not add up: 10 pictures
    // of 100.4 pixels give 1004, not 1000. This comes before the scrolling below, which takes its
    // step and its limit from this range.
    down.set_range(down.min(), to_i32(round_half_even(ctx.draw.Stave_Pictures * height)));
  });
  if (shift == ui::kShiftKey) tool.Tuplet_Shift = true;
  // The modifier must be Ctrl alone. Ctrl+2 arrives as code 50 and selects part 50 - 48 = 2.
  if (shift == ui::kCtrlKey && key_code >= kDigitZero && key_code <= kDigitZero + 2)
    scope.step([&] { ctx.Parts.select_part(static_cast<int16_t>(key_code - kDigitZero)); });
  if (key_code == kLetterG && reg.Current_Slot != 0) {
    make_grace_note(ctx, scope);
    return ui::report_failures(ctx.dialogs, scope);
  }
  scroll_or_turn(ctx, key_code, scope);
  if (key_code == kEnter && shift == ui::kCtrlKey) scope.step([&] { new_page(ctx); });
  ui::report_failures(ctx.dialogs, scope);
}

void stave_view_key_press(const StaveViewContext& ctx, int /*index*/, int& key_ascii) {
  FailureScope scope("Picture1_KeyPress");
  const int c = key_ascii;
  if (c >= '1' && c <= '7') {
    scope.step([&] { choose_note_value(ctx, c - '0'); });
  } else if (c == 'l' || c == 'L') {
    scope.step([&] { show_lyrics(ctx); });
  } else if (c == 'd' || c == 'D') {
    // Clearing the buttons and opening the dialog are separate steps, each with its own failure.
    scope.step([&] { ctx.frame.Clear_Buttons(); });
    scope.step([&] { ctx.view_ports.show_dynamics(); });
  } else if (c == 'f' || c == 'F') {
    scope.step([&] { ctx.frame.Clear_Buttons(); });
    scope.step([&] { ctx.view_ports.show_fingering(); });
  } else if (c == 'q' || c == 'Q') {
    scope.step([&] { toggle_free_placement(ctx); });
  } else if (c == 'p' || c == 'P') {
    scope.step([&] { ctx.view_ports.show_page_marking(); });
  } else if (c == 'r' || c == 'R') {
    scope.step([&] { insert_rehearsal_mark(ctx); });
  }
  ui::report_failures(ctx.dialogs, scope);
}

void stave_view_key_up(const StaveViewContext& ctx, int /*index*/, int /*key_code*/, int shift) {
  // The state ends once no modifier is left: if Shift goes up while Ctrl is still held, it lasts
  // until Ctrl is released too.
  if (shift == 0) ctx.tool.Tuplet_Shift = false;
}

}  // namespace vellora
