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
  set_cancel_button(&dismiss_button);
  on_activate = [this] { load_event_bits(); };
  ok_button.on_click = [this] { apply(); };
  dismiss_button.on_click = [this] { hide(); };
}

void ArticulationDialog::load_event_bits() {
  const Registers& reg = ctx_.reg;
  ScoreTables& tables = ctx_.score;
  Artic_Mask = 0;
  ArticEvent = reg.Current_Slot;
  ArticBar = reg.Current_Bar;
  artic_event_id_ = 0;
  for (const ArticulationBox& b : kBoxes) (this->*b.box).set_value(0);
  // Slot 0 is the bar header, never an event.
  if (ArticEvent < 1 || ArticEvent > tables.count(reg.Current_Page, reg.Current_Stave, ArticBar)) return;
  const ScoreEvent& event = tables.event(reg.Current_Page, reg.Current_Stave, ArticBar, ArticEvent);
  artic_event_id_ = event.EventId;
  for (const ArticulationBox& b : kBoxes)
    if ((event.Flags & b.bit) != 0) {
      (this->*b.box).set_value(1);
      Artic_Mask |= b.bit;
    }
}

void ArticulationDialog::apply() {
  ScoreTables& tables = ctx_.score;
  ScoreEvent* event = artic_event_id_ != 0 ? locate_event(tables, artic_event_id_) : nullptr;
  if (event != nullptr) {
    for (const ArticulationBox& b : kBoxes)
      if ((this->*b.box).value() != 0) Artic_Mask ^= b.bit;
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
