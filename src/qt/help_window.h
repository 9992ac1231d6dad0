#pragma once
// The program's help, read in a window of its own: the HTML help pages in a text browser, which the
// keyboard reaches as it reaches the rest of the program. Tab and Shift+Tab go from link to link
// and Enter follows one; the arrow and page keys scroll; Alt+Left and Alt+Right go back and
// forward; Escape closes the window, and the window that was active before takes the keyboard back.
// It is a main window of its own, so that a screen reader meets it as a window and says its title.

#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace vellora::qt {

class HelpWindow : public QMainWindow {
 public:
  HelpWindow();

  // Shows the page `page` (a local file), at the anchor `fragment` when one is given, brings the
  // window forward and gives it the keyboard.
  void show_page(const QUrl& page);
  QTextBrowser& browser() { return *browser_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Hides the window; the window it was opened from takes the keyboard back.
  void leave();
  // The window, its title bar and border with it, within the screen's room for windows: no larger
  // than the room, moved in where it would run off it, in the middle of it when first shown.
  void fit_on_screen();

  bool placed_ = false;

  QTextBrowser* browser_;
  QPointer<QWidget> opened_from_;
};

}  // namespace vellora::qt
