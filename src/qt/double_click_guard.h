#pragma once
// A click that opens a window under the pointer (a dialog a click on a note brings up) must not
// hand that window the second click of a double-click begun in the window below: the rest of the
// double-click, its double-click event and its release, goes to the place of the window below
// where the first click went, as if the new window were not there.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <QWindow>

class QMouseEvent;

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
  // Sends the widget below a mouse event of the double-click, at the place it takes the pointer's.
  void pass_on(const QMouseEvent& mouse);

  // The window the last press that began a click went to.
  QPointer<QWindow> pressed_in_;
  // A double-click's second press went to another window: what follows of it, to its release,
  // goes to this widget of the window the first press went to (none when it is gone).
  bool passing_on_ = false;
  QPointer<QWidget> below_;
};

}  // namespace vellora::qt
