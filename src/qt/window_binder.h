#pragma once
// Draws one window of the model: the main frame as a QMainWindow holding the document area, a
// document window as a sub-window of that area, any other window as a top-level QMainWindow.
// Its menus, controls and the controls loaded later are bound here. Most windows stay hidden for
// the whole of a session, so a window's widgets are made when it first comes up or when the
// program first needs them (a widget asked for), not at start: the model holds every value, and
// binding brings the widgets in step with all of it at once. Timers have no widgets: they run
// from the start, whether or not their window has been bound.

#include <QHBoxLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWheelEvent>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/window.h"

namespace vellora::qt {

class ControlBinding;
class FrontEnd;
class MenuBinding;

class WindowBinder {
 public:
  // `frame` is the binder of the main frame a document window lives in, or that a dialog belongs
  // to; null for none.
  WindowBinder(FrontEnd& front, ui::Window& window, WindowBinder* frame);
  ~WindowBinder();
  WindowBinder(const WindowBinder&) = delete;
  WindowBinder& operator=(const WindowBinder&) = delete;

  FrontEnd& front() { return front_; }
  ui::Window& window() { return window_; }
  // Makes the window's widgets and binds its menus and controls, the first time only (the frame
  // it belongs to first).
  void ensure_bound();
  bool bound() const { return bound_; }
  // The QMainWindow, or the QMdiSubWindow of a document window; null until the window is bound.
  QWidget* top_widget() const { return top_; }
  // The document area of a main frame, null for other windows.
  QMdiArea* mdi_area() const { return mdi_area_; }
  QWidget* widget_of(const ui::Control& control) const;
  ControlBinding* binding_of(const ui::Control& control) const;
  // Where the widgets of hidden controls wait: a widget that is never shown, outside every window,
  // so that no screen reader meets a hidden working control.
  QWidget* hidden_holder();

  // Accessible names from captions, tooltips and labels; label mnemonics and the tab order.
  void refresh_names();
  // Keeps drawing surfaces under the controls that stand over them: frames at the bottom, picture
  // boxes above the frames and below every other control (a scroll bar or a button at the edge of
  // a window whose pictures run under it), whenever a widget is put (back) into the window.
  void restack(QWidget& widget, const ui::Control& control);
  // A control moved or changed size: the control strip of a main frame fits its controls.
  void control_placed();
  // Qt moved the activation to or from this window; qt_activated() follows once it settles.
  void qt_activation_changed();
  // Qt made this window the active one.
  void qt_activated();
  // The model made the window active while it was not bound: now bound, it comes forward if it
  // is still the active one.
  void come_forward();
  // The user asks to close the window: the model decides.
  void close_requested();
  // Tab (or Shift+Tab) left the last (or first) control of a document window: the focus goes on
  // to the frame's controls. False when the window keeps it.
  bool pass_focus_on(bool next);
  // A key that no control of the window took; true when the window used it.
  bool key_unclaimed(int key);
  // The wheel turned where no control took it; true when the window scrolled by it.
  bool wheel_unclaimed(const QWheelEvent& wheel);
  // A typed character that no control took, with its key code and shift state; true when the
  // window used it.
  bool character_unclaimed(int key_code, int shift);
  // The control of this window a widget stands for (the widget itself or one inside it); null for
  // none.
  ui::Control* control_of(const QWidget* widget) const;
  // The program is about to disable `widget`, a control of the window or all the window holds:
  // Qt then sends the keyboard it holds on, or drops it, so its place is kept to give it back.
  void disabling(const QWidget& widget);
  // Something of the window was enabled: a keyboard dropped by a disabling goes back to the place
  // it was lost from, once that takes it again.
  void enabled_again();
  // The user moved or resized the window, or changed its state.
  void qt_geometry_changed(bool resized);
  void qt_state_changed();

