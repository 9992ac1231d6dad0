#pragma once
// Placing NIFF events in the score. A NIFF file gives each event a start time in whole notes from
// the start of its measure, a duration in whole notes and a pitch as a staff step; these turn them
// into the score's beat and tick, duration code and MIDI number, and append the event in hand (the
// pending event) to the current bar.

#include <cstddef>
#include <string>

namespace vellora {

struct NiffContext;
struct Registers;

// The time of the current slice (NIFF_Slice_Num / NIFF_Slice_Den whole notes) as pending.Beat and
// pending.Ticks of the bar, by the beat of Time_Sig_Den. A grace note holds the time: every later
// note of the same slice goes 4 ticks after the one before. Inside a bar whose stave met a bar line
// mid-bar, times count on from that bar line. A slice denominator of 0 is failure 11.
void NIFFRead_Event_Position(const NiffContext& ctx);

// NIFF_Dur_Num / NIFF_Dur_Den as Duration_Code: the note values from a 64th to a whole note, all
// but the whole note also with one, two or three dots. A tuplet note's duration (a fraction whose
// denominator is not a power of two, 1/12 for a triplet quaver) gives the note value it is written
// with, the next longer plain value. Any other duration leaves Duration_Code as it was. A
// denominator of 0 is failure 11.
void NIFFRead_Duration_Code(const NiffContext& ctx);

// NIFF_Staff_Step (0 the bottom line, one per line or space upwards; 128..255 are below it) as
// the reader's entry height (its `entry.y`), Note_Letter, Note_Octave and Note_Name under the clef in force,
// spelled by the key of bar NIFF_Bar, and its MIDI number in pending.Value. A step whose note has no MIDI
// number fails (failure 5): no score holds that note.
void NIFFRead_Step_To_Pitch(const NiffContext& ctx);

// A natural written earlier in the bar on the note's staff step cancels the key signature: the
// note gets ImpliedNatural in Import_Accidental and its value moves back by a semitone.
void NIFFRead_Key_Accidental(const NiffContext& ctx);

// Appends the event in hand (Tool_State, pending.Beat, pending.Ticks, pending.Value, Duration_Code,
// pending.Flags, pending.PartnerId) to bar Current_Bar of stave Current_Stave on Current_Page under a new
// event id, growing the bars' slots when it needs one more. A note or rest at the time and
// duration of an earlier note of the bar becomes a chord note; a note of no part takes the stem
// direction of the last stem chunk; notes of an open tuplet group are flagged and counted down.
// pending.Flags and pending.PartnerId are 0 afterwards.
void NIFFRead_Add_Event(const NiffContext& ctx);

// Stores text in the first empty entry of Text_Strings, makes that entry the event's pending.GlyphChar
// and appends the event. A full table is failure 9 (no event points at another event's text).
void NIFFRead_Add_Text_Event(const NiffContext& ctx, const std::string& text);

// Current_Stave as an index of the per-stave tables; a stave outside 0..15 (a staff chunk before
// any staff header) is failure 9.
size_t niff_stave_index(const Registers& reg);

// pending.Beat and pending.Ticks of a position `ticks` (64 a beat) from beat 0 of the bar.
void niff_cursor_at(Registers& reg, double ticks);

}  // namespace vellora
