#pragma once
// The built-in synthesizer: FluidSynth with the General MIDI sound font Debian installs, playing
// through FluidSynth's audio driver, or rendered by the caller when opened without one. Every way
// out passes a peak limiter, so that however much sounds at once nothing is clipped.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/wav_file_writer.h"
#include "qt/peak_limiter.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;

namespace vellora::qt {

class FluidSynthOutput {
 public:
  FluidSynthOutput() = default;
  ~FluidSynthOutput();
  FluidSynthOutput(const FluidSynthOutput&) = delete;
  FluidSynthOutput& operator=(const FluidSynthOutput&) = delete;

  // The sound font the synthesizer loads: the first of Debian's General MIDI fonts installed;
  // empty when there is none.
  static std::string sound_font();

  // Opens the synthesizer with the sound font at `sample_rate`. With an audio driver it plays to
  // the desktop's sound: the one VELLORA_AUDIO_DRIVER names, else the first that starts of
  // PulseAudio, PipeWire and ALSA. The driver "file" plays into the WAVE file VELLORA_AUDIO_FILE
  // names ("fluidsynth.wav" when it names none), in time as a sound device would: the file is made
  // at the first open and goes on growing through every later one at the same rate, so it holds
  // all that was played while the object lived. Without a driver, render() takes the sound. False when it
  // cannot be opened.
  bool open(bool with_audio_driver, double sample_rate = 44100);
  void close();

  // A short message packed status | data1 << 8 | data2 << 16; false when closed or refused.
  bool send(uint32_t message);
  // Every note off on every channel.
  bool all_notes_off();
  // The next `frames` samples of the left and right channels (opened without an audio driver).
  bool render(std::vector<float>& left, std::vector<float>& right, int frames);

  // FluidSynth's gain: a piece of one or two staves at the playback's velocity peaks near -6 dBFS
  // (FluidSynth's own gain of 0.2 left it near -32 dBFS).
  static constexpr double kGain = 4.0;

 private:
  // The next `frames` samples, limited.
  bool render_limited(float* left, float* right, int frames);
  // The audio driver's call for its next samples.
  static int play_into_driver(void* output, int frames, int effects, float* effect_buffers[], int outputs,
                              float* buffers[]);
  // Plays into the WAVE file: opens it the first time, then renders in time until close().
  bool start_file_output(double sample_rate);
  void play_into_file(double sample_rate);

  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_audio_driver_t* driver_ = nullptr;
  // Used by one thread at a time: the audio driver's, the file's player or the caller of render().
  std::optional<PeakLimiter> limiter_;
  // The "file" driver's recording: the file lives as long as the object, its player while open.
  platform::WavFileWriter file_;
  int file_rate_ = 0;
  std::thread file_player_;
  std::atomic<bool> file_playing_{false};
};

}  // namespace vellora::qt
