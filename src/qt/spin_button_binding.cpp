// Spin buttons: an up arrow over a down arrow, each raising its own event; the program changes the
// box beside it.

#include <QToolButton>
#include <QVBoxLayout>

#include "qt/kind_bindings.h"

namespace vellora::qt {

namespace {

class SpinButtonBinding : public ControlBinding {
 public:
  SpinButtonBinding(WindowBinder& window, ui::SpinButton& spin, QWidget* view)
      : ControlBinding(window, spin, view, view), spin_(spin) {
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = arrow(view, Qt::UpArrow, QStringLiteral("Up"));
    down_ = arrow(view, Qt::DownArrow, QStringLiteral("Down"));
    layout->addWidget(up_);
    layout->addWidget(down_);
    QObject::connect(up_, &QToolButton::clicked, this,
                     [this] { user_action("SpinUp", [this] { spin_.up(); }); });
    QObject::connect(down_, &QToolButton::clicked, this,
                     [this] { user_action("SpinDown", [this] { spin_.down(); }); });
  }

 private:
  static QToolButton* arrow(QWidget* view, Qt::ArrowType type, const QString& name) {
    auto* button = new QToolButton(view);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
  }

  ui::SpinButton& spin_;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
};

}  // namespace

ControlBinding* bind_spin_button(WindowBinder& window, ui::SpinButton& spin, QWidget& parent) {
  return new SpinButtonBinding(window, spin, new QWidget(&parent));
}

}  // namespace vellora::qt
