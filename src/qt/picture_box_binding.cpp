// Picture boxes: the display list drawn onto the widget in the picture's own scale, and the mouse
// and keys reported in that scale.

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <functional>
#include <vector>

#include "qt/conversions.h"
#include "qt/kind_bindings.h"
#include "qt/painter_canvas.h"
#include "ui/line.h"
#include "ui/shape.h"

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
  // The frame that shows the keyboard comes and goes with it.
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    update();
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
    // Only a picture that takes keys or clicks is a place for the keyboard; one that only shows a
    // drawing (a preview, a sign) is no stop on the way.
    const bool takes_input = picture.on_key_down || picture.on_key_press || picture.on_key_up ||
                             picture.on_mouse_down || picture.on_click || picture.on_dbl_click;
    view->setFocusPolicy(takes_input ? Qt::StrongFocus : Qt::NoFocus);
    view->setMouseTracking(true);  // moves are reported with no button down too
    view->setAttribute(Qt::WA_OpaquePaintEvent);
    view->paint = [this](QPainter& painter) { draw(painter); };
  }

 private:
  // The bands above and below the picture in which it shows what is drawn beyond its top and
  // bottom, in pixels.
  int band_above() const { return control() != nullptr ? pixels(picture_.reach_above()) : 0; }
  int band_below() const { return control() != nullptr ? pixels(picture_.reach_below()) : 0; }
  // The picture itself within the widget, between the bands.
  QRect picture_area() const { return view_->rect().adjusted(0, band_above(), 0, -band_below()); }
  QRect widget_place(const QRect& place) const override {
    return place.adjusted(0, -band_above(), 0, band_below());
  }

  void draw(QPainter& painter) {
    if (control() == nullptr) return;
    const QRect area = picture_area();
    painter.fillRect(view_->rect(), qt_colour(picture_.back_colour()));
    painter.translate(area.topLeft());
    PainterCanvas canvas(painter, area.size(), picture_.scale_width(), picture_.scale_height(),
                         picture_.back_colour());
    picture_.canvas().replay(canvas);
    draw_neighbours(painter, area);
    draw_overlays(painter, canvas);
    picture_.pointer_marks().replay(canvas);
    painter.resetTransform();
    if (view_->hasFocus()) draw_focus_frame(painter, area);
  }

  // A picture the keyboard is in shows it, as any control does: a frame just inside its edge. The
  // stave views are where the keyboard works most, so the frame shows whenever one has it, not
  // only once the keyboard has moved the focus (as the style would have it).
  void draw_focus_frame(QPainter& painter, const QRect& area) {
    QStyleOptionFocusRect option;
    option.initFrom(view_);
    option.state |= QStyle::State_KeyboardFocusChange;
    option.rect = area.adjusted(1, 1, -1, -1);
    option.backgroundColor = qt_colour(picture_.back_colour());
    view_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, view_);
  }

  // The elements above and below this one in its column, when it shows what they draw into it.
  std::vector<ui::PictureBox*> neighbours() const {
    std::vector<ui::PictureBox*> found;
    ui::Window* window = picture_.owner();
    if (window == nullptr || !picture_.shows_neighbours() || picture_.index() < 0) return found;
    for (int index : {picture_.index() - 1, picture_.index() + 1}) {
      ui::Control* control = index >= 0 ? window->find_control(picture_.name(), index) : nullptr;
      if (control != nullptr && control->kind() == ui::ControlKind::PictureBox && control->visible())
        found.push_back(static_cast<ui::PictureBox*>(control));
    }
    return found;
  }

  // What the neighbours draw beyond their edges into this widget, each at its place relative to
  // this picture; the painter stands at the picture's top left.
  void draw_neighbours(QPainter& painter, const QRect& area) {
    const ui::Geometry& mine = picture_.geometry();
    for (const ui::PictureBox* other : neighbours()) {
      const ui::Geometry& theirs = other->geometry();
      painter.save();
      // Only what falls within this widget is drawn.
      painter.setClipRect(QRect(-area.topLeft(), view_->size()));
      painter.translate(pixels(theirs.left - mine.left), pixels(theirs.top - mine.top));
      PainterCanvas canvas(painter, QSizeF(pixels(theirs.width), pixels(theirs.height)), other->scale_width(),
                           other->scale_height(), other->back_colour());
      other->canvas().replay(canvas);
      painter.restore();
    }
  }

  // The shapes and lines of the window that lie over this picture, in its scale.
  void draw_overlays(QPainter& painter, PainterCanvas& canvas) {
    ui::Window* window = picture_.owner();
    if (window == nullptr) return;
    for (const std::string& name : picture_.overlays()) {
      ui::Control* control = window->find_control(name, picture_.index());
      if (control == nullptr || !control->visible()) continue;
      if (control->kind() == ui::ControlKind::Line) {
        const ui::LineEnds& e = static_cast<ui::Line*>(control)->ends();
        canvas.line(e.X1, e.Y1, e.X2, e.Y2, ui::Pen{1, control->fore_colour()});
      } else if (control->kind() == ui::ControlKind::Shape) {
        draw_selection(painter, static_cast<ui::Shape*>(control)->bounds());
      }
    }
  }

  // The selection rectangle: a light cyan fill laid over the drawing with the mask pen (what lies
  // beneath stays readable) and a dotted dark purple border.
  void draw_selection(QPainter& painter, const ui::ShapeBounds& b) {
    const QRect picture = picture_area();
    const double sx = picture_.scale_width() > 0 ? picture.width() / picture_.scale_width() : 1;
    const double sy = picture_.scale_height() > 0 ? picture.height() / picture_.scale_height() : 1;
    const QRectF area(b.left * sx, b.top * sy, b.width * sx, b.height * sy);
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.fillRect(area, qt_colour(0xFFFFC0));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(qt_colour(0x400040), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    painter.restore();
  }

  void sync_kind() override {
    apply_pointer(*view_, picture_.mouse_pointer());
    if (picture_.mouse_pointer() == ui::MousePointer::Custom && picture_.mouse_icon().size > 0)
      view_->setCursor(icon_cursor());
    view_->update();
    // What this picture draws into its neighbours changes with it.
    for (const ui::PictureBox* other : neighbours())
      if (QWidget* widget = window_.widget_of(*other)) widget->update();
  }

  // A pointer drawn by the program: its picture on a transparent ground, the hot spot in the middle.
  QCursor icon_cursor() {
    const ui::MouseIcon& icon = picture_.mouse_icon();
    if (icon.size == cursor_icon_.size && icon.picture.ops() == cursor_icon_.picture.ops()) return cursor_;
    cursor_icon_ = icon;
    const int side = std::max(1, icon.size / ui::kTwipsPerPixel);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    {
      QPainter painter(&pixmap);
      painter.setRenderHint(QPainter::Antialiasing);
      PainterCanvas canvas(painter, QSizeF(side, side), icon.size, icon.size, ui::kWhite);
      icon.picture.replay(canvas);
    }
    cursor_ = QCursor(pixmap, side / 2, side / 2);
    return cursor_;
  }

  ui::MouseEvent mouse_event(const QMouseEvent& event, int buttons) const {
    const QRect area = picture_area();
    const QPointF at = event.position() - area.topLeft();
    const double x_units =
        picture_.scale_width() != 0 ? picture_.scale_width() / std::max(1, area.width()) : ui::kTwipsPerPixel;
    const double y_units = picture_.scale_height() != 0 ? picture_.scale_height() / std::max(1, area.height())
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
    if (event->type() == QEvent::Leave) {
      user_action("MouseLeave", [this] { picture_.pointer_left(); });
      return false;
    }
    const auto* as_mouse = dynamic_cast<const QMouseEvent*>(event);
    if (as_mouse == nullptr) {
      const bool swallowed = forward_key(
          target, event,
          {.down = &picture_.on_key_down, .press = &picture_.on_key_press, .up = &picture_.on_key_up});
      // The handlers hear Tab, but it still moves the focus on: the keyboard never stays trapped.
      return swallowed && !is_focus_key(event);
    }
    const QMouseEvent& mouse = *as_mouse;
    // The bands above and below the picture only show: what the mouse does there reaches no
    // handler, but a drag begun on the picture goes on over them as over any place outside it.
    const QRect area = picture_area();
    const bool in_band = mouse.position().y() < area.top() || mouse.position().y() > area.bottom();
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        pressed_in_band_ = in_band;
        if (in_band) return true;
        // The second press of a double click is reported as the double click alone.
        if (!mouse.flags().testFlag(Qt::MouseEventCreatedDoubleClick))
          report("MouseDown", picture_.on_mouse_down, mouse, mouse_buttons(mouse.button()));
        return true;
      case QEvent::MouseMove:
        if (in_band && (mouse.buttons() == Qt::NoButton || pressed_in_band_)) return true;
        report("MouseMove", picture_.on_mouse_move, mouse, mouse_buttons(mouse.buttons()));
        return true;
      case QEvent::MouseButtonRelease: {
        if (pressed_in_band_) {
          pressed_in_band_ = false;
          return true;
        }
        report("MouseUp", picture_.on_mouse_up, mouse, mouse_buttons(mouse.button()));
        // The release that ends a double click is no click of its own.
        const bool click = !after_double_click_ && picture_area().contains(mouse.position().toPoint());
        after_double_click_ = false;
        if (click && control() != nullptr) report("Click", picture_.on_click);
        return true;
      }
      case QEvent::MouseButtonDblClick:
        pressed_in_band_ = in_band;
        if (in_band) return true;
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
  // The button went down in the band: nothing of it reaches the handlers.
  bool pressed_in_band_ = false;
  // The pointer last made from the picture's icon.
  ui::MouseIcon cursor_icon_;
  QCursor cursor_;
};

}  // namespace

ControlBinding* bind_picture_box(WindowBinder& window, ui::PictureBox& picture, QWidget& parent) {
  return new PictureBoxBinding(window, picture, new PictureWidget(&parent));
}

}  // namespace vellora::qt
