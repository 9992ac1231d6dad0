#pragma once
// What the notation drawing works on: the score model and its edits (a beam group or a tie that
// must be repaired is mended before a bar is drawn), the ports through which it draws on the stave
// pictures of the notation window, and the registers that only the drawing uses while it places
// the signs and events of a bar.

#include <cstdint>
#include <optional>

#include "editing/edit_context.h"
#include "score/clef_in_force.h"
#include "score/score_document.h"
#include "ui/graphics.h"
#include "ui/port.h"

namespace vellora {

// The registers of the bar being drawn, beside the drawn event and Draw_Stave, Draw_Bar and
// Draw_Line, which live in Registers.
struct NotationRegisters {
  // Running x of the signs at the bar's start: the clef and each key sign advance it.
  int16_t Draw_X = 0;
  // x of the event being drawn, not rounded.
  double Event_X = 0;
  // How far the key signature's signs stand below their treble places under the clef in force.
  int16_t Key_Clef_Offset = 0;
  // 64ths of a beat per unit across, times two: 128 / Beat_Width.
  double Tick_Width = 0;
  // How many stave pictures the notation window holds: one per stave of each system line.
  int16_t Stave_Pictures = 1;
  // The width of a stave picture in its own scale (its height is Registers::Pic_Scale_Height).
  int16_t Pic_Scale_Width = 1324;
  // The hit test's reading of the mouse: its height above the middle line in picture units and in
  // staff steps, and the semitones the key signature adds to the note under it (+1, -1 or 0).
  float Y_From_Mid = 0;
  int16_t Steps_From_Mid = 0;
  int16_t Drag_Transpose = 0;
  // While a whole page is drawn, bar after bar: the clef each stave's bars so far have set, so
  // that no bar asks again through every bar before it.
  std::optional<ClefWalk> Page_Clef_Walk;

  bool operator==(const NotationRegisters&) const = default;
};

// The notation window's stave pictures (notation_window.stave_views), one per stave of each system
// line of the page, as the drawing reaches them.
struct StavePicturePorts : ui::PortGroup {
  using PortGroup::PortGroup;

  // Whether picture `line` is made, and how many are.
  ui::Port<bool(int line)> loaded{this, "loaded"};
  ui::Port<int()> count{this, "count"};
  // The drawing statements of picture `line`; failure 340 when it is not made.
  ui::Port<ui::Graphics&(int line)> graphics{this, "graphics"};
  // Picture `line` is wiped and takes the scale given. A picture drawn again as it was is not
  // written: it keeps what it holds until a drawing differs, and drops what was not drawn again
  // at `refresh`.
  ui::Port<void(int line, double width, double height)> clear{this, "clear"};
  // Every picture shows what was drawn into it.
  ui::Port<void()> refresh{this, "refresh"};
};

// Drawing mends bars through edits (a stray note deleted, chords ordered again): the whole edit context.
struct NotationContext : EditContext {
  const StavePicturePorts& pictures;
  NotationRegisters& draw;
  // The score's first measure number (the settings dialog's "Start Bar Number") numbers the bars.
  const ScoreDocument& doc;
};

}  // namespace vellora
