#include "score/bar_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "score/layout_registers.h"

namespace vellora {
namespace {

// Room for one sharp or flat of a key signature.
constexpr int kKeyAccidentalRoom = 12;
// Room for a clef, and for a time signature.
constexpr int kClefRoom = 35;
constexpr int kTimeSigRoom = 35;

// Accidentals of a key signature; a key outside -7..+7 is no key at all.
int key_accidentals(int16_t key) {
  if (key < -7 || key > 7) fail(kFailureInvalidCall, "key signature out of range");
  return std::abs(key);
}

// Beats in a bar of numerator / denominator. Only a time no bar can have is refused: a numerator
// of 0 would make every later width a division by zero.
double beats_in(int numerator, int denominator) {
  if (numerator == 0) fail(kFailureDivisionByZero, "time signature with numerator 0");
  if (numerator < 0) fail(kFailureInvalidCall, "negative time signature numerator");
  return numerator / notes_per_beat(denominator);
}

// Half-scale length of a duration code in a bar of width w and time n / d; nothing when the code
// is no duration. A plain code c lasts (w / n) / ((4 / d) * 2^(6 - c / 2)); one, two
// and three dots add a half, a quarter and an eighth of it.
std::optional<double> code_length(float code, double w, double n, double d) {
  if (code == 0) return 0;
  // Fixed widths, whatever the bar.
  if (code == 0.5f) return 1;
  if (code == 1) return 2;
  for (int c = 2; c <= 14; c += 2) {
    const double b = (w / n) / ((4 / d) * std::ldexp(1.0, 6 - c / 2));
    if (code == static_cast<float>(c)) return b;
    if (c == 14) break;  // a semibreve takes no dots
    if (code == c + 1.0f) return b + b / 2;
    if (code == c + 1.5f) return b + b / 2 + b / 4;
    if (code == c + 1.75f) return b + b / 2 + b / 4 + b / 8;
  }
  return std::nullopt;
}

}  // namespace

void Notation_Get_BarOs(const BarGeometryContext& ctx, int16_t /*stave*/, int16_t bar) {
  bar_offsets_on_page(ctx, ctx.reg.Current_Page, bar);
}

void bar_offsets_on_page(const BarGeometryContext& ctx, int16_t page, int16_t bar) {
  LayoutRegisters& layout = ctx.layout;
  const ScoreTables& s = ctx.score;
  FailureScope scope("Notation_Get_BarOs");
  const bool even = bar % 2 == 0;
  layout.Bar_Left = even ? 712 : 100;
  layout.Bar_Right = even ? 1272 : 660;
  layout.Bar_Left_Room = 0;
  long long a = 0;
  if (scope.step([&] { a = bar + static_cast<long long>(s.Bars_Per_Page()) * page; })) {
    const long long upper = s.Bar_Table.upper();
    // A bar that opens a stave line carries the clef and the key in force; beyond the bar table
    // the last record stands for it.
    scope.step([&] {
      if (!even)
        layout.Bar_Left_Room = add16(kClefRoom, kKeyAccidentalRoom * key_accidentals(s.bar_record(a).Key));
    });
    // Changes against the bar before: a new time signature, a new key, and the naturals that
    // cancel the old key when the new one is C major.
    scope.step([&] {
      if (bar <= 0 || upper <= 1 || a > upper) return;
      const BarInfo& here = s.Bar_Table(a);
      const BarInfo& before = s.Bar_Table(a - 1);
      if (here.TimeSig != before.TimeSig) layout.Bar_Left_Room = add16(layout.Bar_Left_Room, kTimeSigRoom);
      if (here.Key != before.Key) {
        if (even)
          layout.Bar_Left_Room = add16(layout.Bar_Left_Room, kKeyAccidentalRoom * key_accidentals(here.Key));
        if (here.Key == 0)
          layout.Bar_Left_Room =
              add16(layout.Bar_Left_Room, kKeyAccidentalRoom * key_accidentals(before.Key));
      }
    });
  }
  scope.step([&] {
    layout.Bar_Width =
        sub16(layout.Bar_Right, static_cast<long long>(layout.Bar_Left) + layout.Bar_Left_Room);
  });
  ui::report_failures(ctx.dialogs, scope);
}

double notes_per_beat(int denominator) {
  switch (denominator) {
    case 2:
      return 0.5;  // counted in crotchets
    case 8:
    case 16:
      return 3;  // dotted beats
    case 32:
      return 6;
    default:
      if (denominator <= 0) fail(kFailureInvalidCall, "time signature denominator of no note");
      return 1;
  }
}

double Notation_Beats_Per_Bar(const LayoutRegisters& layout) {
  return beats_in(layout.Time_Sig_Num, layout.Time_Sig_Den);
}

void load_time_signature(LayoutRegisters& layout, int32_t word) {
  layout.Time_Sig_Num = 4;
  layout.Time_Sig_Den = 4;
  if (word == AllaBreve) {
    layout.Time_Sig_Num = 2;
    layout.Time_Sig_Den = 2;
  } else if (word > AllaBreve) {
    layout.Time_Sig_Num = static_cast<int16_t>(word & 255);
    layout.Time_Sig_Den = to_i16(static_cast<long long>(word - layout.Time_Sig_Num) / 256);
  }
}

bool time_word_measures_bars(int32_t word) {
  LayoutRegisters time;
  try {
    load_time_signature(time, word);
    beats_in(time.Time_Sig_Num, time.Time_Sig_Den);
  } catch (const Failure&) {
    return false;
  }
  return true;
}

void load_bar_time_signature(LayoutRegisters& layout, const ScoreTables& score, int page, int bar) {
  load_time_signature(layout, score.bar_record(score.absolute_bar(page, bar)).TimeSig);
}

double event_x(const LayoutRegisters& layout, double beat, double tick) {
  return layout.Bar_Left + layout.Bar_Left_Room + (beat - 1) * layout.Beat_Width +
         tick * layout.Beat_Width / 64;
}

double Notation_Beat_Width(LayoutRegisters& layout, int numerator, int denominator) {
  layout.Beat_Width = layout.Bar_Width / beats_in(numerator, denominator);
  return layout.Beat_Width;
}

void Notation_Get_Length(const LengthContext& ctx) {
  LayoutRegisters& layout = ctx.layout;
  if (layout.Time_Sig_Num == 0) layout.Time_Sig_Num = 4;
  if (layout.Time_Sig_Den == 0) layout.Time_Sig_Den = 4;
  FailureScope scope("Notation_Get_Length");
  // A failed measurement is 0, never the length of whatever was measured before.
  layout.Length_Out = 0;
  scope.step([&] {
    beats_in(layout.Time_Sig_Num, layout.Time_Sig_Den);  // only a time that can be counted in
    const std::optional<double> length =
        code_length(layout.Length_Code_In, layout.Bar_Width, layout.Time_Sig_Num, layout.Time_Sig_Den);
    if (!length) fail(kFailureInvalidCall, "unknown duration code");
    layout.Length_Out = *length;
  });
  ui::report_failures(ctx.dialogs, scope);
}

double length_of(const LengthContext& ctx, float code) {
  ctx.layout.Length_Code_In = code;
  Notation_Get_Length(ctx);
  return ctx.layout.Length_Out;
}

double length_in_ticks(const LengthContext& ctx, float code) {
  // Lengths are at half scale: one beat measures Beat_Width / 2.
  return 64 * checked_div(length_of(ctx, code), ctx.layout.Beat_Width / 2);
}

}  // namespace vellora
