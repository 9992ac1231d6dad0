#pragma once
// The calls the braille document makes into the steps that are built beside it: the bar
// translation, the repeat search, the lyric phrasing and the section paragraphs. Each call is made
// from this one place, connected by the application object; a call that is not connected leaves
// that part of the document out (no repeats, no lyrics, no paragraphs) and the build goes on.

#include <cstdint>
#include <functional>

#include "ui/port.h"

namespace vellora {

struct LayoutLinks : ui::PortGroup {
  // A layout copied over another (a saved state put back) keeps the links it was made with.
  using PortGroup::PortGroup;

  // Translates bar (page, stave, bar) again for the start of a braille line, so that its first
  // note carries an octave mark.
  ui::Port<void(int16_t page, int16_t stave, int16_t bar)> Retranslate_Line_Start{this,
                                                                                  "Retranslate_Line_Start"};
  // Translates bar (page, stave, bar) again with the slot range, octave and span settings the
  // caller has left in the translation state (the section-by-section layout): from the state the
  // translation of the score began the bar with, or, for a piece after the bar's first, from where
  // the piece before it ended.
  ui::Port<void(int16_t page, int16_t stave, int16_t bar)> Build_Braille_Bar{this, "Build_Braille_Bar"};

  // The repeat search of one stave and the lyric phrasing of all staves.
  ui::Port<void(int16_t stave)> Braille_Find_Repeats{this, "Braille_Find_Repeats"};
  ui::Port<void()> Braille_Lyrics_Phrasing{this, "Braille_Lyrics_Phrasing"};

  // The section-by-section paragraphs: reading a stave's next lyric phrase position, and laying
  // out one paragraph of a stave from its section start (it stores the new section start).
  ui::Port<void(int16_t stave)> Read_Phrase_Position{this, "Read_Phrase_Position"};
  ui::Port<void(int16_t stave)> Lay_Out_Paragraph{this, "Lay_Out_Paragraph"};
};

}  // namespace vellora
