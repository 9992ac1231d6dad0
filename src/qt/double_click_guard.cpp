#include "qt/double_click_guard.h"

#include <QApplication>
#include <QMouseEvent>

namespace vellora::qt {

namespace {

// The widget of `window` at the place `global` of the screen, or none.
QWidget* widget_at(const QWindow* window, const QPointF& global) {
  if (window == nullptr) return nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() != window) continue;
    QWidget* child = top->childAt(top->mapFromGlobal(global.toPoint()));
    return child != nullptr ? child : top;
  }
  return nullptr;
}

}  // namespace

DoubleClickGuard::DoubleClickGuard() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

DoubleClickGuard::~DoubleClickGuard() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void DoubleClickGuard::pass_on(const QMouseEvent& mouse) {
  if (below_ == nullptr) return;
  QMouseEvent moved(mouse.type(), below_->mapFromGlobal(mouse.globalPosition()), mouse.globalPosition(),
                    mouse.button(), mouse.buttons(), mouse.modifiers());
  moved.setTimestamp(mouse.timestamp());
  QCoreApplication::sendEvent(below_, &moved);
}

bool DoubleClickGuard::eventFilter(QObject* watched, QEvent* event) {
  // The window system's events reach a window before it hands them to its widgets.
  auto* window = qobject_cast<QWindow*>(watched);
  if (window == nullptr) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* press = static_cast<const QMouseEvent*>(event);
      if (!press->flags().testFlag(Qt::MouseEventCreatedDoubleClick) || pressed_in_ == window) {
        pressed_in_ = window;
        passing_on_ = false;
        return false;
      }
      // The second press itself is no event of the window below: a double-click reports it as
      // the double-click alone.
      passing_on_ = true;
      below_ = widget_at(pressed_in_, press->globalPosition());
      return true;
    }
    case QEvent::MouseButtonDblClick:
      if (!passing_on_) return false;
      pass_on(*static_cast<const QMouseEvent*>(event));
      return true;
    case QEvent::MouseButtonRelease: {
      if (!passing_on_) return false;
      const auto* release = static_cast<const QMouseEvent*>(event);
      pass_on(*release);
      if (release->buttons() == Qt::NoButton) passing_on_ = false;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vellora::qt
