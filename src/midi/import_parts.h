#pragma once
// The parts of a MIDI track's notes. A stave holds up to three lines of music in a bar: the notes
// of no part, the upper part and the lower part, each written in full in braille one after the
// other (in accord). Notes that sound together with one start and one end are a chord of one part;
// a note that begins while another still sounds goes into another part, so that every part is a
// line whose notes follow each other.

#include <vector>

namespace vellora {

// A note on the grid, in file ticks, and the part it is written in.
struct GridNote {
  int key = 0;
  double on = 0;
  double off = 0;
  // Where the note stops sounding with the notes it makes a chord with: its end, or the end of the
  // bar it begins in when it is held beyond it.
  double chord_off = 0;
  int part = 0;
};

// Gives every note its part, and leaves the notes in order of their start (the shorter chord first,
// then the higher). A note goes into the first part free at its start: no part while that is free;
// otherwise the upper part when it lies above the note sounding without a part, else the lower
// part, or the other of the two when that one is busy. Notes with the start and chord end of a chord
// already in a part join it (a note held beyond the bar line is tied on from the chord). So do notes
// struck at a bar line (one of `bar_lines`, the ticks where bars begin, in order) where every note
// still sounding in a part is held over it and stops sounding with them in the new bar: the held
// notes are tied into the chord they make with them. When all three parts are busy the note joins
// the part that is free first: the notes of a part that overlap are then written as chords of their
// common stretches, tied from stretch to stretch.
void assign_parts(std::vector<GridNote>& notes, const std::vector<double>& bar_lines);

}  // namespace vellora
