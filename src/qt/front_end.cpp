/*
 * Keeps one WindowBinder for each window it is given and handles what concerns several windows at
 * once: binding, activation, the focus holder and escaped failures. Windows that come up wait in a
 * queue, emptied by a zero-length timer or sooner when a widget is asked for; activation changes
 * from Qt are gathered by such a timer too. The queues hold plain pointers to binders that
 * binders_ owns, so they stay good only because binders_ grows in the constructor alone and
 * shrinks in the destructor alone.
 */
#include "qt/front_end.h"

#include <QApplication>
#include <QFont>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "base/error_box.h"
#include "base/failure_scope.h"
#include "base/held_value.h"
#include "qt/accessible_widgets.h"
#include "qt/program_application.h"
#include "qt/window_binder.h"

namespace vellora::qt {

FrontEnd::FrontEnd(const std::vector<ui::Window*>& windows, ui::DialogService& dialogs) : dialogs_(dialogs) {
  install_accessible_widgets();
  // What escapes the handling of an event is said in the standard error box, as a handler's failure.
  if (auto* application = dynamic_cast<ProgramApplication*>(QCoreApplication::instance()))
    application->set_failure_report(
        [this](QObject* receiver, int failure_number) { report_escaped_failure(receiver, failure_number); });
  // Frames are bound to their places in a pass of their own, so that the second pass finds a
  // document's frame whatever the order of `windows`. It also puts them at the front of binders_,
  // which the destructor counts on when it removes from the back.
  for (ui::Window* window : windows)
    if (window->role() == ui::WindowRole::MdiFrame)
      binders_.push_back(std::make_unique<WindowBinder>(*this, *window, nullptr));
  // Dialogs and free windows belong to the first frame: they stay above it and go with it.
  WindowBinder* first_frame = binders_.empty() ? nullptr : binders_.front().get();
  for (ui::Window* window : windows) {
    if (window->role() == ui::WindowRole::MdiFrame) continue;
    WindowBinder* frame = window->mdi_parent() != nullptr ? binder(*window->mdi_parent()) : first_frame;
    binders_.push_back(std::make_unique<WindowBinder>(*this, *window, frame));
  }
}

FrontEnd::~FrontEnd() {
  // The report holds `this`, so it is taken back before anything it uses goes.
  if (auto* application = dynamic_cast<ProgramApplication*>(QCoreApplication::instance()))
    application->set_failure_report({});
  waiting_.clear();
  coming_forward_.clear();
  // Document windows and dialogs go before the frame that holds them.
  while (!binders_.empty()) binders_.pop_back();
}

WindowBinder* FrontEnd::binder(const ui::Window& window) const {
  for (const auto& b : binders_)
    if (&b->window() == &window) return b.get();
  return nullptr;
}

WindowBinder* FrontEnd::binder_of(const QWidget* top) const {
  if (top == nullptr) return nullptr;  // a window not bound yet has no widget either
  for (const auto& b : binders_)
    if (b->top_widget() == top) return b.get();
  return nullptr;
}

WindowBinder* FrontEnd::binder_of_widget(const QWidget* widget) const {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
    if (WindowBinder* b = binder_of(w)) return b;
  return nullptr;
}

QWidget* FrontEnd::widget(const ui::Window& window) {
  WindowBinder* b = binder(window);
  if (b == nullptr) return nullptr;
  // The waiting windows go first to keep the order they came up in. Asked from within a binding,
  // this returns at once and the next line binds the window directly.
  bind_waiting();
  b->ensure_bound();
  return b->top_widget();
}

QWidget* FrontEnd::widget(const ui::Control& control) {
  if (control.owner() == nullptr) return nullptr;
  WindowBinder* b = binder(*control.owner());
  if (b == nullptr) return nullptr;
  bind_waiting();
  b->ensure_bound();
  return b->widget_of(control);
}

void FrontEnd::bind_later(WindowBinder& binder) {
  // However many windows come up before the event loop runs, each stands in the queue once and one
  // timer serves them all. With context_ as its receiver, the timer's call is dropped once the
  // front end is gone.
  if (std::find(waiting_.begin(), waiting_.end(), &binder) == waiting_.end()) waiting_.push_back(&binder);
  if (binding_queued_) return;
  binding_queued_ = true;
  QTimer::singleShot(0, &context_, [this] { bind_waiting(); });
}

void FrontEnd::bind_waiting() {
  binding_queued_ = false;
  // A window being bound here asks again as it comes up: the windows before it are bound already.
  if (binding_waiting_) return;
  {
    const HeldValue<bool> binding(binding_waiting_, true);
    // Binding one window may bring up another.
    while (!waiting_.empty()) {
      WindowBinder* next = waiting_.front();
      // Taken out before it is bound, since binding may add to waiting_ and move its elements.
      waiting_.erase(waiting_.begin());
      if (next->window().visible()) next->ensure_bound();
    }
  }
  // The list is emptied before the loop, so a window that asks to come forward meanwhile goes into
  // a fresh list and not into the one being walked.
  for (WindowBinder* b : std::exchange(coming_forward_, {})) b->come_forward();
}

void FrontEnd::bring_forward_later(WindowBinder& binder) {
  // A window made active again moves to the end: A, B, A comes forward as B, then A, leaving A on
  // top.
  std::erase(coming_forward_, &binder);
  coming_forward_.push_back(&binder);
}

void FrontEnd::run_user_action(const std::string& procedure, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception&) {
    show_error_box(procedure, caught_failure_number());
  }
}

