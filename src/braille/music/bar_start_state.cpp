/*
 * Copies the carried-over values out of the live state and back into it, so one bar can be
 * translated twice from equal starts.
 */
#include "braille/music/bar_start_state.h"

#include "braille/music/braille_music_state.h"

namespace vellora {

BarStartState capture_bar_start(const BrailleMusicState& state, const LayoutRegisters& layout) {
  return {state, state.Braille_Trans_State, layout};
}

void restore_bar_start(const BarStartState& start, BrailleMusicState& state, LayoutRegisters& layout) {
  // Each cast narrows the assignment to the base struct, so other members, such as Braille_Event,
  // keep their present values.
  static_cast<BarStartMusic&>(state) = start;
  static_cast<BarStartTrans&>(state.Braille_Trans_State) = start;
  static_cast<WorkingTimeSignature&>(layout) = start;
}

}  // namespace vellora
