#pragma once
// Random music in the notation of the score text (batch/score_text.h), for tests that try many
// scores.

#include <random>
#include <string>

namespace vellora::test {

// Whole bars of 4/4: crotchets, minims, quavers, dotted crotchets; ties to the same pitch, slurs
// that cross bar lines, accidentals and octaves far apart, so that lines start in every state.
std::string random_music(std::mt19937& random, int bars);

// What random_varied_music may write besides its own music: quintuplets of semiquavers, chords tied
// to the same chord (the chord tie), and words and phrases before notes. None of them is drawn, nor
// takes a number from `random`, unless asked for: the music of the same seed stays the same.
struct VariedMusicExtras {
  bool quintuplets = false;
  bool chord_ties = false;
  bool expressions = false;
};

// The words and phrases random_varied_music writes before notes, as the score text writes them
// ("_" for a blank): single words, two words (which braille joins with the word sign) and phrases of
// three words and more (which braille sets off with a hyphen and a blank, and closes with the word
// sign), all in lower-case letters.
inline constexpr const char* kRandomExpressions[] = {
    "dolce",           "smorzando", "mf", "espressivo", "con_moto", "a_tempo", "poco_a_poco_crescendo",
    "sempre_piu_forte"};

// Whole bars of 4/4 that leave every kind of translation state to the bar after them: chords with
// intervals beyond an octave, their notes sharp or flat, triplets, runs of semiquavers, fingerings of
// more fingers than the notes after them in the bar, first and second endings, clef changes, and
// whole notes, so that a bar may hold one note only; ties and slurs as random_music makes them; and
// the extras asked for.
std::string random_varied_music(std::mt19937& random, int bars, const VariedMusicExtras& extras = {});

}  // namespace vellora::test
