/*
 * Copies the selected note or rest and what the tool in hand names, then compares the event with
 * that copy after the edit. The constructor must therefore run before the release or the key, and
 * check after it. The event is looked up again by its id, not by its slot, which the edit may
 * change. When no note or rest is selected, note_ stays empty and check passes.
 */
#include "support/fuzz/dragged_note.h"

#include <string>

#include "base/number_text.h"
#include "support/fuzz/fuzz_session.h"

namespace vellora::fuzz {

namespace {

bool is_note_or_rest(int16_t kind) { return has_key_number(kind) || kind == EventKind::Rest; }

std::string described(const ScoreEvent& e) {
  return "event " + std::to_string(e.EventId) + " (Kind " + std::to_string(e.kind_code()) + ", Value " +
         std::to_string(e.Value) + ", Duration " + number_text(e.Duration) + ")";
}

}  // namespace

DraggedNote::DraggedNote(const Application& app, PitchNamed pitch) {
  const Registers& reg = app.reg;
  const ScoreTables& score = app.score;
  if (reg.Current_Page < 0 || reg.Current_Page > score.Last_Page || reg.Current_Stave < 0 ||
      reg.Current_Stave >= score.Staves_Per_System || reg.Current_Bar < 1 ||
      reg.Current_Bar > score.Bars_Per_Page())
    return;
  // Comes after the test of page, stave and bar, since count is looked up with them.
  if (reg.Current_Slot < 1 ||
      reg.Current_Slot > score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar))
    return;
  const ScoreEvent& selected =
      score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, reg.Current_Slot);
  if (!is_note_or_rest(selected.kind_code()) || selected.EventId <= 0) return;
  note_ = selected;
  // A note or rest tool names its length, and its pointer the pitch at its height (a rest tool the
  // rest's value); no other tool names either.
  const ToolState& tool = app.tool;
  // Leaving here keeps note_ but names nothing, so check then accepts only the event's own length
  // and value.
  if (tool.Duration_Code < 1 || (tool.Tool_State != EventKind::Note && tool.Tool_State != EventKind::Rest))
    return;
  length_named_ = tool.Duration_Code;
  if (pitch == PitchNamed::InTheRegisters)
    value_named_ = reg.pending.Value;
  else
    any_value_named_ = true;
}

void DraggedNote::check(const Application& app) const {
  if (!note_) return;
  const ScoreEvent* after = locate_event(app.score, note_->EventId);
  // An event that is no longer found has no length or pitch to judge.
  if (after == nullptr) return;
  const bool length_kept = after->Duration == note_->Duration || after->Duration == length_named_;
  // An empty optional equals no number. With Value 40 before and 42 named, 40 and 42 pass and 41
  // does not, unless any value is taken.
  const bool value_kept = after->Value == note_->Value || after->Value == value_named_ || any_value_named_;
  if (length_kept && value_kept) return;
  std::string named = "the tool in hand named no length or pitch";
  if (length_named_)
    named = "the tool in hand named Duration " + number_text(*length_named_) + " and " +
            (value_named_ ? "Value " + std::to_string(*value_named_) : std::string("a pitch"));
  finding("a drag or the grace key changed what the user did not name: " + described(*note_) + " became " +
          described(*after) + ", where " + named);
}

}  // namespace vellora::fuzz
