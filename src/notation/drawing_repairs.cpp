#include "notation/drawing_repairs.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "editing/edit_context.h"
#include "editing/event_deletion.h"
#include "notation/beam_groups.h"
#include "rhythm/chord_ordering.h"
#include "score/bar_geometry.h"
#include "score/clef_in_force.h"
#include "score/entry_point.h"
#include "score/note_glyph.h"
#include "score/pitch_spelling.h"

namespace vellora {
namespace {

// The registers a repair borrows, given back however it ends.
class KeptState {
 public:
  explicit KeptState(const EditContext& ctx) : reg_(ctx.reg), kept_reg_(ctx.reg) {}
  ~KeptState() {
    reg_.Current_Page = kept_reg_.Current_Page;
    reg_.Current_Line = kept_reg_.Current_Line;
    reg_.Current_Stave = kept_reg_.Current_Stave;
    reg_.Current_Bar = kept_reg_.Current_Bar;
    reg_.Current_Slot = cursor_bar_changed_ ? 0 : kept_reg_.Current_Slot;
    reg_.pending.Beat = kept_reg_.pending.Beat;
    reg_.pending.Ticks = kept_reg_.pending.Ticks;
    reg_.Draw_Stave = kept_reg_.Draw_Stave;
    reg_.Draw_Bar = kept_reg_.Draw_Bar;
    reg_.pending.Flags = kept_reg_.pending.Flags;
    reg_.Spell_Event_Accidental = kept_reg_.Spell_Event_Accidental;
  }
  KeptState(const KeptState&) = delete;
  KeptState& operator=(const KeptState&) = delete;

  // A deletion in this bar moved the events after it: the cursor's slot names another event.
  void events_moved(int16_t page, int16_t stave, int16_t bar) {
    if (page == kept_reg_.Current_Page && stave == kept_reg_.Current_Stave && bar == kept_reg_.Current_Bar)
      cursor_bar_changed_ = true;
  }

 private:
  Registers& reg_;
  const Registers kept_reg_;
  bool cursor_bar_changed_ = false;
};

class BarRepair {
 public:
  BarRepair(const EditContext& ctx, KeptState& kept, int16_t stave, int16_t bar)
      : ctx_(ctx), reg_(ctx.reg), kept_(kept), page_(ctx.reg.Current_Page), stave_(stave), bar_(bar) {}

  // Deletes the degenerate ties and slurs of the bar, one pair at a time; whether it deleted any.
  bool delete_degenerate_spans() {
    // The deletion's own redraw is left out: the caller draws the bar or the page next.
    const ui::ScopedBinding<void()> quiet(ctx_.ports.redraw_page, [] {});
    for (bool deleted = false;; deleted = true) {
      const int count = score().count(page_, stave_, bar_);
      const int slot = degenerate_span(count);
      if (slot == 0) return deleted;
      reg_.Current_Page = page_;
      reg_.Current_Line = stave_;
      reg_.Current_Stave = stave_;
      reg_.Current_Bar = bar_;
      reg_.Current_Slot = static_cast<int16_t>(slot);
      Notation_DelNote(ctx_);
      kept_.events_moved(page_, stave_, bar_);
      if (score().count(page_, stave_, bar_) >= count) return deleted;  // nothing was taken out
    }
  }

  // Gives the beamed groups that stand at one time position their ordinary heads, one group at
  // a time: each repair leaves fewer beamed heads in the bar.
  void repair_lone_beam_groups() {
    if (!has_beamed_event(ctx_.score, page_, stave_, bar_)) return;
    LayoutRegisters time;
    load_bar_time_signature(time, ctx_.score, page_, bar_);
    const int beats = beats_to_scan(time);
    // A note of a length without characters of its own keeps its beamed head when repaired, so its
    // group is gathered again: the places (time and part) of the groups repaired are passed over.
    struct Place {
      int16_t beat;
      int32_t ticks;
      int part;
      bool operator==(const Place&) const = default;
    };
    std::vector<Place> repaired;
    const auto place_of = [&](const BeamGroup& group) {
      const ScoreEvent& first = score().event(page_, stave_, bar_, group.slots.front());
      return Place{first.Beat, first.Ticks, first.part()};
    };
    for (int guard = score().count(page_, stave_, bar_); guard >= 0; --guard) {
      const std::vector<BeamGroup> groups = gather_beam_groups(ctx_.score, page_, stave_, bar_, beats);
      const auto lone = std::find_if(groups.begin(), groups.end(), [&](const BeamGroup& group) {
        return at_one_position(ctx_.score, page_, stave_, bar_, group) &&
               std::find(repaired.begin(), repaired.end(), place_of(group)) == repaired.end();
      });
      if (lone == groups.end()) return;
      repaired.push_back(place_of(*lone));
      repair(*lone);
    }
  }

 private:
  // The score for reading: a bar never written reads as empty without being made, so a repair
  // pass over a long score takes no memory for its empty bars.
  const ScoreTables& score() const { return ctx_.score; }

  // The slot of a span event whose partner is a span event at the same time of this bar, or 0.
  int degenerate_span(int count) const {
    if (count < 0 || count > score().Score.upper(3)) fail(kFailureSubscript, "bar count out of range");
    for (int slot = 1; slot <= count; ++slot) {
      const ScoreEvent& e = score().event(page_, stave_, bar_, slot);
      if (!is_tie_or_slur(e.kind_code())) continue;
      const ScoreEvent* partner = locate_event(ctx_.score, e.PartnerId);
      if (partner == nullptr || !is_tie_or_slur(partner->kind_code())) continue;
      const EventLocation& at = ctx_.score.Event_Locator(e.PartnerId);
      if (at.Page == page_ && at.Stave == stave_ && at.Bar == bar_ && partner->Beat == e.Beat &&
          partner->Ticks == e.Ticks)
        return slot;
    }
    return 0;
  }

