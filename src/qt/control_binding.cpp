#include "qt/control_binding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/held_value.h"
#include "qt/conversions.h"
#include "qt/front_end.h"
#include "qt/kind_bindings.h"
#include "qt/window_binder.h"
#include "ui/picture_box.h"

namespace vellora::qt {

ControlBinding::ControlBinding(WindowBinder& window, ui::Control& control, QWidget* widget, QObject* owner)
    : QObject(owner), window_(window), control_(&control), widget_(widget) {
  if (widget_ != nullptr) {
    widget_->setObjectName(QString::fromStdString(control.name()) +
                           (control.index() >= 0 ? QStringLiteral("(%1)").arg(control.index()) : QString()));
    widget_->installEventFilter(this);
  }
}

ControlBinding::~ControlBinding() {
  if (control_ != nullptr) control_->unsubscribe(token_);
}

void ControlBinding::start() {
  if (widget_ != nullptr) home_ = widget_->parentWidget();
  token_ = control_->subscribe([this](const ui::Control&) { sync(); });
  sync();
}

void ControlBinding::control_gone() {
  if (control_ != nullptr) control_->unsubscribe(token_);
  control_ = nullptr;
}

void ControlBinding::sync() {
  if (control_ == nullptr) return;
  const HeldValue<int> syncing(syncing_, syncing_ + 1);
  sync_common();
  sync_kind();
}

void ControlBinding::sync_common() {
  const ui::Control& c = *control_;
  if (widget_ == nullptr) return;
  QWidget& w = *widget_;
  if (!c.enabled()) window_.disabling(w);
  w.setEnabled(c.enabled());
  if (c.enabled()) window_.enabled_again();
  if (placed_) {
    const ui::Geometry& g = c.geometry();
    w.setGeometry(widget_place(QRect(pixels(g.left), pixels(g.top), pixels(g.width), pixels(g.height))));
  }
  show_or_put_away(w, c.visible());
  w.setToolTip(to_qstring(c.tooltip()));
  // Fonts and colours only when they change: a picture box notifies at every refresh.
  if (!styled_ || c.font() != styled_font_) w.setFont(qt_font(c.font()));
  if (!styled_ || c.back_colour() != styled_back_ || c.fore_colour() != styled_fore_)
    apply_colours(w, c.back_colour(), ui::default_back_colour(c.kind()), c.fore_colour());
  styled_ = true;
  styled_font_ = c.font();
  styled_back_ = c.back_colour();
  styled_fore_ = c.fore_colour();
  if (c.caption() != named_caption_ || c.tooltip() != named_tooltip_ ||
      c.accessible_name() != named_accessible_) {
    named_caption_ = c.caption();
    named_tooltip_ = c.tooltip();
    named_accessible_ = c.accessible_name();
    window_.refresh_names();
  }
  if (placed_) window_.control_placed();
}

void ControlBinding::show_or_put_away(QWidget& w, bool visible) {
  // Only a widget placed by its twips moves out of its window while hidden; one in a Qt layout
  // stays where the layout keeps it.
  if (!placed_ || home_ == nullptr) {
    w.setVisible(visible);
    return;
  }
  QWidget* holder = window_.hidden_holder();
  if (!visible) {
    w.setVisible(false);
    if (w.parentWidget() != holder) w.setParent(holder);
    return;
  }
  if (w.parentWidget() != home_) {
    const QRect place = w.geometry();
    w.setParent(home_);
    w.setGeometry(place);
    window_.restack(w, *control_);
    w.setVisible(true);
    // Back in the window, the control takes its place in the tab order again.
    window_.refresh_names();
    return;
  }
  w.setVisible(true);
}

bool ControlBinding::eventFilter(QObject* target, QEvent* event) {
  if (control_ == nullptr) return false;
  if (event->type() == QEvent::FocusIn) {
    // Focus that returns with the window, or after a menu, to the window that had it is no new focus
    // for the program. Focus that comes from another window's control is, also to the control its
    // own window kept, and also when it comes with the window's return: a load that showed the
    // notation in place of the braille while its file dialog was open. So is the first focus a
    // window's control gets, whatever brought it: the program then knows which control has the
    // keyboard (the stave view that has it tells where its cursor stands).
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    ui::Window* owner = control_->owner();
    const FrontEnd::FocusHolder before = window_.front().focus_moved_to(*control_);
    const bool returning = (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) &&
                           (before.window == nullptr || before.window == owner);
    if (owner != nullptr && (!returning || owner->focused() == nullptr) &&
        (owner->focused() != control_ || (before.control != nullptr && before.control != control_))) {
      ui::Control* control = control_;
      window_.front().focus_arriving([&] { user_action("GotFocus", [control] { control->set_focus(); }); });
    }
    return false;
  }
  return input_event(target, event);
}

bool ControlBinding::input_event(QObject*, QEvent*) { return false; }

QWidget* ControlBinding::child_area(int) { return widget_; }

void ControlBinding::click_on_bare_toggle(QAbstractButton& button, std::function<void()> click) {
  auto pressed = std::make_shared<bool>(false);
  QObject::connect(&button, &QAbstractButton::pressed, this, [pressed] { *pressed = true; });
  QObject::connect(&button, &QAbstractButton::released, this, [pressed] { *pressed = false; });
  QObject::connect(&button, &QAbstractButton::toggled, this, [this, pressed, click = std::move(click)] {
    if (!syncing() && !*pressed && control_ != nullptr) click();
  });
}

void ControlBinding::user_action(const char* event_name, const std::function<void()>& action) {
  if (control_ == nullptr) return;
  window_.front().run_user_action(control_->name() + "_" + event_name, action);
  sync();
}

bool ControlBinding::forward_key(QObject* target, QEvent* event, const KeyHandlers& handlers) {
  if (replaying_key_) return false;
  const auto type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto& key = *static_cast<QKeyEvent*>(event);
  const int code = key_code(key);
  const int shift = shift_state(key.modifiers());
  if (type == QEvent::KeyRelease) {
    if (handlers.up != nullptr && *handlers.up && !key.isAutoRepeat())
      user_action("KeyUp", [&] { (*handlers.up)(code, shift); });
    return false;
  }
  if (handlers.down != nullptr && *handlers.down) {
    user_action("KeyDown", [&] { (*handlers.down)(code, shift); });
    if (control_ == nullptr) return true;  // the handler unloaded the control
  }
  if (handlers.changeable_down != nullptr && *handlers.changeable_down) {
    int changed_code = code;
    int changed_shift = shift;
    user_action("KeyDown", [&] { (*handlers.changeable_down)(changed_code, changed_shift); });
    if (control_ == nullptr || changed_code == 0) return true;  // unloaded, or the key is cancelled
    if (changed_code != code && target->isWidgetType()) {
      // Another key stands in for this one: the widget does that key's work first, and the
      // character of this key, if any, is typed after it.
      const int stand_in = changed_code == 8    ? Qt::Key_Backspace
                           : changed_code == 46 ? Qt::Key_Delete
                           : changed_code == 13 ? Qt::Key_Return
                                                : Qt::Key_unknown;
      if (stand_in != Qt::Key_unknown) {
        QKeyEvent replacement(QEvent::KeyPress, stand_in, Qt::NoModifier);
        replaying_key_ = true;
        QApplication::sendEvent(target, &replacement);
        replaying_key_ = false;
      }
      const std::string typed = from_qstring(key.text());
      if (typed.size() != 1 || static_cast<unsigned char>(typed[0]) < 32) return true;
    }
  }
  const std::string typed = from_qstring(key.text());
  if (handlers.press == nullptr || !*handlers.press || typed.size() != 1) return false;
  const int original = static_cast<unsigned char>(typed[0]);
  int ascii = original;
  user_action("KeyPress", [&] { (*handlers.press)(ascii); });
  if (control_ == nullptr) return true;
  if (ascii == original) return false;
  if (ascii != 0 && target->isWidgetType()) {
    // The handler typed another character in place of this one.
    const int replacement_key = ascii == 13  ? Qt::Key_Return
                                : ascii == 8 ? Qt::Key_Backspace
                                             : Qt::Key_unknown;
    QKeyEvent replacement(QEvent::KeyPress, replacement_key, key.modifiers() & ~Qt::ShiftModifier,
                          to_qstring(std::string(1, static_cast<char>(ascii))));
    replaying_key_ = true;
    QApplication::sendEvent(target, &replacement);
    replaying_key_ = false;
  }
  return true;
}

bool ControlBinding::edit_input(QObject* target, QEvent* event, const std::function<void()>& on_click,
                                const KeyHandlers& handlers) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    user_action("Click", [&on_click] {
      if (on_click) on_click();
    });
    return false;
  }
  // Keys come to the edit widget itself, not to the viewport of a multi-line editor.
  if (target != widget()) return false;
  return forward_key(target, event, handlers);
}

