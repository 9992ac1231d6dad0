#pragma once
// The widget of a window's status area: a bare surface the status labels stand on, which a screen
// reader meets as the window's status bar (a reader's key reads it out from anywhere).

#include <QWidget>

namespace vellora::qt {

class StatusArea : public QWidget {
 public:
  using QWidget::QWidget;
};

}  // namespace vellora::qt
