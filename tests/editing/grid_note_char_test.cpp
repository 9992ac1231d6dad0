// The note the note-value indicator shows: the grid step's note in the part new notes get, read
// from the score model alone.

#include "editing/grid_note_char.h"

#include <gtest/gtest.h>

#include "score/music_font_glyphs.h"
#include "score/score_event.h"
#include "support/test_model.h"
#include "support/test_score.h"

namespace vellora {
namespace {

struct GridNoteCase {
  int16_t quantise;  // a Duration_Code
  int16_t part;
  int16_t clef;
  int32_t glyph;
};

class GridNoteChar : public ::testing::TestWithParam<GridNoteCase> {
 protected:
  GridNoteChar() { test::make_empty_score(m.score, 2, 20); }
  test::TestModel m;
};

TEST_P(GridNoteChar, IsTheGridStepsNoteWithTheStemOfThePartAndLeavesThePaletteAlone) {
  const GridNoteCase c = GetParam();
  SCOPED_TRACE(::testing::Message() << "step " << c.quantise << ", part " << c.part << ", clef " << c.clef);
  m.score.Score(0, 0, 0, 0).Kind = c.clef;
  m.tool.Quantise = c.quantise;
  m.tool.Current_Part = c.part;
  m.tool.Duration_Code = DurationCode::Minim;
  m.reg.Cur_Glyph = '?';
  EntryPoint at{.x = 300, .y = 200, .button = 2};
  const ToolState before = m.tool;
  EXPECT_EQ(grid_note_char(m.score, m.reg, m.tool, m.dialogs, at), c.glyph);
  EXPECT_EQ(m.reg.Cur_Glyph, c.glyph);
  // Drawn as with the left button, wherever the pointer was.
  EXPECT_EQ(at, (EntryPoint{.x = 300, .y = 200, .button = 1}));
  EXPECT_EQ(m.tool.Duration_Code, before.Duration_Code);
  EXPECT_EQ(m.tool.Current_Part, before.Current_Part);
  EXPECT_TRUE(m.dialogs.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(StepsAndParts, GridNoteChar,
                         ::testing::Values(GridNoteCase{8, 1, ClefCode::Treble, MusicFontGlyph::QuaverUp},
                                           GridNoteCase{8, 2, ClefCode::Treble, MusicFontGlyph::QuaverDown},
                                           GridNoteCase{8, 0, ClefCode::Treble, MusicFontGlyph::QuaverUp},
                                           GridNoteCase{8, 0, ClefCode::Bass, MusicFontGlyph::QuaverUp},
                                           GridNoteCase{6, 2, ClefCode::Bass, MusicFontGlyph::SemiquaverDown},
                                           GridNoteCase{10, 1, ClefCode::Treble, MusicFontGlyph::CrotchetUp},
                                           GridNoteCase{14, 2, ClefCode::Treble, MusicFontGlyph::Semibreve},
                                           // The finest step has the resolution mark; a step of no note keeps
                                           // the character in hand.
                                           GridNoteCase{1, 2, ClefCode::Treble,
                                                        MusicFontGlyph::ResolutionOne},
                                           GridNoteCase{0, 2, ClefCode::Treble, '?'}));

}  // namespace
}  // namespace vellora
