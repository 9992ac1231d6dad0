// Tab strips: a row of tabs over one page per tab. The controls of a tab stand on its page, placed
// from the strip's own top-left corner (the tabs included), and only the chosen tab's page shows.

#include <QTabBar>
#include <vector>

#include "qt/conversions.h"
#include "qt/kind_bindings.h"

namespace vellora::qt {

namespace {

class TabStripBinding : public ControlBinding {
 public:
  TabStripBinding(WindowBinder& window, ui::TabStrip& strip, QWidget* view)
      : ControlBinding(window, strip, view, view), strip_(strip), view_(view), tabs_(new QTabBar(view)) {
    for (int i = 0; i < strip.tabs(); ++i) {
      tabs_->addTab(QString());
      auto* page = new QWidget(view);
      page->setObjectName(QString::fromStdString(strip.name()) + QStringLiteral("_tab%1").arg(i));
      pages_.push_back(page);
    }
    tabs_->raise();
    QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
      if (!syncing()) user_action("Click", [this, tab] { strip_.set_tab(tab); });
    });
  }

  QWidget* child_area(int tab) override {
    return tab >= 0 && tab < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(tab)] : view_;
  }

 private:
  void sync_kind() override {
    const QRect area(QPoint(0, 0), view_->size());
    tabs_->setGeometry(0, 0, view_->width(), tabs_->sizeHint().height());
    for (int i = 0; i < strip_.tabs(); ++i) {
      tabs_->setTabText(i, to_qstring(strip_.tab_captions()[static_cast<size_t>(i)]));
      QWidget* page = pages_[static_cast<size_t>(i)];
      page->setGeometry(area);
      page->setVisible(i == strip_.tab());
    }
    tabs_->setCurrentIndex(strip_.tab());
    tabs_->raise();
  }

  ui::TabStrip& strip_;
  QWidget* view_;
  QTabBar* tabs_;
  std::vector<QWidget*> pages_;
};

}  // namespace

ControlBinding* bind_tab_strip(WindowBinder& window, ui::TabStrip& strip, QWidget& parent) {
  return new TabStripBinding(window, strip, new QWidget(&parent));
}

}  // namespace vellora::qt
