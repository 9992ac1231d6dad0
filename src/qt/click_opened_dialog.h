#pragma once
// A dialog the first click of a double-click brings up (a click on a note with the articulation
// tool or in Event Info mode) keeps the keyboard when the double-click ends. The second press of
// the double-click lands in the window the first went to, and the window system makes that window
// active again, its clicked control with the keyboard: the dialog stood in front with nothing to
// take Return and Escape, and a screen reader was never told it had opened.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace vellora::qt {

class ClickOpenedDialog : public QObject {
 public:
  // Watches every window's mouse presses and releases for as long as it lives.
  ClickOpenedDialog();
  ~ClickOpenedDialog() override;
  ClickOpenedDialog(const ClickOpenedDialog&) = delete;
  ClickOpenedDialog& operator=(const ClickOpenedDialog&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The dialog shown now that was not shown when the click began; null for none.
  QWidget* dialog_opened_since_press() const;

  // The dialogs shown when the last press that began a click came.
  std::vector<QPointer<QWidget>> shown_at_press_;
  // The press of a double-click's second click came: its release ends the double-click.
  bool in_double_click_ = false;
};

}  // namespace vellora::qt
