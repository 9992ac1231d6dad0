#pragma once
// The search both layouts make for the place to divide a measure that a line cannot hold whole:
// back from the end of the room, in a window that widens by a quarter of the line width at a time,
// for an in-accord sign, an expression, a rest or blank, an octave mark or a note, in that order of
// preference. The cut before a sign found goes back to the last place between two units
// (measure_units.h), and the sign is passed over where that keeps no more than the floor. Where no
// sign gives a cut, the start of the search does, going back to the last place between two units
// past the floor, else into the unit too long for the room (MeasureUnits::line_end). Positions
// count from 1: a cut is the number of characters that stay on the line.

namespace vellora {

class MeasureUnits;

struct MeasureBreakRoom {
  long long start = 0;  // the search starts at this position: a sign found at i keeps i - 1 characters
  long long step = 1;   // the window widens back by this many characters at a time
  long long most = 0;   // the most characters the line takes
  long long floor = 0;  // the characters that stay whatever the cut (the signs that open the line),
                        // which the cut keeps more than
};

// Where the line holding the start of the measure `units` reads ends. Where the search finds
// nothing, or the room is no wider than one step, the cut falls at the start of the search, moved
// back to the end of the last unit that fits; where no unit ends after the first `floor`
// characters, the unit too long for the room is cut at the last place inside it that a reader
// reads on from, else between two of its signs (MeasureUnits::line_end). A cut never parts an
// escape character from its letter.
long long search_measure_break(const MeasureUnits& units, const MeasureBreakRoom& room);

}  // namespace vellora
