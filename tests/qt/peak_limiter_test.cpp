// The peak limiter of the built-in synthesizer's output.

#include "qt/peak_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vellora::qt {
namespace {

constexpr double kRate = 1000;

// A sine of `amplitude` on both channels, `frames` long.
struct Stereo {
  std::vector<float> left, right;
  Stereo(float amplitude, int frames) {
    for (int i = 0; i < frames; ++i) {
      left.push_back(amplitude * static_cast<float>(std::sin(i * 0.7)));
      right.push_back(-left.back());
    }
  }
  float peak() const {
    float most = 0;
    for (const std::vector<float>* channel : {&left, &right})
      for (float sample : *channel) most = std::max(most, std::fabs(sample));
    return most;
  }
};

TEST(PeakLimiter, WhatStaysBelowTheCeilingPassesUntouchedAndWhatRisesAboveIsHeldAtIt) {
  const struct {
    float amplitude;
    bool held;
  } cases[] = {{0.1f, false}, {0.89f, false}, {0.9f, true}, {1.0f, true}, {8.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amplitude);
    PeakLimiter limiter(kRate);
    Stereo sound(c.amplitude, 500);
    const Stereo before = sound;
    limiter.apply(sound.left.data(), sound.right.data(), static_cast<int>(sound.left.size()));
    EXPECT_LE(sound.peak(), PeakLimiter::kCeiling * 1.0001f);
    if (c.held) {
      EXPECT_NEAR(sound.peak(), PeakLimiter::kCeiling, 1e-4);
    } else {
      EXPECT_EQ(sound.left, before.left);
      EXPECT_EQ(sound.right, before.right);
    }
  }
}

// After a loud moment the gain comes back within about a second, so quiet music that follows is not
// held down; it never steps up at once.
TEST(PeakLimiter, TheGainComesBackSlowlyAfterALoudMoment) {
  PeakLimiter limiter(kRate);
  Stereo loud(4.0f, 100);
  limiter.apply(loud.left.data(), loud.right.data(), 100);
  const float held = limiter.gain();
  EXPECT_LT(held, 0.25f);
  std::vector<float> silence(1, 0.0f);
  float last = held;
  for (int i = 0; i < static_cast<int>(kRate); ++i) {
    std::vector<float> left = silence, right = silence;
    limiter.apply(left.data(), right.data(), 1);
    EXPECT_GE(limiter.gain(), last);
    EXPECT_LT(limiter.gain() - last, 0.01f);
    last = limiter.gain();
  }
  EXPECT_GT(limiter.gain(), 0.97f);
}

}  // namespace
}  // namespace vellora::qt
