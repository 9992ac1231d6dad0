// How long the start and end sounds may hold the program: a sound's own length, cut at the
// longest played, with a second's grace for a device that starts late.

#include "qt/alsa_sounds.h"

#include <gtest/gtest.h>

namespace vellora::qt {
namespace {

TEST(AlsaSounds, ASoundHoldsItsCallerForItsLengthAndASecondAtMostFiveSecondsOfIt) {
  struct Case {
    double seconds;
    long long limit_ms;
  };
  const Case cases[] = {
      {0.64, 1640},    // the program's own chimes
      {0.0, 1000},     // nothing to play
      {-3.0, 1000},    // a length no file has
      {5.0, 6000},     // the longest played
      {3600.0, 6000},  // an hour's file plays its first five seconds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(sound_time_limit(c.seconds).count(), c.limit_ms);
  }
}

}  // namespace
}  // namespace vellora::qt
