/*
 * Checks which music-font character is chosen for an event about to be entered, and at what
 * height. The fixture writes the name, duration code, button, part, grace flag and clef into a
 * model and calls Notation_Get_Note_Char; the tests then read GlyphChar, GlyphY and StaffY from
 * reg.pending. Where the point is that a call leaves those fields alone, they are loaded with
 * marker values first. Failures arrive as error-box texts collected by the model's dialogs, so an
 * empty message list is part of several expectations.
 */
#include "score/note_glyph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error_box.h"
#include "score/music_font_glyphs.h"
#include "support/test_model.h"
#include "support/test_score.h"

namespace vellora {
namespace {

class NoteGlyph : public ::testing::Test {
 protected:
  void SetUp() override { test::make_empty_score(t.score, 2, 8, 1); }

  // The defaults describe a plain crotchet entered with the left button, in no part and under a
  // treble clef, so a row names just what differs.
  struct Inputs {
    const char* name;
    float code = DurationCode::Crot;
    int16_t button = 1;
    int16_t part = 0;
    bool grace = false;
    int16_t clef = ClefCode::Treble;
  };
  // Overwrites Flags whole and sets the button afresh, since a right-button rest resets it to 1. A
  // test that needs other flags kept has to call Notation_Get_Note_Char directly. The point's y
  // stays as the test set it.
  void compute(const Inputs& in) {
    Registers& reg = t.reg;
    reg.Note_Name = in.name;
    t.tool.Duration_Code = in.code;
    at.button = in.button;
    t.tool.Current_Part = in.part;
    reg.pending.Flags = in.grace ? EventFlags::Grace : 0;
    t.score.stave_header(reg.Current_Page, reg.Current_Stave).Kind = in.clef;
    Notation_Get_Note_Char(context(), at);
  }

  // Just what choosing the character works on.
  NoteCharContext context() { return {t.score, t.reg, t.tool.Duration_Code, t.tool.Current_Part, t.dialogs}; }
  // The point and button the character is chosen for.
  EntryPoint at;

