// Labels, frames and the button-like controls.

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "qt/control_names.h"
#include "qt/conversions.h"
#include "qt/frame_box.h"
#include "qt/kind_bindings.h"
#include "qt/painter_canvas.h"
#include "qt/status_area.h"
#include "qt/window_binder.h"
#include "ui/picture_box.h"

namespace vellora::qt {

namespace {

// True for a left-button release inside the widget: a click.
bool is_click(QObject* target, QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease || !target->isWidgetType()) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  return mouse->button() == Qt::LeftButton &&
         static_cast<QWidget*>(target)->rect().contains(mouse->position().toPoint());
}

// Check boxes and option buttons take a click anywhere in their box, not only on their mark and
// caption: the boxes were laid out for that.
template <typename Base>
class WholeBoxButton : public Base {
 public:
  using Base::Base;

 protected:
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

class LabelBinding : public ControlBinding {
 public:
  LabelBinding(WindowBinder& window, ui::Label& label, QLabel* widget)
      : ControlBinding(window, label, widget, widget), label_(label), widget_(widget) {
    widget->setTextFormat(Qt::PlainText);
    widget->setWordWrap(true);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

 private:
  void sync_kind() override {
    show_label_caption(*widget_, label_.caption());
    const Qt::Alignment across = label_.alignment() == ui::Alignment::Right    ? Qt::AlignRight
                                 : label_.alignment() == ui::Alignment::Centre ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft;
    // A sign of the music font stands in the middle of its box: the font's lines are taller than
    // the boxes drawn for the signs.
    widget_->setAlignment(across | (is_music_font(label_.font()) ? Qt::AlignVCenter : Qt::AlignTop));
  }
  bool input_event(QObject* target, QEvent* event) override {
    if (is_click(target, event)) user_action("Click", [this] { label_.click(); });
    return false;
  }
  ui::Label& label_;
  QLabel* widget_;
};

class FrameBinding : public ControlBinding {
 public:
  FrameBinding(WindowBinder& window, ui::Frame& frame, QGroupBox* widget)
      : ControlBinding(window, frame, widget, widget), frame_(frame), widget_(widget) {}

 private:
  void sync_kind() override { widget_->setTitle(to_qstring(frame_.caption())); }
  ui::Frame& frame_;
  QGroupBox* widget_;
};

// A status area shows nothing of its own: its labels are what it holds.
class StatusAreaBinding : public ControlBinding {
 public:
  StatusAreaBinding(WindowBinder& window, ui::Frame& frame, StatusArea* widget)
      : ControlBinding(window, frame, widget, widget) {}
};

class CommandButtonBinding : public ControlBinding {
 public:
  CommandButtonBinding(WindowBinder& window, ui::CommandButton& button, QPushButton* widget)
      : ControlBinding(window, button, widget, widget), button_(button), widget_(widget) {
    widget->setAutoDefault(false);
    QObject::connect(widget, &QPushButton::clicked, this,
                     [this] { user_action("Click", [this] { button_.click(); }); });
  }

 private:
  // Blanks around a caption only push a graphical button's text under its picture: the button
  // shows the text alone.
  void sync_kind() override {
    widget_->setText(to_qstring(button_.caption()).trimmed());
    // The style looks its pictures up in the desktop's icon theme, on disk: only a new picture is
    // looked up, not the same one at every change of the button.
    const QSize face_size(pixels(button_.face_width()), pixels(button_.face_height()));
    if (!button_.face().ops().empty() && !face_size.isEmpty()) {
      // A face of the program's own: drawn again only when it changed.
      if (face_shown_ == button_.face().ops() && widget_->iconSize() == face_size) return;
      face_shown_ = button_.face().ops();
      widget_->setIconSize(face_size);
      widget_->setIcon(drawn_icon(button_.face(), face_size));
      return;
    }
    if (picture_shown_ == button_.picture()) return;
    picture_shown_ = button_.picture();
    switch (button_.picture()) {
      case ui::ButtonPicture::None:
        widget_->setIcon(QIcon());
        break;
      case ui::ButtonPicture::ArrowUp:
        widget_->setIcon(widget_->style()->standardIcon(QStyle::SP_ArrowUp));
        break;
      case ui::ButtonPicture::ArrowDown:
        widget_->setIcon(widget_->style()->standardIcon(QStyle::SP_ArrowDown));
        break;
    }
  }
  bool input_event(QObject* target, QEvent* event) override {
    if (forward_key(target, event, {.down = &button_.on_key_down})) return true;
    // Enter presses the button that has the focus, as Space does, not the window's default one.
    if (event->type() == QEvent::KeyPress && target == widget() && control() != nullptr) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
          (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        widget_->click();
        return true;
      }
    }
    return false;
  }
  ui::CommandButton& button_;
  QPushButton* widget_;
  // A new button shows no picture.
  ui::ButtonPicture picture_shown_ = ui::ButtonPicture::None;
  std::vector<ui::DrawOp> face_shown_;
};

class CheckBoxBinding : public ControlBinding {
 public:
  CheckBoxBinding(WindowBinder& window, ui::CheckBox& box, QCheckBox* widget)
      : ControlBinding(window, box, widget, widget), box_(box), widget_(widget) {
    QObject::connect(widget, &QCheckBox::clicked, this,
                     [this] { user_action("Click", [this] { box_.click(); }); });
    click_on_bare_toggle(*widget, [this] { user_action("Click", [this] { box_.click(); }); });
  }

