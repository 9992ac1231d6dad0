// A measure divided at a line's end, bar over bar and section by section: a value sign goes to the
// next line with the note or rest it stands before, and the pieces, read one after the other, read
// as the whole measure does.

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
struct Measure {
  const char* what;
  std::string upper;
  std::string lower;
};

const Measure kSignedNote{"a signed note", "C5/8 D5/8 E5/8 F5/8 G5/32 A5/32 B5/8. C6/4", ""};
const Measure kSignedRest{"a signed rest", "<C5,E5,G5>/2 r/32 D5/32 E5/8. <F5,A5>/4", ""};
const Measure kSignedChord{"a signed chord", "<C5,E5>/4 <D5,F5>/4 <G5,B5>/32 A5/32 B5/8. C6/4", ""};
const Measure kLargerValues{"the sign of the larger values", "C5/32 D5/32 E5/8. F5/2 G5/4", ""};
const Measure kInAccord{"a sign in the second part of an in-accord",
                        "C5/8 D5/8 E5/8 F5/8 G5/8 A5/8 B5/8 C6/8",
                        "E4/8 F4/8 G4/8 A4/8 D4/32 E4/32 F4/8. G4/4"};
const Measure kMeasures[] = {kSignedNote, kSignedRest, kSignedChord, kLargerValues, kInAccord};

class DividedValueSigns : public MusicTest {
 protected:
  DividedValueSigns() {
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
};

// Every line but the last ends with the music hyphen. Without it, the pieces joined are the whole
// measure; with `keep_signs`, no piece ends with a value sign or with a piece of one.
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
  for (const std::string_view sign : {",<1", "^<1"})
    for (size_t at = joined.find(sign); at != std::string::npos; at = joined.find(sign, at + 1))
      for (const size_t end : ends)
        EXPECT_FALSE(end > at && end <= at + sign.size())
            << "a line ends with " << joined.substr(at, end - at);
}

// Line widths that cut the measure right before the sign: the sign begins the next line, with the
// note, rest or chord it names.
TEST_F(DividedValueSigns, ACutBeforeASignedNoteRestOrChordTakesTheSignAlong) {
  const struct {
    const Measure& measure;
    const char* format;
    int width;
    Lines lines;
  } cases[] = {
      {kSignedRest, "bar", 10, {".R+9\"", ",<1UO\"", "F'[+"}},
      {kSignedRest, "bar", 13, {".R+9\"", ",<1UOF'[+"}},
      {kSignedRest, "section", 10, {".R+9\"", ",<1U\"", "OF'[+"}},
      {kSignedNote, "bar", 11, {".DEFG\"", ",<1RSJ\"", "'?"}},
      {kSignedNote, "section", 11, {".DEFG\"", ",<1RS\"", "J'?"}},
      {kSignedChord, "bar", 12, {".$+]+\"", ",<1T+SJ\"", "'?"}},
      {kSignedChord, "section", 12, {".$+]+\"", ",<1T+S\"", "J'?"}},
      {kLargerValues, "bar", 11, {".NOF'\"", "^<1Q\\"}},
      {kLargerValues, "section", 11, {".NOF'\"", "^<1Q\\"}},
      // The second part's sign, in the first cut and in the cut of a continuation.
      {kInAccord, "bar", 15, {".DEFGHIJD\"", "<>\"FGHI\"", ",<1OPG'\\"}},
      {kInAccord, "bar", 10, {".DEFGHI\"", "JD<>\"\"", "FGHI\"", ",<1OP\"", "G'\\"}},
      {kInAccord, "section", 15, {".DEFGHIJD\"", "<>\"FGHI\"", ",<1OPG'\\"}},
  };
  for (const auto& c : cases) {
    const std::string trace =
        std::string(c.measure.what) + ", " + c.format + ", width " + std::to_string(c.width);
    const Lines lines = music_lines(c.measure, c.format, c.width);
    EXPECT_EQ(lines, c.lines) << trace;
    expect_pieces_of(lines, whole(c.measure, c.format), true, trace);
  }
}

// From the narrowest line whose continuation still holds a sign, a cell and the music hyphen, no
// width parts a value sign from its note, and nothing of the measure is lost.
TEST_F(DividedValueSigns, NoLineWidthPartsASignFromItsNote) {
  for (const Measure& m : kMeasures) {
    for (const std::string format : {"bar", "section"}) {
      const std::string measure = whole(m, format);
      for (int width = 9; width <= 30; ++width)
        expect_pieces_of(music_lines(m, format, width), measure, true,
                         std::string(m.what) + ", " + format + ", width " + std::to_string(width));
    }
  }
}

// A line too narrow to hold a sign with a cell and the hyphen after it parts the sign as the width
// makes it: the layout still ends, keeps every cell in its order and every line within its width.
TEST_F(DividedValueSigns, ALineTooNarrowForASignAndItsNoteLosesNoCell) {
  for (const Measure& m : kMeasures) {
    for (const std::string format : {"bar", "section"}) {
      const std::string measure = whole(m, format);
      for (int width = 6; width <= 8; ++width)
        expect_pieces_of(music_lines(m, format, width), measure, false,
                         std::string(m.what) + ", " + format + ", width " + std::to_string(width));
    }
  }
}

// The fillers that keep the staves' columns equal are hidden pairs: one inside a sign or after it
// neither hides the sign from the cut nor stays behind with it.
TEST(DividedValueSignsBarOverBar, AHiddenPairInsideTheSignIsLookedThrough) {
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
