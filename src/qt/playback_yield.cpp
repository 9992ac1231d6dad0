#include "qt/playback_yield.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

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
  const QWidget* top = stop != nullptr ? stop->window() : nullptr;
  if (top == nullptr) return true;
  // Input reaches a window's QWindow first, then its widgets; shortcuts go to actions, never here.
  if (const auto* widget = qobject_cast<const QWidget*>(watched)) return widget->window() != top;
  if (const auto* window = qobject_cast<const QWindow*>(watched)) return window != top->windowHandle();
  return true;
}

}  // namespace vellora::qt
