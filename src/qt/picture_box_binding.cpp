// Picture boxes: the display list drawn onto the widget in the picture's own scale, and the mouse
// and keys reported in that scale.

#include <QMouseEvent>
#include <QPainter>
#include <functional>

#include "qt/conversions.h"
#include "qt/kind_bindings.h"
#include "qt/painter_canvas.h"

namespace vellora::qt {

namespace {

class PictureWidget : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void(QPainter&)> paint;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!paint) return;
    QPainter painter(this);
    paint(painter);
  }
};

class PictureBoxBinding : public ControlBinding {
 public:
  PictureBoxBinding(WindowBinder& window, ui::PictureBox& picture, PictureWidget* view)
      : ControlBinding(window, picture, view, view), picture_(picture), view_(view) {
    view->setFocusPolicy(Qt::StrongFocus);
    view->setMouseTracking(true);  // moves are reported with no button down too
    view->setAttribute(Qt::WA_OpaquePaintEvent);
    view->paint = [this](QPainter& painter) { draw(painter); };
  }

 private:
  void draw(QPainter& painter) {
    if (control() == nullptr) return;
    PainterCanvas canvas(painter, view_->size(), picture_.scale_width(), picture_.scale_height(),
                         picture_.back_colour());
    canvas.clear();
    picture_.canvas().replay(canvas);
  }

  void sync_kind() override {
    apply_pointer(*view_, picture_.mouse_pointer());
    view_->update();
  }

  ui::MouseEvent mouse_event(const QMouseEvent& event, int buttons) const {
    const QPointF at = event.position();
    const double x_units = picture_.scale_width() != 0 ? picture_.scale_width() / std::max(1, view_->width())
                                                       : ui::kTwipsPerPixel;
    const double y_units = picture_.scale_height() != 0
                               ? picture_.scale_height() / std::max(1, view_->height())
                               : ui::kTwipsPerPixel;
    return {.button = buttons,
            .shift = shift_state(event.modifiers()),
            .x = at.x() * x_units,
            .y = at.y() * y_units};
  }

  bool input_event(QObject* target, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        // The second press of a double click is reported as the double click alone.
        if (mouse.flags().testFlag(Qt::MouseEventCreatedDoubleClick)) return true;
        const ui::MouseEvent e = mouse_event(mouse, mouse_buttons(mouse.button()));
        user_action("MouseDown", [this, e] {
          if (picture_.on_mouse_down) picture_.on_mouse_down(e);
        });
        return true;
      }
      case QEvent::MouseMove: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        const ui::MouseEvent e = mouse_event(mouse, mouse_buttons(mouse.buttons()));
        user_action("MouseMove", [this, e] {
          if (picture_.on_mouse_move) picture_.on_mouse_move(e);
        });
        return true;
      }
      case QEvent::MouseButtonRelease: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        const ui::MouseEvent e = mouse_event(mouse, mouse_buttons(mouse.button()));
        user_action("MouseUp", [this, e] {
          if (picture_.on_mouse_up) picture_.on_mouse_up(e);
        });
        // The release that ends a double click is no click of its own.
        const bool click = !after_double_click_ && view_->rect().contains(mouse.position().toPoint());
        after_double_click_ = false;
        if (click && control() != nullptr)
          user_action("Click", [this] {
            if (picture_.on_click) picture_.on_click();
          });
        return true;
      }
      case QEvent::MouseButtonDblClick:
        after_double_click_ = true;
        user_action("DblClick", [this] {
          if (picture_.on_dbl_click) picture_.on_dbl_click();
        });
        return true;
      default:
        return forward_key(
            target, event,
            {.down = &picture_.on_key_down, .press = &picture_.on_key_press, .up = &picture_.on_key_up});
    }
  }

  ui::PictureBox& picture_;
  PictureWidget* view_;
  bool after_double_click_ = false;
};

}  // namespace

ControlBinding* bind_picture_box(WindowBinder& window, ui::PictureBox& picture, QWidget& parent) {
  return new PictureBoxBinding(window, picture, new PictureWidget(&parent));
}

}  // namespace vellora::qt
