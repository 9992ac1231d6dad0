#pragma once
// Random music in the notation of the score text (batch/score_text.h), for tests that try many
// scores.

#include <random>
#include <string>

namespace vellora::test {

// Whole bars of 4/4: crotchets, minims, quavers, dotted crotchets; ties to the same pitch, slurs
// that cross bar lines, accidentals and octaves far apart, so that lines start in every state.
std::string random_music(std::mt19937& random, int bars);

// Whole bars of 4/4 that leave every kind of translation state to the bar after them: chords with
// intervals beyond an octave, triplets, runs of semiquavers, fingerings of more fingers than the
// notes after them in the bar, first and second endings, clef changes, and whole notes, so that a
// bar may hold one note only; ties and slurs as random_music makes them.
std::string random_varied_music(std::mt19937& random, int bars);

}  // namespace vellora::test
