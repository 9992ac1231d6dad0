#include "ui/recording_canvas.h"

namespace vellora::ui {

void RecordingCanvas::line(double x1, double y1, double x2, double y2, const Pen& pen) {
  ops_.emplace_back(DrawLine{x1, y1, x2, y2, pen});
}

void RecordingCanvas::box(double x1, double y1, double x2, double y2, const Pen& pen, bool filled) {
  ops_.emplace_back(DrawBox{x1, y1, x2, y2, pen, filled});
}

void RecordingCanvas::arc(double cx, double cy, double radius, double start, double end,
                          double aspect, const Pen& pen) {
  ops_.emplace_back(DrawArc{cx, cy, radius, start, end, aspect, pen});
}

void RecordingCanvas::text(double x, double y, const std::string& text, const FontSpec& font,
                           Colour colour) {
  ops_.emplace_back(DrawText{x, y, text, font, colour});
}

void RecordingCanvas::replay(Canvas& target) const {
  for (const DrawOp& op : ops_) {
    if (const auto* l = std::get_if<DrawLine>(&op)) target.line(l->x1, l->y1, l->x2, l->y2, l->pen);
    else if (const auto* b = std::get_if<DrawBox>(&op)) target.box(b->x1, b->y1, b->x2, b->y2, b->pen, b->filled);
    else if (const auto* a = std::get_if<DrawArc>(&op)) target.arc(a->cx, a->cy, a->radius, a->start, a->end, a->aspect, a->pen);
    else if (const auto* t = std::get_if<DrawText>(&op)) target.text(t->x, t->y, t->text, t->font, t->colour);
  }
}

}  // namespace vellora::ui
