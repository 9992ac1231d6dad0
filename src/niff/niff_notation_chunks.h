#pragma once
// The notation chunks of a NIFF file: slurs, ties, hairpins, dynamics, tuplets, accidentals,
// articulations, ornaments, tremolos, lyrics, texts and repeat signs, each by its chunk ID. Several
// other notation chunks (fingering, pedal marks, octave signs ...) are recognised and not imported.

namespace vellora {

class Application;

// Handles the notation chunk in hand (app.niff.chunk).
void NIFFRead_Notation_Chunk(Application& app);

// Makes the tuplet event (kind 14) of the group of Current_Part whose last note was just added to
// the current bar, with Cur_Flags the part; nothing when the group's notes are not all in the bar.
void NIFFRead_Tuplet(Application& app);

}  // namespace vellora
