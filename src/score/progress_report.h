#pragma once
// What the progress window shows while a long operation runs without yielding (the MIDI and NIFF
// imports, the score rebuild, the repeat search): its caption, the phase, two counters and the
// percentage done. The operation writes it here; the window shows it whenever the operation
// shows, hides or refreshes it.

#include <functional>
#include <string>
#include <utility>

#include "ui/port.h"

namespace vellora {

class ProgressReport : public ui::PortGroup {
 public:
  // The report's port stands among `ports`, where the walk over every port of the program meets it.
  explicit ProgressReport(ui::PortSet& ports) : PortGroup(ports, "progress") {}
  ProgressReport(const ProgressReport&) = delete;
  // What the report shows is copied; the port keeps the window it was bound to.
  ProgressReport& operator=(const ProgressReport&) = default;

  // One line of text the window shows.
  class Line {
   public:
    const std::string& caption() const { return text_; }
    void set_caption(std::string text) { text_ = std::move(text); }
    bool operator==(const Line&) const = default;

   private:
    std::string text_;
  };
  // The bar, 0 to 100.
  class Bar {
   public:
    double value() const { return value_; }
    void set_value(double value) { value_ = value; }
    bool operator==(const Bar&) const = default;

   private:
    double value_ = 0;
  };

  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption) { caption_ = std::move(caption); }
  bool visible() const { return shown_; }
  void show() {
    shown_ = true;
    refresh();
  }
  void hide() {
    shown_ = false;
    refresh();
  }
  // Shows the report afresh for an operation: its caption, its phase and its first counter, with
  // the second counter empty and the bar at 0.
  void start(std::string caption, std::string phase, std::string first_counter = {}) {
    caption_ = std::move(caption);
    proc.set_caption(std::move(phase));
    trnmbr.set_caption(std::move(first_counter));
    barnmbr.set_caption("");
    progress_bar.set_value(0);
    show();
  }
  // The window shows the report as it stands now.
  void refresh() {
    if (on_refresh) on_refresh();
  }

  Line proc;     // the phase of the operation
  Line trnmbr;   // first counter (track, stave)
  Line barnmbr;  // second counter (bar, repeats found)
  Bar progress_bar;

  // Bound by the application object to the progress window.
  ui::Port<void()> on_refresh{this, "on_refresh"};

  bool operator==(const ProgressReport&) const = default;

 private:
  std::string caption_ = "MIDI Load";
  bool shown_ = false;
};

}  // namespace vellora
