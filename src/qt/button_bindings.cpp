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

#include "qt/conversions.h"
#include "qt/kind_bindings.h"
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
  bool input_event(QObject*, QEvent* event) override {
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
  return new FrameBinding(window, frame, new QGroupBox(&parent));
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
