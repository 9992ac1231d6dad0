#pragma once
// The shared horizontal layout of the bar in hand: where its note area lies on the stave picture,
// how wide a beat is and how long one duration measures. Every call of the bar geometry overwrites
// them, so a caller uses them before it measures another bar or event.

#include <cstdint>

namespace vellora {

// The working time signature of the bar in hand; callers load it before they measure. One struct,
// so that a caller that keeps it and puts it back later keeps all of it.
struct WorkingTimeSignature {
  int16_t Time_Sig_Num = 4;
  int16_t Time_Sig_Den = 4;
  bool operator==(const WorkingTimeSignature&) const = default;
};

struct LayoutRegisters : WorkingTimeSignature {
  // The note area of the bar: 100..660 for an odd bar, 712..1272 for an even bar, less the room the
  // clef, key and time signs take at its left.
  int16_t Bar_Left = 0;
  int16_t Bar_Right = 0;
  int16_t Bar_Left_Room = 0;
  int16_t Bar_Width = 0;
  double Beat_Width = 0;

  // One duration measured: the code in, its length at half scale out.
  float Length_Code_In = 0;
  double Length_Out = 0;

  bool operator==(const LayoutRegisters&) const = default;
};

}  // namespace vellora
