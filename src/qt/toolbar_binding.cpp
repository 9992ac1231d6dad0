// Tool strips: one checkable button per model button; the model keeps the exclusive group, the
// buttons show its down state.

#include <QAction>
#include <QToolBar>
#include <vector>

#include "qt/conversions.h"
#include "qt/kind_bindings.h"

namespace vellora::qt {

namespace {

class ToolbarBinding : public ControlBinding {
 public:
  ToolbarBinding(WindowBinder& window, ui::Toolbar& toolbar, QToolBar* view)
      : ControlBinding(window, toolbar, view, view), toolbar_(toolbar), view_(view) {
    view->setMovable(false);
    view->setFloatable(false);
    view->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }

 private:
  void rebuild() {
    for (QAction* action : actions_) delete action;
    actions_.clear();
    for (int number = 1; number <= toolbar_.button_count(); ++number) {
      QAction* action = view_->addAction(QString());
      action->setCheckable(true);
      QObject::connect(action, &QAction::triggered, this, [this, number] {
        user_action("ButtonClick", [this, number] { toolbar_.click_button(number); });
      });
      actions_.push_back(action);
    }
  }

  void sync_kind() override {
    view_->setWindowTitle(to_qstring(toolbar_.tooltip()));
    if (static_cast<int>(actions_.size()) != toolbar_.button_count()) rebuild();
    for (int number = 1; number <= toolbar_.button_count(); ++number) {
      const ui::ToolbarButton& button = toolbar_.button(number);
      QAction* action = actions_[static_cast<size_t>(number - 1)];
      const QString tooltip = to_qstring(button.tooltip);
      action->setObjectName(QString::fromStdString(button.key));
      action->setText(to_qstring(button.face_text.empty() ? button.key : button.face_text));
      action->setToolTip(tooltip);
      action->setChecked(button.down);
      // The face may be a glyph of the music font; the tooltip says what the button does.
      if (QWidget* face = view_->widgetForAction(action))
        face->setAccessibleName(tooltip.isEmpty() ? QString::fromStdString(button.key) : tooltip);
    }
  }

  ui::Toolbar& toolbar_;
  QToolBar* view_;
  std::vector<QAction*> actions_;
};

}  // namespace

ControlBinding* bind_toolbar(WindowBinder& window, ui::Toolbar& toolbar, QWidget& parent) {
  return new ToolbarBinding(window, toolbar, new QToolBar(&parent));
}

}  // namespace vellora::qt
