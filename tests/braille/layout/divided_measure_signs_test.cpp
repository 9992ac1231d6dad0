// A measure divided at a line's end, bar over bar and section by section: a sign goes to the next
// line with what it belongs to (a value sign with its note or rest, an accidental and an octave mark
// with their note), the in-accord sign is never cut in two, and the pieces, read one after the
// other, read as the whole measure does.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "braille/layout/braille_marks.h"
#include "braille/layout/document_build.h"
#include "braille/music/music_fixture.h"
#include "support/braille_document_checks.h"
#include "support/braille_layout_fixture.h"

namespace vellora::test {
namespace {

using Lines = std::vector<std::string>;

// One bar of 4/4 on one stave; `lower`, when given, is a second part in accord with the first.
// `narrowest` is the narrowest line width whose continuation lines hold the measure's longest run of
// signs with its note, the note's dots and the music hyphen.
struct Measure {
  const char* what;
  std::string upper;
  std::string lower;
  int narrowest = 9;
};

const Measure kSignedNote{"a signed note", "C5/8 D5/8 E5/8 F5/8 G5/32 A5/32 B5/8. C6/4", ""};
const Measure kSignedRest{"a signed rest", "<C5,E5,G5>/2 r/32 D5/32 E5/8. <F5,A5>/4", ""};
const Measure kSignedChord{"a signed chord", "<C5,E5>/4 <D5,F5>/4 <G5,B5>/32 A5/32 B5/8. C6/4", ""};
const Measure kLargerValues{"the sign of the larger values", "C5/32 D5/32 E5/8. F5/2 G5/4", ""};
const Measure kInAccord{"a sign in the second part of an in-accord",
                        "C5/8 D5/8 E5/8 F5/8 G5/8 A5/8 B5/8 C6/8",
                        "E4/8 F4/8 G4/8 A4/8 D4/32 E4/32 F4/8. G4/4"};
// Octave marks before most notes, and a flat, a double flat and a sharp before some of them.
const Measure kAccidentals{"accidentals and octave marks", "C5/8 bB3/8 bE5/8 C3/8 bbA5/8 C3/8 #D6/8 C3/8",
                           ""};
// An accidental and an octave mark after a value sign.
const Measure kSignedFlat{"a signed note with a flat", "C5/8 D5/8 E5/8 F5/8 bG3/32 A5/32 B5/8. C6/4", "", 11};
// Dotted and double-dotted notes and a dotted rest, one with a flat and an octave mark, one signed.
const Measure kDotted{"dotted notes and rests", "C5/8. D5/16 bE3/8.. F5/32 r/8. G5/16 A5/8. B5/16", "", 10};
const Measure kMeasures[] = {kSignedNote, kSignedRest,  kSignedChord, kLargerValues,
                             kInAccord,   kAccidentals, kSignedFlat,  kDotted};

// A measure laid out at a line width, and the lines it should take.
struct Division {
  const Measure& measure;
  const char* format;
  int width;
  Lines lines;
};

class DividedMeasureSigns : public MusicTest {
 protected:
  DividedMeasureSigns() {
    app.Build_Braille_Page_Lyrics = [this] { Build_Braille_Page_Lyrics(app.braille_layout_context()); };
  }

  // The measure's lines after Translate at a line width: the heading with the time signature left
  // out, the indents and the blanks at the ends taken off.
  Lines music_lines(const Measure& m, const std::string& format, int width) {
    std::string text = "staves 1\nbars 1\ntime 4/4\nformat " + format + "\ndialog Text8 " +
                       std::to_string(width) + "\nmusic 0\n| " + m.upper + " |\n";
    if (!m.lower.empty()) text += "music 0 part 1\n| " + m.lower + " |\n";
    score(text);
    app.main_frame.Translate_Click();
    EXPECT_TRUE(t.dialogs.messages().empty()) << m.what << ", " << format << ", width " << width;
    EXPECT_TRUE(braille_lines_fit(app.braille_window.braille_box.text(), width))
        << m.what << ", " << format << ", width " << width;
    Lines lines;
    std::istringstream document(readable(app.braille_window.braille_box.text()));
    for (std::string line; std::getline(document, line);) {
      const size_t first = line.find_first_not_of(' ');
      if (first == std::string::npos || line.find('#') != std::string::npos) continue;
      lines.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
    }
    return lines;
  }

