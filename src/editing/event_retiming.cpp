#include "editing/event_retiming.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "editing/current_event_registers.h"
#include "editing/edit_context.h"
#include "editing/event_deletion.h"
#include "editing/event_insertion.h"
#include "editing/moved_note_chords.h"
#include "editing/score_rebuild.h"
#include "editing/undoable_edit.h"
#include "rhythm/auto_beam.h"
#include "rhythm/chord_ordering.h"
#include "score/bar_geometry.h"
#include "score/bar_ordering.h"
#include "score/entry_tool.h"
#include "score/key_accidental.h"
#include "score/note_glyph_registers.h"
#include "score/score_tables.h"
#include "score/time_in_bar.h"

namespace vellora {
namespace {

bool is_note_like(int16_t kind) {
  return kind == EventKind::Note || kind == EventKind::Rest || kind == EventKind::Overflow ||
         kind == EventKind::ChordNote || kind == EventKind::AddedNote || kind == EventKind::Tuplet;
}

bool is_replaced(int16_t kind) {
  return is_note_like(kind) || is_hairpin(kind) || is_tie_or_slur(kind) || kind == EventKind::Expression ||
         kind == EventKind::Fingering || kind == EventKind::ClefChange;
}

// Whether `chord_note` belongs to the chord of `note`, which no longer fits its bar: an overflow
// note (not a rest) of the chord note's part and time.
bool overflowed_with(const ScoreEvent& chord_note, const ScoreEvent& note) {
  return note.kind_code() == EventKind::Overflow && note.Value != RestValue &&
         note.part() == chord_note.part() && note.Beat == chord_note.Beat && note.Ticks == chord_note.Ticks;
}

// A timed note or rest: placed by the durations before it.
bool is_timed(int16_t kind) {
  return kind == EventKind::Note || kind == EventKind::Rest || kind == EventKind::Overflow;
}

class BarEdit {
 public:
  BarEdit(const EditContext& ctx, const EntryPoint& at, FailureScope& scope, bool keep_marks)
      : ctx_(ctx),
        s_(ctx.score),
        reg_(ctx.reg),
        layout_(ctx.layout),
        at_(at),
        scope_(scope),
        keep_marks_(keep_marks) {}

  void run() {
    const int16_t entry_beat = reg_.pending.Beat;
    const int32_t entry_tick = reg_.pending.Ticks;

    int16_t kind = 0;
    bool refused = true;
    scope_.step([&] { refused = refuses(kind); });
    if (refused) return;

    UndoableEdit edit(ctx_);
    const ScoreEvent& before = edited();
    const TimeInBar was_at{before.Beat, before.Ticks};
    const std::vector<NoteTime> notes_before =
        note_times(s_, reg_.Current_Page, reg_.Current_Stave, reg_.Current_Bar);
    scope_.step([&] { write_back(kind); });
    if (is_timed(kind) || kind == EventKind::Tuplet) scope_.step([&] { lay_out_part(); });
    if (keep_marks_) scope_.step([&] { place_kept_head(was_at); });

    reg_.Current_Slot = 0;
    reg_.Draw_Stave = reg_.Current_Stave;
    reg_.Draw_Bar = reg_.Current_Bar;
    reg_.pending.Beat = entry_beat;
    reg_.pending.Ticks = entry_tick;
    Notation_ReOrder(ctx_, reg_.Draw_Stave, reg_.Draw_Bar);
    scope_.step([&] { Notation_Order_Chord(ctx_); });
    scope_.step([&] { order_chords_left_and_reached(notes_before, TimeInBar{entry_beat, entry_tick}); });
    if (ctx_.settings.Auto_Beam) scope_.step([&] { auto_beam_bar(ctx_, ctx_.tool.Current_Part); });
    if (kind == EventKind::ClefChange) {
      take_stave_into_rebuild(reg_, reg_.Current_Stave);
      scope_.step([&] { Notation_Rebuild_Score(ctx_); });
    }
    edit.finish();
    ctx_.ports.redraw_page();
    // A rest entered among a part's notes keeps a note's kind but has no pitch to sound.
    const bool pitched = reg_.pending.Value != RestValue;
    if (pitched && (kind == EventKind::Note || kind == EventKind::Overflow || kind == EventKind::ChordNote ||
                    kind == EventKind::AddedNote))
      scope_.step([&] {
        // The sounding's own copy: the edit leaves the tool's length as it found it.
        float length = ctx_.tool.Duration_Code;
        ctx_.ports.Midi_Midi_Sound_Note(length);
      });
    if (ctx_.settings.Immediate_Translation) scope_.step([&] { ctx_.ports.Translate_Click(); });
    scope_.step([&] { ctx_.ports.Braille_Remove_Temp_Events(); });
  }

