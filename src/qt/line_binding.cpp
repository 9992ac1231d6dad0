// Lines over a picture box (the playback cursor): drawn across the picture in the picture's own
// scale, exclusive-or with what lies beneath so that the line shows on white and on black alike.

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include "qt/kind_bindings.h"
#include "ui/line.h"
#include "ui/picture_box.h"

namespace vellora::qt {

namespace {

class LineOverlay : public QWidget {
 public:
  LineOverlay(ui::Line& line, QWidget& parent) : QWidget(&parent), line_(line) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(parent.rect());
    parent.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    const auto* picture = dynamic_cast<const ui::PictureBox*>(line_.container());
    if (picture == nullptr || picture->scale_width() <= 0 || picture->scale_height() <= 0) return;
    const double sx = width() / picture->scale_width();
    const double sy = height() / picture->scale_height();
    const ui::LineEnds& e = line_.ends();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(QPointF(e.X1 * sx, e.Y1 * sy), QPointF(e.X2 * sx, e.Y2 * sy));
  }

 private:
  ui::Line& line_;
};

class LineBinding : public ControlBinding {
 public:
  LineBinding(WindowBinder& window, ui::Line& line, LineOverlay* widget)
      : ControlBinding(window, line, widget, widget), widget_(widget) {
    // The overlay covers the whole picture; the line's ends place it.
    set_placed(false);
  }

 private:
  void sync_kind() override {
    if (widget_->parentWidget() != nullptr) widget_->setGeometry(widget_->parentWidget()->rect());
    widget_->raise();
    widget_->update();
  }
  LineOverlay* widget_;
};

}  // namespace

ControlBinding* bind_line(WindowBinder& window, ui::Line& line, QWidget& parent) {
  return new LineBinding(window, line, new LineOverlay(line, parent));
}

}  // namespace vellora::qt
