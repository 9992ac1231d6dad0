#include "ui/recording_canvas.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <unordered_map>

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
  DrawOp recoloured = b;
  std::visit(
      [&a](auto& drawn) {
        using Kind = std::decay_t<decltype(drawn)>;
        const Kind& first = std::get<Kind>(a);
        if constexpr (std::is_same_v<Kind, DrawText>)
          drawn.colour = first.colour;
        else
          drawn.pen.colour = first.pen.colour;
      },
      recoloured);
  return recoloured == a;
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
  // From the newest back: a drawing is kept unless a later kept one stands at its place.
  std::unordered_multimap<size_t, size_t> later;
  std::vector<bool> keep(ops_.size(), true);
  for (size_t i = ops_.size(); i-- > 0;) {
    const size_t hash = place_hash(ops_[i]);
    auto [first, last] = later.equal_range(hash);
    for (auto it = first; it != last; ++it)
      if (same_place(ops_[it->second], ops_[i])) {
        keep[i] = false;
        break;
      }
    if (keep[i]) later.emplace(hash, i);
  }
  std::vector<DrawOp> kept;
  kept.reserve(later.size());
  for (size_t i = 0; i < ops_.size(); ++i)
    if (keep[i]) kept.push_back(std::move(ops_[i]));
  ops_ = std::move(kept);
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
