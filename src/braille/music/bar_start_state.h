#pragma once
// The translation state a bar's translation starts from: every value of the braille music state
// and of the working time signature that a bar reads before it writes it. Two bars of the same
// events started from equal states are translated alike, so a bar whose start state is known can
// be resumed from, or its translation taken again, without translating the bars before it.
//
// Left out, since a bar writes them before it reads them: the braille of the event in hand, the
// dot 3 owed (cleared as a bar begins), the interval sign and number (measured before each use),
// the signature signs (written by the converters before each use), the tie starts of the bar in
// hand, and the print marks, which the translation only writes.

#include <array>
#include <cstdint>
#include <optional>

namespace vellora {

struct BrailleMusicState;
struct LayoutRegisters;

struct BarStartState {
  int16_t Note_Midi = -1;
  std::optional<int> Note_Midi_Step;
  int16_t Force_Octave = 0;
  int16_t Octave_Needed = 0;
  int16_t Octave_Next_Bar = 0;
  bool Chord_Flag = false;
  int16_t After_Ending = 0;
  int16_t Tuplet_Notes_Left = 0;
  int16_t Group_Notes_Left = 0;
  int32_t Fingering_Mask = 0;
  int32_t Fingering_Bit = 0;
  std::optional<int> Chord_Reference;
  int16_t Beyond_Octave = 0;
  std::array<uint8_t, 8> SpanOpen{};
  int16_t Partial_First = 0;
  int16_t Partial_Last = 0;
  bool Retranslating = false;
  int16_t Time_Sig_Num = 4;
  int16_t Time_Sig_Den = 4;

  bool operator==(const BarStartState&) const = default;
};

// The start state as the translation state holds it now.
BarStartState capture_bar_start(const BrailleMusicState& state, const LayoutRegisters& layout);

// Puts a start state back into the translation state.
void restore_bar_start(const BarStartState& start, BrailleMusicState& state, LayoutRegisters& layout);

}  // namespace vellora
