#pragma once
// Chords: the notes of one part (none, upper, lower) that stand at one beat and tick of a bar.
// The chord tool adds notes to a note as chord notes; ordering then sorts each chord by pitch,
// puts its notes in the stave's interval direction (downwards: highest first; upwards: lowest
// first) with the base note last, and gives every note the head that draws the chord on one stem.

#include <string>

namespace vellora {

struct ModelContext;

// The chord warnings: critical message boxes with OK and Help, opening help topic 13.
inline constexpr int kChordHelpTopic = 13;
extern const std::string kOverflowInChordText;
extern const std::string kNotChordedText;
extern const std::string kMixedValuesText;

// Orders the chords of every part at (Cursor_Beat, Cursor_Tick) of bar Current_Bar of stave
// Current_Stave on Current_Page. A part is ordered when a chord note stands there; its notes are
// sorted by pitch (equal pitches keep their slot order) and written back into the slots they held,
// in the stave's Interval_Direction (0: downwards under a treble or alto opening clef, upwards
// under a tenor or bass one), the last of them the base note (Note, or AddedNote when the part's
// notes there are added notes; a part without either takes the kind of its last such note in the
// bar, or Note). No other event is overwritten and every moved note's locator entry follows it.
// Warns of an overflow note, of notes not chorded, and of a Note and an AddedNote of different
// values (which ends the ordering). In Event Info mode the part of Current_Part takes
// Duration_Code and leaves its base note's slot in Info_Slot and its MIDI number in
// Info_Midi_Text. Duration_Code and Current_Part are as before afterwards. Draws nothing.
void Notation_Order_Chord(const ModelContext& ctx);

// Orders the chords at every time position of the current bar at which a note stands.
// Cursor_Beat and Cursor_Tick are as before afterwards.
void order_chords_in_bar(const ModelContext& ctx);

}  // namespace vellora
