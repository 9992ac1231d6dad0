/*
 * Copies each progress report into the labels and the bar, then brings the window's visibility
 * into line with the report's. The constructor only fixes the places and the captions that stay
 * the same.
 */
#include "windows/dialogs/progress_window.h"

namespace vellora {

ProgressWindow::ProgressWindow() : ui::Window("MidiInfo", ui::WindowRole::MdiChild) {
  set_caption("MIDI Load");
  set_geometry({45, 330, 5385, 2085});
  proc.set_caption("Process");
  proc.set_geometry({360, 120, 4935, 255});
  track_label.set_caption("Track:");
  track_label.set_geometry({360, 480, 495, 255});
  trnmbr.set_geometry({960, 480, 4305, 255});
  bar_label.set_caption("Bar:");
  bar_label.set_geometry({360, 840, 495, 255});
  barnmbr.set_geometry({960, 840, 4215, 255});
  progress_bar.set_geometry({360, 1200, 4455, 375});
}

void ProgressWindow::show_report(const ProgressReport& report) {
  set_caption(report.caption());
  proc.set_caption(report.proc.caption());
  trnmbr.set_caption(report.trnmbr.caption());
  barnmbr.set_caption(report.barnmbr.caption());
  progress_bar.set_value(report.progress_bar.value());
  if (report.visible() && !visible()) show();
  if (!report.visible() && visible()) hide();
  // The operation runs without yielding, so each report asks for its own repaint here.
  refresh();
}

}  // namespace vellora
