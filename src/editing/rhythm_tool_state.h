#pragma once
// What the tuplet, hairpin, tie and slur tools keep between calls, and the registers the stave
// views leave for them.

#include <cstdint>

namespace vellora {

struct RhythmToolState {
  // The time a tuplet group fills, in 64ths of a beat: 32, 64 or 128 (the tuplet ratio dialog's
  // "1:0.5", "1:1", "1:2").
  int16_t Tuplet_Span = 64;

  // A hairpin drag: bar, beat and tick of the press and of the release, and the release x rounded.
  int16_t Drag_Start_Bar = 0;
  int16_t Drag_Start_Beat = 0;
  int32_t Drag_Start_Tick = 0;
  int16_t Drag_End_Bar = 0;
  int16_t Drag_End_Beat = 0;
  int32_t Drag_End_Tick = 0;
  int16_t Drag_End_X = 0;

  // The first end of a tie or slur while Slur_Click_State is 1: its place, the click's point and
  // the event picked there (0 for none); and the event picked at the second end.
  int16_t Slur_Start_Page = 0;
  int16_t Slur_Start_Stave = 0;
  int16_t Slur_Start_Bar = 0;
  int16_t Slur_Start_Beat = 0;
  int32_t Slur_Start_Tick = 0;
  float Slur_Start_X = 0;
  float Slur_Start_Y = 0;
  int32_t Slur_Start_Id = 0;
  int32_t Slur_End_Id = 0;

  bool operator==(const RhythmToolState&) const = default;
};

}  // namespace vellora
