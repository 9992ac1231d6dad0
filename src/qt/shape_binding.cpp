// Shapes: a rectangle outline. A shape standing on a picture box is placed in that picture's own
// scale; any other at its position in twips.

#include <QFrame>

#include "qt/conversions.h"
#include "qt/kind_bindings.h"

namespace vellora::qt {

namespace {

class ShapeBinding : public ControlBinding {
 public:
  ShapeBinding(WindowBinder& window, ui::Shape& shape, QFrame* view)
      : ControlBinding(window, shape, view, view), shape_(shape), view_(view) {
    view->setFrameShape(QFrame::Box);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setAttribute(Qt::WA_NoSystemBackground);
    auto* picture = dynamic_cast<const ui::PictureBox*>(shape.container());
    if (picture != nullptr) set_placed(false);
    picture_ = picture;
  }

 private:
  void sync_kind() override {
    view_->raise();
    QWidget* area = view_->parentWidget();
    if (picture_ == nullptr || area == nullptr) return;
    const ui::ShapeBounds& b = shape_.bounds();
    const double x = picture_->scale_width() != 0 ? area->width() / picture_->scale_width() : 0;
    const double y = picture_->scale_height() != 0 ? area->height() / picture_->scale_height() : 0;
    view_->setGeometry(QRectF(b.left * x, b.top * y, b.width * x, b.height * y).toRect());
  }
  ui::Shape& shape_;
  QFrame* view_;
  const ui::PictureBox* picture_ = nullptr;
};

}  // namespace

ControlBinding* bind_shape(WindowBinder& window, ui::Shape& shape, QWidget& parent) {
  return new ShapeBinding(window, shape, new QFrame(&parent));
}

}  // namespace vellora::qt