 private:
  ScoreEvent& edited() {
    return s_.event(reg_.Current_Page, reg_.Current_Stave, reg_.Current_Bar, reg_.Current_Slot);
  }
  ScoreEvent& at(int slot) { return s_.event(reg_.Current_Page, reg_.Current_Stave, reg_.Current_Bar, slot); }
  int count() const { return s_.count(reg_.Current_Page, reg_.Current_Stave, reg_.Current_Bar); }

  // The chords at the times the edit moved notes from or to, but the one entered, which the entry
  // ordered: an added note moved away from its chord notes leaves them without a base, and notes
  // laid out anew may leave or reach a chord of their part.
  void order_chords_left_and_reached(const std::vector<NoteTime>& before, TimeInBar entered) {
    std::vector<BarTime> times =
        times_notes_moved(s_, reg_.Current_Page, reg_.Current_Stave, reg_.Current_Bar, before);
    std::erase_if(times, [&](const BarTime& t) { return t.at == entered; });
    if (times.empty()) return;
    order_chords_at_times(ctx_, times);
    // The chord notes stand before their base note, as every edit leaves them; the ordering says
    // nothing new of the event in hand.
    const ScoreEvent drawn = reg_.drawn;
    const int16_t part = reg_.Work_Part;
    Notation_ReOrder(ctx_, reg_.Current_Stave, reg_.Current_Bar);
    reg_.drawn = drawn;
    reg_.Work_Part = part;
  }

  // Whether the edit is refused before anything changes; `kind` is the event's kind.
  bool refuses(int16_t& kind) {
    if (reg_.Current_Slot < 1 || reg_.Current_Slot > count()) return true;
    kind = edited().kind_code();
    reg_.pending.Kind = kind;
    // An event may start anywhere inside the bar's beats; in 6/8 there are two.
    const bool anywhere = is_hairpin(kind) || (kind == EventKind::ClefChange && reg_.pending.Beat < 1);
    // Moved left of the bar, it stands at the bar's start: a score holds no time before it.
    if (anywhere && reg_.pending.Beat < 0) {
      reg_.pending.Beat = 0;
      reg_.pending.Ticks = 0;
    }
    if (!anywhere) {
      const double beats = Notation_Beats_Per_Bar(layout_);
      const double start = (reg_.pending.Beat - 1) * 64.0 + reg_.pending.Ticks;
      if (reg_.pending.Beat < 1 || start >= beats * 64) return true;
    }
    if (!is_replaced(kind)) return true;
    // A note or rest is given a pitch or the rest's value, nothing else: the registers of a tool
    // that names no pitch (the volta tool's 253) would make a note no file can hold.
    if (kind != EventKind::Tuplet && is_note_like(kind) &&
        (reg_.pending.Value < 0 || reg_.pending.Value > RestValue))
      return true;
    return is_tie_or_slur(kind) && out_of_order(kind);
  }

