#pragma once
// The events every bar of a MIDI import will hold at the least, counted from the file before the
// import begins. A chord of many notes, or a run of grace notes, fills one bar beyond the slots of
// a new score; every bar of the score then gets that many slots, and the score may grow past what
// a score file can load. Such a file is refused while the open score is still untouched.

#include "midi/midi_file.h"

namespace vellora {

// The events of the fullest bar, counted as the import will read the file: each note it writes
// has a piece in every bar it sounds in, cut at the bar lines (a piece shorter than the tick
// tolerance is none), and each piece after a bar line is tied to the one before it, with a tie
// start in the bar before and a tie end in its own; the first bar of every page opens with a
// clef, a key and a time signature, and the piece's last bar ends with the final bar line. What
// the import adds besides (rests, the remainders of odd lengths and their ties, ties of chord
// notes, tuplet marks) is not counted: the import stops at any bar that would need more slots
// than a score file loads, and checks the score it made before it is taken.
int fullest_imported_bar(const MidiFile& file, int bars_per_page);

// The fullest bar as fullest_imported_bar counts it, and the events of every bar counted so, all
// together.
struct ImportedBarFill {
  int fullest = 0;
  long long events = 0;
};
ImportedBarFill imported_bar_fill(const MidiFile& file, int bars_per_page);

// TooLarge when the score the import makes, with every bar as full as that fullest bar, would be
// larger than a score file can load, or that bar would hold more events than a bar can count;
// else None. Run after check_bar_count has taken the file.
MidiRefusal check_bar_fill(const MidiFile& file, int bars_per_page);

}  // namespace vellora
