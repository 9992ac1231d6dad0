// The main frame's status area, at the right of its top bar: each caption with its value beside
// it. The document window that takes the focus writes the captions, and its values as they change.

#include "windows/main_frame.h"

namespace vellora {

void MainFrame::declare_status_labels() {
  struct StatusPair {
    ui::Label& caption;
    ui::Label& value;
  };
  // One pair under the other, right of the Play, port and editor buttons.
  const int32_t left = 10440;
  int32_t top = 30;
  for (const StatusPair& pair :
       {StatusPair{Label19, Label22}, StatusPair{Label20, Label23}, StatusPair{Label21, Label24}}) {
    pair.caption.set_geometry({left, top, 840, 255});
    pair.caption.set_alignment(ui::Alignment::Right);
    pair.value.set_geometry({left + 900, top, 540, 255});
    top += 255;
  }
}

}  // namespace vellora