  // The measure on a line wide enough to hold it whole.
  std::string whole(const Measure& m, const std::string& format) {
    const Lines lines = music_lines(m, format, 60);
    EXPECT_EQ(lines.size(), 1U) << m.what;
    return lines.empty() ? std::string() : lines.front();
  }

  // The measure takes the lines expected, pieces that keep every sign with what it belongs to.
  void expect_division(const Division& c);
};

// Every line but the last ends with the music hyphen. Without it, the pieces joined are the whole
// measure; with `keep_signs`, no piece ends with a value sign or with a piece of one, nor with an
// accidental or an octave mark, none parts the in-accord sign, and none begins with the augmentation
// dot of a note or rest that ends the piece before.
void expect_pieces_of(const Lines& lines, const std::string& whole, bool keep_signs,
                      const std::string& trace) {
  SCOPED_TRACE(trace);
  std::string joined;
  std::vector<size_t> ends;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string piece = lines[i];
    if (i + 1 < lines.size()) {
      ASSERT_EQ(piece.back(), kDot5) << piece;
      piece.pop_back();
    }
    joined += piece;
    ends.push_back(joined.size());
  }
  EXPECT_EQ(joined, whole);
  if (!keep_signs) return;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& piece = lines[i];
    ASSERT_GE(piece.size(), 2U) << "a line holds nothing but the hyphen";
    const char last = piece[piece.size() - 2];
    EXPECT_FALSE(last == Braille_In_Accord_Signs[0] && lines[i + 1].front() == Braille_In_Accord_Signs[1])
        << "the in-accord sign is parted after " << piece;
    EXPECT_FALSE(in_sign_set(Braille_Accidentals, last)) << "a line ends with an accidental: " << piece;
    EXPECT_FALSE(in_sign_set(Braille_Octave_Marks, last)) << "a line ends with an octave mark: " << piece;
    const bool dotted =
        in_sign_set(Braille_Note_Cells, last) || in_sign_set(Braille_Rest_Cells, last) || last == kDot3;
    EXPECT_FALSE(dotted && lines[i + 1].front() == kDot3)
        << "a line begins with the dot of the note or rest before it: " << lines[i + 1];
  }
  for (const std::string_view sign : {",<1", "^<1"})
    for (size_t at = joined.find(sign); at != std::string::npos; at = joined.find(sign, at + 1))
      for (const size_t end : ends)
        EXPECT_FALSE(end > at && end <= at + sign.size())
            << "a line ends with " << joined.substr(at, end - at);
}

void DividedMeasureSigns::expect_division(const Division& c) {
  const std::string trace =
      std::string(c.measure.what) + ", " + c.format + ", width " + std::to_string(c.width);
  const Lines lines = music_lines(c.measure, c.format, c.width);
  EXPECT_EQ(lines, c.lines) << trace;
  expect_pieces_of(lines, whole(c.measure, c.format), true, trace);
}

// Line widths that cut the measure right before the sign: the sign begins the next line, with the
// note, rest or chord it names.
TEST_F(DividedMeasureSigns, ACutBeforeASignedNoteRestOrChordTakesTheSignAlong) {
  const Division cases[] = {
      {kSignedRest, "bar", 10, {".R+9\"", ",<1UO\"", "F'[+"}},
      {kSignedRest, "bar", 13, {".R+9\"", ",<1UOF'[+"}},
      {kSignedRest, "section", 10, {".R+9\"", ",<1U\"", "OF'[+"}},
      {kSignedNote, "bar", 11, {".DEFG\"", ",<1RS\"", "J'?"}},
      {kSignedNote, "section", 11, {".DEFG\"", ",<1RS\"", "J'?"}},
      {kSignedChord, "bar", 12, {".$+]+\"", ",<1T+S\"", "J'?"}},
      {kSignedChord, "section", 12, {".$+]+\"", ",<1T+S\"", "J'?"}},
      {kLargerValues, "bar", 11, {".NOF'\"", "^<1Q\\"}},
      {kLargerValues, "section", 11, {".NOF'\"", "^<1Q\\"}},
      // The second part's sign, in the first cut and in the cut of a continuation.
      {kInAccord, "bar", 15, {".DEFGHIJD\"", "<>\"FGHI\"", ",<1OPG'\\"}},
      {kInAccord, "bar", 10, {".DEFGHI\"", "JD<>\"", "\"FGHI\"", ",<1OP\"", "G'\\"}},
      {kInAccord, "section", 15, {".DEFGHIJD\"", "<>\"FGHI\"", ",<1OPG'\\"}},
  };
  for (const Division& c : cases) expect_division(c);
}

