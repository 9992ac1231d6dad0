#include "qt/click_opened_dialog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace vellora::qt {

namespace {

bool shown_dialog(const QWidget* top) {
  return top != nullptr && top->isVisible() && top->windowType() == Qt::Dialog;
}

}  // namespace

ClickOpenedDialog::ClickOpenedDialog() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

ClickOpenedDialog::~ClickOpenedDialog() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

QWidget* ClickOpenedDialog::dialog_opened_since_press() const {
  QWidget* opened = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!shown_dialog(top)) continue;
    const bool shown_before = std::any_of(shown_at_press_.begin(), shown_at_press_.end(),
                                          [top](const QPointer<QWidget>& shown) { return shown == top; });
    if (!shown_before) opened = top;
  }
  return opened;
}

bool ClickOpenedDialog::eventFilter(QObject* watched, QEvent* event) {
  // Every event of the program passes here: the kind is looked at before the receiver. The window
  // system's presses reach a window before it hands them to its widgets.
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
  if (qobject_cast<QWindow*>(watched) == nullptr) return false;
  if (type == QEvent::MouseButtonPress) {
    const auto* press = static_cast<const QMouseEvent*>(event);
    if (press->flags().testFlag(Qt::MouseEventCreatedDoubleClick)) {
      in_double_click_ = true;
      return false;
    }
    in_double_click_ = false;
    shown_at_press_.clear();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (shown_dialog(top)) shown_at_press_.emplace_back(top);
    return false;
  }
  if (!in_double_click_) return false;
  if (static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton) return false;
  in_double_click_ = false;
  QPointer<QWidget> dialog = dialog_opened_since_press();
  if (dialog == nullptr) return false;
  // Once the release is handled: the dialog comes forward again with the control that had its
  // keyboard when it came up. It is asked whatever Qt believes is active: the window system may
  // already have given the keyboard to the window of the second press before Qt hears of it.
  QTimer::singleShot(0, dialog, [dialog] {
    if (dialog == nullptr || !dialog->isVisible()) return;
    dialog->raise();
    dialog->activateWindow();
  });
  return false;
}

}  // namespace vellora::qt
