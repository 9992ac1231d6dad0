#pragma once
// The Qt front end: draws every window of the model as real widgets and feeds user input back.
// Nothing here knows a particular window: each is declared once, in the window model.

#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qt/click_opened_dialog.h"
#include "qt/double_click_guard.h"
#include "ui/dialog_service.h"
#include "ui/window.h"

namespace vellora {
class FailureScope;
}

namespace vellora::qt {

class WindowBinder;

class FrontEnd {
 public:
  // Takes the windows (main frames first, so their document windows find their area), each bound
  // when it first comes up or is first needed; `dialogs` shows the error box for a failure a
  // handler lets escape.
  FrontEnd(const std::vector<ui::Window*>& windows, ui::DialogService& dialogs);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  WindowBinder* binder(const ui::Window& window) const;
  // The binder whose top-level widget or sub-window this is.
  WindowBinder* binder_of(const QWidget* top) const;
  // The binder of the window a widget stands in: the innermost, a document window before its frame.
  WindowBinder* binder_of_widget(const QWidget* widget) const;
  // The window's QMainWindow or QMdiSubWindow; a control's widget; null when there is none. A
  // window not bound yet is bound first, after the windows waiting to come up.
  QWidget* widget(const ui::Window& window);
  QWidget* widget(const ui::Control& control);

  // A window not bound yet came up in the model: it is bound, and comes up on the screen, when the
  // program next returns to the event loop or asks for a widget, whichever is first; one that is
  // hidden again by then (the settings dialog is, while the program starts) is not bound at all.
  void bind_later(WindowBinder& binder);
  // Binds the windows waiting to come up that are still up, in the order they came up; then those
  // of them the model made active come forward in the order it did, the last active on top.
  void bind_waiting();
  // The model made a window active before it was bound: it comes forward with the waiting windows.
  void bring_forward_later(WindowBinder& binder);

  // Runs a user's action on the model. A failure its handler did not handle is shown in the
  // standard error box naming `procedure`, and the program goes on.
  void run_user_action(const std::string& procedure, const std::function<void()>& action);
  // A failure escaped the handling of an event for `receiver` (binding or showing a window, where
  // no handler of the program runs): the standard error box names the window the receiver stands
  // in, or else the receiver. The program's application sends them here while the front end lives.
  void report_escaped_failure(QObject* receiver, int failure_number);
  // The failure a piece of the front end's own work kept pending, in the standard error box.
  void report_failures(const FailureScope& scope);

  // The model made `window` active: the window that was active before it among the top-level
  // windows, or among the document windows of its frame, is deactivated.
  void model_activated(ui::Window& window);
  // A window came up: the shown windows that stay on top go above it again, where the desktop
  // does not keep them there itself.
  void raise_windows_on_top();
  // Qt moved the activation. The windows are looked at once the queued changes have all arrived,
  // so that the leftovers of two windows shown one after the other activate nothing.
  void qt_activation_changed();
  // The control that has the focus among all the windows, as far as the program knows, and its
  // window: the one a focus event or the model gave it to last.
  struct FocusHolder {
    const ui::Control* control = nullptr;  // only ever compared: it may be gone
    const ui::Window* window = nullptr;    // every window lives as long as the program
  };
  // Records the control that has the focus now; returns the holder before it.
  FocusHolder focus_moved_to(const ui::Control& control);
  // Runs the program's handling of a focus Qt is giving a control. Qt tells a screen reader of that
  // focus only once it has given it: a control the handling sends the keyboard on to takes it after
  // that, so that what the reader hears last is where the keyboard is.
  void focus_arriving(const std::function<void()>& handling);
  bool focus_arriving() const { return focus_arriving_ > 0; }

 private:
  void settle_activation();
  void show_error_box(const std::string& procedure, int failure_number);

  ui::DialogService& dialogs_;
  QObject context_;
  DoubleClickGuard double_click_guard_;
  ClickOpenedDialog click_opened_dialog_;
  bool settling_ = false;
  FocusHolder focus_holder_;
  int focus_arriving_ = 0;
  std::vector<std::unique_ptr<WindowBinder>> binders_;
  std::vector<WindowBinder*> waiting_;
  std::vector<WindowBinder*> coming_forward_;
  bool binding_queued_ = false;
  bool binding_waiting_ = false;
};

}  // namespace vellora::qt
