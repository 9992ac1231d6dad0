#include "qt/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace vellora::qt {

namespace {

// The time the gain takes to come back most of the way (1 - 1/e) after a loud moment.
constexpr double kRecoverySeconds = 0.25;

}  // namespace

PeakLimiter::PeakLimiter(double sample_rate)
    : recovery_(static_cast<float>(1 - std::exp(-1 / (kRecoverySeconds * std::max(sample_rate, 1.0))))) {}

void PeakLimiter::apply(float* left, float* right, int frames) {
  for (int i = 0; i < frames; ++i) {
    gain_ += (1 - gain_) * recovery_;
    const float peak = std::max(std::fabs(left[i]), std::fabs(right[i]));
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    left[i] *= gain_;
    right[i] *= gain_;
  }
}

}  // namespace vellora::qt