void FrontEnd::report_failures(const FailureScope& scope) {
  if (scope.pending()) show_error_box(std::string(scope.procedure()), scope.number());
}

void FrontEnd::show_error_box(const std::string& procedure, int failure_number) {
  dialogs_.message_box(error_box_text(procedure, failure_number), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                       ui::kAppTitle);
}

void FrontEnd::report_escaped_failure(QObject* receiver, int failure_number) {
  // The window the event was for names the procedure, as its handlers' failures are named.
  WindowBinder* window = binder_of_widget(qobject_cast<QWidget*>(receiver));
  std::string procedure = window != nullptr ? window->window().name() : std::string();
  // A receiver that is no widget, or stands in no bound window, is named by its object name, or by
  // its class when it has none. Without a receiver the name stays empty.
  if (procedure.empty() && receiver != nullptr)
    procedure = receiver->objectName().isEmpty() ? receiver->metaObject()->className()
                                                 : receiver->objectName().toStdString();
  show_error_box(procedure, failure_number);
}

namespace {
bool same_group(const ui::Window& a, const ui::Window& b) {
  const bool a_document = a.role() == ui::WindowRole::MdiChild;
  const bool b_document = b.role() == ui::WindowRole::MdiChild;
  // Windows that are not documents form one group, and the documents of each frame another. A
  // document coming up therefore leaves its frame active, and documents of two frames leave each
  // other alone.
  return a_document == b_document && (!a_document || a.mdi_parent() == b.mdi_parent());
}
}  // namespace

void FrontEnd::model_activated(ui::Window& window) {
  for (const auto& b : binders_) {
    ui::Window& other = b->window();
    // Each deactivation runs as an action of its own, so a failure in one handler is shown and the
    // remaining windows are still deactivated.
    if (&other != &window && other.active() && same_group(other, window))
      run_user_action(other.name() + "_Deactivate", [&other] { other.deactivate(); });
  }
}

void FrontEnd::raise_windows_on_top() {
  for (const auto& b : binders_)
    if (b->window().stays_on_top() && b->window().visible() && b->top_widget() != nullptr)
      b->top_widget()->raise();
}

void FrontEnd::qt_activation_changed() {
  if (settling_) return;
  settling_ = true;
  QTimer::singleShot(0, &context_, [this] { settle_activation(); });
}

void FrontEnd::settle_activation() {
  // Cleared first, so that an activation change caused by the calls below queues another look.
  settling_ = false;
  std::vector<WindowBinder*> now_active;
  if (WindowBinder* top = binder_of(QApplication::activeWindow())) now_active.push_back(top);
  for (const auto& b : binders_)
    if (b->mdi_area() != nullptr)
      if (WindowBinder* document = binder_of(b->mdi_area()->activeSubWindow()))
        now_active.push_back(document);
  // Called only after the whole list is gathered, because a binder's answer may itself move the
  // activation. The top-level window comes first, then the active document of each area.
  for (WindowBinder* b : now_active) b->qt_activated();
}

FrontEnd::FocusHolder FrontEnd::focus_moved_to(const ui::Control& control) {
  return std::exchange(focus_holder_, FocusHolder{&control, control.owner()});
}

void FrontEnd::focus_arriving(const std::function<void()>& handling) {
  // A count and not a flag: when one handling sets off another, focus_arriving() stays true until
  // the outer one is done too.
  ++focus_arriving_;
  handling();
  --focus_arriving_;
}

}  // namespace vellora::qt
