#pragma once
// The playback clock: seconds since Play from the platform's monotonic counter, and the caption
// the stop window shows it in.

#include <string>

#include "platform/platform.h"
#include "playback/midi_state.h"

namespace vellora {

// Play: the clock starts at 0 from the counter's present reading.
void start_play_clock(MidiState& state, platform::Clock& clock);
// Play_Elapsed = seconds since Play.
void Midi_Get_Elapsed_Time(MidiState& state, platform::Clock& clock);
// The counter's reading at which Play_Elapsed reaches `elapsed` seconds.
int64_t elapsed_count(const MidiState& state, platform::Clock& clock, double elapsed);

// "mm:ss:hh": minutes, seconds and hundredths, each in two digits (minutes above 99 keep their
// last two); "00:00:00" before playback time 0.
std::string clock_caption(double seconds);

}  // namespace vellora