  // A tie or slur end must stay at least 6 ticks before (a start) or after (an end) its other end
  // when that lies in the same bar.
  bool out_of_order(int16_t kind) {
    const ScoreEvent* partner = partner_of(edited());
    if (partner == nullptr) return false;
    const EventLocation& where = s_.Event_Locator(partner->EventId);
    if (where.Page != reg_.Current_Page || where.Bar != reg_.Current_Bar) return false;
    const long long n = reg_.pending.Beat * 64LL + reg_.pending.Ticks;
    const long long p = partner->Beat * 64LL + partner->Ticks;
    if (std::llabs(n - p) < 6) return true;
    return kind == EventKind::TieSlurStart ? n >= p : n <= p;
  }

  ScoreEvent* partner_of(const ScoreEvent& e) {
    return e.PartnerId > 0 ? locate_event(s_, e.PartnerId) : nullptr;
  }

  // Writes a field of the partner, which may lie on another page than the one the undo snapshot
  // holds: that page joins the snapshot first, so that Undo puts the field back.
  void set_partner_field(ScoreEvent& partner, int32_t ScoreEvent::*field, int32_t value) {
    if (partner.*field == value) return;
    keep_page_for_undo(s_, s_.Event_Locator(partner.EventId).Page);
    partner.*field = value;
  }

  int32_t entry_x() const { return to_i32(static_cast<double>(at_.x)); }

  void write_back(int16_t kind) {
    ScoreEvent& e = edited();
    if (is_hairpin(kind)) {
      ScoreEvent* partner = partner_of(e);
      // The wedge ends at its end marker: the start takes the end's new x when the end moved, and
      // keeps its own otherwise (a file may give an end marker another x than its wedge's).
      const bool moved =
          e.Beat != reg_.pending.Beat || e.Ticks != reg_.pending.Ticks || e.EntryX != entry_x();
      if (partner != nullptr && e.Value == HairpinSecondPoint && moved)
        set_partner_field(*partner, &ScoreEvent::GlyphY, entry_x());
      e.Kind = kind;
      e.Beat = reg_.pending.Beat;
      e.Ticks = reg_.pending.Ticks;
      e.EntryX = entry_x();
      e.StaffY = reg_.pending.StaffY;
      if (partner != nullptr) set_partner_field(*partner, &ScoreEvent::StaffY, reg_.pending.StaffY);
    } else if (kind == EventKind::Expression || kind == EventKind::Fingering) {
      e.Kind = kind;
      e.Beat = reg_.pending.Beat;
      e.Ticks = reg_.pending.Ticks;
      e.EntryX = entry_x();
      e.StaffY = reg_.pending.StaffY;
    } else if (is_tie_or_slur(kind)) {
      e.Kind = kind;
      e.Beat = reg_.pending.Beat;
      e.Ticks = reg_.pending.Ticks;
      e.GlyphY = reg_.pending.GlyphY;
      e.StaffY = reg_.pending.StaffY;
      if (ScoreEvent* partner = partner_of(e)) {
        set_partner_field(*partner, &ScoreEvent::GlyphY, reg_.pending.GlyphY);
        set_partner_field(*partner, &ScoreEvent::StaffY, reg_.pending.StaffY);
      }
    } else if (kind == EventKind::ClefChange) {
      write_clef_change();
    } else {
      write_note_like(e, kind);
    }
  }

  // A clef change moved before the first beat of the first bar of a stave line becomes that bar's
  // clef; in bar 1 of the page it replaces the page's own clef.
  void write_clef_change() {
    if (reg_.Current_Bar % 2 == 1 && reg_.pending.Beat <= 0) {
      reg_.pending.Beat = 0;
      reg_.pending.Ticks = 0;
      reg_.pending.Kind = EventKind::Clef;
      if (reg_.Current_Bar == 1) {
        reg_.pending.Value = edited().Value;
        const int16_t page = reg_.Current_Page;
        const int16_t stave = reg_.Current_Stave;
        const int16_t bar = reg_.Current_Bar;
        const int16_t line = reg_.Current_Line;
        reg_.Current_Line = stave;
        Notation_DelNote(ctx_);
        // The deletion leaves the cursor at the clef change's old time; the clef stands at 0.
        reg_.pending.Beat = 0;
        reg_.pending.Ticks = 0;
        reg_.Current_Page = page;
        reg_.Current_Stave = stave;
        reg_.Current_Bar = bar;
        reg_.Current_Line = line;
        reg_.Current_Slot = 1;
        if (edited().kind_code() != EventKind::Clef) fail(kFailureSubscript, "bar 1 without its clef");
        edited().Value = reg_.pending.Value;
      }
    }
    ScoreEvent& e = edited();
    e.Kind = reg_.pending.Kind;
    e.Beat = reg_.pending.Beat;
    e.Ticks = reg_.pending.Ticks;
    e.EntryX = entry_x();
  }

