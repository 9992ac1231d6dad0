// Tool strips: one checkable action per model button; the model keeps the exclusive group, the
// buttons show its down state. A strip of a main window stands in its tool strip area; a strip
// placed on a panel lays its buttons out in rows as wide as the strip.

#include <QAbstractButton>
#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "qt/conversions.h"
#include "qt/kind_bindings.h"
#include "qt/painter_canvas.h"

namespace vellora::qt {

namespace {

class ToolbarBinding : public ControlBinding {
 public:
  ToolbarBinding(WindowBinder& window, ui::Toolbar& toolbar, QWidget* view)
      : ControlBinding(window, toolbar, view, view), toolbar_(toolbar), view_(view) {
    // A face drawn in a program font needs drawing again once that font is installed.
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] { sync(); });
  }

 protected:
  // The strip's buttons changed in number: the presentation shows the new actions.
  virtual void show_actions(const std::vector<QAction*>& actions) = 0;
  virtual void set_face_style(bool drawn, QSize icon_size) = 0;

  void sync_kind() override {
    view_->setWindowTitle(to_qstring(toolbar_.tooltip()));
    if (static_cast<int>(actions_.size()) != toolbar_.button_count()) rebuild();
    const QSize face_size(pixels(toolbar_.face_width()), pixels(toolbar_.face_height()));
    bool drawn = false;
    for (int number = 1; number <= toolbar_.button_count(); ++number) {
      const ui::ToolbarButton& button = toolbar_.button(number);
      QAction* action = actions_[static_cast<size_t>(number - 1)];
      const QString tooltip = to_qstring(button.tooltip).simplified();
      action->setObjectName(QString::fromStdString(button.key));
      action->setText(to_qstring(button.face_text.empty() ? button.key : button.face_text));
      action->setToolTip(tooltip);
      action->setChecked(button.down);
      const bool has_face = !button.face.ops().empty() && !face_size.isEmpty();
      action->setIcon(has_face ? drawn_icon(button.face, face_size) : QIcon());
      drawn = drawn || has_face;
      // The face is a drawing or a glyph of the music font; the tooltip says what the button does.
      if (QWidget* face = face_widget(action))
        face->setAccessibleName(tooltip.isEmpty() ? QString::fromStdString(button.key) : tooltip);
    }
    set_face_style(drawn, face_size);
  }

  virtual QWidget* face_widget(QAction* action) const = 0;

  ui::Toolbar& toolbar_;

 private:
  void rebuild() {
    for (QAction* action : actions_) delete action;
    actions_.clear();
    for (int number = 1; number <= toolbar_.button_count(); ++number) {
      auto* action = new QAction(view_);
      action->setCheckable(true);
      QObject::connect(action, &QAction::triggered, this, [this, number] {
        user_action("ButtonClick", [this, number] { toolbar_.click_button(number); });
      });
      actions_.push_back(action);
    }
    show_actions(actions_);
    // A face toggled with no click (a screen reader's action) is the user's click on its button.
    for (int number = 1; number <= toolbar_.button_count(); ++number)
      if (auto* face = qobject_cast<QAbstractButton*>(face_widget(actions_[static_cast<size_t>(number - 1)])))
        click_on_bare_toggle(*face, [this, face, number] {
          if (face->isChecked() == toolbar_.button(number).down) return;
          user_action("ButtonClick", [this, number] { toolbar_.click_button(number); });
        });
  }

  QWidget* view_;
  std::vector<QAction*> actions_;
};

// A strip in a main window's tool strip area.
class AreaToolbarBinding : public ToolbarBinding {
 public:
  AreaToolbarBinding(WindowBinder& window, ui::Toolbar& toolbar, QToolBar* view)
      : ToolbarBinding(window, toolbar, view), view_(view) {
    view->setMovable(false);
    view->setFloatable(false);
    view->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }

 private:
  void show_actions(const std::vector<QAction*>& actions) override {
    for (QAction* action : actions) {
      view_->addAction(action);
      // Every button the mouse can press, the keyboard reaches too.
      if (QWidget* face = view_->widgetForAction(action)) face->setFocusPolicy(Qt::TabFocus);
    }
  }
  void set_face_style(bool drawn, QSize icon_size) override {
    view_->setToolButtonStyle(drawn ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    if (drawn) view_->setIconSize(icon_size);
  }
  QWidget* face_widget(QAction* action) const override { return view_->widgetForAction(action); }

  QToolBar* view_;
};

// A strip placed on a panel: rows of buttons filling the strip's width.
class PanelToolbarBinding : public ToolbarBinding {
 public:
  PanelToolbarBinding(WindowBinder& window, ui::Toolbar& toolbar, QWidget* view)
      : ToolbarBinding(window, toolbar, view), view_(view), grid_(new QGridLayout(view)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(0);
    grid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

 private:
  void show_actions(const std::vector<QAction*>& actions) override {
    for (QToolButton* button : buttons_) delete button;
    buttons_.clear();
    for (QAction* action : actions) {
      auto* button = new QToolButton(view_);
      button->setDefaultAction(action);
      button->setAutoRaise(true);
      buttons_.push_back(button);
    }
    columns_ = 0;
  }

  void set_face_style(bool drawn, QSize icon_size) override {
    for (QToolButton* button : buttons_) {
      button->setToolButtonStyle(drawn ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
      if (drawn) button->setIconSize(icon_size);
    }
    if (buttons_.empty()) return;
    const int width = std::max(1, buttons_.front()->sizeHint().width());
    const int columns = std::max(1, view_->width() / width);
    if (columns == columns_) return;
    columns_ = columns;
    for (size_t i = 0; i < buttons_.size(); ++i) {
      grid_->removeWidget(buttons_[i]);
      grid_->addWidget(buttons_[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    }
  }

  QWidget* face_widget(QAction* action) const override {
    for (QToolButton* button : buttons_)
      if (button->defaultAction() == action) return button;
    return nullptr;
  }

  QWidget* view_;
  QGridLayout* grid_;
  std::vector<QToolButton*> buttons_;
  int columns_ = 0;
};

}  // namespace

ControlBinding* bind_toolbar(WindowBinder& window, ui::Toolbar& toolbar, QWidget& parent) {
  if (toolbar.container() != nullptr) return new PanelToolbarBinding(window, toolbar, new QWidget(&parent));
  return new AreaToolbarBinding(window, toolbar, new QToolBar(&parent));
}

}  // namespace vellora::qt
