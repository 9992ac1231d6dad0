#pragma once
// The progress window MidiInfo: shown while a long operation runs without yielding (the MIDI and
// NIFF imports, the score rebuild, the repeat search). It has no behaviour of its own: it shows the
// operation's progress report.

#include "score/progress_report.h"
#include "ui/buttons.h"
#include "ui/progress_bar.h"
#include "ui/window.h"

namespace vellora {

class ProgressWindow : public ui::Window {
 public:
  ProgressWindow();

  // Shows the report: its texts and bar, and the window itself while the report is shown.
  void show_report(const ProgressReport& report);

  ui::Label proc{this, "proc"};                        // the phase of the operation
  ui::Label track_label{this, "Label2"};               // "Track:"
  ui::Label trnmbr{this, "trnmbr"};                    // first counter (track, stave)
  ui::Label bar_label{this, "Label1"};                 // "Bar:"
  ui::Label barnmbr{this, "barnmbr"};                  // second counter (bar, repeats found)
  ui::ProgressBar progress_bar{this, "ProgressBar1"};  // percentage done, 0 to 100
};

}  // namespace vellora
