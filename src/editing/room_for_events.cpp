/*
 * Weighs the bar's event count after an edit against what a score file takes, and tells the user
 * when it refuses.
 */
#include "editing/room_for_events.h"

#include "score/score_file_room.h"

namespace vellora {

bool room_for_events(const RoomForEventsContext& ctx, int page, int stave, int bar, int more) {
  if (ctx.reg.Batch_Link_Mode) return true;
  const ScoreTables& score = ctx.score;
  // A place outside the table counts as an empty bar.
  const int count = score.Score.contains(page, stave, bar, 0) ? score.count(page, stave, bar) : 0;
  if (score_file_takes_events(score, count + more, more)) return true;
  ctx.dialogs.message_box(kNoRoomForEvents, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
  return false;
}

}  // namespace vellora