void show_label_caption(QLabel& label, const std::string& caption) {
  const QString text = to_qstring(caption);
  label.setText(label.buddy() != nullptr ? text : strip_mnemonic(text));
}

ControlBinding* bind_control(WindowBinder& window, ui::Control& control, QWidget& parent) {
  switch (control.kind()) {
    case ui::ControlKind::Label:
      return bind_label(window, static_cast<ui::Label&>(control), parent);
    case ui::ControlKind::Frame:
      return bind_frame(window, static_cast<ui::Frame&>(control), parent);
    case ui::ControlKind::CommandButton:
      return bind_command_button(window, static_cast<ui::CommandButton&>(control), parent);
    case ui::ControlKind::CheckBox:
      return bind_check_box(window, static_cast<ui::CheckBox&>(control), parent);
    case ui::ControlKind::OptionButton:
      return bind_option_button(window, static_cast<ui::OptionButton&>(control), parent);
    case ui::ControlKind::TextBox:
      return bind_text_box(window, static_cast<ui::TextBox&>(control), parent);
    case ui::ControlKind::ListBox:
      return bind_list_box(window, static_cast<ui::ListBox&>(control), parent);
    case ui::ControlKind::ComboBox:
      return bind_combo_box(window, static_cast<ui::ComboBox&>(control), parent);
    case ui::ControlKind::ScrollBar:
      return bind_scroll_bar(window, static_cast<ui::ScrollBar&>(control), parent);
    case ui::ControlKind::PictureBox:
      return bind_picture_box(window, static_cast<ui::PictureBox&>(control), parent);
    case ui::ControlKind::Toolbar:
      return bind_toolbar(window, static_cast<ui::Toolbar&>(control), parent);
    case ui::ControlKind::RichTextBox:
      return bind_rich_text_box(window, static_cast<ui::RichTextBox&>(control), parent);
    case ui::ControlKind::TabStrip:
      return bind_tab_strip(window, static_cast<ui::TabStrip&>(control), parent);
    case ui::ControlKind::SpinButton:
      return bind_spin_button(window, static_cast<ui::SpinButton&>(control), parent);
    case ui::ControlKind::ProgressBar:
      return bind_progress_bar(window, static_cast<ui::ProgressBar&>(control), parent);
    // Shapes, and lines a picture box names among its overlays, are drawn by that picture box
    // (PictureBox::overlays); another line over a picture (the playback cursor) is drawn
    // exclusive-or over it; a line on no picture is not drawn.
    case ui::ControlKind::Shape:
      return nullptr;
    case ui::ControlKind::Line: {
      const auto* picture = dynamic_cast<const ui::PictureBox*>(control.container());
      if (picture == nullptr) return nullptr;
      const std::vector<std::string>& overlays = picture->overlays();
      if (std::find(overlays.begin(), overlays.end(), control.name()) != overlays.end()) return nullptr;
      return bind_line(window, static_cast<ui::Line&>(control), parent);
    }
    // A window has its own binder, which runs the window's timers apart from its widgets.
    case ui::ControlKind::Window:
    case ui::ControlKind::Timer:
      return nullptr;
  }
  return nullptr;
}

}  // namespace vellora::qt
