#include "qt/double_click_guard.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace vellora::qt {

DoubleClickGuard::DoubleClickGuard() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

DoubleClickGuard::~DoubleClickGuard() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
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
        dropping_ = false;
        return false;
      }
      dropping_ = true;
      return true;
    }
    case QEvent::MouseButtonDblClick:
      return dropping_;
    case QEvent::MouseButtonRelease: {
      const bool dropped = dropping_;
      if (static_cast<const QMouseEvent*>(event)->buttons() == Qt::NoButton) dropping_ = false;
      return dropped;
    }
    default:
      return false;
  }
}

}  // namespace vellora::qt
