#pragma once
// Before a translation every tie and slur of the score is told how braille writes it.

namespace vellora {

class Application;

// Pairs every tie and slur (start event 25, end event 26) of the score, stave by stave and part by
// part, decides tie or slur, spreads overlapping and adjoining slurs over three levels and writes
// each span's kind into the GlyphChar of both its events. A doubled slur that ends on the first beat
// of a bar gets a temporary continuation event (kind 27) at the end of the bar before, carrying its
// closing sign. Clears SpanOpen.
//
// A span whose end cannot be found in the same stave and part after its start, or an end whose
// start is not there, is damaged: its events are given no kind (they write nothing) and the other
// spans are placed as if it were not there.
void Braille_Prepare_Slurs(Application& app);

// Deletes every temporary continuation event (kind 27) from the score. The current position is
// not changed.
void Braille_Remove_Temp_Events(Application& app);

}  // namespace vellora
