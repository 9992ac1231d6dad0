// A measure divided at a line's end, bar over bar and section by section: a sign goes to the next
// line with what it belongs to (a value sign with its note or rest, an accidental and an octave mark
// with their note), the in-accord sign is never cut in two, and the pieces, read one after the
// other, read as the whole measure does.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "braille/layout/braille_marks.h"
#include "braille/layout/document_build.h"
#include "braille/music/music_fixture.h"
#include "braille/text/braille_music_file.h"
#include "support/braille_document_checks.h"
#include "support/braille_layout_fixture.h"
#include "support/divided_measure_reading.h"
#include "support/random_music.h"
#include "support/seed_range.h"

namespace vellora::test {
namespace {

using Lines = std::vector<std::string>;

// The most cells of a measure a continuation line holds: the line less its indent, two cells more
// than the music's, and the hyphen.
size_t continuation_room(int width) { return static_cast<size_t>(std::max(0, width - 5)); }

// The narrowest line a measure is divided on: after the music indent of two cells, a cell and the
// hyphen, on the first line and on a continuation two cells further in. A narrower one is refused.
constexpr int kNarrowestWidth = 6;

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

  // A score of one bar: `music` holds its music statements. The braille page is long enough for the
  // bar on lines of six cells: no page end or page number stands among its lines.
  void one_bar(const std::string& music, int staves, const std::string& format) {
    // Each score is built into the same application: the texts of the score before it go first.
    for (int i = 0; i < kTextStringCount; ++i) app.score.Text_Strings(i).clear();
    score("staves " + std::to_string(staves) + "\nbars 1\ntime 4/4\nformat " + format +
          "\ndialog Text7 2000\n" + music);
  }

  // The lines of each stave's measure after Translate at a line width, each without its indent and
  // the blanks at its ends: a line in the colour of the reference marks goes on with the measure of
  // the line before, any other opens a stave's measure. Every line keeps the width and the document
  // holds nothing but braille ASCII, line ends and page ends.
  std::vector<Lines> stave_measures(int width);

