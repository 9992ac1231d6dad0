#pragma once
// What the window system may do while the score plays: paint, and take input in the stop window
// only. Every other click, key, shortcut and close waits until playback has ended.

#include <QObject>

#include "platform/platform.h"
#include "qt/front_end.h"
#include "ui/window.h"

namespace vellora::qt {

class PlaybackYield : public QObject {
 public:
  PlaybackYield(FrontEnd& front_end, const ui::Window& stop_window);
  // Processes the pending window events, dropping the input meant for other windows.
  void operator()();
  // Runs the window system, with the same filter, until `clock` reaches `count`: calls from the
  // accessibility bus are answered as they come rather than once per wait.
  void wait_until(platform::Clock& clock, int64_t count);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FrontEnd& front_end_;
  const ui::Window& stop_window_;
};

}  // namespace vellora::qt
