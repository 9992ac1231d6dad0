#pragma once
// The state of the one MIDI output that sounds entered notes and plays the score: whether output is
// on, the last call's result, the velocity each channel strikes with, the note last started by an
// entered note, and the playback's stop signal and clock.

#include <array>
#include <cstdint>

namespace vellora {

inline constexpr int kMidiChannels = 16;

struct MidiState {
  // 1 while output is enabled (the port open), 0 when disabled; the "midi" button toggles it.
  int16_t Midi_Enabled = 0;
  // The result of the last call on the output: 0 success, anything else a failure.
  int16_t Midi_Result = 0;

  // The velocity of each channel's note-ons; entry 16 stands for the channels that are off.
  std::array<int16_t, kMidiChannels + 1> Channel_Velocity{75, 75, 75, 75, 75, 75, 75, 75, 75,
                                                          75, 75, 75, 75, 75, 75, 75, 75};
  // The sounding length of the note last started, by playback or by an entered note.
  double Note_Seconds = 0;
  // The note-off of the entered note last started, 0 before the first; sent again before the next.
  uint32_t Pending_Note_Off = 0;

  // Set by the stop button, cleared when the stop window is activated; playback polls it.
  bool Stop_Playback = false;
  // Set while a playback runs, so that Play is never entered twice.
  bool Playing = false;
  // Seconds since Play, and the clock's reading at Play.
  double Play_Elapsed = 0;
  int64_t Play_Start_Count = 0;

  bool operator==(const MidiState&) const = default;
};

}  // namespace vellora
