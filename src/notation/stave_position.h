#pragma once
// The mouse position in a stave picture turned into the cursor position of the score: stave, bar,
// beat and tick, and the note under the mouse.

#include <functional>
#include <string>

#include "notation/notation_context.h"

namespace vellora {

struct ScoreDocument;

// What the main frame's status area shows of the position under the mouse; a field the hit test
// does not write keeps its text.
struct PositionStatus {
  std::string X;       // "X:"
  std::string Y;       // "Y:"
  std::string Tempo;   // the tempo box
  std::string Events;  // "No. Events:"
  std::string Stave;   // "Stave:"
  std::string Bar;     // "Bar:", the printed measure number
  std::string Note;    // "Note:"
  std::string Midi;    // "MIDI #:", the sounding pitch
  std::string Beat;    // "Beat: "
  std::string Ticks;   // "Ticks:"
};

struct StavePositionContext : NotationContext {
  // The first bar's measure number.
  const ScoreDocument& doc;
  PositionStatus& status;
  // The notation window's horizontal scroll bar follows the mouse across the two halves of a system
  // line while Track Mouse is on: to its right end for the second half (true), else to its left
  // end. Empty where nothing shows the pictures.
  std::function<void(bool second_half)> show_line_half;
};

// From Current_Line, Mouse_X, Mouse_Y and Current_Bar: Current_Stave, the bar's time, tempo and
// key, the stave header of the page, pending.Beat and pending.Ticks snapped to the note resolution
// Quantise, and the note under the mouse (Note_Letter, Note_Octave, Note_Name, pending.Value as
// written, Drag_Transpose for the key), or "Rest" / "Clef" with those tools. With Track Mouse on
// the horizontal scroll bar shows the half of the stave line under the mouse. In the edit modes that
// act on an existing event it marks the event under the mouse, measured in the bar under the mouse.
// A failing step is skipped and reported at the end.
void Notation_StavePosition(const StavePositionContext& ctx);

}  // namespace vellora
