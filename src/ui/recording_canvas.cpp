#include "ui/recording_canvas.h"

#include <algorithm>
#include <bit>
#include <cstring>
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

// Folds one word into a fingerprint: each step is a bijection of the word for a given fingerprint
// so far and of the fingerprint for a given word, so that two drawings of one kind that differ in
// a single value never share a fingerprint; any others share one once in 2^64.
uint64_t fold(uint64_t fingerprint, uint64_t word) {
  uint64_t z = (fingerprint + 0x9e3779b97f4a7c15ULL) ^ word;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t fold(uint64_t fingerprint, double value) {
  return fold(fingerprint, std::bit_cast<uint64_t>(value));
}
uint64_t fold(uint64_t fingerprint, const std::string& text) {
  fingerprint = fold(fingerprint, static_cast<uint64_t>(text.size()));
  for (size_t at = 0; at < text.size(); at += sizeof(uint64_t)) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + at, std::min(sizeof(uint64_t), text.size() - at));
    fingerprint = fold(fingerprint, word);
  }
  return fingerprint;
}
uint64_t fold(uint64_t fingerprint, const Pen& pen) {
  return fold(fold(fingerprint, pen.width), static_cast<uint64_t>(pen.colour));
}

// Everything a drawing holds, colour and all.
uint64_t fingerprint(const DrawOp& op) {
  uint64_t f = fold(0, static_cast<uint64_t>(op.index()));
  if (const auto* l = std::get_if<DrawLine>(&op)) {
    for (double v : {l->x1, l->y1, l->x2, l->y2}) f = fold(f, v);
    return fold(f, l->pen);
  }
  if (const auto* b = std::get_if<DrawBox>(&op)) {
    for (double v : {b->x1, b->y1, b->x2, b->y2}) f = fold(f, v);
    return fold(fold(f, b->pen), static_cast<uint64_t>(b->filled));
  }
  if (const auto* a = std::get_if<DrawArc>(&op)) {
    for (double v : {a->cx, a->cy, a->radius, a->start, a->end, a->aspect}) f = fold(f, v);
    return fold(f, a->pen);
  }
  const auto& t = std::get<DrawText>(op);
  for (double v : {t.x, t.y, t.font.size}) f = fold(f, v);
  f = fold(fold(f, t.text), t.font.name);
  return fold(f, static_cast<uint64_t>(t.font.bold) | static_cast<uint64_t>(t.font.italic) << 1 |
                     static_cast<uint64_t>(t.font.underline) << 2 | static_cast<uint64_t>(t.colour) << 8);
}

}  // namespace

void RecordingCanvas::clear() {
  ops_.clear();
  fingerprints_.clear();
  prune_at_ = kPruneFrom;
  redrawn_ = kNotRedrawing;
  ++revision_;
}

void RecordingCanvas::begin_redraw() {
  end_redraw();
  prune_at_ = kPruneFrom;
  redrawn_ = 0;
}

void RecordingCanvas::end_redraw() {
  if (redrawn_ == kNotRedrawing) return;
  if (redrawn_ != ops_.size()) {
    drop_from(redrawn_);
    ++revision_;
  }
  redrawn_ = kNotRedrawing;
}

void RecordingCanvas::drop_from(size_t first) {
  ops_.erase(ops_.begin() + static_cast<std::ptrdiff_t>(first), ops_.end());
  fingerprints_.erase(fingerprints_.begin() + static_cast<std::ptrdiff_t>(first), fingerprints_.end());
}

void RecordingCanvas::record(DrawOp op) {
  const uint64_t print = fingerprint(op);
  if (redrawn_ != kNotRedrawing) {
    // Only the fingerprints are read: a long page drawn again as it was reads a few bytes a
    // drawing. A drawing that would have pruned a list drawn from clear() is recorded, so that
    // the pruning happens just as it would have.
    if (redrawn_ < fingerprints_.size() && redrawn_ + 1 < prune_at_ && fingerprints_[redrawn_] == print) {
      ++redrawn_;
      return;
    }
    drop_from(redrawn_);
    redrawn_ = kNotRedrawing;
  }
  ++revision_;
  // A picture's first drawings take room for a stave's worth at once: a page of views, each with
  // a few dozen drawings, would otherwise grow every list step by step from one.
  if (ops_.capacity() == 0) {
    ops_.reserve(kFirstRoom);
    fingerprints_.reserve(kFirstRoom);
  }
  ops_.push_back(std::move(op));
  fingerprints_.push_back(print);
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
    if (out != i) {
      ops_[out] = std::move(ops_[i]);
      fingerprints_[out] = fingerprints_[i];
    }
    ++out;
  }
  drop_from(out);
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
