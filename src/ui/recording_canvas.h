#pragma once
// A canvas that keeps what was drawn as a display list: picture boxes hold their content this way
// and tests compare it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "ui/canvas.h"

namespace vellora::ui {

struct DrawLine {
  double x1, y1, x2, y2;
  Pen pen;
  bool operator==(const DrawLine&) const = default;
};
struct DrawBox {
  double x1, y1, x2, y2;
  Pen pen;
  bool filled;
  bool operator==(const DrawBox&) const = default;
};
struct DrawArc {
  double cx, cy, radius, start, end, aspect;
  Pen pen;
  bool operator==(const DrawArc&) const = default;
};
struct DrawText {
  double x, y;
  std::string text;
  FontSpec font;
  Colour colour;
  bool operator==(const DrawText&) const = default;
};
using DrawOp = std::variant<DrawLine, DrawBox, DrawArc, DrawText>;

// A drawing that covers exactly what an earlier one covered (the same figure, place, pen width or
// font, in any colour) hides it for good. Once the list has grown to twice what it held after the
// last such pruning (and to kPruneFrom at least), the hidden drawings leave it: drawing a part of a
// picture again over itself, as a highlight or a redraw does, never lengthens the list for long.
class RecordingCanvas : public Canvas {
 public:
  static constexpr size_t kPruneFrom = 4096;

  void clear() override;
  // Starts drawing the picture anew, as clear() would, while keeping the list for as long as the
  // new drawings repeat it: a drawing with the fingerprint of the one at its place in the list
  // (every value it holds, folded into 64 bits) is only counted, and the first that differs drops
  // the rest of the list and is recorded. end_redraw() drops what
  // was not drawn again. The list then holds what clear() and the same drawings would have made;
  // a picture drawn anew as it was keeps its list and its revision, and writes nothing.
  void begin_redraw();
  void end_redraw();
  void line(double x1, double y1, double x2, double y2, const Pen& pen) override;
  void box(double x1, double y1, double x2, double y2, const Pen& pen, bool filled) override;
  void arc(double cx, double cy, double radius, double start, double end, double aspect,
           const Pen& pen) override;
  void text(double x, double y, const std::string& text, const FontSpec& font, Colour colour) override;

  // The drawings, oldest (lowest) first.
  const std::vector<DrawOp>& ops() const { return ops_; }
  // Replays the display list onto another canvas (the screen or a printer).
  void replay(Canvas& target) const;
  // Counts every drawing and clearing, but not a redraw that repeats the list: a change shows here
  // even when the list keeps its length.
  uint64_t revision() const { return revision_; }

 private:
  void record(DrawOp op);
  // Drops the drawings that a later one hides.
  void prune();
  // Drops drawing `first` and all after it.
  void drop_from(size_t first);

  // A list longer than this is never pruned (drawing numbers are 32-bit in the pruning table).
  static constexpr uint32_t kNoDrawing = UINT32_MAX;
  static constexpr size_t kNotRedrawing = SIZE_MAX;
  static constexpr size_t kFirstRoom = 32;

  // What each drawing reads comes first, together; the pruning's tables after it.
  std::vector<DrawOp> ops_;
  // The fingerprint of each drawing, at its place in ops_.
  std::vector<uint64_t> fingerprints_;
  size_t prune_at_ = kPruneFrom;
  // While a redraw repeats the list: how many of its drawings have been drawn again.
  size_t redrawn_ = kNotRedrawing;
  uint64_t revision_ = 0;
  // The pruning's working tables, kept between prunings.
  std::vector<uint32_t> kept_places_;
  std::vector<bool> keep_;
};

}  // namespace vellora::ui
