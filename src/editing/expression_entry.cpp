#include "editing/expression_entry.h"

#include <optional>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "editing/edit_context.h"
#include "editing/event_insertion.h"
#include "editing/expression_height.h"
#include "score/bar_geometry.h"
#include "score/entry_tool.h"
#include "score/score_event.h"
#include "score/score_tables.h"

namespace vellora {

namespace {

// Texts that stand on the note grid: tremolo strokes and articulations written as characters.
bool stands_on_note_grid(const std::string& text) {
  for (const char* t : {"/", "//", "///", "////", "^", ".-", "v", "-", ">", "<>"})
    if (text == t) return true;
  return false;
}

// Words written in the plain face: not a sign of the music font, a rest of several bars or a
// text that stands on the note grid.
bool is_words(const std::string& text) {
  return !text.empty() && text[0] != '|' && text[0] != '@' && !stands_on_note_grid(text);
}

// The grid point (Quantise) nearest the x of `at` in the bar last measured: `at` moves there and
// `place` takes its time. A bar never measured has no grid: the time stays that of `place`.
void snap_to_note_grid(const EditContext& ctx, EventPlace& place, EntryPoint& at) {
  const LayoutRegisters& layout = ctx.layout;
  const double grid = 2 * length_of(ctx, ctx.tool.Quantise);
  const double left = layout.Bar_Left + layout.Bar_Left_Room;
  if (!(grid > 0 && layout.Beat_Width > 0)) return;
  at.x = static_cast<float>(left + round_half_even((at.x - left) / grid) * grid);
  const double p = round_half_even(((at.x - left) / layout.Beat_Width + 1) * 100) / 100;
  const double whole = int_floor(p);
  place.beat = static_cast<int16_t>(whole);
  place.tick = static_cast<int32_t>(round_half_even((p - whole) * 64));
  if (place.tick == 64) {
    place.tick = 0;
    ++place.beat;
  }
  if (place.beat < 1) {
    place.beat = 1;
    place.tick = 0;
  }
}

}  // namespace

ExpressionEntry insert_expression(const EditContext& ctx, const std::string& text, bool slashed_turn,
                                  const EventPlace& place, EntryPoint& at) {
  Registers& reg = ctx.reg;
  ScoreTables& tables = ctx.score;
  reg.Cur_Flags = 0;
  if (text.empty()) return ExpressionEntry::Empty;
  const std::optional<int> entry = free_text_string(tables);
  if (!entry) return ExpressionEntry::TableFull;
  tables.Text_Strings(*entry) = text;
  reg.Cur_Glyph = *entry;
  EventPlace at_time = place;
  if (stands_on_note_grid(text)) snap_to_note_grid(ctx, at_time, at);
  if (slashed_turn) reg.Cur_Flags |= EventFlags::PlainFont;
  const float pointer_y = at.y;
  if (is_words(text))
    skip_failure([&] { at.y = static_cast<float>(expression_words_height(tables, at_time, pointer_y)); });
  insert_own_event(ctx, {EventKind::Expression, ctx.tool.Duration_Code, ctx.tool.Current_Part}, at_time, at,
                   SoundedWith::OwnLength);
  // The words may stand elsewhere; the pointer stays where it was.
  at.y = pointer_y;
  reg.Score_Changed = true;
  return ExpressionEntry::Entered;
}

}  // namespace vellora
