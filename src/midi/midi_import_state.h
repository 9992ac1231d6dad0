#pragma once
// The working record of one MIDI import, made empty for every import and dropped at its end, so
// nothing of one import reaches the next. The bar table in force while the tracks are decoded is
// Tempo_Map's (with Import_Bar, the time signature in force and the tempo); the score's Bar_Table
// receives it after the conductor track and again when the import ends.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "midi/midi_file.h"
#include "midi/tempo_map.h"

namespace vellora {

// One row of the note table: a pitch that sounds, or the piece of it still to be written.
struct NoteRow {
  // Position where the note (or the piece still to be written) begins: beats from 1 in its bar,
  // the fraction being the part of a beat.
  double Start = 1;
  bool On = false;
  // File ticks the pitch has sounded so far.
  double Ticks = 0;
  // Absolute bar (record of the bar table) where the note begins.
  int Bar = 1;
};

// The silence counted since the last written note: where it begins and how long it is.
struct RestCursor {
  double Start = 1;  // P: beats from 1 in its bar
  double Ticks = 0;  // R: file ticks of silence
  int Bar = 1;       // B: absolute bar
};

inline constexpr int kMidiKeys = 128;  // key numbers 0..127

struct Midi_Import_State {
  explicit Midi_Import_State(const MidiFile& file)
      : File(file),
        Track_Count(file.Track_Count),
        Ticks_Per_Beat(file.Ticks_Per_Beat),
        Tempo_Map(file.Ticks_Per_Beat) {}

  // The file read and checked before the import began.
  const MidiFile& File;
  // Tracks used (the conductor and at most 16 note tracks) and ticks per crotchet.
  int Track_Count = 0;
  int32_t Ticks_Per_Beat = 0;

  // The track being decoded (0 the conductor) and the event in hand.
  int Cur_Track = 0;
  const MidiTrack* Track = nullptr;
  const TrackEvent* Event = nullptr;
  // Delta time of the event in hand; tick time reached in the track (sum of its delta times).
  uint32_t Delta_Time = 0;
  int64_t Track_Ticks = 0;
  // Stave number plus 1 of the events being read.
  int Event_Stave = 0;
  // Sum and count of the MIDI numbers of the track's note pieces; after the track Pitch_Sum holds
  // their average.
  double Pitch_Sum = 0;
  double Note_Count = 0;
  // Name of the current track from its name event; empty at the start of each track.
  std::string Track_Name;

  // The bar table and the values in force: Import_Bar, Beats_Per_Bar, Time_Sig_Num/Den,
  // TS_Numerator/TS_Denominator (the last time signature read), Score_Tempo.
  TempoMap Tempo_Map;

  // From the time-signature events: the fourth data byte of the last one; half a 32nd note in
  // ticks, set by the first one (0 before it); a sixteenth of a crotchet in ticks.
  double Thirty_Seconds_Per_Crotchet = 0;
  double Tick_Tolerance = 0;
  double Class_Tolerance = 0;

  // The channel of the current track's first channel message (-1 before one), and whether the
  // track has given its stave a program change: a track of notes without one plays on that
  // channel with program 0.
  int First_Channel = -1;
  bool Program_Changed = false;

  // Sounding notes by key number, and the silence being counted.
  std::array<NoteRow, kMidiKeys> Note_Table{};
  // The key numbers whose row is On, in no order, so that time passing touches only them.
  std::vector<int16_t> Sounding_Keys;
  RestCursor Rest_Cursor;
  // The part the rests being written go into: 0 while the silence of the whole stave is written,
  // the part whose own silence is filled afterwards.
  int Rest_Part = 0;

  // Pieces of one held note, each to be tied to the next: event ids of the earlier and the later.
  std::vector<std::pair<int32_t, int32_t>> Tied_Pieces;
  // The tick of the last event of the whole file, whatever its track: the piece ends with the bar
  // that holds it.
  int64_t Piece_Last_Tick = 0;
  // The most events a bar may hold, with every page the import makes, for the score to be one a
  // score file can load; a bar that needs more ends the import (MidiScoreTooLarge).
  int Loadable_Slots = INT16_MAX;

  // What has been written in the bar in hand per key number: 0 nothing (the key signature
  // applies), 1 sharp, 2 flat, 3 natural. Entry 128 is the one above the top key.
  std::array<int16_t, kMidiKeys + 1> Accidental_Memory{};
};

}  // namespace vellora
