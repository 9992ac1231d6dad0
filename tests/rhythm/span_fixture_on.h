#pragma once
// The editing score (two staves of ten bars, treble clef, C major, 4/4) with notes entered as note
// entry places them: their staff position and glyph worked out for their pitch, value and part.
// `Holder` holds the model, as for the editing fixture (editing/editing_fixture_on.h).

#include "editing/editing_fixture_on.h"
#include "score/note_glyph.h"
#include "score/pitch_spelling.h"
#include "windows/common/pointer_entry.h"

namespace vellora::test {

template <class Holder>
class SpanTestOn : public EditingTestOn<Holder> {
 protected:
  using EditingTestOn<Holder>::kBar;
  using EditingTestOn<Holder>::reg;

  // Bar 3 of stave 0: note area from x 135, a beat 131.25 wide.
  static constexpr double kLeft = 135;
  static constexpr double kBeat = 131.25;
  static double x_of(int beat, int tick) { return kLeft + (beat - 1) * kBeat + tick * kBeat / 64; }

  // Appends a note (a rest for RestValue) with the staff position and glyph note entry gives it.
  ScoreEvent& entered(int beat, int tick, int16_t value, float duration, int part = 0,
                      int16_t kind = EventKind::Note, int stave = 0, int bar = kBar, int page = 0) {
    reg.Current_Page = static_cast<int16_t>(page);
    reg.Current_Stave = static_cast<int16_t>(stave);
    reg.Current_Bar = static_cast<int16_t>(bar);
    reg.drawn.Value = value;
    Notation_Midi_to_Note(this->fixture_model_context(), reg.Current_Page, reg.Current_Bar);
    this->fixture_model().tool.Duration_Code = duration;
    this->fixture_model().tool.Current_Part = static_cast<int16_t>(part);
    reg.Mouse_Button = 1;
    reg.pending.Flags = 0;
    Notation_Get_Note_Char(this->fixture_model_context(), PointerEntry(reg).at());
    return this->put(ScoreEvent{.Kind = kind,
                                .Beat = static_cast<int16_t>(beat),
                                .Ticks = tick,
                                .Value = value,
                                .Duration = duration,
                                .Flags = part,
                                .GlyphY = reg.pending.GlyphY,
                                .GlyphChar = reg.pending.GlyphChar,
                                .StaffY = reg.pending.StaffY},
                     stave, bar, page);
  }
};

}  // namespace vellora::test
