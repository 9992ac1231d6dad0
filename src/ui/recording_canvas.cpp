#include "ui/recording_canvas.h"

#include <algorithm>
#include <functional>
#include <type_traits>

namespace vellora::ui {

namespace {

void mix(size_t& seed, size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }
void mix(size_t& seed, double value) { mix(seed, std::hash<double>{}(value)); }

// The hash of what a drawing covers: everything but its colour.
size_t place_hash(const DrawOp& op) {
  size_t seed = op.index();
  if (const auto* l = std::get_if<DrawLine>(&op)) {
    for (double v : {l->x1, l->y1, l->x2, l->y2, l->pen.width}) mix(seed, v);
  } else if (const auto* b = std::get_if<DrawBox>(&op)) {
    for (double v : {b->x1, b->y1, b->x2, b->y2, b->pen.width}) mix(seed, v);
    mix(seed, static_cast<size_t>(b->filled));
  } else if (const auto* a = std::get_if<DrawArc>(&op)) {
    for (double v : {a->cx, a->cy, a->radius, a->start, a->end, a->aspect, a->pen.width}) mix(seed, v);
  } else if (const auto* t = std::get_if<DrawText>(&op)) {
    for (double v : {t->x, t->y, t->font.size}) mix(seed, v);
    mix(seed, std::hash<std::string>{}(t->text));
    mix(seed, std::hash<std::string>{}(t->font.name));
    mix(seed, static_cast<size_t>(t->font.bold) | static_cast<size_t>(t->font.italic) << 1 |
                  static_cast<size_t>(t->font.underline) << 2);
  }
  return seed;
}

// Whether two drawings cover the same pixels: equal but for their colour.
bool same_place(const DrawOp& a, const DrawOp& b) {
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& first) {
        using Kind = std::decay_t<decltype(first)>;
        const Kind& second = std::get<Kind>(b);
        if constexpr (std::is_same_v<Kind, DrawLine>)
          return first.x1 == second.x1 && first.y1 == second.y1 && first.x2 == second.x2 &&
                 first.y2 == second.y2 && first.pen.width == second.pen.width;
        else if constexpr (std::is_same_v<Kind, DrawBox>)
          return first.x1 == second.x1 && first.y1 == second.y1 && first.x2 == second.x2 &&
                 first.y2 == second.y2 && first.pen.width == second.pen.width &&
                 first.filled == second.filled;
        else if constexpr (std::is_same_v<Kind, DrawArc>)
          return first.cx == second.cx && first.cy == second.cy && first.radius == second.radius &&
                 first.start == second.start && first.end == second.end && first.aspect == second.aspect &&
                 first.pen.width == second.pen.width;
        else
          return first.x == second.x && first.y == second.y && first.text == second.text &&
                 first.font == second.font;
      },
      a);
}

}  // namespace

void RecordingCanvas::clear() {
  ops_.clear();
  prune_at_ = kPruneFrom;
  ++revision_;
}

void RecordingCanvas::record(DrawOp op) {
  ++revision_;
  ops_.push_back(std::move(op));
  if (ops_.size() < prune_at_) return;
  prune();
  prune_at_ = std::max(kPruneFrom, 2 * ops_.size());
}

void RecordingCanvas::prune() {
  const size_t count = ops_.size();
  if (count >= kNoDrawing) return;
  // From the newest back: a drawing is kept unless a later kept one stands at its place. The kept
  // places are found through an open-addressed table of drawing numbers, which keeps its room from
  // one pruning to the next: pruning a long list makes nothing new.
  size_t buckets = 1;
  while (buckets < 2 * count) buckets <<= 1;
  const size_t mask = buckets - 1;
  kept_places_.assign(buckets, kNoDrawing);
  keep_.assign(count, false);
  for (size_t i = count; i-- > 0;) {
    size_t bucket = place_hash(ops_[i]) & mask;
    bool hidden = false;
    for (; kept_places_[bucket] != kNoDrawing; bucket = (bucket + 1) & mask)
      if (same_place(ops_[kept_places_[bucket]], ops_[i])) {
        hidden = true;
        break;
      }
    if (hidden) continue;
    kept_places_[bucket] = static_cast<uint32_t>(i);
    keep_[i] = true;
  }
  // The kept drawings close up in place, in their order; the list keeps its room.
  size_t out = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!keep_[i]) continue;
    if (out != i) ops_[out] = std::move(ops_[i]);
    ++out;
  }
  ops_.erase(ops_.begin() + static_cast<std::ptrdiff_t>(out), ops_.end());
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2, const Pen& pen) {
  record(DrawLine{x1, y1, x2, y2, pen});
}

void RecordingCanvas::box(double x1, double y1, double x2, double y2, const Pen& pen, bool filled) {
  record(DrawBox{x1, y1, x2, y2, pen, filled});
}

void RecordingCanvas::arc(double cx, double cy, double radius, double start, double end, double aspect,
                          const Pen& pen) {
  record(DrawArc{cx, cy, radius, start, end, aspect, pen});
}

void RecordingCanvas::text(double x, double y, const std::string& text, const FontSpec& font, Colour colour) {
  record(DrawText{x, y, text, font, colour});
}

void RecordingCanvas::replay(Canvas& target) const {
  for (const DrawOp& op : ops_) {
    if (const auto* l = std::get_if<DrawLine>(&op))
      target.line(l->x1, l->y1, l->x2, l->y2, l->pen);
    else if (const auto* b = std::get_if<DrawBox>(&op))
      target.box(b->x1, b->y1, b->x2, b->y2, b->pen, b->filled);
    else if (const auto* a = std::get_if<DrawArc>(&op))
      target.arc(a->cx, a->cy, a->radius, a->start, a->end, a->aspect, a->pen);
    else if (const auto* t = std::get_if<DrawText>(&op))
      target.text(t->x, t->y, t->text, t->font, t->colour);
  }
}

}  // namespace vellora::ui
