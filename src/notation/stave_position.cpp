/*
 * Turns the mouse's place in a stave picture into a place in the score by a chain of steps that
 * Position::run calls. The stave and bar come first, then the bar's time, key and tempo, then its
 * geometry, which turns x into beat and tick, and last the note from y. The steps hand their
 * results on through the shared registers and layout and through the fields staves, absolute_bar
 * and beats, so their order matters. A failed step leaves the results of earlier ones standing,
 * and the failures are reported together at the end.
 */
#include "notation/stave_position.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "notation/cursor_highlight.h"
#include "score/bar_geometry.h"
#include "score/clef_in_force.h"
#include "score/pitch_spelling.h"
#include "score/score_document.h"
#include "score/score_event.h"
#include "ui/dialog_service.h"

namespace vellora {

namespace {

// The same x as kStaveBarLine, where the picture's first bar ends; a mouse exactly on it counts as
// in the second bar.
constexpr double kRightBarX = 662;

// The names of the staff positions under each clef: the letters from the middle line upwards and
// downwards, and the octave of a position `steps` above the middle line (sevenths never round at
// a half).
struct PitchTable {
  std::string_view up;
  std::string_view down;
  double offset;  // octave = round((steps + offset) / 7 + base)
  double base;
};

// The offset makes the octave turn at C, not at the middle line. In the first row step 0 gives (0
// - 4) / 7 + 5 = 4.43, so B4, and step 1 gives 4.57, which rounds to 5, so C5.
constexpr std::array<PitchTable, 4> kPitchTables{{{"BCDEFGA", "BAGFEDC", -4, 5},
                                                  {"CDEFGAB", "CBAGFED", -3, 4},
                                                  {"ABCDEFG", "AGFEDCB", 2, 3},
                                                  {"DEFGABC", "DCBAGFE", -2, 3}}};

const PitchTable& pitch_table(int16_t clef) {
  // A clef number outside the table is read as the first row, so the lookup cannot run past the
  // array.
  return clef >= 0 && clef < static_cast<int16_t>(kPitchTables.size())
             ? kPitchTables[static_cast<size_t>(clef)]
             : kPitchTables[0];
}

bool edits_an_event(int16_t mode) {
  // The range test relies on the modes between ModeDelete and ModeDot having consecutive values; a
  // mode inserted between them would count as editing an event.
  return (mode >= EditMode::ModeDelete && mode <= EditMode::ModeDot) || mode == EditMode::ModeStaccato;
}

std::string whole_text(double value) { return number_text(value); }

struct Position {
  const StavePositionContext& ctx;
  FailureScope scope{"Notation_StavePosition"};
  // A divisor throughout, so it starts at 1 and run sets it only after checking that the score has
  // at least one stave.
  int16_t staves = 1;
  long long absolute_bar = 0;  // of the bar under the mouse, lowered to the bar table's end
  // Length of the bar in beats. It stays 0 when load_bar stops early, and show_status then leaves
  // the beat and tick fields as they were.
  double beats = 0;

  Registers& reg() const { return ctx.reg; }
  ScoreTables& score() const { return ctx.score; }
  LayoutRegisters& layout() const { return ctx.layout; }

  // The bar that the half of the picture under the mouse shows.
  int16_t bar_under_mouse() const {
    return to_i16(2LL * (reg().Current_Line / staves) + 1 + (reg().Mouse_X >= kRightBarX ? 1 : 0));
  }

  // The header's fields are reused as storage: Kind holds the clef, Beat the key and Ticks the
  // time signature. Slots 1 to 3 of the page's first bar supply them, and the current bar's own
  // slot replaces a value only if it holds a sign of that kind. Each has its own step, so one
  // failing does not stop the others.
  void refresh_stave_header() {
    const int16_t page = reg().Current_Page, stave = reg().Current_Stave, bar = reg().Current_Bar;
    ScoreEvent& header = score().stave_header(page, stave);
    // Clef, key and time from the first bar's opening signs, or from this bar's own.
    scope.step([&] {
      header.Kind = to_i16(static_cast<long long>(score().event(page, stave, 1, 1).Value));
      const ScoreEvent& own = score().event(page, stave, bar, 1);
      if (own.Kind == EventKind::Clef) header.Kind = to_i16(static_cast<long long>(own.Value));
    });
    scope.step([&] {
      header.Beat = to_i16(static_cast<long long>(score().event(page, stave, 1, 2).Value));
      const ScoreEvent& own = score().event(page, stave, bar, 2);
      if (own.Kind == EventKind::KeySig) header.Beat = to_i16(static_cast<long long>(own.Value));
    });
    scope.step([&] {
      header.Ticks = score().event(page, stave, 1, 3).Value;
      const ScoreEvent& own = score().event(page, stave, bar, 3);
      if (own.Kind == EventKind::TimeSig) header.Ticks = own.Value;
    });
  }

