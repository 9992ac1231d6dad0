#include "qt/help_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <algorithm>

namespace vellora::qt {

HelpWindow::HelpWindow() : browser_(new QTextBrowser(this)) {
  // The window manager keeps a window of the dialog kind above the window it belongs to (the
  // program's main window, see show_page): a window of the ordinary kind is never told whose it is.
  // It keeps the title bar buttons of an ordinary window.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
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

namespace {

// The window at the root of the owners of `window` (the program's main window, for a dialog or a
// message box of the program), or else, with no window active (a message box whose Help button
// was pressed is gone), the program's main window; null for none.
QWidget* main_window_of(const QWidget* window, const QWidget* help) {
  if (window != nullptr && window->windowHandle() != nullptr) {
    const QWindow* root = window->windowHandle();
    while (root->transientParent() != nullptr) root = root->transientParent();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == root) return top != help ? top : nullptr;
  }
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != help && qobject_cast<QMainWindow*>(top) != nullptr && top->windowType() == Qt::Window &&
        top->parentWidget() == nullptr && top->isVisible())
      return top;
  return nullptr;
}

}  // namespace

void HelpWindow::show_page(const QUrl& page) {
  QWidget* active = QApplication::activeWindow();
  if (active != this) opened_from_ = active;
  // The help stands in front of the window it was opened from and of the main window that owns
  // it: a warning shown again after its Help button brings the main window forward with it, and a
  // maximised main window hid the help entirely.
  if (QWidget* owner = main_window_of(opened_from_, this)) {
    winId();
    windowHandle()->setTransientParent(owner->windowHandle());
  }
  QUrl document = page;
  document.setFragment(QString());
  if (browser_->source().adjusted(QUrl::RemoveFragment) != document) browser_->setSource(document);
  if (page.hasFragment())
    browser_->scrollToAnchor(page.fragment());
  else
    browser_->verticalScrollBar()->setValue(0);
  fit_on_screen();
  show();
  raise();
  activateWindow();
  browser_->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::fit_on_screen() {
  const QScreen* on = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (on == nullptr) return;
  // The desktop's title bar and border, as it draws them once the window has been shown; before
  // that room is kept for a title bar.
  QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                 frameGeometry().right() - geometry().right(),
                 frameGeometry().bottom() - geometry().bottom());
  if (frame.isNull()) {
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    constexpr int kBorder = 4;
    frame = QMargins(kBorder, title + kBorder, kBorder, kBorder);
  }
  const QRect room = on->availableGeometry().marginsRemoved(frame);
  const QSize fits = size().boundedTo(room.size());
  QPoint at = placed_ ? geometry().topLeft() : room.center() - QPoint(fits.width() / 2, fits.height() / 2);
  at.setX(std::clamp(at.x(), room.left(), room.right() + 1 - fits.width()));
  at.setY(std::clamp(at.y(), room.top(), room.bottom() + 1 - fits.height()));
  setGeometry(QRect(at, fits));
  placed_ = true;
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
