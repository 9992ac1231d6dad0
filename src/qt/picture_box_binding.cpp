// Picture boxes: the display list drawn onto the widget in the picture's own scale, and the mouse
// and keys reported in that scale.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <functional>

#include "qt/conversions.h"
#include "qt/font_measure.h"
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

bool is_focus_key(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
         !key->modifiers().testFlag(Qt::ControlModifier);
}

class PictureBoxBinding : public ControlBinding {
 public:
  PictureBoxBinding(WindowBinder& window, ui::PictureBox& picture, PictureWidget* view)
      : ControlBinding(window, picture, view, view), picture_(picture), view_(view) {
    view->setFocusPolicy(Qt::StrongFocus);
    view->setMouseTracking(true);  // moves are reported with no button down too
    view->setAttribute(Qt::WA_OpaquePaintEvent);
    view->paint = [this](QPainter& painter) { draw(painter); };
    picture.graphics().set_text_measure(font_measure());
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

  // Runs a mouse handler, if the program gave one, with the event in the picture's scale.
  void report(const char* name, std::function<void(const ui::MouseEvent&)>& handler, const QMouseEvent& mouse,
              int buttons) {
    const ui::MouseEvent e = mouse_event(mouse, buttons);
    user_action(name, [&handler, e] {
      if (handler) handler(e);
    });
  }

  // Runs a handler without arguments, if the program gave one.
  void report(const char* name, std::function<void()>& handler) {
    user_action(name, [&handler] {
      if (handler) handler();
    });
  }

  bool input_event(QObject* target, QEvent* event) override {
    const auto* as_mouse = dynamic_cast<const QMouseEvent*>(event);
    if (as_mouse == nullptr) {
      const bool swallowed = forward_key(
          target, event,
          {.down = &picture_.on_key_down, .press = &picture_.on_key_press, .up = &picture_.on_key_up});
      // The handlers hear Tab, but it still moves the focus on: the keyboard never stays trapped.
      return swallowed && !is_focus_key(event);
    }
    const QMouseEvent& mouse = *as_mouse;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        // The second press of a double click is reported as the double click alone.
        if (!mouse.flags().testFlag(Qt::MouseEventCreatedDoubleClick))
          report("MouseDown", picture_.on_mouse_down, mouse, mouse_buttons(mouse.button()));
        return true;
      case QEvent::MouseMove:
        report("MouseMove", picture_.on_mouse_move, mouse, mouse_buttons(mouse.buttons()));
        return true;
      case QEvent::MouseButtonRelease: {
        report("MouseUp", picture_.on_mouse_up, mouse, mouse_buttons(mouse.button()));
        // The release that ends a double click is no click of its own.
        const bool click = !after_double_click_ && view_->rect().contains(mouse.position().toPoint());
        after_double_click_ = false;
        if (click && control() != nullptr) report("Click", picture_.on_click);
        return true;
      }
      case QEvent::MouseButtonDblClick:
        after_double_click_ = true;
        report("DblClick", picture_.on_dbl_click);
        return true;
      default:
        return false;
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