  void load_bar() {
    // The header's time signature is the fallback that stands when Bar_Table has no more than one
    // entry. The low byte is the numerator and the rest the denominator: 1027 is 4 * 256 + 3, so
    // 3/4. A zero in either half becomes 4.
    scope.step([&] {
      const int32_t word = score().stave_header(reg().Current_Page, reg().Current_Stave).Ticks;
      layout().Time_Sig_Num = static_cast<int16_t>(word & 255);
      if (layout().Time_Sig_Num == 0) layout().Time_Sig_Num = 4;
      layout().Time_Sig_Den = to_i16((word - (word & 255)) / 256.0);
      if (layout().Time_Sig_Den == 0) layout().Time_Sig_Den = 4;
    });
    scope.step([&] {
      if (score().Bar_Table.upper() <= 1) return;
      // The bar the score's records count, Bars_Per_Page a page: where a page's bars are odd in
      // number its last bar has no picture, and the pictures' count of bars would name the record
      // of another bar, whose key would name a note other than the one the bar spells.
      absolute_bar = std::min<long long>(
          static_cast<long long>(score().Bars_Per_Page()) * reg().Current_Page + reg().Current_Bar,
          score().Bar_Table.upper());
      const BarInfo& info = score().Bar_Table(absolute_bar);
      const int32_t word = info.TimeSig;
      if (word <= 0) {
        layout().Time_Sig_Num = 4;
        layout().Time_Sig_Den = 4;
      } else {
        layout().Time_Sig_Num = static_cast<int16_t>(word & 255);
        layout().Time_Sig_Den = to_i16(static_cast<long long>((word - (word & 255)) / 256));
        // These two words stand for a sign and not a pair of numbers, so they replace the split
        // made just above.
        if (word == CommonTime) layout().Time_Sig_Num = layout().Time_Sig_Den = 4;
        if (word == AllaBreve) layout().Time_Sig_Num = layout().Time_Sig_Den = 2;
      }
      if (layout().Time_Sig_Den == 0) fail(kFailureDivisionByZero, "time signature");
      // Beats are quarters, regrouped in threes for the shorter denominators: 3/4 gives 3, while
      // 6/8 gives 4 / 8 * 6 = 3 quarters and then 3 / 1.5 = 2 dotted beats.
      beats = 4.0 / layout().Time_Sig_Den * layout().Time_Sig_Num;
      if (layout().Time_Sig_Den == 8) beats /= 1.5;
      if (layout().Time_Sig_Den == 16) beats /= 0.75;
      if (layout().Time_Sig_Den == 32) beats /= 0.375;
      ctx.settings.Score_Tempo = info.Tempo;
      ctx.status.Tempo = whole_text(info.Tempo);
      reg().Key_Sig = info.Key;
    });
  }

  void get_clef() {
    scope.step([&] {
      Notation_Get_Clef(score(), reg(), reg().Current_Page, reg().Current_Stave, reg().Current_Bar);
    });
  }

  // Needs load_bar to have run, as the beat width is worked out from the time signature it leaves
  // in the layout.
  void measure_bar() {
    scope.step([&] {
      Notation_Get_BarOs(ctx, reg().Current_Stave, reg().Current_Bar);
      Notation_Beat_Width(layout(), layout().Time_Sig_Num, layout().Time_Sig_Den);
    });
  }

