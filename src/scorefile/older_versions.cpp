#include "scorefile/older_versions.h"

#include <algorithm>
#include <cmath>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "editing/tie_slur_link.h"
#include "editing/tie_slur_tool.h"
#include "score/bar_ordering.h"
#include "scorefile/score_file_context.h"

namespace vellora {

namespace {

constexpr int kCompoundGridBefore = 103;
constexpr int kAllaBreveGridBefore = 116;

// The stored kind words whose events stand at a time. The word is compared whole, so a
// highlighted event (bit 5) is not among them.
bool stands_at_a_time(int16_t kind_word) {
  static constexpr int16_t kMoved[] = {1, 2, 3, 8, 9, 12, 13, 14, 15, 16, 17, 20, 21, 24, 25, 26};
  return std::find(std::begin(kMoved), std::end(kMoved), kind_word) != std::end(kMoved);
}

// Beat and tick of a position in ticks (64 to the beat), each rounded down.
void place_at(ScoreEvent& event, double ticks) {
  const double beats = ticks / 64;
  const double beat = std::floor(beats);
  event.Beat = to_i16(beat);
  event.Ticks = static_cast<int32_t>(std::floor((beats - beat) * 64));
}

int denominator_of(int32_t time_word) {
  if (time_word == CommonTime) return 4;
  if (time_word == AllaBreve) return 2;
  return (time_word - (time_word & 255)) / 256;
}

bool links_by_position(int16_t kind_word) {
  return kind_word == EventKind::Note || kind_word == EventKind::Rest || kind_word == EventKind::ChordNote ||
         kind_word == EventKind::AddedNote;
}

}  // namespace

void convert_event_position(ScoreEvent& event, int version, int32_t time_word) {
  if (!stands_at_a_time(event.Kind)) return;
  const int denominator = denominator_of(time_word);
  const double ticks = event.Beat * 64.0 + event.Ticks;
  if (version < kCompoundGridBefore && (denominator == 8 || denominator == 16))
    place_at(event, (ticks - 64) / 3 + 64);
  if (version < kAllaBreveGridBefore && denominator == 2 && ticks > 64) place_at(event, (ticks - 32) * 2);
}

void convert_first_type_links(const ScoreFileContext& ctx) {
  ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;
  ctx.dialogs.message_box(
      "This is a Type 1 Vellora File.\r\rThis file will be converted for use in this session.\rThis may take "
      "some time.\r\rYou must Save this file if you wish to make the conversion permanent.",
      ui::MsgButtons::Ok, ui::MsgIcon::Information, ui::kAppTitle);
  ctx.file_ports.set_main_enabled(false);
  reg.Batch_Link_Mode = true;
  const int bars = score.Bars_Per_Page();

  // The packed partner names an event of the score.
  const auto names_an_event = [&](int page, int stave, int bar, int slot) {
    return page <= score.Last_Page && stave < score.Staves_Per_System && bar >= 1 && bar <= bars &&
           slot >= 1 && slot <= score.count(page, stave, bar);
  };
  const auto at = [](int page, int stave, int bar, int slot) {
    return EventLocation{static_cast<int16_t>(page), static_cast<int16_t>(stave), static_cast<int16_t>(bar),
                         static_cast<int16_t>(slot)};
  };

  for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
    for (int page = 0; page <= score.Last_Page; ++page) {
      for (int bar = 1; bar <= bars; ++bar) {
        // The count is read again at every slot: the links insert their events as they go, and every
        // event that still holds a packed partner must be reached.
        for (int slot = 1; slot <= score.count(page, stave, bar); ++slot) {
          ScoreEvent& event = score.event(page, stave, bar, slot);
          if (!links_by_position(event.Kind) || event.PartnerId <= 0) continue;
          const int32_t packed = event.PartnerId;
          event.PartnerId = 0;
          const int other_page = packed >> 24;
          const int other_stave = (packed >> 16) & 0xFF;
          const int other_bar = (packed >> 8) & 0xFF;
          const int other_slot = packed & 0xFF;
          if (!names_an_event(other_page, other_stave, other_bar, other_slot)) continue;
          skip_failure([&] {
            link_tie_slur(ctx, ends_between(score, at(page, stave, bar, slot),
                                            at(other_page, other_stave, other_bar, other_slot)));
          });
          ctx.ports.show_busy_pointer(ui::MousePointer::Hourglass);
        }
        reg.Current_Page = static_cast<int16_t>(page);
        Notation_ReOrder(ctx, static_cast<int16_t>(stave), static_cast<int16_t>(bar));
      }
    }
  }
  // The score is another: a first click left waiting names none of its points.
  forget_pending_slur(ctx.tool);
  reg.Batch_Link_Mode = false;
  ctx.file_ports.set_main_enabled(true);
}

}  // namespace vellora
