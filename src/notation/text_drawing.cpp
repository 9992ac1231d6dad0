#include "notation/text_drawing.h"

#include <algorithm>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "notation/drawing_frame.h"
#include "notation/event_colour.h"
#include "notation/event_texts.h"
#include "notation/lyric_drawing.h"
#include "notation/notation_context.h"
#include "notation/text_signs.h"
#include "score/bar_geometry.h"

namespace vellora {
namespace {

// An expression's words on screen are never smaller than this, in pixels: at the small zoom steps
// their share of the picture's height would leave a blot a few pixels wide.
constexpr double kLeastReadableTextPixels = 11;
constexpr double kTwipsPerPoint = 20;

// The stave picture of the bar: its own pens for a rest of several bars, and an arpeggio's chain
// begins within a picture's height of it.
TextRow picture_row(const NotationContext& ctx) {
  return TextRow{.g = ctx.pictures.graphics(ctx.reg.Draw_Line),
                 .top = 0,
                 .reach = 1400,
                 .rest_bar_pen = 5,
                 .rest_end_pen = 2,
                 .rest_after_pen = 1,
                 .least_text_size = kLeastReadableTextPixels * ui::kTwipsPerPixel / kTwipsPerPoint};
}

// Where the bar's rehearsal marks and the stave's top line stand.
constexpr double kRehearsalMarkTop = 150;
constexpr double kStaveTopLine = 500;

// The top of what stands above the stave between the x `left` and `right`: a rehearsal mark of the
// bar there, or else the stave's top line.
double top_of_marks_under(const NotationContext& ctx, double left, double right) {
  const Registers& reg = ctx.reg;
  ui::Graphics& g = ctx.pictures.graphics(reg.Draw_Line);
  // The marks are measured in their own face; the words being placed keep theirs.
  struct FaceKept {
    ui::Graphics& g;
    const ui::FontSpec face;
    ~FaceKept() { g.Font = face; }
  } kept{g, g.Font};
  set_plain_mark_face(g, text_size(ctx, 12), true);
  double top = kStaveTopLine;
  const int count = ctx.score.count(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar);
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, slot);
    const std::string* text = e.kind_code() == EventKind::RehearsalMark ? event_text(ctx, e) : nullptr;
    if (text == nullptr) continue;
    const double at = event_x(ctx.layout, e.Beat, e.Ticks);
    if (at < right && left < at + g.TextWidth("[" + *text + "]")) top = std::min(top, kRehearsalMarkTop);
  }
  return top;
}

// Whether the bar being drawn has lyric words on its stave.
bool bar_has_lyric(const NotationContext& ctx) {
  const Registers& reg = ctx.reg;
  const int bar = ctx.score.absolute_bar(reg.Current_Page, reg.Draw_Bar);
  const auto& lyrics = ctx.score.Lyric_Text;
  if (reg.Draw_Stave < 0 || reg.Draw_Stave > lyrics.upper(0) || bar < 0 || bar > lyrics.upper(1))
    return false;
  return !lyrics(reg.Draw_Stave, bar).empty();
}

// A mark above the stave in the plain face at size Int(Pic_Height / divisor): the cursor's in the
// highlight colour, none in a part's. `after` is a text the mark stands after on its line.
void draw_mark(const NotationContext& ctx, const ScoreEvent& mark, FailureScope& scope, int divisor,
               bool bold, double y, const std::string& text, const std::string& after = {}) {
  const TextRow row = picture_row(ctx);
  const DrawingFrame frame(row.g);
  scope.step([&] { colour_event(ctx, row.g, mark.Kind, mark.Flags, false); });
  double x = ctx.draw.Event_X;
  if (!after.empty()) {
    set_plain_mark_face(row.g, text_size(ctx, divisor), bold);
    x += row.g.TextWidth(after + " ");
  }
  draw_plain_mark(row, text_size(ctx, divisor), bold, x, y, text);
}

// The text of the page mark that stands at the same time in the bar as `mark`; empty for none.
std::string page_mark_beside(const NotationContext& ctx, const ScoreEvent& mark, FailureScope& scope) {
  const Registers& reg = ctx.reg;
  std::string found;
  scope.step([&] {
    const int count = ctx.score.count(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar);
    for (int slot = 1; slot <= count && found.empty(); ++slot) {
      const ScoreEvent& event = ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, slot);
      if ((event.Kind & KindMask) == EventKind::PageMark && event.Beat == mark.Beat &&
          event.Ticks == mark.Ticks)
        found = page_mark_text(event.Kind, event.Value);
    }
  });
  return found;
}

}  // namespace

void Notation_Draw_Expression(const NotationContext& ctx, const ScoreEvent& expression, FailureScope& scope) {
  // On screen the words keep clear of a rehearsal mark, the stave and the bar's lyric words.
  TextRow row = picture_row(ctx);
  row.marks_under = [&ctx](double left, double right) { return top_of_marks_under(ctx, left, right); };
  if (bar_has_lyric(ctx)) row.lyric_line = kLyricWordsTop;
  const DrawingFrame frame(row.g);
  scope.step([&] { colour_event(ctx, row.g, expression.Kind, expression.Flags, true); });
  draw_expression_text(ctx, expression, row, scope, ctx.draw.Event_X, frame.kept_size());
}

void Notation_Draw_Fingering(const NotationContext& ctx, const ScoreEvent& fingering, FailureScope& scope) {
  ui::Graphics& g = ctx.pictures.graphics(ctx.reg.Draw_Line);
  const DrawingFrame frame(g);
  const double x = ctx.draw.Event_X;
  const double y = fingering.StaffY;
  scope.step([&] { colour_event(ctx, g, fingering.Kind, fingering.Flags, true); });
  g.Font.name = kPlainFace;
  g.Font.bold = true;
  g.Font.size = text_size(ctx, 12);
  g.CurrentX = x;
  g.CurrentY = y - 100;
  const std::string* text = event_text(ctx, fingering);
  if (text == nullptr) return;
  // The mask is read as a 32-bit whole number.
  long long mask = 0;
  if (!scope.step([&] { mask = to_i32(leading_number(*text)); })) return;
  draw_fingers(ctx, g, scope, x, y, static_cast<double>(mask));
}

void Notation_Draw_Rehearsal_Mark(const NotationContext& ctx, const ScoreEvent& mark, FailureScope& scope) {
  const std::string* text = event_text(ctx, mark);
  if (text != nullptr) draw_mark(ctx, mark, scope, 12, true, kRehearsalMarkTop, "[" + *text + "]");
}

// The page and system marks stand on one line above the stave, a system mark after the page mark of
// its place. On screen a line of their text is taller than the 100 units that would part two
// lines, at every size: one under the other, the marks ran into each other, and the lower into a
// tempo or other text entered above the stave.
void Notation_Draw_Print_Mark(const NotationContext& ctx, const ScoreEvent& mark, FailureScope& scope) {
  const bool page = (mark.Kind & KindMask) == EventKind::PageMark;
  const std::string text = page_mark_text(mark.Kind, mark.Value);
  draw_mark(ctx, mark, scope, 15, false, -30, text,
            page ? std::string() : page_mark_beside(ctx, mark, scope));
}

}  // namespace vellora