  // The mouse's x on the grid of the note resolution, from the start of the note area.
  void locate_beat() {
    scope.step([&] {
      layout().Length_Code_In = ctx.tool.Quantise;
      Notation_Get_Length(ctx);
    });
    scope.step([&] {
      const double left = layout().Bar_Left + layout().Bar_Left_Room;
      const double grid = 2 * layout().Length_Out;
      if (grid == 0 || layout().Beat_Width == 0) fail(kFailureDivisionByZero, "note resolution");
      // Snaps to the nearest grid line counted from the note area's start: with `left` 100 and a
      // grid of 50, a mouse at 180 is 1.6 steps in and lands on 200.
      double x = left + grid * round_half_even((reg().Mouse_X - left) / grid);
      // Hairpin marks, expression texts and clef changes are placed where they are dropped.
      bool free = ctx.tool.Quantise == 1;
      if (reg().Current_Slot != 0) {
        reg().pending.Kind =
            score()
                .event(reg().Current_Page, reg().Current_Stave, reg().Current_Bar, reg().Current_Slot)
                .kind_code();
        const int16_t k = reg().pending.Kind;
        free = free || k == EventKind::Crescendo || k == EventKind::Decrescendo ||
               k == EventKind::Expression || k == EventKind::ClefChange;
      }
      // Replaces the snapped x with the mouse's own, rounded to a whole unit from `left`.
      if (free) x = left + round_half_even(reg().Mouse_X - left);
      // Beats count from 1, with 64 ticks to a beat: 250 units in at a beat width of 200 gives
      // 2.25, so beat 2, tick 16. Rounding to hundredths before the split keeps the fraction at
      // .99 or less, so the tick stops at 63 and never reaches a full beat. A mouse left of the
      // note area gives a beat below 1.
      const double p = round_half_even(100 * (1 + (x - left) / layout().Beat_Width)) / 100;
      reg().pending.Beat = to_i16(int_floor(p));
      reg().pending.Ticks = static_cast<int32_t>(round_half_even(64 * (p - int_floor(p))));
    });
  }

  void name_note() {
    Registers& r = reg();
    r.Stave_Mid_Y = static_cast<float>(r.Pic_Scale_Height / 2.0);
    // Positive above the middle line, because y grows downwards; one staff position is 50 units,
    // so 100 units above the middle is step 2.
    ctx.draw.Y_From_Mid = r.Stave_Mid_Y - r.Mouse_Y;
    scope.step([&] { ctx.draw.Steps_From_Mid = to_i16(static_cast<double>(ctx.draw.Y_From_Mid) / 50); });
    const int16_t tool = ctx.tool.Tool_State;
    if (tool == 2 || tool == 4) {
      r.Note_Name = tool == 2 ? "Rest" : "Clef";
      // A rest or clef has no pitch to spell, so the letter, octave and key steps below are left
      // out.
      r.pending.Value = RestValue;
      return;
    }
    if (tool < 1 || tool > 12) return;
    scope.step([&] {
      const int steps = ctx.draw.Steps_From_Mid;
      const PitchTable& table = pitch_table(score().stave_header(r.Current_Page, r.Current_Stave).Kind);
      r.Note_Octave = to_i16(round_half_even((steps + table.offset) / 7 + table.base));
      // The letters repeat every seven steps, read from the upward or downward string by sign:
      // step -8 in the first row is index 1 downwards, an A, and its octave is -12 / 7 + 5 = 3.29,
      // so A3.
      const int k = std::abs(steps) % 7;
      r.Note_Letter = std::string(1, (steps >= 0 ? table.up : table.down)[static_cast<size_t>(k)]);
    });
    scope.step([&] {
      // load_bar leaves absolute_bar at 0 when the table has no more than one entry, so entry 1 is
      // read then.
      r.Key_Sig = score().Bar_Table(score().Bar_Table.upper() > 1 ? absolute_bar : 1).Key;
      if (r.Key_Sig != 0 && std::abs(r.Key_Sig) < 8) Notation_Key_Adjust(ctx);
    });
    scope.step([&] {
      const std::string octave = std::to_string(r.Note_Octave);
      r.Note_Name = r.Note_Letter + octave.back();
      Notation_Note_to_Midi(ctx.pitch, ctx.reg);
      r.pending.Accidental = 0;
      // A note the table cannot name stays without pitch, whatever the key.
      if (r.pending.Value == kNoPitch || std::abs(r.Key_Sig) >= 8 || r.Note_Name.empty()) return;
      // Keys run from -7 to 7 here, so adding 8 gives rows 1 to 15.
      const std::string& altered = ctx.pitch.Key_Letters(r.Key_Sig + 8);
      if (altered.find(r.Note_Name[0]) == std::string::npos) return;
      // The value and Drag_Transpose move in opposite directions, so their sum stays the sounding
      // pitch. In a flat key a value of 70 is kept as 71 with a transpose of -1, and the status
      // shows 70 again.
      r.pending.Value = to_i16(static_cast<long long>(r.pending.Value) + (r.Key_Sig < 0 ? 1 : -1));
      ctx.draw.Drag_Transpose = r.Key_Sig < 0 ? -1 : 1;
    });
  }

