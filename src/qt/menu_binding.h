#pragma once
// A menu entry of the model as a QAction, or as a QMenu when it holds entries, kept in step both
// ways; its entries are bound with it.

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <memory>
#include <vector>

#include "ui/menu.h"

namespace vellora::qt {

class FrontEnd;

class MenuBinding {
 public:
  // Adds the entry to `container`, a QMenuBar or a QMenu.
  MenuBinding(FrontEnd& front, ui::MenuItem& item, QWidget* container);
  ~MenuBinding();
  MenuBinding(const MenuBinding&) = delete;
  MenuBinding& operator=(const MenuBinding&) = delete;

  QAction* action() const { return action_; }

 private:
  void sync();
  void user_click();

  FrontEnd& front_;
  ui::MenuItem& item_;
  QPointer<QAction> action_;
  std::vector<std::unique_ptr<MenuBinding>> entries_;
  int token_ = 0;
};

}  // namespace vellora::qt
