#pragma once
// Legato in a MIDI track. A keyboard player holds each note a little into the next: that is one
// line of music, not two voices. How long a note overlaps the next says which it is. Legato
// overlaps last a few tens of milliseconds whatever the notes' lengths, and a little more between
// slow notes, so that a short note overlaps the next by a third of its time or more; an inner
// voice entering under a held note, or a note held by the pedal, goes on sounding for a stretch of
// the music, often a beat or more.

#include <vector>

#include "midi/import_grid.h"

namespace vellora {

struct Midi_Import_State;

// A note that still sounds when the next note of its track is struck.
struct OverlapIntoNext {
  double overlap = 0;           // ticks it sounds on after the next note is struck
  double struck_before = 0;     // ticks from its own start to the next note's
  double crotchet = 0;          // ticks of a crotchet
  double seconds_per_tick = 0;  // at the tempo in force
};

// Whether the note was played legato into the next, and so ends where the next is struck. A note
// that sounds on for a crotchet or more does not; one that sounds on for less than a quarter of
// the time it sounded alone does (slow legato), and so does one that sounds on for no more than a
// tenth of a second and less than it sounded alone (fast legato).
bool played_legato(const OverlapIntoNext& overlap);

// The notes of the track's Held_Notes, each played legato into the next note of its line ending
// where that one is struck. Notes struck within the tick tolerance of each other are struck
// together: the next note is one struck later. A note struck while another sounds that ends with it
// or before it (within the tick tolerance) is no next note of its line: the note is held over it,
// as a held note under a moving part is, and its next note is the first struck after it that
// sounds on beyond it.
std::vector<HeldNote> legato_notes(const Midi_Import_State& state);

}  // namespace vellora
