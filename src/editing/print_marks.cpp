/*
 * Enters up to two numbered marks ahead of a bar's music, handing each number to the insertion
 * through Cur_Value.
 */
#include "editing/print_marks.h"

#include "editing/edit_context.h"
#include "editing/event_insertion.h"
#include "score/score_event.h"

namespace vellora {

bool insert_print_marks(const EditContext& ctx, const PrintMarks& marks, const EventPlace& place,
                        EntryTool& tool, EntryPoint& at) {
  // Before the bar's first beat, after its opening signs.
  EventPlace before_first_beat = place;
  before_first_beat.beat = 0;
  before_first_beat.tick = 48;
  bool asked = false;
  for (const auto& [kind, number] :
       {std::pair{EventKind::PageMark, marks.page}, std::pair{EventKind::SystemMark, marks.system}}) {
    // Presence is tested, not value: a mark numbered 0 is still entered.
    if (!number) continue;
    // Set anew before each insertion: page 12 with system 3 puts 12 here, then 3.
    ctx.reg.Cur_Value = *number;
    tool.part =
        insert_own_event(ctx, {kind, tool.length, tool.part}, before_first_beat, at, SoundedWith::OwnLength)
            .part;
    asked = true;
  }
  if (asked) ctx.reg.Score_Changed = true;
  return asked;
}

}  // namespace vellora
