#include "windows/dialogs/dynamics_dialog.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "editing/expression_entry.h"
#include "score/event_place.h"
#include "windows/common/pointer_entry.h"

namespace vellora {

namespace {

constexpr const char* kTableFull = "Dynamics/Expression Limit Reached!";

// The symbols of the music font, by row: fermatas, turns with their accidentals, and others.
constexpr std::array<const char*, 26> kSymbols{"p",   "(",   ")",   "=",   "&",   "&&",  ",",   "+,",  "-,",
                                               "#,",  ",+",  ",-",  ",#",  "+,+", "+,-", "+,#", "-,-", "-,+",
                                               "-,#", "#,+", "#,-", "#,#", "<",   ">",   "u",   "v"};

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
  Registers& reg = ctx_.reg;
  expression_box.set_visible(true);
  if (symbol_box.visible()) expression_box.set_text("|" + symbol_box.text());
  ExpressionEntry entered = ExpressionEntry::Empty;
  {
    PointerEntry pointer(reg);
    entered = vellora::insert_expression(
        ctx_, expression_box.text(), slashed_turn_check.value() != 0,
        EventPlace{reg.Current_Page, reg.Current_Line, reg.Current_Bar, reg.pending.Beat, reg.pending.Ticks},
        pointer.at());
  }
  if (entered == ExpressionEntry::TableFull)
    ctx_.dialogs.message_box(kTableFull, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::kAppTitle);
  if (entered != ExpressionEntry::Entered) return;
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
