#pragma once
// The horizontal geometry of a bar: its note area on the stave picture, its beats, the width of a
// beat and the length of a duration. Usual order for a bar: load Time_Sig_Num / Time_Sig_Den,
// Notation_Get_BarOs, Notation_Beat_Width, then Notation_Get_Length once per event. An event at
// beat b, 64th t stands at x = Bar_Left + Bar_Left_Room + (b - 1) * Beat_Width + t * Beat_Width / 64.
// Lengths are at half scale: one beat measures Beat_Width / 2.

#include <concepts>
#include <cstdint>

#include "score/layout_registers.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "ui/dialog_service.h"

namespace vellora {

// What a holder must have to make a LengthContext: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept LengthHolder = requires(const Holder& c) {
  { c.layout } -> std::convertible_to<LayoutRegisters&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
};

// What measuring a duration works on: the time signature, the bar's width and the registers in and
// out (written), and the error box. Made from any context holding these.
struct LengthContext {
  LayoutRegisters& layout;
  ui::DialogService& dialogs;

  LengthContext(LayoutRegisters& l, ui::DialogService& d) : layout(l), dialogs(d) {}
  template <LengthHolder Holder>
  LengthContext(const Holder& c) : LengthContext(c.layout, c.dialogs) {}
};

// What a holder must have to make a BarGeometryContext: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept BarGeometryHolder = requires(const Holder& c) {
  { c.score } -> std::convertible_to<const ScoreTables&>;
  { c.reg } -> std::convertible_to<const Registers&>;
  { c.layout } -> std::convertible_to<LayoutRegisters&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
};

// What placing a bar works on: the bar records and the current page it reads, the bar geometry it
// writes, and the error box. Made from any context holding these.
struct BarGeometryContext {
  const ScoreTables& score;
  const Registers& reg;
  LayoutRegisters& layout;
  ui::DialogService& dialogs;

  BarGeometryContext(const ScoreTables& s, const Registers& r, LayoutRegisters& l, ui::DialogService& d)
      : score(s), reg(r), layout(l), dialogs(d) {}
  template <BarGeometryHolder Holder>
  BarGeometryContext(const Holder& c) : BarGeometryContext(c.score, c.reg, c.layout, c.dialogs) {}
};

// Sets Bar_Left, Bar_Right, Bar_Left_Room and Bar_Width for bar `bar` (1-based) of Current_Page;
// `stave` is not used. A failing step (a missing bar record, a key outside -7..+7) is skipped and
// reported once at the end in the standard error box.
void Notation_Get_BarOs(const BarGeometryContext& ctx, int16_t stave, int16_t bar);

// Notation_Get_BarOs for bar `bar` of page `page`, the cursor's page left out of it: for work that
// measures bars of pages the user is not on.
void bar_offsets_on_page(const BarGeometryContext& ctx, int16_t page, int16_t bar);

// Beats in a bar of Time_Sig_Num / Time_Sig_Den: crotchet beats in x/2, dotted beats in x/8 and
// x/16 (5/8 has 1.666...), x/32 counts six to the beat, and any other denominator (1, 3, 4, 5, 64)
// one of its notes to the beat. A numerator of 0 is failure 11; a negative numerator or a
// denominator of 0 or below is failure 5. Reports nothing.
double Notation_Beats_Per_Bar(const LayoutRegisters& layout);

// How many notes of the denominator's value make one beat, as Notation_Beats_Per_Bar counts beats:
// half a minim in x/2 (crotchet beats), three in x/8 and x/16, six in x/32, and one in any other
// (x/1, x/3, x/4, x/64). A denominator of 0 or below names no note: failure 5.
double notes_per_beat(int denominator);

// Loads Time_Sig_Num / Time_Sig_Den from a bar record's Time_Sig_Word: common time (1) and a
// word of 0 are 4/4, alla breve (2) is 2/2.
void load_time_signature(LayoutRegisters& layout, int32_t word);

// Whether bars can be measured in the time of a Time_Sig_Word, its beats counted as
// Notation_Beats_Per_Bar counts them: a word that gives a numerator of 0 (no crotchets at all)
// or a denominator of 0 (28 beats of no note value) measures none.
bool time_word_measures_bars(int32_t word);

// Loads Time_Sig_Num / Time_Sig_Den of `layout` with the time signature of bar `bar` of page `page`
// as its bar record gives it; a bar beyond the bar table takes the last record. A bar table with no
// record is failure 9.
void load_bar_time_signature(LayoutRegisters& layout, const ScoreTables& score, int page, int bar);

// The x at which an event at `beat`, 64th `tick` stands in the bar whose geometry and Beat_Width
// are in `layout`, unrounded. Beat 0 lies one beat before the note area.
double event_x(const LayoutRegisters& layout, double beat, double tick);

// Width of one beat of the current Bar_Width in a bar of numerator / denominator; stored in
// Beat_Width too. Fails as Notation_Beats_Per_Bar does, and Beat_Width then keeps its value.
double Notation_Beat_Width(LayoutRegisters& layout, int numerator, int denominator);

// Length of the duration code in Length_Code_In, left in Length_Out. A numerator or denominator of
// 0 is first taken as 4 (the registers change). A code of no known duration or a time signature
// beats cannot be counted in is reported in the standard error box and leaves Length_Out 0.
void Notation_Get_Length(const LengthContext& ctx);

// Notation_Get_Length of one code: loads Length_Code_In and returns Length_Out.
double length_of(const LengthContext& ctx, float code);

// The length of a duration code in 64ths of a beat of the bar in hand (fractional in compound
// time: a quaver in 6/8 is 21.33). Needs the bar's Beat_Width; failure 11 without it.
double length_in_ticks(const LengthContext& ctx, float code);

}  // namespace vellora
