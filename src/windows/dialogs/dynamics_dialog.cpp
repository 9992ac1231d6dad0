#include "windows/dialogs/dynamics_dialog.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "editing/event_insertion.h"
#include "editing/expression_height.h"
#include "score/bar_geometry.h"
#include "score/kept_tool.h"
#include "score/score_event.h"
#include "score/score_tables.h"
#include "windows/common/pointer_entry.h"

namespace vellora {

namespace {

constexpr const char* kTableFull = "Dynamics/Expression Limit Reached!";

// The symbols of the music font, by row: fermatas, turns with their accidentals, and others.
constexpr std::array<const char*, 26> kSymbols{"p",   "(",   ")",   "=",   "&",   "&&",  ",",   "+,",  "-,",
                                               "#,",  ",+",  ",-",  ",#",  "+,+", "+,-", "+,#", "-,-", "-,+",
                                               "-,#", "#,+", "#,-", "#,#", "<",   ">",   "u",   "v"};

// Texts that stand on the note grid: tremolo strokes and articulations written as characters.
bool note_attached(const std::string& text) {
  for (const char* t : {"/", "//", "///", "////", "^", ".-", "v", "-", ">", "<>"})
    if (text == t) return true;
  return false;
}

// Words written in the plain face: not a sign of the music font, a rest of several bars or a
// text that stands on the note grid.
bool is_words(const std::string& text) {
  return !text.empty() && text[0] != '|' && text[0] != '@' && !note_attached(text);
}

}  // namespace

DynamicsDialog::DynamicsDialog(EventDialogContext ctx) : ui::Window("Dynamics"), ctx_(std::move(ctx)) {
  set_caption("Dynamics/Expression Editor");
  set_border_style(ui::BorderStyle::FixedDialog);
  // Wide enough for the title bar to show the whole caption beside its buttons; the buttons keep
  // their place at the right edge.
  constexpr int32_t kWidth = 5055;
  constexpr int32_t kButtonsLeft = kWidth - 1215;
  set_geometry({3600, 2400, kWidth, 1815});
  ok_button.set_geometry({kButtonsLeft, 120, 1095, 375});
  ok_button.set_caption("OK");
  dismiss_button.set_geometry({kButtonsLeft, 600, 1095, 375});
  dismiss_button.set_caption("Cancel");
  symbols_button.set_geometry({kButtonsLeft, 1080, 1095, 375});
  symbols_button.set_caption("Symbols");
  expression_box.set_geometry({120, 120, 2655, 495});
  expression_box.set_font({"Times New Roman", 14, true, true});
  expression_box.set_text(" ");
  expression_box.set_tooltip("Expression");
  symbol_box.set_geometry({120, 120, 1455, 1095});
  symbol_box.set_font({"Vellora", 48});
  symbol_box.set_text("p");
  symbol_box.set_tooltip("Symbol");
  symbol_box.set_visible(false);
  symbol_spin.set_geometry({1620, 120, 255, 1095});
  symbol_spin.set_tooltip("Symbol");
  symbol_spin.set_visible(false);
  slashed_turn_check.set_geometry({2040, 1320, 255, 255});
  slashed_turn_check.set_tooltip("Slashed Turn");
  turn_label.set_geometry({2280, 720, 495, 1095});
  turn_label.set_font({"Vellora", 48});
  turn_label.set_caption(",");
  turn_label.set_tooltip("Turn");
  slash_label.set_geometry({2400, 1080, 255, 375});
  slash_label.set_font({"MS Sans Serif", 12, true});
  slash_label.set_caption("/");
  slash_label.set_tooltip("Slash");
  set_default_button(&ok_button);
  set_cancel_button(&dismiss_button);
  ok_button.on_click = [this] { insert_expression(); };
  dismiss_button.on_click = [this] { close(); };
  symbols_button.on_click = [this] { show_symbols(); };
  symbol_spin.on_spin_down = [this] { spin(+1); };
  symbol_spin.on_spin_up = [this] { spin(-1); };
}

void DynamicsDialog::open_for_text() {
  ctx_.frame.Clear_Buttons();
  expression_box.set_text("");
  // The slash box is reset when the dialog is opened, not when the transcriber comes back to it
  // from the notation, so a tick made before clicking elsewhere holds.
  slashed_turn_check.set_value(0);
  slashed_turn_check.set_enabled(false);
  // The focus starts where the user types, or while the chooser is shown on the arrows that step the
  // symbol, which tell a screen reader its name.
  if (expression_box.visible())
    expression_box.set_focus();
  else
    symbol_spin.set_focus();
  show();
}

void DynamicsDialog::show_symbols() {
  symbol_spin.set_visible(true);
  symbol_box.set_visible(true);
  expression_box.set_visible(false);
  Symbol_Index = 1;
  symbol_box.set_text(kSymbols[0]);
}

void DynamicsDialog::spin(int direction) {
  Symbol_Index = static_cast<int16_t>(Symbol_Index + direction);
  if (Symbol_Index > 26) Symbol_Index = 1;
  if (Symbol_Index < 1) Symbol_Index = 26;
  const std::string code = kSymbols[Symbol_Index - 1];
  symbol_box.set_text(code);
  slashed_turn_check.set_enabled(code.find(',') != std::string::npos);
}

void DynamicsDialog::insert_expression() {
  ToolState& tool = ctx_.tool;
  Registers& reg = ctx_.reg;
  LayoutRegisters& layout = ctx_.layout;
  ScoreTables& tables = ctx_.score;
  {
    // The expression goes in through the tool registers; the palette's come back.
    const KeptTool kept(tool, {.tool_state = true, .duration = true});
    reg.pending.Flags = 0;
    expression_box.set_visible(true);
    if (symbol_box.visible()) expression_box.set_text("|" + symbol_box.text());
    const std::string text = expression_box.text();
    if (text.empty()) return;
    const std::optional<int> entry = free_text_string(tables);
    if (!entry) {
      ctx_.dialogs.message_box(kTableFull, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::kAppTitle);
      return;
    }
    tables.Text_Strings(*entry) = text;
    reg.pending.GlyphChar = *entry;
    if (note_attached(text)) {
      layout.Length_Code_In = tool.Quantise;
      Notation_Get_Length(ctx_);
      const double grid = 2 * layout.Length_Out;
      const double left = layout.Bar_Left + layout.Bar_Left_Room;
      // A bar never measured has no grid: the text keeps the time of the last click.
      if (grid > 0 && layout.Beat_Width > 0) {
        reg.Mouse_X = static_cast<float>(left + round_half_even((reg.Mouse_X - left) / grid) * grid);
        const double p = round_half_even(((reg.Mouse_X - left) / layout.Beat_Width + 1) * 100) / 100;
        const double whole = int_floor(p);
        reg.pending.Beat = static_cast<int16_t>(whole);
        reg.pending.Ticks = static_cast<int32_t>(round_half_even((p - whole) * 64));
        if (reg.pending.Ticks == 64) {
          reg.pending.Ticks = 0;
          ++reg.pending.Beat;
        }
        if (reg.pending.Beat < 1) {
          reg.pending.Beat = 1;
          reg.pending.Ticks = 0;
        }
      }
    }
    if (slashed_turn_check.value() != 0) reg.pending.Flags |= EventFlags::PlainFont;
    tool.Tool_State = EventKind::Expression;
    {
      PointerEntry pointer(reg);
      const float pointer_y = pointer.at().y;
      if (is_words(text))
        skip_failure([&] {
          const EventPlace at{reg.Current_Page, reg.Current_Line, reg.Current_Bar, reg.pending.Beat,
                              reg.pending.Ticks};
          pointer.at().y = static_cast<float>(expression_words_height(tables, at, pointer_y));
        });
      Notation_Over_Write_Note(ctx_, pointer.at());
      // The words may stand elsewhere; the pointer stays where it was.
      pointer.at().y = pointer_y;
    }
    reg.Score_Changed = true;
  }
  symbol_spin.set_visible(false);
  symbol_box.set_visible(false);
  expression_box.set_text("");
  expression_box.set_focus();
  hide();
}

void DynamicsDialog::close() {
  symbol_spin.set_visible(false);
  symbol_box.set_visible(false);
  expression_box.set_visible(true);
  expression_box.set_text("");
  expression_box.set_focus();
  hide();
}

}  // namespace vellora
