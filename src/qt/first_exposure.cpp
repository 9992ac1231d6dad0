#include "qt/first_exposure.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace vellora::qt {

FirstExposure::FirstExposure(QWidget& window, std::function<void()> action) : action_(std::move(action)) {
  if (QWindow* handle = window.windowHandle()) {
    handle->installEventFilter(this);
    return;
  }
  // A window the platform never exposes still gets its action, from the event loop.
  done_ = true;
  QTimer::singleShot(0, this, [this] { action_(); });
}

bool FirstExposure::eventFilter(QObject* watched, QEvent* event) {
  if (!done_ && event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
    done_ = true;
    watched->removeEventFilter(this);
    // The exposure is painted when this event has been handled: the action comes after it.
    QTimer::singleShot(0, this, [this] { action_(); });
  }
  return false;
}

}  // namespace vellora::qt
