// Spin buttons: an up arrow over a down arrow, each raising its own event; the program changes the
// box beside it, the spin's buddy. With a buddy the user types in, the arrow keys in that box step
// it and the arrows take no keyboard of their own; otherwise the spin button is one control the
// keyboard reaches, stepped by its arrow keys.

#include <QAccessible>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <utility>

#include "qt/control_names.h"
#include "qt/conversions.h"
#include "qt/kind_bindings.h"
#include "qt/spin_arrows.h"
#include "qt/window_binder.h"

namespace vellora::qt {

SpinArrows::SpinArrows(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const auto arrow = [this](Qt::ArrowType type, bool up) {
    auto* button = new QToolButton(this);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QObject::connect(button, &QToolButton::clicked, this, [this, up] {
      if (step) step(up);
    });
    return button;
  };
  up_ = arrow(Qt::UpArrow, true);
  down_ = arrow(Qt::DownArrow, false);
  layout->addWidget(up_);
  layout->addWidget(down_);
  setFocusPolicy(Qt::StrongFocus);
}

void SpinArrows::value_changed(const QString& before) {
  const QString now = value ? value() : QString();
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(this);
  if (reader != nullptr && reader->valueInterface() != nullptr) {
    QAccessibleValueChangeEvent event(this, now);
    QAccessible::updateAccessibility(&event);
  }
  QAccessibleTextUpdateEvent text(this, 0, before, now);
  QAccessible::updateAccessibility(&text);
}

void SpinArrows::keyPressEvent(QKeyEvent* event) {
  bool up = false;
  if (is_spin_key(*event, &up) && step) {
    step(up);
    return;
  }
  QWidget::keyPressEvent(event);
}

bool is_spin_key(const QKeyEvent& key, bool* up) {
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  if (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down) return false;
  *up = key.key() == Qt::Key_Up;
  return true;
}

namespace {

class SpinButtonBinding : public ControlBinding {
 public:
  SpinButtonBinding(WindowBinder& window, ui::SpinButton& spin, SpinArrows* view)
      : ControlBinding(window, spin, view, view), spin_(spin), view_(view) {
    view->step = [this](bool up) { spin_step(up); };
    view->value = [this] { return shown_value(); };
  }
  ~SpinButtonBinding() override {
    if (buddy_ != nullptr && control() != nullptr) buddy_->unsubscribe(buddy_token_);
  }

 private:
  void spin_step(bool up) {
    user_action(up ? "SpinUp" : "SpinDown", [this, up] {
      if (up)
        spin_.up();
      else
        spin_.down();
    });
  }

  // The buddy the arrows step, or else the label that shows their value.
  ui::Control* shown_by() const {
    if (control() == nullptr) return nullptr;
    ui::Control* shown = spin_buddy(spin_);
    return shown != nullptr ? shown : spin_value_label(spin_);
  }

  QString shown_value() const {
    const ui::Control* buddy = shown_by();
    if (buddy == nullptr) return {};
    if (buddy->kind() == ui::ControlKind::TextBox)
      return spoken_text(*static_cast<const ui::TextBox*>(buddy));
    return spoken_caption(*buddy);
  }

  // A box that draws signs in the music font (a symbol) is a picture to the keyboard and to a
  // screen reader, which would spell its characters out: the arrows step it and say its words.
  static bool draws_signs(const ui::Control& buddy) {
    return buddy.kind() == ui::ControlKind::TextBox && is_music_font(buddy.font());
  }

  // A box the user types in has the keyboard for the pair; a label, a box the program keeps for
  // itself, or one that draws signs, leaves it to the arrows.
  void take_keyboard() {
    const ui::Control* buddy = shown_by();
    const bool typed_in = buddy != nullptr && buddy->kind() != ui::ControlKind::Label && buddy->enabled() &&
                          !draws_signs(*buddy);
    const Qt::FocusPolicy policy = typed_in ? Qt::NoFocus : Qt::StrongFocus;
    if (view_->focusPolicy() == policy) return;
    view_->setFocusPolicy(policy);
    window_.refresh_names();
  }

  void sync_kind() override {
    take_keyboard();
    ui::Control* buddy = shown_by();
    if (buddy == nullptr || buddy_token_ != 0) return;
    buddy_token_ = buddy->subscribe([this](const ui::Control&) { buddy_changed(); });
    buddy_ = buddy;
    buddy_changed();
  }

  void buddy_changed() {
    if (control() == nullptr) return;
    take_keyboard();
    QWidget* box = buddy_ != nullptr ? window_.widget_of(*buddy_) : nullptr;
    if (box != nullptr && box != buddy_widget_ && buddy_->kind() != ui::ControlKind::Label) {
      // The arrow keys in the box step it.
      box->installEventFilter(this);
      buddy_widget_ = box;
      // The mouse may still type a sign into it; the keyboard's Tab passes it for the arrows.
      if (draws_signs(*buddy_)) box->setFocusPolicy(Qt::ClickFocus);
    }
    const QString now = shown_value();
    if (now != last_value_) view_->value_changed(std::exchange(last_value_, now));
  }

  bool eventFilter(QObject* target, QEvent* event) override {
    if (target == buddy_widget_ && target != widget()) {
      bool up = false;
      if (event->type() == QEvent::KeyPress && control() != nullptr &&
          is_spin_key(*static_cast<QKeyEvent*>(event), &up)) {
        spin_step(up);
        return true;
      }
      return false;
    }
    return ControlBinding::eventFilter(target, event);
  }

  ui::SpinButton& spin_;
  SpinArrows* view_;
  ui::Control* buddy_ = nullptr;
  int buddy_token_ = 0;
  QPointer<QWidget> buddy_widget_;
  QString last_value_;
};

}  // namespace

ControlBinding* bind_spin_button(WindowBinder& window, ui::SpinButton& spin, QWidget& parent) {
  return new SpinButtonBinding(window, spin, new SpinArrows(&parent));
}

}  // namespace vellora::qt