// A cut that would fall between a note or rest and its dots falls before the note, which goes on
// with its dots (and its signs) to the next line.
TEST_F(DividedMeasureSigns, ANoteOrRestGoesOnWithItsDots) {
  const Division cases[] = {
      {kDotted, "bar", 11, {".D'Z\"", "<_F''\"", ".QX'(\"", "I')"}},
      {kDotted, "section", 11, {".D'Z\"", "<_F''\"", ".QX'(\"", "I')"}},
  };
  for (const Division& c : cases) expect_division(c);
}

// The first cut and the cut of a continuation fall before an in-accord sign they would cut in two,
// and before an accidental or an octave mark they would part from its note.
TEST_F(DividedMeasureSigns, ACutFallsBeforeTheInAccordSignAnAccidentalOrAnOctaveMark) {
  const Division cases[] = {
      // Four cells a continuation: "IJD<" would part the in-accord sign, "<>\"" would end with the
      // octave mark of the F.
      {kInAccord, "bar", 9, {".DEFGH\"", "IJD\"", "<>\"F\"", "GHI\"", ",<1O\"", "PG'\\"}},
      {kInAccord, "section", 9, {".DEFG\"", "HIJ\"", "D\"", "<>\"", "\"FG\"", "HI\"", ",<1O\"", "PG'\\"}},
      // A double flat in the first cut, a sharp in a continuation.
      {kAccidentals, "bar", 16, {".D<_J<.F_D\"", "<<.I_D%;E_D"}},
      {kAccidentals, "bar", 14, {".D<_J<.F\"", "_D<<.I_D\"", "%;E_D"}},
      {kAccidentals, "section", 9, {".D\"", "<_J\"", "<.F\"", "_D\"", "<<.I\"", "_D\"", "%;E_D"}},
      // A value sign, a flat and an octave mark go on together.
      {kSignedFlat, "bar", 11, {".DEFG\"", ",<1<_R\"", ".SJ'?"}},
  };
  for (const Division& c : cases) expect_division(c);
}

// From the narrowest line whose continuation still holds the measure's signs with their note and
// the music hyphen, no width parts a sign from what it belongs to, and nothing of the measure is
// lost.
TEST_F(DividedMeasureSigns, NoLineWidthPartsASignFromWhatItBelongsTo) {
  for (const Measure& m : kMeasures) {
    for (const std::string format : {"bar", "section"}) {
      const std::string measure = whole(m, format);
      for (int width = m.narrowest; width <= 30; ++width)
        expect_pieces_of(music_lines(m, format, width), measure, true,
                         std::string(m.what) + ", " + format + ", width " + std::to_string(width));
    }
  }
}

// A line too narrow to hold a sign with a cell and the hyphen after it parts the sign as the width
// makes it: the layout still ends, keeps every cell in its order and every line within its width.
TEST_F(DividedMeasureSigns, ALineTooNarrowForASignAndItsNoteLosesNoCell) {
  for (const Measure& m : kMeasures) {
    for (const std::string format : {"bar", "section"}) {
      const std::string measure = whole(m, format);
      for (int width = 6; width < m.narrowest; ++width)
        expect_pieces_of(music_lines(m, format, width), measure, false,
                         std::string(m.what) + ", " + format + ", width " + std::to_string(width));
    }
  }
}

// The fillers that keep the staves' columns equal are hidden pairs: one inside a sign or after it
// neither hides the sign from the cut nor stays behind with it.
TEST(DividedMeasureSignsBarOverBar, AHiddenPairInsideTheSignIsLookedThrough) {
  for (const std::string& sign : {",<" + Mark_BarBar + "1", ",<1" + Mark_BarBar}) {
    LayoutFixture f(1, 1);
    f.settings().Line_Width = 12;
    f.set_bars(0, {"\"DEFG" + sign + "UDEFGHIJ "});
    f.build();
    EXPECT_EQ(f.window_lines(), (Lines{"    #D4", "  \"DEFG\"", "    ,<1UDEF\"", "    GHIJ"}))
        << readable(sign);
  }
}

}  // namespace
}  // namespace vellora::test
