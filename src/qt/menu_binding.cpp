#include "qt/menu_binding.h"

#include <QKeySequence>

#include "qt/conversions.h"
#include "qt/front_end.h"

namespace vellora::qt {

MenuBinding::MenuBinding(FrontEnd& front, ui::MenuItem& item, QWidget* container)
    : front_(front), item_(item) {
  if (!item.items().empty()) {
    auto* menu = new QMenu(container);
    action_ = menu->menuAction();
    // Opening a menu is its click: the program sets up the entries it is about to show.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { user_click(); });
    for (const auto& entry : item.items())
      entries_.push_back(std::make_unique<MenuBinding>(front, *entry, menu));
  } else {
    action_ = new QAction(container);
    action_->setSeparator(item.is_separator());
    if (!item.shortcut().empty()) action_->setShortcut(QKeySequence(QString::fromStdString(item.shortcut())));
    QObject::connect(action_, &QAction::triggered, action_, [this] { user_click(); });
  }
  action_->setObjectName(QString::fromStdString(item.name()));
  container->addAction(action_);
  token_ = item.subscribe([this](const ui::MenuItem&) { sync(); });
  sync();
}

MenuBinding::~MenuBinding() { item_.unsubscribe(token_); }

void MenuBinding::user_click() {
  front_.run_user_action(item_.name() + "_Click", [this] { item_.click(); });
  sync();  // the handler decides the check mark, not the click
}

void MenuBinding::sync() {
  if (action_ == nullptr) return;
  if (!item_.is_separator()) action_->setText(to_qstring(item_.caption()));
  action_->setEnabled(item_.enabled());
  action_->setVisible(item_.visible());
  // An entry that has shown a check mark keeps its check box, so a screen reader names its state.
  if (item_.checked()) action_->setCheckable(true);
  action_->setChecked(item_.checked());
}

}  // namespace vellora::qt
