#pragma once
// Keeps the synthesizer's output below full scale: many staves at once, loud dynamics or a loud
// instrument would otherwise be clipped, which sounds as a crackle. The gain falls at once to
// what keeps the loudest sample at the ceiling and comes back slowly, so that the music swells and
// fades as played with no step to hear.

namespace vellora::qt {

class PeakLimiter {
 public:
  // The ceiling: 1 dB below full scale.
  static constexpr float kCeiling = 0.8913f;

  explicit PeakLimiter(double sample_rate);

  // Scales `frames` samples of the two channels in place.
  void apply(float* left, float* right, int frames);
  // The gain now, 1 when nothing has been held back lately.
  float gain() const { return gain_; }

 private:
  float gain_ = 1;
  // How much of the way back to 1 the gain comes in one sample.
  float recovery_;
};

}  // namespace vellora::qt