  void show_status() {
    Registers& r = reg();
    PositionStatus& status = ctx.status;
    scope.step([&] {
      int16_t offset = 0;
      // A bar without a readable offset is numbered with an offset of 0, and the other status
      // fields are still written.
      skip_failure([&] {
        const long long bar = std::min<long long>(
            static_cast<long long>(int_floor(static_cast<double>(score().Bars_Per_Page()) * r.Current_Page)) +
                r.Current_Bar,
            score().Bar_Number_Offset.upper());
        offset = score().Bar_Number_Offset(bar);
      });
      status.Stave = whole_text(r.Current_Stave + 1);
      // Two bars to a picture: 8 pictures on 2 staves make 8 bars a page, so bar 3 of Current_Page
      // 1, with a first number of 1 and no offset, shows 8 + 3 + 1 - 1 = 11.
      status.Bar = whole_text(offset + int_floor(2.0 * ctx.draw.Stave_Pictures / staves) * r.Current_Page +
                              r.Current_Bar + leading_number(ctx.doc.First_Bar_Number) - 1);
      status.Note = r.Note_Name;
      status.Midi =
          r.pending.Value == kNoPitch ? std::string() : whole_text(r.pending.Value + ctx.draw.Drag_Transpose);
    });
    // In a bar of 4 beats this lets beats 1 to 4 through; a mouse before the first beat or past
    // the last leaves the old text.
    if (r.pending.Beat > 0 && r.pending.Beat < beats + 1) {
      status.Beat = whole_text(r.pending.Beat);
      status.Ticks = whole_text(r.pending.Ticks);
    }
  }

  void run() {
    Registers& r = reg();
    // Cleared on each call because name_note sets it only for a note the key alters; an old value
    // would otherwise shift the next note's MIDI number.
    ctx.draw.Drag_Transpose = 0;
    scope.step([&] {
      ctx.status.X = whole_text(int_floor(r.Mouse_X));
      ctx.status.Y = whole_text(int_floor(r.Mouse_Y));
    });
    if (!scope.step([&] {
          if (score().Staves_Per_System < 1) fail(kFailureDivisionByZero, "no staves");
          staves = score().Staves_Per_System;
          // The second remainder keeps a negative line in range: -1 with 4 staves gives stave 3.
          r.Current_Stave = static_cast<int16_t>(((r.Current_Line % staves) + staves) % staves);
        })) {
      // The one failure that ends the whole run, since later steps divide by the stave count or
      // index by the stave.
      ui::report_failures(ctx.dialogs, scope);
      return;
    }
    if (ctx.settings.Track_Mouse && ctx.show_line_half)
      scope.step([&] { ctx.show_line_half(bar_under_mouse() % 2 == 0); });
    scope.step([&] {
      // A bar number past the page's last pictured bar is replaced by the one under the mouse
      // before any step looks it up.
      if (r.Current_Bar > 2.0 * ctx.draw.Stave_Pictures / staves) r.Current_Bar = bar_under_mouse();
    });
    refresh_stave_header();
    load_bar();
    get_clef();
    // The event under the mouse is measured in the bar under the mouse.
    if (edits_an_event(ctx.tool.Edit_Mode)) {
      measure_bar();
      scope.step([&] { Notation_Show_Position(ctx); });
    }
    scope.step([&] {
      ctx.status.Events = whole_text(score().count(r.Current_Page, r.Current_Stave, r.Current_Bar));
    });
    // Done in every mode, as locate_beat takes the bar's left edge and beat width from it.
    measure_bar();
    locate_beat();
    get_clef();
    name_note();
    show_status();
    ui::report_failures(ctx.dialogs, scope);
  }
};

}  // namespace

void Notation_StavePosition(const StavePositionContext& ctx) { Position{ctx}.run(); }

}  // namespace vellora