  void write_note_like(ScoreEvent& e, int16_t kind) {
    if (!keep_marks_) {
      reg_.pending.Flags = with_part(reg_.pending.Flags, ctx_.tool.Current_Part);
      if (at_.button == 2)
        reg_.pending.Flags = with_stem_flip(reg_.pending.Flags);
      else
        reg_.pending.Flags &= ~EventFlags::StemFlip;
      apply_key_accidental(ctx_.pitch, ctx_.reg);
    }
    // The pending event takes the event's place and id; a tuplet mark's member count and span
    // belong to its group.
    const int32_t entry = kind == EventKind::Tuplet ? e.EntryX : entry_x();
    ScoreEvent placed =
        pending_event(reg_, ctx_.tool, kind, e.EventId, EventEntry{reg_.pending.Accidental, entry});
    if (kind == EventKind::Tuplet) placed.Duration = e.Duration;
    e = placed;
  }

  // Lays the notes and rests of part Current_Part end to end from the start of the bar, tuplet
  // members sharing their group's span. Nothing is placed beyond the bar: a note or rest that no
  // longer fits becomes an overflow note at the time it had, and one that fits again is a note or
  // rest once more. Tuplet marks go with their groups and chord notes with their base notes, into
  // the overflow with them too; every other event keeps its time.
  void lay_out_part() {
    Notation_Get_BarOs(ctx_, reg_.Current_Stave, reg_.Current_Bar);
    Notation_Beat_Width(layout_, layout_.Time_Sig_Num, layout_.Time_Sig_Den);
    const double half_beat = layout_.Beat_Width / 2;
    const double capacity = round_half_even(Notation_Beats_Per_Bar(layout_) * layout_.Beat_Width * 2 / 4);
    const int part = ctx_.tool.Current_Part;
    const int n = count();
    std::vector<double> fill_before(static_cast<size_t>(n) + 1, 0);
    std::vector<std::optional<double>> placed(static_cast<size_t>(n) + 1);
    double fill = 0;
    int members = 0;  // notes of the current tuplet group
    bool overflow = false;
    for (int x = 1; x <= n; ++x) {
      ScoreEvent& e = at(x);
      fill_before[static_cast<size_t>(x)] = fill;
      if (e.part() != part) continue;
      const int16_t kind = e.kind_code();
      if (kind == EventKind::Tuplet) {
        members = e.EntryX;
        placed[static_cast<size_t>(x)] = fill;
      } else if (is_timed(kind)) {
        const double length = (e.Flags & EventFlags::TupletMember) != 0
                                  ? half_beat / (members > 0 ? members : 3)
                                  : length_of(ctx_, e.Duration);
        if (int_floor(fill + length) > capacity) {
          e.Kind = EventKind::Overflow;
          overflow = true;
          continue;
        }
        if (kind == EventKind::Overflow) e.Kind = e.Value == RestValue ? EventKind::Rest : EventKind::Note;
        placed[static_cast<size_t>(x)] = fill;
        fill += length;
      }
    }
    // A chord note stands with the plain note that follows it, or where it is when only chord
    // notes follow it; before anything else it keeps its time. A chord whose note no longer fits
    // overflows as one: its chord notes become overflow notes at the time they had. Left as chord
    // notes beside an overflow note, they would be taken, when the score is loaded, into the chord
    // of another note at that time, or would make one of them a note of the bar.
    for (int x = 1; x <= n; ++x) {
      if (at(x).part() != part || at(x).kind_code() != EventKind::ChordNote) continue;
      int j = x + 1;
      while (j <= n && at(j).kind_code() == EventKind::ChordNote) ++j;
      if (j > n)
        placed[static_cast<size_t>(x)] = fill_before[static_cast<size_t>(x)];
      else if (at(j).kind_code() == EventKind::Note)
        placed[static_cast<size_t>(x)] = placed[static_cast<size_t>(j)];
      else if (overflowed_with(at(x), at(j)))
        at(x).Kind = EventKind::Overflow;
    }
    // The notes laid out at another time than the one their heads were placed at (the edited one
    // at the pointer's) may have passed a clef change.
    std::vector<NoteMove> moves;
    for (int x = 1; x <= n; ++x) {
      if (!placed[static_cast<size_t>(x)]) continue;
      // The position in hundredths of a beat, then its 64th.
      const double p =
          round_half_even(100 * (1 + 2 * *placed[static_cast<size_t>(x)] / layout_.Beat_Width)) / 100;
      const double beat = int_floor(p);
      const NoteMove move{static_cast<int16_t>(x), at(x).Beat, at(x).Ticks};
      at(x).Beat = to_i16(beat);
      at(x).Ticks = to_i32(round_half_even(64 * (p - beat)));
      if (at(x).Beat != move.beat || at(x).Ticks != move.ticks) moves.push_back(move);
    }
    if (!moves.empty())
      place_notes_moved_across_clefs(ctx_, reg_.Current_Page, reg_.Current_Stave, reg_.Current_Bar, moves);
    if (overflow) ctx_.dialogs.beep();
  }

