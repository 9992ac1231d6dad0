#pragma once
// What the window system may do while the score plays: paint, and take input in the stop window
// only. Every other click, key, shortcut and close waits until playback has ended.

#include <QObject>

#include "qt/front_end.h"
#include "ui/window.h"

namespace vellora::qt {

class PlaybackYield : public QObject {
 public:
  PlaybackYield(FrontEnd& front_end, const ui::Window& stop_window);
  // Processes the pending window events, dropping the input meant for other windows.
  void operator()();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FrontEnd& front_end_;
  const ui::Window& stop_window_;
};

}  // namespace vellora::qt