  test::TestModel t;
};

// One step of the staff is 50 units and the middle line is 700, with larger numbers lower down: E4
// under a treble clef lies four steps below B4, so 700 + 4 × 50 = 900. A stem-up cell tops 640
// above the head (900 - 640 = 260), a stem-down cell 350 above it (400 - 350 = 50 for A5). Without
// a part, button 2 turns the stem the other way.
TEST_F(NoteGlyph, NotesArePlacedByTheClefAndDrawnByValueAndStem) {
  struct Case {
    Inputs in;
    int32_t staff_y;
    char glyph;
    int32_t glyph_y;
  };
  const std::vector<Case> cases = {
      {{"E4"}, 900, 'C', 260},
      {{"A5"}, 400, 'c', 50},
      {{"A5", DurationCode::Crot, 2}, 400, 'C', -240},
      {{"B4"}, 700, 'C', 60},  // on the middle line: stem up
      {{"C5"}, 650, 'c', 300},
      {{"F#4"}, 850, 'C', 210},  // the sign does not move the head
      {{"Bb4", DurationCode::Quav, 2}, 700, 'q', 350},
      {{"C4", DurationCode::Crot, 1, 0, false, ClefCode::Alto}, 700, 'C', 60},
      {{"A3", DurationCode::Crot, 1, 0, false, ClefCode::Tenor}, 700, 'C', 60},
      {{"D3", DurationCode::Crot, 1, 0, false, ClefCode::Bass}, 700, 'C', 60},
      {{"C3", DurationCode::Crot, 1, 0, false, ClefCode::Bass}, 750, 'C', 110},
      // Semibreves have one character and its cell top 640 above the head.
      {{"A5", DurationCode::SBreve}, 400, '$', -240},
      {{"E4", DurationCode::SBreve, 2}, 900, '$', 260},
      // Parts decide the stem whatever the button and the position.
      {{"A5", DurationCode::Minim, 1, 1}, 400, 'M', -240},
      {{"E4", DurationCode::Minim, 2, 1}, 900, 'M', 260},
      {{"E4", DurationCode::SQuav, 1, 2}, 900, 's', 550},
      {{"A5", DurationCode::SQuav, 2, 2}, 400, 's', 50},
      {{"E4", DurationCode::SBreve, 1, 2}, 900, '$', 260},
      // Grace notes take the stem up, the lower part still the lower height.
      {{"A5", DurationCode::DSQuav, 1, 0, true}, 400, 'D', -240},
      {{"E4", DurationCode::DSQuav, 1, 2, true}, 900, 'D', 550},
      {{"E4", DurationCode::SDSQuav}, 900, 'H', 260},
      {{"A5", DurationCode::SDSQuav}, 400, 'h', 50},
      // Duration code 1 gives the resolution mark.
      {{"E4", 1}, 900, '*', 260},
  };
  for (const Case& c : cases) {
    // Cleared so that a row in which no character is written cannot pass on the character of the
    // row before.
    t.reg.pending.GlyphChar = 0;
    compute(c.in);
    const Registers& reg = t.reg;
    EXPECT_EQ(reg.pending.StaffY, c.staff_y) << c.in.name << " " << c.in.code;
    EXPECT_EQ(reg.pending.GlyphChar, c.glyph) << c.in.name << " " << c.in.code;
    EXPECT_EQ(reg.pending.GlyphY, c.glyph_y) << c.in.name << " " << c.in.code;
  }
  // The last row is an E4, hence octave 4.
  EXPECT_EQ(t.reg.Note_Octave, 4);
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(NoteGlyph, EveryDottedValueHasTheCharacterOfItsPlainValue) {
  struct Plain {
    float code;
    char note, rest;
  };
  // Code 14 has no place here: with one dot it would be 15, which a later test expects to be
  // refused.
  for (const Plain p : {Plain{2, 'H', '['}, Plain{4, 'D', 'Z'}, Plain{6, 'S', 'Y'}, Plain{8, 'Q', 'X'},
                        Plain{10, 'C', 'W'}, Plain{12, 'M', 'U'}}) {
    // Dots add 1, 1.5 or 1.75 to an even code, so 10, 11, 11.5 and 11.75 share the characters C
    // and W. These sums are exact in a float.
    for (const float dots : {0.0f, 1.0f, 1.5f, 1.75f}) {
      t.reg.pending.GlyphChar = 0;  // never the character of the event before
      compute({"E4", p.code + dots});
      EXPECT_EQ(t.reg.pending.GlyphChar, p.note) << p.code + dots;
      t.reg.pending.GlyphChar = 0;
      compute({"Rest", p.code + dots});
      EXPECT_EQ(t.reg.pending.GlyphChar, p.rest) << p.code + dots;
    }
  }
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(NoteGlyph, RestsStandOnTheMiddleLineOrWhereAPartsRestWasClicked) {
  struct Case {
    float code;
    int16_t part;
    float mouse_y;
    char glyph;
    int32_t glyph_y;
    int32_t staff_y;
  };
  // Outside a part StaffY is 700 and GlyphY depends on the code: 100 for 10, but 60 (700 - 640)
  // for its dotted forms. In part 1 or 2 the rest stands at the mouse's y rounded to a whole
  // number, halves going to the even one, and GlyphY is 500 less: 402.5 gives 402 and -98, 1001.5
  // gives 1002 and 502.
  const std::vector<Case> cases = {
      {14, 0, 0, 'V', -40, 700},      {12, 0, 0, 'U', 10, 700},        {10, 0, 0, 'W', 100, 700},
      {8, 0, 0, 'X', 130, 700},       {6, 0, 0, 'Y', 220, 700},        {4, 0, 0, 'Z', 220, 700},
      {2, 0, 0, '[', 220, 700},       {11, 0, 0, 'W', 60, 700},        {11.5f, 0, 0, 'W', 60, 700},
      {13.75f, 0, 0, 'U', 60, 700},   {1, 0, 0, '*', 60, 700},         {10, 1, 402.5f, 'W', -98, 402},
      {12, 2, 900.5f, 'U', 400, 900}, {9, 2, 1001.5f, 'X', 502, 1002},
  };
  for (const Case& c : cases) {
    at.y = c.mouse_y;
    compute({"Rest", c.code, 1, c.part});
    const Registers& reg = t.reg;
    EXPECT_EQ(reg.pending.GlyphChar, c.glyph) << c.code << " part " << c.part;
    EXPECT_EQ(reg.pending.GlyphY, c.glyph_y) << c.code << " part " << c.part;
    EXPECT_EQ(reg.pending.StaffY, c.staff_y) << c.code << " part " << c.part;
  }
  EXPECT_TRUE(t.dialogs.messages().empty());
}

// The mark is added to the flags already there, and the button is set back to 1, so the second
// call on the same point adds no mark. compute() would wipe Staccato first, hence the direct
// calls.
TEST_F(NoteGlyph, ARestEnteredWithTheRightButtonIsMarked) {
  Registers& reg = t.reg;
  reg.pending.Flags = EventFlags::Staccato;
  reg.Note_Name = "Rest";
  at.button = 2;
  Notation_Get_Note_Char(context(), at);
  EXPECT_EQ(reg.pending.Flags, EventFlags::Staccato | EventFlags::AltMark);
  EXPECT_EQ(at.button, 1);
  reg.pending.Flags = 0;
  Notation_Get_Note_Char(context(), at);
  EXPECT_EQ(reg.pending.Flags, 0);
}

// compute() writes the bass clef into the header of page 1, stave 1, while Clef_In_Force and the
// header at 0, 0 say treble. Bass puts C3 at 750; treble would put it thirteen steps below the
// middle line, at 1350.
TEST_F(NoteGlyph, TheStaveHeaderClefPlacesTheNoteNotTheLastQuery) {
  Registers& reg = t.reg;
  reg.Current_Page = 1;
  reg.Current_Stave = 1;
  reg.Clef_In_Force = ClefCode::Treble;
  compute({"C3", DurationCode::Crot, 1, 0, false, ClefCode::Bass});
  EXPECT_EQ(reg.pending.StaffY, 750);
  EXPECT_EQ(t.score.stave_header(0, 0).Kind, ClefCode::Treble);
}

TEST_F(NoteGlyph, ClefsGetTheirCharacterOnlyForTrebleAndBass) {
  struct Case {
    int16_t clef;
    int32_t glyph, glyph_y, staff_y;
  };
  // Unlike a note, a clef takes its kind from Clef_In_Force. Alto and tenor leave the preloaded 1,
  // 2 and 3 as they were.
  for (const Case c : {Case{ClefCode::Treble, 'T', 330, 700}, Case{ClefCode::Bass, 'B', 180, 700},
                       Case{ClefCode::Alto, 1, 2, 3}, Case{ClefCode::Tenor, 1, 2, 3}}) {
    Registers& reg = t.reg;
    reg.pending.GlyphChar = 1;
    reg.pending.GlyphY = 2;
    reg.pending.StaffY = 3;
    reg.Clef_In_Force = c.clef;
    reg.Note_Name = "Clef";
    t.tool.Duration_Code = 1;  // no resolution mark on the clef path
    Notation_Get_Note_Char(context(), at);
    EXPECT_EQ(reg.pending.GlyphChar, c.glyph) << c.clef;
    EXPECT_EQ(reg.pending.GlyphY, c.glyph_y) << c.clef;
    EXPECT_EQ(reg.pending.StaffY, c.staff_y) << c.clef;
  }
}

// An empty name stops the call before anything is placed. With a name but no duration the height
// is still worked out, so StaffY becomes 900 while the character stays 7. These inputs raise no
// message, unlike the unknown codes in the next test.
TEST_F(NoteGlyph, NothingIsChosenWithoutANameADurationOrAButton) {
  Registers& reg = t.reg;
  auto keep = [&] {
    reg.pending.GlyphChar = 7;  // e.g. the text index a text tool keeps here
    reg.pending.GlyphY = 8;
    reg.pending.StaffY = 9;
    reg.pending.Flags = 0;
  };
  keep();
  compute({""});
  EXPECT_EQ(std::vector<int32_t>({reg.pending.GlyphChar, reg.pending.GlyphY, reg.pending.StaffY}),
            std::vector<int32_t>({7, 8, 9}));
  keep();
  compute({"E4", DurationCode::None});
  EXPECT_EQ(reg.pending.GlyphChar, 7);
  EXPECT_EQ(reg.pending.StaffY, 900);
  keep();
  compute({"E4", 0.5f});
  EXPECT_EQ(reg.pending.GlyphChar, 7);
  keep();
  compute({"E4", DurationCode::Crot, 0});
  EXPECT_EQ(reg.pending.GlyphChar, 7);
  EXPECT_TRUE(t.dialogs.messages().empty());
}

// Four codes, tried on a note and on a rest, give eight boxes numbered 5; the clef value 7 adds
// one numbered 9. A note is placed even when its code fails, so StaffY is 900, whereas a bad clef
// leaves the marker 9 in it.
TEST_F(NoteGlyph, ACodeOfNoKnownDurationOrAClefOutOfRangeIsReported) {
  Registers& reg = t.reg;
  for (const float code : {15.0f, 2.5f, -2.0f, 16.0f}) {
    reg.pending.GlyphChar = 7;
    compute({"E4", code});
    EXPECT_EQ(reg.pending.GlyphChar, 7) << code;
    EXPECT_EQ(reg.pending.StaffY, 900) << code;
    compute({"Rest", code});
    EXPECT_EQ(reg.pending.GlyphChar, 7) << code;
  }
  reg.pending.StaffY = 9;
  compute({"E4", DurationCode::Crot, 1, 0, false, 7});
  EXPECT_EQ(reg.pending.StaffY, 9);
  EXPECT_EQ(reg.pending.GlyphChar, 7);
  const std::string bad_code = error_box_text("Notation_Get_Note_Char", 5);
  std::vector<std::string> expected(8, bad_code);
  expected.push_back(error_box_text("Notation_Get_Note_Char", 9));
  EXPECT_EQ(t.dialogs.messages(), expected);
}

// Such a name has no letter or octave to place, yet a character is still chosen from the code:
// stem up for the quaver, and the resolution mark for code 1.
TEST_F(NoteGlyph, TheQuantiseLabelsNameGivesTheStemUpCharacter) {
  // The main window's resolution label names its note "64".
  compute({"64", DurationCode::Quav});
  EXPECT_EQ(t.reg.pending.GlyphChar, MusicFontGlyph::QuaverUp);
  compute({"64", 1});
  EXPECT_EQ(t.reg.pending.GlyphChar, MusicFontGlyph::ResolutionOne);
}

}  // namespace
}  // namespace vellora
