#pragma once
// The Qt front end: draws every window of the model as real widgets and feeds user input back.
// Nothing here knows a particular window: each is declared once, in the window model.

#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/dialog_service.h"
#include "ui/window.h"

namespace vellora::qt {

class WindowBinder;

class FrontEnd {
 public:
  // Binds the windows (main frames first, so their document windows find their area); `dialogs`
  // shows the error box for a failure a handler lets escape.
  FrontEnd(const std::vector<ui::Window*>& windows, ui::DialogService& dialogs);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  WindowBinder* binder(const ui::Window& window) const;
  // The binder whose top-level widget or sub-window this is.
  WindowBinder* binder_of(const QWidget* top) const;
  // The binder of the window a widget stands in: the innermost, a document window before its frame.
  WindowBinder* binder_of_widget(const QWidget* widget) const;
  // The window's QMainWindow or QMdiSubWindow; a control's widget; null when there is none.
  QWidget* widget(const ui::Window& window) const;
  QWidget* widget(const ui::Control& control) const;

  // Runs a user's action on the model. A failure its handler did not handle is shown in the
  // standard error box naming `procedure`, and the program goes on.
  void run_user_action(const std::string& procedure, const std::function<void()>& action);

  // The model made `window` active: the window that was active before it among the top-level
  // windows, or among the document windows of its frame, is deactivated.
  void model_activated(ui::Window& window);
  // A window came up: the shown windows that stay on top go above it again, where the desktop
  // does not keep them there itself.
  void raise_windows_on_top();
  // Qt moved the activation. The windows are looked at once the queued changes have all arrived,
  // so that the leftovers of two windows shown one after the other activate nothing.
  void qt_activation_changed();
  // The control that has the focus among all the windows, as far as the program knows: the one a
  // focus event or the model gave it to last. Returns the one before it (only ever compared).
  const ui::Control* focus_moved_to(const ui::Control& control);

 private:
  void settle_activation();

  ui::DialogService& dialogs_;
  QObject context_;
  bool settling_ = false;
  const ui::Control* focus_holder_ = nullptr;
  std::vector<std::unique_ptr<WindowBinder>> binders_;
};

}  // namespace vellora::qt
