#pragma once
// A frame as the windows are laid out for it: its border runs through the middle of its caption's
// line, the caption standing on it, so the first row of controls a window places just under the
// frame's top edge stands inside the border, whatever the desktop's style would draw.

#include <QGroupBox>

namespace vellora::qt {

class FrameBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vellora::qt
