// The main frame's status area, a row along the foot of its top bar: each caption with its value
// beside it. The document window that takes the focus writes the captions, and its values as they
// change.

#include "windows/frame/main_frame.h"

namespace vellora {

void MainFrame::declare_status_labels() {
  struct StatusPair {
    ui::Label& caption;
    ui::Label& value;
    const char* text;  // the first three change with the window that has the focus
    int32_t caption_width;
    int32_t value_width;
  };
  // Under the part buttons, the size, quantise and tempo boxes and the top buttons. The widths
  // hold the longer caption of either document window and the widest value each can show.
  constexpr int32_t kTop = 870;
  constexpr int32_t kHeight = 255;
  constexpr int32_t kCaptionGap = 45;
  int32_t left = 120;
  StatusArea.set_status_area(true);
  for (const StatusPair& pair :
       {StatusPair{Label19, Label22, "No. Events:", 990, 540}, StatusPair{Label20, Label23, "X:", 480, 540},
        StatusPair{Label21, Label24, "Y:", 810, 540}, StatusPair{Label25, Label7, "Stave:", 570, 300},
        StatusPair{Label26, Label8, "Bar:", 420, 480}, StatusPair{Label27, Label9, "Note:", 510, 450},
        StatusPair{Label28, Label10, "MIDI #:", 675, 450}, StatusPair{Label29, Label12, "Beat: ", 540, 300},
        StatusPair{Label30, Label14, "Ticks:", 570, 300}}) {
    pair.caption.set_caption(pair.text);
    pair.caption.set_container(&StatusArea);
    pair.value.set_container(&StatusArea);
    pair.caption.set_geometry({left, 0, pair.caption_width, kHeight});
    pair.caption.set_alignment(ui::Alignment::Right);
    left += pair.caption_width + kCaptionGap;
    pair.value.set_geometry({left, 0, pair.value_width, kHeight});
    pair.value.set_caption_label(&pair.caption);
    left += pair.value_width + 120;
  }
  // The labels stand on the area as they would on the bar; it runs from the bar's left edge past
  // the last value.
  StatusArea.set_geometry({0, kTop, left, kHeight});
}

}  // namespace vellora