  // The braille document saved as a braille music file, byte for byte.
  std::string saved_braille();
};

std::vector<Lines> DividedMeasureSigns::stave_measures(int width) {
  const std::string where = "width " + std::to_string(width);
  dynamic_cast<ui::TextBox&>(*app.settings_dialog.find_control("Text8")).set_text(std::to_string(width));
  app.main_frame.Translate_Click();
  EXPECT_TRUE(t.dialogs.messages().empty()) << where;
  const std::string& text = app.braille_window.braille_box.text();
  EXPECT_TRUE(braille_lines_fit(text, width)) << where;
  EXPECT_EQ(first_stray_character(text, width), std::nullopt) << where;
  const ui::RichText& window = app.braille_window.braille_box.content();
  constexpr ui::Colour kReferenceColour = 0x0000FF;
  std::vector<Lines> measures;
  // The first line is the heading.
  for (size_t start = text.find("\r\n"); start != std::string::npos && start + 2 < text.size();) {
    start += 2;
    const size_t end = std::min(text.find("\r\n", start), text.size());
    const std::string line = text.substr(start, end - start);
    const size_t first = line.find_first_not_of(' ');
    start = end;
    if (first == std::string::npos) continue;
    const std::string cells = line.substr(first, line.find_last_not_of(' ') - first + 1);
    const bool goes_on = window.formats.at(start - line.size() + first).colour == kReferenceColour;
    if (!goes_on || measures.empty())
      measures.push_back({cells});
    else
      measures.back().push_back(cells);
  }
  EXPECT_EQ(measures.size(), static_cast<size_t>(app.score.Staves_Per_System)) << where;
  return measures;
}

std::string DividedMeasureSigns::saved_braille() {
  const std::filesystem::path path = t.folder / "saved.brm";
  std::filesystem::remove(path);
  t.dialogs.answer_file(path.string());
  EXPECT_TRUE(Save_Braille_File(app.braille_file_context()));
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
      {kInAccord, "bar", 10, {".DEFGHI\"", "JD\"", "<>\"FG\"", "HI\"", ",<1OP\"", "G'\\"}},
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
      // octave mark of the F, and the in-accord sign goes on with the first note of its part.
      {kInAccord, "bar", 9, {".DEFGH\"", "IJD\"", "<>\"F\"", "GHI\"", ",<1O\"", "PG'\\"}},
      {kInAccord, "section", 9, {".DEFG\"", "HIJ\"", "D\"", "<>\"F\"", "GHI\"", ",<1O\"", "PG'\\"}},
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

// Measures of chords whose intervals carry accidentals and octave marks, tuplets, chord ties, words
// and a phrase, each divided where a reader reads on from one line to the next: every note with
// all it carries (a chord's intervals, its tuplet sign, its chord tie), a word with its marks, a
// phrase broken at a blank with one hyphen at most, and no hyphen that nothing follows.
struct DividedPiece {
  const char* what;
  std::string music;  // the score text's music statements
  int staves = 1;
};

const DividedPiece kWordInside{
    "a word inside the measure",
    "music 0\n| C5/16 D5/16 E5/16 F5/16 !smorzandissimo G5/16 A5/16 B5/16 C6/16 D6/16 C6/16 "
    "B5/16 A5/16 G5/16 F5/16 E5/16 D5/16 |\n"};
const DividedPiece kWordBeforeInAccord{"a word before an in-accord sign",
                                       "music 0\n| C5/4 D5/4 E5/4 F5/4 !dolce |\nmusic 0 part 1\n| E4/4 F4/4 "
                                       "G4/4 A4/4 |\n"};
const DividedPiece kSpeltChords{"chords whose intervals carry sharps, flats and octave marks",
                                "music 0\n| <C4,#F4,C6>/8 <D4,bG4,D6>/8 <E4,#A4,E6>/8 <F4,#B4,F6>/8 "
                                "<G4,#C5,G6>/8 <A4,#D5,A6>/8 <B4,#E5,B6>/8 <C5,#F5,C7>/8 |\n"};
const DividedPiece kQuintuplets{"quintuplets",
                                "music 0\n| 5{ C5/16 D5/16 E5/16 F5/16 G5/16 } 5{ C4/16 D4/16 "
                                "E4/16 F4/16 G4/16 } 5{ C6/16 D6/16 E6/16 F6/16 G6/16 } 5{ C3/16 "
                                "D3/16 E3/16 F3/16 G3/16 } |\n"};
const DividedPiece kTriplets{"triplets",
                             "music 0\n| 3{ C5/8 D5/8 E5/8 } 3{ C4/8 D4/8 E4/8 } 3{ C6/8 D6/8 E6/8 } "
                             "3{ C3/8 D3/8 E3/8 } |\n"};
const DividedPiece kChordTies{"chord ties",
                              "music 0\n| <C5,E5>/8~ <C5,E5>/8 <D5,F5>/8~ <D5,F5>/8 <E5,G5>/8~ "
                              "<E5,G5>/8 <F5,A5>/8~ <F5,A5>/8 |\n"};
const DividedPiece kFilledStave{
    "a stave filled out to a longer stave's measure",
    "music 0\n| C4/16 C6/16 D4/16 D6/16 E4/16 E6/16 F4/16 F6/16 G4/16 G6/16 A4/16 "
    "A6/16 B4/16 B6/16 C5/16 C6/16 |\nmusic 1\n| C5/32 D5/32 C6/32 D4/32 C5/32 D5/32 "
    "C6/32 D4/32 C5/32 D5/32 C6/32 D4/32 C5/32 D5/32 C6/32 D4/32 C5/32 D5/32 C6/32 "
    "D4/32 C5/32 D5/32 C6/32 D4/32 C5/32 D5/32 C6/32 D4/32 C5/32 D5/32 C6/32 D4/32 |\n",
    2};
const DividedPiece kPhrase{"a phrase",
                           "music 0\n| C5/16 D5/16 E5/16 F5/16 G5/16 A5/16 B5/16 C6/16 B5/16 A5/16 "
                           "G5/16 F5/16 !poco_a_poco_crescendo E5/16 D5/16 C5/16 D5/16 |\n"};
const DividedPiece kDividedPieces[] = {kWordInside, kWordBeforeInAccord, kSpeltChords, kQuintuplets,
                                       kTriplets,   kChordTies,          kFilledStave, kPhrase};

TEST_F(DividedMeasureSigns, ChordsTupletsTiesAndWordsGoOnWholeAndEveryLineReadsOn) {
  const struct {
    const DividedPiece& piece;
    const char* format;
    int width;
    std::vector<Lines> staves;
  } cases[] = {
      // The word goes on whole, its marks with it: no escape character and no letter of a mark.
      {kWordInside, "section", 20, {{".YEFG\"", ">smorzandissimo\"", ".(IJDZDJI(GFE"}}},
      {kWordInside, "bar", 20, {{".YEFG\"", ">smorzandissimo\"", ".(IJDZDJI(GFE"}}},
      // The dot 3 that ends the word stays with it; the in-accord sign goes on with its part.
      {kWordBeforeInAccord, "section", 12, {{".?:$]\"", ">dolce'\"", "<>\"$]\\["}}},
      {kWordBeforeInAccord, "bar", 12, {{".?:$]\"", ">dolce'\"", "<>\"$]\\["}}},
      // A chord goes on with its intervals, each with its sharp or flat and octave mark.
      {kSpeltChords, "section", 24, {{";D%\"9-E<\"9-F%\"9-\"", "G%\"9-H%.9-I%.9-\"", "J%.9-D%.9-"}}},
      {kSpeltChords, "bar", 22, {{";D%\"9-E<\"9-F%\"9-\"", "G%\"9-H%.9-I%.9-\"", "J%.9-D%.9-"}}},
      // A tuplet sign goes on whole, with its first note.
      {kQuintuplets, "section", 20, {{"_5',<1.YZ&=(\"", "_5'\"YZ&=(\"", "_5';YZ&=(\"", "_5'_YZ&=("}}},
      {kQuintuplets, "section", 22, {{"_5',<1.YZ&=(\"", "_5'\"YZ&=(\"", "_5';YZ&=(_5'_YZ&=("}}},
      {kQuintuplets, "bar", 22, {{"_5',<1.YZ&=(\"", "_5'\"YZ&=(_5';YZ&=\"", "(_5'_YZ&=("}}},
      {kTriplets, "section", 20, {{"2.DEF2\"DEF2;DEF\"", "2_DEF"}}},
      // A chord tie stays whole, with the chord it ties.
      {kChordTies, "section", 20, {{".F++.CFG.CGH.CH\"", "I.CI+"}}},
      {kChordTies, "section", 14, {{".F++.CF\"", "G.CG\"", "H.CHI.CI+"}}},
      {kChordTies, "bar", 14, {{".F++.CF\"", "G.CGH.CH\"", "I.CI+"}}},
      // The blanks that fill the shorter stave out take no room: its last piece has no hyphen.
      {kFilledStave,
       "bar",
       20,
       {{"\"Y;D\"E;E\"&;F\"G;G\"", "\"(;H\"I;I\");J.D;D"},
        {".NE;D\"E.NE;D\"E.NE\"", ";D\"E.NE;D\"E.NE\"", ";D\"E.NE;D\"E.NE\"", ";D\"E.NE;D\"E"}}},
      // The hyphen before the phrase ends the line alone; the phrase breaks at a blank, no hyphen.
      {kPhrase, "section", 20, {{".YEFG(IJD)IHG\"", ">poco a poco", "crescendo> .&EDE"}}},
      {kPhrase, "section", 24, {{".YEFG(IJD)IHG\" >poco", "a poco crescendo>\"", ".&EDE"}}},
      {kPhrase, "bar", 20, {{".YEFG(IJD)IHG\"", ">poco a poco", "crescendo> .&EDE"}}},
  };
  for (const auto& c : cases) {
    const std::string trace =
        std::string(c.piece.what) + ", " + c.format + ", width " + std::to_string(c.width);
    one_bar(c.piece.music, c.piece.staves, c.format);
    EXPECT_EQ(stave_measures(c.width), c.staves) << trace;
    // The file holds what the window shows, and nothing a braille file cannot.
    const std::string saved = saved_braille();
    EXPECT_EQ(saved, app.braille_window.braille_box.text()) << trace;
    EXPECT_EQ(first_stray_character(saved, c.width), std::nullopt) << trace;
  }
}

// A triplet's tied chord whose intervals and chord tie together are longer than a continuation
// line: the line ends inside it where a reader reads on (after the triplet sign, before an interval
// with its sharp and octave mark, before the chord tie), else between two units, never inside a
// sign. The chord tie's first cell had ended a line, read there as an octave mark with no note, and
// the next line had begun with its second cell.
TEST_F(DividedMeasureSigns, AUnitLongerThanTheLineIsCutWhereAReaderReadsOn) {
  const DividedPiece triads{"tied chords of three notes in triplets",
                            "music 0\n| C5/4 3{ <A4,D5,#F5>/8~ <A4,D5,#F5>/8 r/8 } E5/8 G5/8 "
                            "3{ <A4,D5,#F5>/8~ <A4,D5,#F5>/8 r/8 } |\n"};
  const std::string chord = "<C3,#E3,#G3,#C4,#E4,#G4,#B4>";
  const DividedPiece sevens{"tied chords of seven notes in triplets",
                            "music 0\n| C5/4 3{ " + chord + "/8~ " + chord + "/8 r/8 } E5/8 G5/8 3{ " +
                                chord + "/8~ " + chord + "/8 r/8 } |\n"};
  const struct {
    const DividedPiece& piece;
    const char* format;
    int width;
    Lines lines;
  } cases[] = {
      // The chord tie goes on to the next line whole.
      {triads, "bar", 11, {".?\"", "2%G+0\"", ".CG+0X\"", "FH\"", "2%G+0\"", ".CG+0X"}},
      {triads, "section", 11, {".?\"", "2%G+0\"", ".CG+0\"", "XFH\"", "2%G+0\"", ".CG+0X"}},
      // Where the chord and its tie fit a line, they go on whole.
      {triads, "bar", 12, {".?\"", "2%G+0.C\"", "G+0XFH\"", "2%G+0.C\"", "G+0X"}},
      {triads, "section", 12, {".?\"", "2%G+0.C\"", "G+0\"", "XFH\"", "2%G+0.C\"", "G+0X"}},
      {triads, "bar", 16, {".?2%G+0.CG+0\"", "XFH2%G+0.C\"", "G+0X"}},
      {triads, "section", 16, {".?2%G+0.CG+0\"", "XFH\"", "2%G+0.CG+0X"}},
      {triads, "bar", 20, {".?2%G+0.CG+0\"", "XFH2%G+0.CG+0X"}},
      {triads, "section", 20, {".?2%G+0.CG+0\"", "XFH2%G+0.CG+0X"}},
      // Each interval goes on with its sharp and octave mark; the line after one that ends inside the
      // chord is read as going on with it.
      {sevens,
       "bar",
       11,
       {".?\"", "2%J%+\"", "%9%3%+\"", "%93.C\"", "J+93+9\"", "3X.FH\"", "2%\"J%+\"", "%9%3%+\"", "%93.C\"",
        "J+93+9\"", "3X"}},
      {sevens,
       "section",
       11,
       {".?\"", "2%J%+\"", "%9%3%+\"", "%93.C\"", "J+93+9\"", "3X.F\"", "H\"", "2%\"J%+\"", "%9%3%+\"",
        "%93.C\"", "J+93+9\"", "3X"}},
      {sevens,
       "bar",
       12,
       {".?\"", "2%J%+%9\"", "%3%+%93\"", ".C\"", "J+93+93\"", "X.FH\"", "2%\"J%+\"", "%9%3%+\"", "%93.C\"",
        "J+93+93X"}},
      {sevens,
       "section",
       12,
       {".?\"", "2%J%+%9\"", "%3%+%93\"", ".C\"", "J+93+93\"", "X.FH\"", "2%\"J%+\"", "%9%3%+\"", "%93.C\"",
        "J+93+93X"}},
      {sevens,
       "bar",
       16,
       {".?\"", "2%J%+%9%3%+\"", "%93.C\"", "J+93+93X.FH\"", "2%\"J%+%9%3\"", "%+%93.C\"", "J+93+93X"}},
      {sevens,
       "section",
       16,
       {".?\"", "2%J%+%9%3%+\"", "%93.C\"", "J+93+93\"", "X.FH\"", "2%\"J%+%9%3\"", "%+%93.C\"", "J+93+93X"}},
      {sevens,
       "bar",
       20,
       {".?\"", "2%J%+%9%3%+%93\"", ".CJ+93+93X.FH\"", "2%\"J%+%9%3%+%93\"", ".CJ+93+93X"}},
      {sevens,
       "section",
       20,
       {".?\"", "2%J%+%9%3%+%93\"", ".CJ+93+93\"", "X.FH\"", "2%\"J%+%9%3%+%93\"", ".CJ+93+93X"}},
  };
  for (const auto& c : cases) {
    const std::string trace =
        std::string(c.piece.what) + ", " + c.format + ", width " + std::to_string(c.width);
    one_bar(c.piece.music, c.piece.staves, c.format);
    const std::vector<Lines> wholes = stave_measures(200);
    ASSERT_EQ(wholes.size(), 1U) << trace;
    ASSERT_EQ(wholes[0].size(), 1U) << trace;
    EXPECT_EQ(stave_measures(c.width), std::vector<Lines>{c.lines}) << trace;
    EXPECT_EQ(divided_measure_fault(c.lines, wholes[0][0], continuation_room(c.width)), "") << trace;
  }
}

// The lines of each stave's measure read as its whole measure at every width from the narrowest the
// measure can be laid out at; every line ends between two units, or inside a unit too long for the
// line between two whole signs.
TEST_F(DividedMeasureSigns, EveryWidthDividesTheMeasuresIntoLinesThatReadAsTheWhole) {
  for (const DividedPiece& piece : kDividedPieces) {
    for (const std::string format : {"bar", "section"}) {
      one_bar(piece.music, piece.staves, format);
      const std::vector<Lines> wholes = stave_measures(200);
      for (int width = kNarrowestWidth; width <= 40; ++width) {
        const std::vector<Lines> staves = stave_measures(width);
        for (size_t s = 0; s < std::min(staves.size(), wholes.size()); ++s) {
          ASSERT_EQ(wholes[s].size(), 1U);
          EXPECT_EQ(divided_measure_fault(staves[s], wholes[s][0], continuation_room(width)), "")
              << piece.what << ", " << format << ", width " << width << ", stave " << s;
        }
      }
    }
  }
}

// A fingering of more fingers than the notes after it leaves fingers owed at the end of its stave;
// the measures of the other staves, whole or divided, are the same with it as without it, in both
// formats, whether the stave above or the last stave owes them, while the fingered stave takes its
// finger.
TEST_F(DividedMeasureSigns, FingersOwedByOneStaveGoToNoOtherStave) {
  const std::vector<std::string> staves = {
      "!espressivo <#B3,A5>/8~ <#B3,A5>/8 5{ D6/16 G2/16 F5/16 C4/16 E2/16 } r/4 #B3/4",
      "r/4 E5/4 5{ G4/16 #F5/16 #C4/16 D2/16 G6/16 } #A2/4", "C3/2 E3/2"};
  for (const size_t fingered : {size_t{0}, size_t{2}}) {
    for (const std::string format : {"bar", "section"}) {
      for (const int width : {20, 26, 32, 200}) {
        std::vector<std::vector<Lines>> measures;
        for (const std::string fingering : {"", "fing:38 "}) {
          std::string music;
          for (size_t s = 0; s < staves.size(); ++s) {
            // The fingering goes before the stave's last note.
            std::string notes = staves[s];
            if (s == fingered) notes.insert(notes.rfind(' ') + 1, fingering);
            music += "music " + std::to_string(s) + "\n| " + notes + " |\n";
          }
          one_bar(music, 3, format);
          measures.push_back(stave_measures(width));
          ASSERT_EQ(measures.back().size(), staves.size());
        }
        const std::string where =
            "fingered stave " + std::to_string(fingered) + ", " + format + ", width " + std::to_string(width);
        for (size_t s = 0; s < staves.size(); ++s) {
          if (s == fingered)
            EXPECT_NE(measures[1][s], measures[0][s]) << where;
          else
            EXPECT_EQ(measures[1][s], measures[0][s]) << where << ", stave " << s;
        }
      }
    }
  }
}

// Random measures of one to three staves, some with a second part in accord: chords whose intervals
// carry sharps, flats and octave marks, triplets and quintuplets, ties and chord ties, slurs,
// fingerings, endings, words and phrases. At every width from the narrowest to 40, in both
// formats, each stave's lines read as its whole measure, every line ending between two units, or,
// inside a unit longer than a continuation line, between two whole signs where a reader reads on
// wherever the line holds such a place. A measure is made from each seed of VELLORA_DIVISION_SEEDS
// ("1-5000"), else of those CI runs.
TEST_F(DividedMeasureSigns, RandomMeasuresAtEveryWidthReadAsTheWholeMeasure) {
  std::string seed_fault;
  const std::optional<SeedRange> seeds =
      seed_range_from_environment("VELLORA_DIVISION_SEEDS", {1, 40}, seed_fault);
  ASSERT_TRUE(seeds) << seed_fault;
  const VariedMusicExtras extras{.quintuplets = true, .chord_ties = true, .expressions = true};
  for (unsigned long long seed = seeds->first; seed <= seeds->last; ++seed) {
    std::mt19937 random(static_cast<unsigned>(seed));
    const int staves = 1 + static_cast<int>(random() % 3);
    std::string music;
    for (int s = 0; s < staves; ++s) {
      music += "music " + std::to_string(s) + "\n" + random_varied_music(random, 1, extras) + "\n";
      if (random() % 3 == 0)
        music += "music " + std::to_string(s) + " part 1\n" + random_music(random, 1) + "\n";
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + music);
    for (const std::string format : {"bar", "section"}) {
      one_bar(music, staves, format);
      const std::vector<Lines> wholes = stave_measures(200);
      for (int width = kNarrowestWidth; width <= 40; ++width) {
        const std::vector<Lines> laid = stave_measures(width);
        ASSERT_EQ(laid.size(), wholes.size());
        for (size_t s = 0; s < laid.size(); ++s) {
          ASSERT_EQ(wholes[s].size(), 1U);
          EXPECT_EQ(divided_measure_fault(laid[s], wholes[s][0], continuation_room(width)), "")
              << format << ", width " << width << ", stave " << s;
        }
      }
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
