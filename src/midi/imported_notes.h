#pragma once
// The notes of a MIDI track: the time that passes while pitches sound (or while none does), the
// note messages, and the end of a note, which cuts it at the bar line and into written lengths and
// writes every piece into the track's stave.
//
// The import (Midi_Midi_Load) calls start_track_notes at the start of each track, for each event
// count_event_time and then, for a note message, handle_note_message, and end_of_track_notes at
// an end-of-track event.

#include <cstdint>

namespace vellora {

struct MidiImportContext;
struct Midi_Import_State;
struct TrackEvent;

// A track begins: no pitch sounds, no silence is counted (the rest cursor at beat 1 of bar 1) and
// nothing is remembered of the signs of a bar.
void start_track_notes(Midi_Import_State& state);

// The delta time in Delta_Time passes: sounding pitches grow by it, or, when none sounds, the
// silence does.
void Add_Delta_To_Notes(Midi_Import_State& state);

// The time steps of one event before its status is handled: its delta time and tick time are
// taken (Delta_Time, Track_Ticks), they pass for the sounding pitches or the silence, the bar is
// counted (Tempo_Map), the signs of the bar are forgotten when a new bar has begun, and the silence
// before the event is written as rests when the event lies in a bar beyond the last completed.
void count_event_time(const MidiImportContext& ctx, Midi_Import_State& state, const TrackEvent& event);

// Note-on of `key` with `velocity`: velocity 0, or a key that already sounds, ends the note;
// otherwise the silence before is written as rests and, in a note track, the pitch begins to sound
// where the track's time stands. Key numbers above 127 (a damaged track) are ignored.
void Handle_Note_On(const MidiImportContext& ctx, Midi_Import_State& state, int key, int velocity);

// Note-off of `key`: ends the note when it sounds.
void Handle_Note_Off(const MidiImportContext& ctx, Midi_Import_State& state, int key);

// A note-on or note-off event as decoded, running status included; other events are ignored.
void handle_note_message(const MidiImportContext& ctx, Midi_Import_State& state, const TrackEvent& event);

// Ends the sounding `key`: its length is cut at the bar lines and into the written lengths, each
// piece written in turn (pieces shorter than the tick tolerance are not written) and recorded in
// Tied_Pieces as tied to the piece before, and the rest cursor moves to where the last written
// piece ends.
void End_Note(const MidiImportContext& ctx, Midi_Import_State& state, int key);

// The end-of-track event (its delta time already counted): the notes still sounding end there and
// are written, the silence after the last note is written to the end of the piece's last bar (in
// a piece that has any length), then the rest cursor returns to beat 1 of bar 1 with no silence,
// and the signs of the bar are forgotten.
void end_of_track_notes(const MidiImportContext& ctx, Midi_Import_State& state);

}  // namespace vellora
