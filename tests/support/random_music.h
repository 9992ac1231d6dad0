#pragma once
// Random music in the notation of the score text (batch/score_text.h), for tests that try many
// scores.

#include <random>
#include <string>

namespace vellora::test {

// Whole bars of 4/4: crotchets, minims, quavers, dotted crotchets; ties to the same pitch, slurs
// that cross bar lines, accidentals and octaves far apart, so that lines start in every state.
std::string random_music(std::mt19937& random, int bars);

}  // namespace vellora::test
