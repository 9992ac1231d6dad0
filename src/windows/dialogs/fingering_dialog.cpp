#include "windows/dialogs/fingering_dialog.h"

#include <array>
#include <optional>
#include <utility>

#include "editing/fingering_entry.h"
#include "score/event_place.h"
#include "windows/common/pointer_entry.h"

namespace vellora {

namespace {

constexpr const char* kFingeringTableFull = "Fingering Limit Reached!";

}  // namespace

FingeringDialog::FingeringDialog(EventDialogContext ctx) : ui::Window("Fingering"), ctx_(std::move(ctx)) {
  set_caption("Fingering");
  set_border_style(ui::BorderStyle::FixedDialog);
  set_geometry({4200, 3000, 3075, 2700});
  struct Box {
    ui::CheckBox& box;
    const char* caption;
    int32_t top;
  };
  for (const Box& b :
       {Box{finger_1_check, "&1", 120}, Box{finger_2_check, "&2", 480}, Box{finger_3_check, "&3", 840},
        Box{finger_4_check, "&4", 1200}, Box{open_or_finger_5_check, "Open   or  &5 (String)", 1560},
        Box{thumb_check, "&Thumb (String)", 1920}}) {
    b.box.set_geometry({120, b.top, 2055, 300});
    b.box.set_caption(b.caption);
  }
  ok_button.set_geometry({2160, 120, 795, 375});
  ok_button.set_caption("OK");
  dismiss_button.set_geometry({2160, 600, 795, 375});
  dismiss_button.set_caption("Cancel");
  set_default_button(&ok_button);
  set_cancel_button(&dismiss_button);

  // The focus starts on the first finger: the boxes are what the user fills, Enter then inserts.
  on_activate = [this] {
    ctx_.frame.Clear_Tools();
    finger_1_check.set_focus();
  };
  // It closes as soon as another window becomes the active one.
  on_deactivate = [this] { hide(); };
  // Typed digits and letters toggle the boxes: the buttons hear them, and the default button also
  // the keys the boxes leave (a key code is the character of its digit or capital letter).
  ok_button.on_key_down = [this](int key_code, int) { Form_KeyPress(key_code); };
  dismiss_button.on_key_down = [this](int key_code, int) { Form_KeyPress(key_code); };
  ok_button.on_click = [this] { insert_fingering(); };
  dismiss_button.on_click = [this] { hide(); };
}

void FingeringDialog::clear_fingers() {
  for (ui::CheckBox* box : {&open_or_finger_5_check, &finger_4_check, &finger_3_check, &finger_2_check,
                            &finger_1_check, &thumb_check})
    box->set_value(0);
}

void FingeringDialog::Form_KeyPress(int key_ascii) {
  ui::CheckBox* box = nullptr;
  switch (key_ascii) {
    case '0':
    case '5':
    case 'O':
    case 'o':
      box = &open_or_finger_5_check;
      break;
    case '1':
      box = &finger_1_check;
      break;
    case '2':
      box = &finger_2_check;
      break;
    case '3':
      box = &finger_3_check;
      break;
    case '4':
      box = &finger_4_check;
      break;
    case 'T':
    case 't':
      box = &thumb_check;
      break;
    default:
      return;
  }
  box->set_value(box->value() ^ 1);
}

void FingeringDialog::insert_fingering() {
  Registers& reg = ctx_.reg;
  const std::array<std::pair<const ui::CheckBox*, int>, 6> fingers{{{&finger_1_check, 1},
                                                                    {&finger_2_check, 2},
                                                                    {&finger_3_check, 4},
                                                                    {&finger_4_check, 8},
                                                                    {&open_or_finger_5_check, 16},
                                                                    {&thumb_check, 32}}};
  int mask = 0;
  for (const auto& [box, bit] : fingers)
    if (box->value() != 0) mask += bit;
  FingeringEntry entered = FingeringEntry::NoFinger;
  {
    PointerEntry pointer(reg);
    entered = vellora::insert_fingering(
        ctx_, mask,
        EventPlace{reg.Current_Page, reg.Current_Line, reg.Current_Bar, reg.pending.Beat, reg.pending.Ticks},
        reg.Current_Slot, pointer.at());
  }
  // A fingering that cannot be kept is never dropped without a word.
  if (entered == FingeringEntry::TableFull)
    ctx_.dialogs.message_box(kFingeringTableFull, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                             ui::kAppTitle);
  hide();
}

}  // namespace vellora
