#pragma once
// Time of a MIDI import in the score's terms: the metre of a bar in file ticks, and where a tick
// time falls (bar and position in beats).
//
// Positions count the score's own beats, so that notes and rests land where the notation draws
// them in every metre: a crotchet in x/2 and x/4, three quavers in x/8, three semiquavers in x/16,
// six demisemiquavers in x/32, and one note of the denominator in any other (a semibreve in x/1, a
// sixty-fourth in x/64).

#include <cstdint>

namespace vellora {

struct Midi_Import_State;

// Ticks that rounding may leave where two tick times or lengths are equal.
inline constexpr double kTickEpsilon = 1e-6;

struct ImportMetre {
  int16_t numerator = 4;
  int16_t denominator = 4;
  double bar_ticks = 0;   // the bar's length
  double beat_ticks = 0;  // one beat of the score
  double beats() const { return bar_ticks / beat_ticks; }
};

// The metre of a Time_Sig_Word in a file of `ticks_per_beat` ticks to the crotchet. A word that
// names no usable signature (numerator or denominator 0) is 4/4.
ImportMetre metre_of_word(int32_t word, int32_t ticks_per_beat);

// The metre of an absolute bar of the import's bar table; a bar beyond it has the last record's.
ImportMetre metre_of_bar(const Midi_Import_State& state, int bar);

// The tick at which an absolute bar begins (where the bar before ends); beyond the table the bars
// go on in the last record's metre.
double bar_start_tick(const Midi_Import_State& state, int bar);

struct ImportPosition {
  int Bar = 1;       // absolute bar
  double Start = 1;  // beats from 1, the fraction being the part of a beat
};

// Where a tick time of the track lies: the bar whose ticks hold it (an event exactly at a bar's
// end belongs to the next bar) and the position in it.
ImportPosition Position_Of_Now(const Midi_Import_State& state, double tick);

// Once the conductor track has been read: a file that has given no count of 32nd notes to the
// crotchet by then (no time signature, or one counting none) counts the standard eight, as a file
// without a time signature does, so that its notes are written with the tolerance of any other.
void settle_tick_tolerance(Midi_Import_State& state);

// Where the music of a file ends, in ticks.
struct PieceEnd {
  int64_t conductor_last = 0;  // the conductor track's last event
  int64_t last_onset = -1;     // the last note struck in a note track (-1: none)
  int64_t last_sounding = 0;   // the last moment a note of a note track sounds
};

// Finds Piece_Last_Tick (the tick of the file's last event, whatever its track) and Piece_End in
// the state's file. A note sounds until its note-off, the next note-on of its key or the end of its
// track.
void find_piece_end(Midi_Import_State& state);

// The piece's last bar: the latest of the bar that holds the conductor track's last event, the bar
// in which the last note is struck and the bar in which the last note to sound stops (a moment at
// the very start of a bar, or past it by less than the tick tolerance, ends the bar before). Every
// note is whole, however early the conductor track ends; an end of a note track after its notes
// adds no bar: it holds no music. No later than the bar table reaches; bar 1 for a piece of no
// length.
int piece_last_bar(const Midi_Import_State& state);

// A tick inside the piece's last bar, where its table may end before it: the bar table is to reach
// it before the bar is written.
double piece_last_bar_tick(const Midi_Import_State& state);

// The tick at which the piece's last bar ends.
double piece_end_tick(const Midi_Import_State& state);

// The tick time of a position.
double tick_of(const Midi_Import_State& state, const ImportPosition& position);

// The fraction of a position, with what rounding leaves of a whole beat taken as none.
double position_fraction(double position);

// The score's beat and 64ths of the beat of a position in a bar of that metre.
int16_t beat_of(double position);
int32_t tick_in_beat(double position, const ImportMetre& metre);

}  // namespace vellora
