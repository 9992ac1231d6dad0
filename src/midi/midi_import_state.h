#pragma once
// The working record of one MIDI import, made empty for every import and dropped at its end, so
// nothing of one import reaches the next. The bar table in force while the tracks are decoded is
// Tempo_Map's (with Import_Bar, the time signature in force and the tempo); the score's Bar_Table
// receives it after the conductor track and again when the import ends.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "midi/import_grid.h"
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
  // The key was struck again while its note before sounded: a note-off soon after is that note's.
  bool Struck_Again = false;
};

inline constexpr int kMidiKeys = 128;  // key numbers 0..127

// A key struck again while it sounds ends its note there and begins the next. A note-off of the
// key that follows the new strike by less than a sixty-fourth note is the late note-off of the
// note before, as sequencers write a repeated note whose note-on comes before the note-off of the
// one before it; the new note goes on to the next note-off. A key struck twice at one tick (a
// doubled note-on) has no note before that lasted, and its note-off ends the note.
inline bool late_note_off(double ticks_since_strike, int32_t ticks_per_beat) {
  return ticks_since_strike < ticks_per_beat / 16.0;
}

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
  // ticks, set by the first one (0 before it).
  double Thirty_Seconds_Per_Crotchet = 0;
  double Tick_Tolerance = 0;

  // The channel of the current track's first channel message (-1 before one), and whether the
  // track has given its stave a program change: a track of notes without one plays on that
  // channel with program 0.
  int First_Channel = -1;
  bool Program_Changed = false;

  // Sounding notes by key number.
  std::array<NoteRow, kMidiKeys> Note_Table{};
  // The key numbers whose row is On, in no order, so that time passing touches only them.
  std::vector<int16_t> Sounding_Keys;
  // The notes of the track that have ended, as played; written into the stave when the track has
  // been read.
  std::vector<HeldNote> Held_Notes;

  // Pieces of one held note, each to be tied to the next: event ids of the earlier and the later,
  // and the sign the later one keeps once tied.
  struct TiedPiece {
    int32_t earlier = 0;
    int32_t later = 0;
    int16_t accidental = 0;
  };
  std::vector<TiedPiece> Tied_Pieces;
  // The tick of the last event of the whole file, whatever its track.
  int64_t Piece_Last_Tick = 0;
  // Where the music of the file ends, from which the piece's last bar is found (piece_last_bar).
  PieceEnd Piece_End;
  // The most events a bar may hold, with every page the import makes, for the score to be one a
  // score file can load; a bar that needs more ends the import (MidiScoreTooLarge).
  int Loadable_Slots = INT16_MAX;
  // The length of the last note or rest placed, which the palette shows after the import.
  std::optional<float> last_length;

  // What has been written in the bar in hand per key number: 0 nothing (the key signature
  // applies), 1 sharp, 2 flat, 3 natural. Entry 128 is the one above the top key. Accidental_Memory
  // holds the signs of the whole stave, as print reads them; Part_Accidental_Memory those of each
  // part (none, upper, lower), as braille reads them, one part after the other.
  std::array<int16_t, kMidiKeys + 1> Accidental_Memory{};
  std::array<std::array<int16_t, kMidiKeys + 1>, 3> Part_Accidental_Memory{};
  // Per written letter, the pitch of a piece tied into the bar in hand without a sign (key less
  // letter, plus 2; 0 for none).
  std::array<int16_t, kMidiKeys + 1> Tied_Letters{};
};

}  // namespace vellora
