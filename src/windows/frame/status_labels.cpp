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
       {StatusPair{events_or_page_caption, events_or_page_value, "No. Events:", 990, 540},
        StatusPair{x_or_line_caption, x_or_line_value, "X:", 480, 540},
        StatusPair{y_or_position_caption, y_or_position_value, "Y:", 810, 540},
        StatusPair{stave_caption, stave_value, "Stave:", 570, 300},
        StatusPair{bar_caption, bar_value, "Bar:", 420, 480},
        StatusPair{note_caption, note_value, "Note:", 510, 450},
        StatusPair{midi_number_caption, midi_number_value, "MIDI #:", 675, 450},
        StatusPair{beat_caption, beat_value, "Beat: ", 540, 300},
        StatusPair{ticks_caption, ticks_value, "Ticks:", 570, 300}}) {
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