  void repair(const BeamGroup& group) {
    reg_.Current_Stave = stave_;
    reg_.Current_Bar = bar_;
    for (int16_t slot : group.slots) {
      ScoreEvent& e = ctx_.score.event(page_, stave_, bar_, slot);
      // A note of a length without characters of its own has no ordinary head to get back: it
      // keeps its character, and the height the beaming gave that character's stem, as a load
      // of the score leaves them.
      if (!duration_has_characters(e.Duration)) {
        e.Flags &= ~EventFlags::Beamed;
        continue;
      }
      reg_.pending.Flags = e.Flags & EventFlags::Grace;
      reg_.pending.Beat = e.Beat;
      reg_.pending.Ticks = e.Ticks;
      int16_t page = page_;
      int16_t bar = bar_;
      Notation_Get_Clef(ctx_.score, reg_, page, stave_, bar);
      reg_.drawn.Value = to_i16(static_cast<long long>(e.Value));
      reg_.Spell_Event_Accidental = e.Accidental;
      if (has_key_number(e.kind_code()))
        name_note(ctx_, page_, bar_);
      else
        Notation_Midi_to_Note(ctx_, page_, bar_);
      reg_.Spell_Event_Accidental = 0;
      // A pitch that has no name keeps the note's own glyph, never the one worked out before.
      reg_.pending.GlyphChar = e.GlyphChar;
      reg_.pending.GlyphY = e.GlyphY;
      // The stem its height or its part gives, reversed for a note of no part its entry reversed,
      // as a rebuild of the score places it; a rest of a part stands where the pointer is.
      EntryPoint entry{.x = reg_.Mouse_X, .y = reg_.Mouse_Y, .button = entered_button(e)};
      // The head is drawn with the note's own length and part.
      Notation_Get_Note_Char(
          NoteCharContext{ctx_.score, reg_, e.Duration, static_cast<int16_t>(e.part()), ctx_.dialogs}, entry);
      e.GlyphChar = reg_.pending.GlyphChar;
      e.GlyphY = reg_.pending.GlyphY;
      e.Flags &= ~EventFlags::Beamed;
    }
    const ScoreEvent& first = ctx_.score.event(page_, stave_, bar_, group.slots.front());
    reg_.pending.Beat = first.Beat;
    reg_.pending.Ticks = first.Ticks;
    // The chord is ordered as any edit orders it, never as an Event Info edit.
    ToolState ordering = ctx_.tool;
    ordering.Edit_Mode = EditMode::ModeNone;
    Notation_Order_Chord(with_tool(ctx_, ordering));
  }

  const EditContext& ctx_;
  Registers& reg_;
  KeptState& kept_;
  int16_t page_, stave_, bar_;
};

// Whether a tie or slur of the bar was deleted.
bool repair_bar(const EditContext& ctx, KeptState& kept, FailureScope& spans, FailureScope& beams,
                int16_t stave, int16_t bar) {
  BarRepair repair(ctx, kept, stave, bar);
  bool deleted = false;
  spans.step([&] { deleted = repair.delete_degenerate_spans(); });
  beams.step([&] { repair.repair_lone_beam_groups(); });
  return deleted;
}

using RepairBar = std::function<void(int16_t stave, int16_t bar)>;

// Repairs the bars `each_bar` hands to the repair it is given, the score's warnings batched and its
// registers kept meanwhile, then reports what failed, the spans' failures first. Whether a tie or
// slur was deleted.
bool repair_bars(const EditContext& ctx, const std::function<void(const RepairBar&)>& each_bar) {
  FailureScope spans("Notation_Draw_Slur");
  FailureScope beams("Notation_Draw_Beam");
  bool deleted = false;
  {
    WarningBatch batch(ctx);
    KeptState kept(ctx);
    each_bar([&](int16_t stave, int16_t bar) { deleted |= repair_bar(ctx, kept, spans, beams, stave, bar); });
  }
  ui::report_failures(ctx.dialogs, spans);
  ui::report_failures(ctx.dialogs, beams);
  return deleted;
}

}  // namespace

void repair_before_drawing_bar(const EditContext& ctx) {
  repair_bars(ctx, [&](const RepairBar& repair) { repair(ctx.reg.Draw_Stave, ctx.reg.Draw_Bar); });
}

namespace {

// Every bar of every stave of Current_Page.
void repair_page(const EditContext& ctx, const RepairBar& repair) {
  const ScoreTables& score = ctx.score;
  const int staves = std::min<int>(score.Staves_Per_System, score.Score.upper(1) + 1);
  const int bars = std::min<int>(score.Bars_Per_Page(), score.Score.upper(2));
  for (int stave = 0; stave < staves; ++stave)
    for (int bar = 1; bar <= bars; ++bar) repair(static_cast<int16_t>(stave), static_cast<int16_t>(bar));
}

}  // namespace

void repair_before_drawing_page(const EditContext& ctx) {
  repair_bars(ctx, [&](const RepairBar& repair) { repair_page(ctx, repair); });
}

bool repair_every_page(const EditContext& ctx) {
  return repair_bars(ctx, [&](const RepairBar& repair) {
    const int pages = std::min<int>(ctx.score.Last_Page, ctx.score.Score.upper(0)) + 1;
    for (int page = 0; page < pages; ++page) {
      ctx.reg.Current_Page = static_cast<int16_t>(page);
      repair_page(ctx, repair);
    }
  });
}

}  // namespace vellora
