#include "windows/dialogs/articulation_dialog.h"

#include <utility>

#include "score/score_event.h"
#include "score/undo_snapshot.h"

namespace vellora {

namespace {

struct ArticulationBox {
  ui::CheckBox ArticulationDialog::*box;
  // The mark drawn in signs, then its name, which the tooltip gives a screen reader alone.
  const char* caption;
  const char* name;
  int32_t bit;
};

constexpr ArticulationBox kBoxes[] = {
    {&ArticulationDialog::staccato_check, ".      staccato", "staccato", EventFlags::Staccato},
    {&ArticulationDialog::staccatissimo_check, "^     staccatissimo", "staccatissimo",
     EventFlags::Staccatissimo},
    {&ArticulationDialog::mezzo_staccato_check, " .    mezzo-staccato --", "mezzo-staccato",
     EventFlags::MezzoStaccato},
    {&ArticulationDialog::martellato_check, "v     martellato", "martellato", EventFlags::Martellato},
    {&ArticulationDialog::tenuto_check, "--     tenuto", "tenuto", EventFlags::Tenuto},
    {&ArticulationDialog::accent_check, ">     accent", "accent", EventFlags::Accent},
    {&ArticulationDialog::swell_check, "<>    swell", "swell", EventFlags::Swell},
};

}  // namespace

ArticulationDialog::ArticulationDialog(EventDialogContext ctx)
    : ui::Window("Articulation"), ctx_(std::move(ctx)) {
  set_caption("Articulation");
  set_border_style(ui::BorderStyle::FixedDialog);
  set_geometry({4200, 2400, 3555, 3300});
  int32_t top = 120;
  for (const ArticulationBox& b : kBoxes) {
    ui::CheckBox& box = this->*b.box;
    box.set_geometry({120, top, 2415, 300});
    box.set_caption(b.caption);
    box.set_tooltip(b.name);
    box.set_font({"MS Sans Serif", 8.25, true});
    top += 360;
  }
  ok_button.set_geometry({2640, 120, 795, 375});
  ok_button.set_caption("OK");
  dismiss_button.set_geometry({2640, 600, 795, 375});
  dismiss_button.set_caption("Cancel");
  // Enter takes the marks as Esc leaves them, wherever the keyboard stands in the dialog.
  set_default_button(&ok_button);
  set_cancel_button(&dismiss_button);
  on_activate = [this] { load_event_bits(); };
  ok_button.on_click = [this] { apply(); };
  dismiss_button.on_click = [this] { hide(); };
}

void ArticulationDialog::open_for_selected_event() {
  take_selected_event();
  load_event_bits();
  show();
}

void ArticulationDialog::show_marks_again() {
  if (visible()) load_event_bits();
}

void ArticulationDialog::take_selected_event() {
  const Registers& reg = ctx_.reg;
  ScoreTables& tables = ctx_.score;
  ArticEvent = reg.Current_Slot;
  ArticBar = reg.Current_Bar;
  artic_event_id_ = 0;
  // Slot 0 is the bar header, never an event.
  if (ArticEvent < 1 || ArticEvent > tables.count(reg.Current_Page, reg.Current_Stave, ArticBar)) return;
  artic_event_id_ = tables.event(reg.Current_Page, reg.Current_Stave, ArticBar, ArticEvent).EventId;
}

// The boxes show the marks the event carries now: an edit made while the dialog stood open in the
// background (Undo, say) shows as soon as the dialog is active again.
void ArticulationDialog::load_event_bits() {
  // Shown with no event taken (never opened for one), it takes the selected one.
  if (artic_event_id_ == 0) take_selected_event();
  const ScoreEvent* event = artic_event_id_ != 0 ? locate_event(ctx_.score, artic_event_id_) : nullptr;
  Artic_Mask = 0;
  for (const ArticulationBox& b : kBoxes) {
    const bool carried = event != nullptr && (event->Flags & b.bit) != 0;
    (this->*b.box).set_value(carried ? 1 : 0);
    if (carried) Artic_Mask |= b.bit;
  }
}

void ArticulationDialog::apply() {
  ScoreTables& tables = ctx_.score;
  ScoreEvent* event = artic_event_id_ != 0 ? locate_event(tables, artic_event_id_) : nullptr;
  if (event != nullptr) {
    // Each bit becomes its box's state, measured against the marks the event carries now.
    Artic_Mask = 0;
    for (const ArticulationBox& b : kBoxes) {
      if ((event->Flags & b.bit) != 0) Artic_Mask |= b.bit;
      if ((this->*b.box).value() != 0) Artic_Mask ^= b.bit;
    }
    if (Artic_Mask != 0) {
      // Undoable like every edit: the snapshot is of the page the event stands on.
      Registers& reg = ctx_.reg;
      const int16_t page = reg.Current_Page;
      reg.Current_Page = tables.Event_Locator(artic_event_id_).Page;
      Notation_Save_Undo(ctx_.score, ctx_.reg);
      reg.Current_Page = page;
      event = locate_event(tables, artic_event_id_);
      event->Flags ^= Artic_Mask;
    }
    ctx_.reg.Score_Changed = true;
    ctx_.ports.redraw_page();
  }
  hide();
}

}  // namespace vellora
