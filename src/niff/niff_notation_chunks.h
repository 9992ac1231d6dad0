#pragma once
// The notation chunks of a NIFF file: slurs, ties, hairpins, dynamics, tuplets, accidentals,
// articulations, ornaments, tremolos, lyrics, texts and repeat signs, each by its chunk ID. Several
// other notation chunks (fingering, pedal marks, octave signs ...) are recognised and not imported.

namespace vellora {

struct NiffContext;

// Handles the notation chunk in hand (ctx.niff.chunk).
void NIFFRead_Notation_Chunk(const NiffContext& ctx);

// Makes the tuplet event (kind 14) of the group of Current_Part whose last note was just added to
// the current bar, with pending.Flags the part; nothing when the group's notes are not all in the bar.
void NIFFRead_Tuplet(const NiffContext& ctx);

}  // namespace vellora
