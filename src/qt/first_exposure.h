#pragma once
// Runs an action once a top-level window is first on the screen and painted: for work that can
// wait until the user sees the window.

#include <QObject>
#include <QWidget>
#include <functional>

namespace vellora::qt {

class FirstExposure : public QObject {
 public:
  // `window` must have been shown; the action runs from the event loop, after the window's first
  // exposure has been painted. Destroying this object before then cancels it.
  FirstExposure(QWidget& window, std::function<void()> action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> action_;
  bool done_ = false;
};

}  // namespace vellora::qt
