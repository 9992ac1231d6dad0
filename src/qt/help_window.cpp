#include "qt/help_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollBar>

namespace vellora::qt {

HelpWindow::HelpWindow() : browser_(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("Vellora Help"));
  setAccessibleName(QStringLiteral("Vellora Help"));
  setCentralWidget(browser_);
  browser_->setAccessibleName(QStringLiteral("Help text"));
  // The pages are the program's own: their links lead to other places in them, never out.
  browser_->setOpenExternalLinks(false);
  browser_->setOpenLinks(true);
  browser_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
  browser_->setFocusPolicy(Qt::StrongFocus);
  // The page's own title names the window once it is shown.
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = browser_->documentTitle();
    if (!title.isEmpty()) setWindowTitle(title);
  });
  resize(720, 640);
}

void HelpWindow::show_page(const QUrl& page) {
  QWidget* active = QApplication::activeWindow();
  if (active != this) opened_from_ = active;
  QUrl document = page;
  document.setFragment(QString());
  if (browser_->source().adjusted(QUrl::RemoveFragment) != document) browser_->setSource(document);
  if (page.hasFragment())
    browser_->scrollToAnchor(page.fragment());
  else
    browser_->verticalScrollBar()->setValue(0);
  show();
  raise();
  activateWindow();
  browser_->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    leave();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  leave();
}

void HelpWindow::leave() {
  hide();
  if (opened_from_ != nullptr && opened_from_->isVisible()) opened_from_->activateWindow();
}

}  // namespace vellora::qt