  // A note that keeps its character was placed at the time it stood at before the edit: moved
  // across a clef change of the bar, its head is placed again under the clef of its new time.
  void place_kept_head(TimeInBar was_at) {
    if (!has_key_number(edited().kind_code())) return;
    place_notes_moved_across_clefs(ctx_, reg_.Current_Page, reg_.Current_Stave, reg_.Current_Bar,
                                   {NoteMove{reg_.Current_Slot, was_at.beat, was_at.tick}});
  }

  EditContext ctx_;
  ScoreTables& s_;
  Registers& reg_;
  LayoutRegisters& layout_;
  const EntryPoint& at_;
  FailureScope& scope_;
  bool keep_marks_;
};

void edit_bar(const EditContext& ctx, const EntryPoint& at, bool keep_marks) {
  FailureScope scope("Notation_Edit_Bar");
  BarEdit(ctx, at, scope, keep_marks).run();
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace

void Notation_Edit_Bar(const EditContext& ctx, const EntryPoint& at) { edit_bar(ctx, at, false); }

void edit_bar_keeping_marks(const EditContext& ctx, const EntryPoint& at) { edit_bar(ctx, at, true); }

void move_selected_note(const EditContext& ctx, const EntryPoint& at, MovedNote becomes) {
  Registers& reg = ctx.reg;
  if (reg.Current_Slot < 1 ||
      reg.Current_Slot > ctx.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar))
    return;
  const ScoreEvent note =
      ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, reg.Current_Slot);
  const TimeInBar to{reg.pending.Beat, reg.pending.Ticks};
  load_current_event_registers(reg, note);
  load_note_glyph(reg, note);
  reg.pending.Beat = to.beat;
  reg.pending.Ticks = to.tick;
  if (becomes != MovedNote::Itself) {
    reg.pending.Flags |= EventFlags::Grace;
    reg.pending.PartnerId = becomes == MovedNote::SlashedGraceNote ? 1 : 0;
  }
  // The bar is laid out again for the note's own part, with its own length.
  ToolState own =
      entered_with(ctx.tool, {ctx.tool.Tool_State, note.Duration, static_cast<int16_t>(note.part())});
  edit_bar(with_tool(ctx, own), at, true);
}

}  // namespace vellora
