#pragma once
// The working record of one MIDI import: made fresh for every import and dropped at its end, so
// nothing of one import reaches the next. The driver fills the header's numbers and the values of
// the meta events; the note and rest handling keeps its own rows here.

#include <array>
#include <cstdint>
#include <string>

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
  Midi_Import_State(int32_t ticks_per_beat, int track_count)
      : Track_Count(track_count), Ticks_Per_Beat(ticks_per_beat), Tempo_Map(ticks_per_beat) {}

  // From the header chunk: tracks used (the conductor and one per stave) and ticks per crotchet.
  int Track_Count;
  int32_t Ticks_Per_Beat;

  // The track being decoded (0 the conductor) and the stave plus 1 its notes go to.
  int Cur_Track = 0;
  int Event_Stave = 0;
  // Tick time reached in the track, and the delta time of the event in hand.
  int64_t Track_Ticks = 0;
  uint32_t Delta_Time = 0;
  // The track being decoded and its event in hand.
  const MidiTrack* Track = nullptr;
  const TrackEvent* Event = nullptr;

  // Bar table, bar counting and the time, key and tempo in force.
  TempoMap Tempo_Map;

  // Set by the first time-signature event: the ticks of a sixty-fourth note (shorter notes are
  // dropped, silences snap to it); 0 before it.
  double Tick_Tolerance = 0;
  // Set by every time-signature event: Q / 16; the length classes widen by the percentage this is
  // of a crotchet of 480 ticks. 0 before the first time signature (no widening).
  double Class_Tolerance = 0;

  // Per track: the sum of the pitches and the number of note pieces written (the clef comes from
  // their average), and the track's name.
  double Pitch_Sum = 0;
  double Note_Count = 0;
  std::string Track_Name;
  // Key read from the bar table by the final pass.
  int16_t Bar_Key = 0;
  // The fourth data byte of the last time-signature event: 32nd notes to the crotchet.
  double Thirty_Seconds_Per_Crotchet = 0;
  // The channel of the current track's first channel message (-1 before one), and whether the
  // track has given its stave a program change: a track of notes without one plays on that
  // channel with program 0.
  int First_Channel = -1;
  bool Program_Changed = false;

  // Sounding notes by key number, and the silence being counted.
  std::array<NoteRow, kMidiKeys> Note_Table{};
  RestCursor Rest_Cursor;

  // What has been written in the bar in hand per key number: 0 nothing (the key signature
  // applies), 1 sharp, 2 flat, 3 natural. Entry 128 is the one above the top key.
  std::array<int16_t, kMidiKeys + 1> Accidental_Memory{};

  // Set by a time-signature event: the tolerances of a file with `thirty_seconds` 32nd notes to
  // the crotchet. The first usable one sets Tick_Tolerance; every one sets Class_Tolerance.
  void note_time_signature(uint8_t thirty_seconds) {
    if (Tick_Tolerance == 0 && thirty_seconds > 0)
      Tick_Tolerance = Ticks_Per_Beat / static_cast<double>(thirty_seconds) / 2;
    Class_Tolerance = Ticks_Per_Beat / 16.0;
  }
};

}  // namespace vellora
