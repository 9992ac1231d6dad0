#pragma once
// The signs of a note-like event that the stave picture and the printed sheet both draw: its
// character (grace notes smaller, a slashed one with its stroke), its accidental, its augmentation
// dots and its ledger lines. Each surface places them a little differently (the sheet's music
// font sits wider and has a double flat of its own), so the places are the surface's.

#include <array>
#include <cstdint>
#include <string>

#include "score/score_event.h"
#include "ui/graphics.h"

namespace vellora {

struct AccidentalPlace {
  int16_t code;
  std::string text;
  // Added to the head's x, beside an ordinary head and beside a head left of a down-stem; then
  // `shift` is taken away beside such a head.
  double dx;
  double shifted_dx;
  double shift;
  // How far the sign's cell top stands above the head's stave place.
  double rise;
};

struct NoteSignPlaces {
  // How far left the stroke of a slashed grace note stands from the end of its head.
  double slash_dx;
  std::array<AccidentalPlace, 5> accidentals;
  // One, two and three dots after the head; beside a head right of an up-stem the `shifted_dx`
  // places, and `dot_shift` added.
  std::array<double, 3> dot_dx;
  std::array<double, 3> shifted_dot_dx;
  double dot_shift;
  // A ledger line runs from `ledger_left` to `ledger_right` of the head's x; none is drawn beyond
  // `ledger_low` below or `ledger_high` above the row's top.
  double ledger_left;
  double ledger_right;
};

// The surface the signs go to: its graphics, the y of its row's top, and how far above and below
// the row ledger lines may still be seen.
struct NoteSignRow {
  ui::Graphics& g;
  double top;
  double ledger_high;
  double ledger_low;
};

// The note's character at x - 4, from its GlyphChar, GlyphY, Flags and PartnerId (1 slashes a
// grace note). The font's face and size come back however it ends.
void draw_note_character(const ScoreEvent& note, const NoteSignRow& row, const NoteSignPlaces& places,
                         double x);
void draw_note_accidental(const ScoreEvent& note, const NoteSignRow& row, const NoteSignPlaces& places,
                          double x);
void draw_note_dots(const ScoreEvent& note, const NoteSignRow& row, const NoteSignPlaces& places, double x);
// Ledger lines from the outer stave line out to the head, each run starting on the stave line; the
// middle line stands at half the picture's height `pic_scale_height`.
void draw_ledger_lines(const ScoreEvent& note, double pic_scale_height, const NoteSignRow& row,
                       const NoteSignPlaces& places, double x);

}  // namespace vellora
