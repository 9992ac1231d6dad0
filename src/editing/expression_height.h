#pragma once
// Where the words of an expression typed in the Dynamics/Expression Editor (a dynamic such as mf,
// a word such as cresc.) stand on their stave: at the height the pointer gave them, unless the
// words would stand there across the stave's lines or the notes that sound under them; then below
// the stave, clear of those notes.

#include "score/event_place.h"

namespace vellora {

struct ScoreTables;

// The StaffY for words entered at `at` with the pointer at `pointer_y` (view units). The words are
// written from 100 above their StaffY, about 190 high; the notes under them are those of the bar
// from their time to a beat after it, each with its head and, pointing down, its stem.
double expression_words_height(const ScoreTables& score, const EventPlace& at, double pointer_y);

}  // namespace vellora
