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

}  // namespace
}  // namespace vellora
