#include "qt/playback_yield.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace vellora::qt {

namespace {

bool is_input(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

}  // namespace

PlaybackYield::PlaybackYield(FrontEnd& front_end, const ui::Window& stop_window)
    : front_end_(front_end), stop_window_(stop_window) {}

void PlaybackYield::operator()() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  app->installEventFilter(this);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  app->removeEventFilter(this);
}

bool PlaybackYield::eventFilter(QObject* watched, QEvent* event) {
  if (!is_input(event->type())) return false;
  const QWidget* stop = front_end_.widget(stop_window_);
  const auto* widget = qobject_cast<const QWidget*>(watched);
  const bool in_stop_window = stop != nullptr && widget != nullptr && widget->window() == stop->window();
  return !in_stop_window;
}

}  // namespace vellora::qt
