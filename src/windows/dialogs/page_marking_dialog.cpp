#include "windows/dialogs/page_marking_dialog.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include "base/leading_number.h"
#include "base/rounding.h"
#include "editing/print_marks.h"
#include "score/entry_tool.h"
#include "score/event_place.h"
#include "windows/common/pointer_entry.h"

namespace vellora {

namespace {

constexpr const char* kNumberOutOfRange = "Page and system numbers must lie between 0 and 32767.";

// A mark's number: the leading number of its box, rounded; nothing when it does not fit a mark.
std::optional<int16_t> mark_number(const ui::TextBox& box) {
  const double number = round_half_even(leading_number(box.text()));
  if (number < 0 || number > std::numeric_limits<int16_t>::max()) return std::nullopt;
  return static_cast<int16_t>(number);
}

}  // namespace

PageMarkingDialog::PageMarkingDialog(EventDialogContext ctx)
    : ui::Window("PageMarking"), ctx_(std::move(ctx)) {
  set_caption("Page Marking");
  set_border_style(ui::BorderStyle::FixedDialog);
  set_geometry({4200, 3000, 3435, 1995});
  Print_Page.set_geometry({120, 180, 1935, 300});
  Print_Page.set_caption("Print Page No.");
  Print_Page_No.set_geometry({2160, 180, 975, 300});
  Print_Page_No.set_text("1");
  // The number is not the choice beside it: a reader hears which number the box holds.
  Print_Page_No.set_tooltip("Page Number");
  Print_System.set_geometry({120, 660, 1935, 300});
  Print_System.set_caption("Print System No.");
  Print_System_No.set_geometry({2160, 660, 975, 300});
  Print_System_No.set_text("1");
  Print_System_No.set_tooltip("System Number");
  ok_button.set_geometry({480, 1200, 1095, 375});
  ok_button.set_caption("OK");
  dismiss_button.set_geometry({1800, 1200, 1095, 375});
  dismiss_button.set_caption("Cancel");
  set_default_button(&ok_button);
  set_cancel_button(&dismiss_button);
  ok_button.on_click = [this] { insert_marks(); };
  dismiss_button.on_click = [this] { hide(); };
}

void PageMarkingDialog::insert_marks() {
  // A number no mark can hold is refused before anything is inserted, and the dialog stays up.
  PrintMarks marks;
  for (const auto& [ticked, number, mark] : {std::tuple{&Print_Page, &Print_Page_No, &marks.page},
                                             std::tuple{&Print_System, &Print_System_No, &marks.system}}) {
    if (ticked->value() == 0) continue;
    *mark = mark_number(*number);
    if (!*mark) {
      ctx_.dialogs.message_box(kNumberOutOfRange, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                               ui::kAppTitle);
      return;
    }
  }
  Registers& reg = ctx_.reg;
  EntryTool entered = EntryTool::of(ctx_.tool);
  {
    PointerEntry pointer(reg);
    insert_print_marks(
        ctx_, marks,
        EventPlace{reg.Current_Page, reg.Current_Line, reg.Current_Bar, reg.pending.Beat, reg.pending.Ticks},
        entered, pointer.at());
  }
  // A mark is in no part: the palette shows the part the marks left.
  ctx_.tool.Current_Part = entered.part;
  hide();
}

}  // namespace vellora
