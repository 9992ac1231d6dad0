// Where a divided measure may be cut: never between a sign and what it belongs to.

#include "braille/layout/sign_cut.h"

#include <gtest/gtest.h>

#include <string>

#include "braille/layout/braille_marks.h"
#include "support/braille_layout_fixture.h"

namespace vellora {
namespace {

TEST(SignCut, TheCutMovesBeforeEverySignThatBelongsToWhatFollows) {
  const struct {
    std::string text;
    size_t kept;
    size_t cut;
  } cases[] = {
      {"DEFG", 2, 2},                       // between two notes
      {"DE'FG", 3, 3},                      // after a note's dot
      {"DEF<>GH", 4, 3},                    // inside the in-accord sign
      {"DEF<>GH", 5, 5},                    // after it
      {"DE\"FG", 3, 2},                     // after an octave mark
      {"DE\"VG", 3, 3},                     // a rest takes no octave mark
      {"DE<.FG", 4, 2},                     // after an accidental and an octave mark
      {"DE<.FG", 3, 2},                     // after an accidental
      {"DE<<.FG", 3, 2},                    // inside a double flat
      {"DE%FG", 3, 2},                      // after a sharp before its note
      {"DE,<1<_RS", 6, 2},                  // a value sign before an accidental and an octave mark
      {"DE,<1<_RS", 4, 2},                  // inside the value sign
      {"DE,<1<_RS", 8, 8},                  // after the note
      {"<.FG", 2, 0},                       // nothing kept belongs to what it stands before
      {"DE\"" + Mark_BarBar + "FG", 3, 2},  // a hidden pair after the octave mark
      {"DE\"" + Mark_BarBar + "FG", 5, 2},  // the cut after the hidden pair
      {"DE<" + Mark_BarBar + ">G", 3, 2},   // a hidden pair inside the in-accord sign
      {"DEF\"", 9, 4},                      // a cut past the end keeps the text
  };
  for (const auto& c : cases)
    EXPECT_EQ(cut_before_parted_sign(c.text, c.kept), c.cut)
        << test::readable(c.text) << " keeping " << c.kept;
}

// A dot 3 after a note or rest cell, or after another such dot, is the note's augmentation dot:
// the note goes on with it. After any other sign it parts that sign from what follows.
TEST(SignCut, ANoteOrRestGoesOnWithItsDots) {
  const std::string expression = mark_open(Mark_Expression) + ">DOLCE" + mark_close(Mark_Expression);
  const struct {
    std::string text;
    size_t kept;
    size_t cut;
  } cases[] = {
      {"DE'FG", 2, 1},                       // between a note and its dot
      {"DE''FG", 3, 1},                      // between a note's two dots
      {"DU'FG", 2, 1},                       // between a rest and its dot
      {"DE,<1<_R''S", 8, 2},                 // the note's value sign, accidental and octave mark
      {"DE" + Mark_BarBar + "'FG", 2, 1},    // a filler between the note and its dot
      {"DE" + Mark_BarBar + "'FG", 4, 1},    // the cut after the filler
      {"J''FG", 2, 0},                       // nothing kept but the dotted note
      {"D" + expression + "',<1R", 11, 11},  // the dot that parts a word from a value sign
      {"D" + expression + "'<>R", 11, 11},   // and from the in-accord sign
      {"DE '<>R", 3, 3},                     // a blank takes no dots
  };
  for (const auto& c : cases)
    EXPECT_EQ(cut_before_parted_sign(c.text, c.kept), c.cut)
        << test::readable(c.text) << " keeping " << c.kept;
}

}  // namespace
}  // namespace vellora
