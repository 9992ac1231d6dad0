#include "braille/music/bar_start_state.h"

#include "braille/music/braille_music_state.h"
#include "score/layout_registers.h"

namespace vellora {

BarStartState capture_bar_start(const BrailleMusicState& state, const LayoutRegisters& layout) {
  const BrailleTransState& trans = state.Braille_Trans_State;
  return BarStartState{.Note_Midi = state.Note_Midi,
                       .Note_Midi_Step = state.Note_Midi_Step,
                       .Force_Octave = state.Force_Octave,
                       .Octave_Needed = state.Octave_Needed,
                       .Octave_Next_Bar = state.Octave_Next_Bar,
                       .Chord_Flag = state.Chord_Flag,
                       .After_Ending = state.After_Ending,
                       .Tuplet_Notes_Left = state.Tuplet_Notes_Left,
                       .Group_Notes_Left = state.Group_Notes_Left,
                       .Fingering_Mask = state.Fingering_Mask,
                       .Fingering_Bit = state.Fingering_Bit,
                       .Chord_Reference = trans.Chord_Reference,
                       .Beyond_Octave = trans.Beyond_Octave,
                       .SpanOpen = state.SpanOpen,
                       .Partial_First = state.Partial_First,
                       .Partial_Last = state.Partial_Last,
                       .Retranslating = state.Retranslating,
                       .Time_Sig_Num = layout.Time_Sig_Num,
                       .Time_Sig_Den = layout.Time_Sig_Den};
}

void restore_bar_start(const BarStartState& start, BrailleMusicState& state, LayoutRegisters& layout) {
  BrailleTransState& trans = state.Braille_Trans_State;
  state.Note_Midi = start.Note_Midi;
  state.Note_Midi_Step = start.Note_Midi_Step;
  state.Force_Octave = start.Force_Octave;
  state.Octave_Needed = start.Octave_Needed;
  state.Octave_Next_Bar = start.Octave_Next_Bar;
  state.Chord_Flag = start.Chord_Flag;
  state.After_Ending = start.After_Ending;
  state.Tuplet_Notes_Left = start.Tuplet_Notes_Left;
  state.Group_Notes_Left = start.Group_Notes_Left;
  state.Fingering_Mask = start.Fingering_Mask;
  state.Fingering_Bit = start.Fingering_Bit;
  trans.Chord_Reference = start.Chord_Reference;
  trans.Beyond_Octave = start.Beyond_Octave;
  state.SpanOpen = start.SpanOpen;
  state.Partial_First = start.Partial_First;
  state.Partial_Last = start.Partial_Last;
  state.Retranslating = start.Retranslating;
  layout.Time_Sig_Num = start.Time_Sig_Num;
  layout.Time_Sig_Den = start.Time_Sig_Den;
}

}  // namespace vellora
