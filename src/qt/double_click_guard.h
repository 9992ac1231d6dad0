#pragma once
// A click that opens a window under the pointer (a dialog a click on a note brings up) must not
// hand that window the second click of a double-click begun in the window below: the second
// press, its double-click and its release reach neither window.

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace vellora::qt {

class DoubleClickGuard : public QObject {
 public:
  // Watches every window's mouse presses for as long as it lives.
  DoubleClickGuard();
  ~DoubleClickGuard() override;
  DoubleClickGuard(const DoubleClickGuard&) = delete;
  DoubleClickGuard& operator=(const DoubleClickGuard&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The window the last press that began a click went to.
  QPointer<QWindow> pressed_in_;
  // A double-click's second press went to another window: what follows of it, to its release,
  // is dropped.
  bool dropping_ = false;
};

}  // namespace vellora::qt