 private:
  void build_widgets(WindowBinder* frame);
  void bind(ui::Control& control);
  // A timer has no widget: it runs by the program's clock from the moment it is loaded, whether
  // or not its window has widgets, so that no window is made only to run a timer.
  void run_timer(ui::Control& control);
  // One window became active, by the program or the user: the one active before it is
  // deactivated, and Qt brings a shown window forward (one not bound yet once it is bound).
  void follow_activation();
  void controls_changed(ui::Control& control, bool loaded);
  void sync();
  void apply_state();
  // Shows or hides the window as the model says; a dialog going gives the keyboard back to its
  // owner, a hidden window leaves the places where screen readers look.
  void apply_visibility();
  // A dialog coming up stands in front of the window it is opened from: the frame, or the dialog
  // that has the keyboard (the settings dialog opens the repeat options), to which it gives the
  // keyboard back when it goes.
  void stand_before_opener();
  // Where the keyboard was when this window came up, to give it back there when it goes: the
  // widget, and the control it stands for, found again by name should the widget be made anew
  // meanwhile (the stave views are, when the page changes shape).
  struct FocusPlace {
    QPointer<QWidget> widget;
    QPointer<QWidget> window;
    ui::Window* model_window = nullptr;
    std::string name;
    int index = -1;
  };
  void keep_focus_place();
  void give_focus_back();
  // The place of a widget that has the keyboard, and the widget at a place, found again by name
  // when the one kept is gone.
  FocusPlace place_of(QWidget& focus) const;
  QWidget* widget_at(const FocusPlace& place) const;
  // A window that comes up without a control the program gave the focus to: the first control
  // of its tab order that takes the keyboard has it.
  void focus_first_control();
  // A document window that has the keyboard is going: the keyboard leaves it before it goes, for
  // Qt would hand it on to the next control in the tab order, a page button of that very window,
  // which the window would then keep as the control to come back to.
  void let_keyboard_go();
  // A document window came back with the keyboard: Qt gives it to the window's first control (a
  // page button), the window's own control that had it before takes it back.
  void take_keyboard_back_to(const ui::Control* control);
  // The keyboard follows the program to the control it gave the focus to, if it still has it.
  void give_keyboard_to(const ui::Control* control);
  // The window's controls the keyboard reaches now, in their tab order.
  std::vector<QWidget*> focus_chain(const QWidget& top) const;
  // The window's place in the model, in pixels.
  QRect model_rect() const;
  // Title bar and border of a top-level window: its flags, and a fixed size for a fixed border.
  Qt::WindowFlags frame_flags() const;
  void apply_frame();
  // Lays out the shown document windows of a frame as the model asked.
  void arrange_documents();
  // The model activated this window: Qt follows.
  void bring_forward();

  FrontEnd& front_;
  ui::Window& window_;
  WindowBinder* frame_;
  bool bound_ = false;
  // While the controls are first bound, their names wait for the last of them: each control's
  // first caption would otherwise name every control of the window again.
  bool binding_controls_ = false;
  // What owns the bindings of the window's timers, made with the binder.
  std::unique_ptr<QObject> timers_ = std::make_unique<QObject>();
  QPointer<QWidget> top_;
  QMainWindow* main_window_ = nullptr;
  QMdiArea* mdi_area_ = nullptr;
  // The frame's document area a document window stands in while shown.
  QPointer<QMdiArea> document_area_;
  QHBoxLayout* sides_ = nullptr;
  // Where the controls stand: the client area, or the strip above a frame's document area.
  QPointer<QWidget> client_;
  std::unique_ptr<QWidget> hidden_;
  std::map<const ui::Control*, QPointer<ControlBinding>> bindings_;
  std::vector<std::unique_ptr<MenuBinding>> menus_;
  Qt::WindowFlags frame_flags_;
  int token_ = 0;
  int controls_token_ = 0;
  int syncing_ = 0;
  // The caption the controls were last named with: a control with no name of its own takes it.
  std::string named_caption_;
  int arranged_ = 0;
  FocusPlace focus_before_;
  // The window a shown dialog stands in front of.
  QPointer<QWidget> opener_;
  // Where the keyboard was when the program disabled what held it; empty when nothing was lost.
  FocusPlace lost_focus_;
  // The control the program last gave the focus to that the keyboard followed (only compared).
  const ui::Control* applied_focus_ = nullptr;
  bool was_active_ = false;
  bool activated_by_qt_ = false;
};

}  // namespace vellora::qt
