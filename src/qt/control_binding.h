#pragma once
// Keeps one control of the window model and its Qt widget in step for as long as both live:
// model changes reach the widget through the control's observer, and user input goes back through
// the same model methods code uses, so a handler runs the same way for either.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/control.h"

class QAbstractButton;
class QKeyEvent;
class QLabel;

namespace vellora::qt {

class WindowBinder;

class ControlBinding : public QObject {
 public:
  // `widget` may be null (a timer has none); `owner` owns the binding, normally the widget.
  ControlBinding(WindowBinder& window, ui::Control& control, QWidget* widget, QObject* owner);
  ~ControlBinding() override;
  ControlBinding(const ControlBinding&) = delete;
  ControlBinding& operator=(const ControlBinding&) = delete;

  // Subscribes and brings the widget in step; called once the binding is fully built.
  void start();
  // The control is being destroyed: touch it no more.
  void control_gone();

  ui::Control* control() const { return control_; }
  QWidget* widget() const { return widget_; }
  // Placed at the control's twip position (the default), or left to a Qt layout.
  void set_placed(bool placed) { placed_ = placed; }

  // Model -> widget: the properties every control has, then those of its kind.
  void sync();

  // Where the controls placed on this one stand (a frame, a picture box, a tab of a tab strip).
  virtual QWidget* child_area(int tab);

 protected:
  virtual void sync_kind() {}
  // Where the widget stands for the control's place in the window, in pixels: that place itself,
  // unless the kind's widget reaches beyond it.
  virtual QRect widget_place(const QRect& place) const { return place; }
  // Input the kind handles itself (keys, clicks, mouse); true swallows the event.
  virtual bool input_event(QObject* target, QEvent* event);

  // Runs a user's action on the model, reporting a failure that escapes its handler, then
  // brings the widget in step even when the model did not change (a handler may refuse a value).
  void user_action(const char* event_name, const std::function<void()>& action);
  // True while the widget is being set from the model: the widget's change signals are echoes.
  bool syncing() const { return syncing_ > 0; }

  // A screen reader toggles a checkable button through its accessible action, which changes the
  // widget with no press and no click: `click` then runs as the user's click. A toggle between a
  // press and its release is a click's own, which the button's click reports.
  void click_on_bare_toggle(QAbstractButton& button, std::function<void()> click);

  // Key down, key press (which may change or swallow the character) and key up, in that order.
  struct KeyHandlers {
    std::function<void(int, int)>* down = nullptr;
    std::function<void(int&)>* press = nullptr;
    std::function<void(int, int)>* up = nullptr;
    // A key-down handler that may cancel the key (code 0) or stand another key in for it.
    std::function<void(int&, int&)>* changeable_down = nullptr;
  };
  bool forward_key(QObject* target, QEvent* event, const KeyHandlers& handlers);
  // The input of a text editing widget: a left-button release on it or its viewport is a click,
  // and the keys that come to the widget itself go to the key handlers.
  bool edit_input(QObject* target, QEvent* event, const std::function<void()>& on_click,
                  const KeyHandlers& handlers);

  WindowBinder& window_;

  bool eventFilter(QObject* target, QEvent* event) override;

 private:
  void sync_common();
  void show_or_put_away(QWidget& w, bool visible);

  ui::Control* control_;
  QPointer<QWidget> widget_;
  // Where the widget stands while its control is visible.
  QPointer<QWidget> home_;
  int token_ = 0;
  bool placed_ = true;
  int syncing_ = 0;
  bool replaying_key_ = false;
  std::string named_caption_;
  std::string named_tooltip_;
  std::string named_accessible_;
  bool styled_ = false;
  ui::FontSpec styled_font_;
  ui::Colour styled_back_ = 0;
  ui::Colour styled_fore_ = 0;
};

// The binding for a control of any kind, with its widget made as a child of `parent`.
ControlBinding* bind_control(WindowBinder& window, ui::Control& control, QWidget& parent);

// A label shows its mnemonic only when it has a control to move the focus to.
void show_label_caption(QLabel& label, const std::string& caption);

}  // namespace vellora::qt