 private:
  void sync_kind() override {
    widget_->setText(to_qstring(box_.caption()));
    widget_->setCheckState(box_.value() == 1   ? Qt::Checked
                           : box_.value() == 2 ? Qt::PartiallyChecked
                                               : Qt::Unchecked);
  }
  ui::CheckBox& box_;
  QCheckBox* widget_;
};

// The arrow keys in a group of option buttons: Up and Left go to the one before, Down and Right to
// the one after (round from the last to the first), passing over those turned off or hidden.
// Zero for another key.
int arrow_step(const QKeyEvent& key) {
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      return -1;
    case Qt::Key_Down:
    case Qt::Key_Right:
      return 1;
    default:
      return 0;
  }
}

// The option buttons of the group of `button`, in the window's tab order.
std::vector<ui::OptionButton*> group_of(ui::OptionButton& button) {
  if (button.owner() == nullptr) return {&button};
  std::vector<ui::OptionButton*> group;
  for (ui::Control* c : controls_in_tab_order(*button.owner()))
    if (c->kind() == ui::ControlKind::OptionButton &&
        static_cast<ui::OptionButton*>(c)->group() == button.group())
      group.push_back(static_cast<ui::OptionButton*>(c));
  return group;
}

// The option button `step` places from `button` in its group, in the window's tab order; null when
// the group has no other one the user can choose.
ui::OptionButton* option_beside(ui::OptionButton& button, int step) {
  if (button.owner() == nullptr) return nullptr;
  std::vector<ui::OptionButton*> group = group_of(button);
  std::erase_if(group, [&](const ui::OptionButton* option) {
    return option != &button && !(option->enabled() && option->visible());
  });
  const auto at = std::find(group.begin(), group.end(), &button);
  if (group.size() < 2 || at == group.end()) return nullptr;
  const auto size = static_cast<std::ptrdiff_t>(group.size());
  return group[static_cast<size_t>(((at - group.begin()) + step + size) % size)];
}

// Whether Tab stops at `button`: a group of option buttons is one stop, at its chosen button, or at
// its first when none of it is chosen; the arrows move within the group.
bool tab_stops_at(ui::OptionButton& button) {
  if (button.value()) return true;
  const std::vector<ui::OptionButton*> group = group_of(button);
  if (std::any_of(group.begin(), group.end(), [](const ui::OptionButton* option) { return option->value(); }))
    return false;
  return group.empty() || group.front() == &button;
}

class OptionButtonBinding : public ControlBinding {
 public:
  OptionButtonBinding(WindowBinder& window, ui::OptionButton& button, QRadioButton* widget)
      : ControlBinding(window, button, widget, widget), button_(button), widget_(widget) {
    // The model keeps the groups, which are named, not made by the widgets' parent.
    widget->setAutoExclusive(false);
    QObject::connect(widget, &QRadioButton::clicked, this, [this] {
      user_action("Click", [this] { button_.click(); });
      // A click by the mouse ends with the button's mouse-up, after the click.
      if (released_by_mouse_ && control() != nullptr)
        user_action("MouseUp", [this] { button_.mouse_up(ui::kLeftButton, released_shift_, 0, 0); });
      released_by_mouse_ = false;
    });
  }

 private:
  bool input_event(QObject* target, QEvent* event) override {
    // An arrow key chooses the next option of the group, as in any group of radio buttons; Qt would
    // only move the keyboard, for the group is the program's, not Qt's.
    if (event->type() == QEvent::KeyPress && target == widget() && control() != nullptr) {
      const int step = arrow_step(*static_cast<QKeyEvent*>(event));
      if (step == 0) return false;
      if (ui::OptionButton* next = option_beside(button_, step)) {
        user_action("Click", [next] { next->click(); });
        if (QWidget* chosen = window_.widget_of(*next)) chosen->setFocus(Qt::TabFocusReason);
      }
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      // The click, if the release makes one, comes while the release is handled.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      released_by_mouse_ = mouse->button() == Qt::LeftButton;
      released_shift_ = shift_state(mouse->modifiers());
      QTimer::singleShot(0, this, [this] { released_by_mouse_ = false; });
    }
    return false;
  }
  void sync_kind() override {
    widget_->setText(to_qstring(button_.caption()));
    widget_->setChecked(button_.value());
    // Where Tab stops in the group follows the choice: every button of it is set again, for a
    // button stops or not by what the others hold (the one left when another is chosen).
    for (ui::OptionButton* option : group_of(button_))
      if (QWidget* w = window_.widget_of(*option))
        w->setFocusPolicy(tab_stops_at(*option) ? Qt::StrongFocus : Qt::ClickFocus);
  }
  ui::OptionButton& button_;
  QRadioButton* widget_;
  bool released_by_mouse_ = false;
  int released_shift_ = 0;
};

}  // namespace

ControlBinding* bind_label(WindowBinder& window, ui::Label& label, QWidget& parent) {
  return new LabelBinding(window, label, new QLabel(&parent));
}

ControlBinding* bind_frame(WindowBinder& window, ui::Frame& frame, QWidget& parent) {
  if (frame.status_area()) return new StatusAreaBinding(window, frame, new StatusArea(&parent));
  return new FrameBinding(window, frame, new FrameBox(&parent));
}

ControlBinding* bind_command_button(WindowBinder& window, ui::CommandButton& button, QWidget& parent) {
  return new CommandButtonBinding(window, button, new QPushButton(&parent));
}

ControlBinding* bind_check_box(WindowBinder& window, ui::CheckBox& box, QWidget& parent) {
  return new CheckBoxBinding(window, box, new WholeBoxButton<QCheckBox>(&parent));
}

ControlBinding* bind_option_button(WindowBinder& window, ui::OptionButton& button, QWidget& parent) {
  return new OptionButtonBinding(window, button, new WholeBoxButton<QRadioButton>(&parent));
}

}  // namespace vellora::qt
