#pragma once
// The notes of a MIDI track: the time that passes while pitches sound, and the note messages. A
// note that ends is kept as it was played (Held_Notes); the track's notes are written into its
// stave when the track has been read (import_track_layout.h).
//
// The import (Midi_Midi_Load) calls start_track_notes at the start of each track, for each event
// count_event_time and then, for a note message, handle_note_message, and end_of_track_notes at
// an end-of-track event.

#include <cstdint>

namespace vellora {

struct Midi_Import_State;
struct TrackEvent;

// A track begins: no pitch sounds, no note is kept and nothing is remembered of the signs of a bar.
void start_track_notes(Midi_Import_State& state);

// The delta time in Delta_Time passes for the sounding pitches.
void Add_Delta_To_Notes(Midi_Import_State& state);

// The time steps of one event before its status is handled: its delta time and tick time are
// taken (Delta_Time, Track_Ticks), they pass for the sounding pitches, and the bar is counted
// (Tempo_Map).
void count_event_time(Midi_Import_State& state, const TrackEvent& event);

// Note-on of `key` with `velocity`: velocity 0 ends the note as a note-off does; otherwise a key
// that already sounds ends there, and, in a note track, the pitch begins to sound (again) where
// the track's time stands. Key numbers above 127 (a damaged track) are ignored.
void Handle_Note_On(Midi_Import_State& state, int key, int velocity);

// Note-off of `key`: ends the note when it sounds, unless it is the late note-off of the note
// before it (late_note_off).
void Handle_Note_Off(Midi_Import_State& state, int key);

// A note-on or note-off event as decoded, running status included; other events are ignored.
void handle_note_message(Midi_Import_State& state, const TrackEvent& event);

// Ends the sounding `key`: the note, from the tick it began to the tick in hand, joins Held_Notes.
void End_Note(Midi_Import_State& state, int key);

// The end-of-track event (its delta time already counted): the notes still sounding end there,
// and the signs of the bar are forgotten.
void end_of_track_notes(Midi_Import_State& state);

}  // namespace vellora
