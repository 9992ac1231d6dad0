/*
 * Pumps the Qt event loop in the middle of playback while the object itself filters the whole
 * application's events. Both entry points install the filter just before pumping and remove it
 * straight after, so events handled at other times are not touched by it. While it is installed,
 * eventFilter() lets through whatever is not input and stops input meant for other windows.
 */
#include "qt/playback_yield.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vellora::qt {

namespace {

// Close counts as input. Types not listed, such as paints and timers, pass the filter, and
// wait_until() needs its own timer to do so.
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

void PlaybackYield::wait_until(platform::Clock& clock, int64_t count) {
  QCoreApplication* app = QCoreApplication::instance();
  const int64_t frequency = clock.frequency();
  if (app == nullptr || frequency <= 0) {
    clock.sleep_until(count);
    return;
  }
  const int64_t left = count - clock.counter();
  // A count already reached returns without handling a single event.
  if (left <= 0) return;
  // The timer wakes the event loop at the count's whole millisecond; the rest of it is slept.
  const auto whole_ms = static_cast<int>(left * 1000 / frequency);
  app->installEventFilter(this);
  if (whole_ms > 0) {
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    wake.start(whole_ms);
    // With a frequency of 1000000 and 2500 counts left, the timer runs 2 ms and this is count -
    // 500.
    const int64_t woken = count - (left - whole_ms * frequency / 1000);
    while (wake.isActive() && clock.counter() < woken)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  app->removeEventFilter(this);
  clock.sleep_until(count);
}

bool PlaybackYield::eventFilter(QObject* watched, QEvent* event) {
  if (!is_input(event->type())) return false;
  // With no widget for the stop window, all input is stopped.
  const QWidget* stop = front_end_.widget(stop_window_);
  const QWidget* top = stop != nullptr ? stop->window() : nullptr;
  if (top == nullptr) return true;
  // Input reaches a window's QWindow first, then its widgets; shortcuts go to actions, never here.
  if (const auto* widget = qobject_cast<const QWidget*>(watched)) return widget->window() != top;
  if (const auto* window = qobject_cast<const QWindow*>(watched)) return window != top->windowHandle();
  return true;
}

}  // namespace vellora::qt
