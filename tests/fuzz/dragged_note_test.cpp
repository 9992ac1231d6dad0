// The edit-sequence target's judge of a drag and of the grace key: what they may leave of the note
// they re-place.

#include "support/fuzz/dragged_note.h"

#include <gtest/gtest.h>

#include "support/test_app.h"
#include "support/test_score.h"

namespace vellora::fuzz {
namespace {

struct DragCase {
  const char* name;
  int16_t tool_state;
  float length_in_hand;
  int16_t value_at_pointer;
  // The note as the release leaves it.
  float length_after;
  int16_t value_after;
  bool finding;
  PitchNamed pitch = PitchNamed::InTheRegisters;
};

class DraggedNoteDeathTest : public ::testing::TestWithParam<DragCase> {
 protected:
  DraggedNoteDeathTest() {
    test::make_empty_score(app, 1, 4);
    test::add_event(
        app.score, 0, 0, 1,
        ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 2, .Value = 74, .Duration = 10, .GlyphChar = 'c'});
    app.reg.Current_Page = 0;
    app.reg.Current_Stave = 0;
    app.reg.Current_Bar = 1;
    app.reg.Current_Slot = static_cast<int16_t>(app.score.count(0, 0, 1));
  }
  ScoreEvent& note() { return app.score.event(0, 0, 1, app.score.count(0, 0, 1)); }

  test::TestApp t;
  Application& app = t.app;
};

// The note takes the length and pitch a note tool names, or keeps its own; with a tool that names
// neither (a hairpin's, a length of 0) any other length or pitch is a finding. A drag's pitch is
// the one the registers hold after its last movement; the grace key's, any at the pointer.
TEST_P(DraggedNoteDeathTest, FindsALengthOrPitchTheUserDidNotName) {
  const DragCase c = GetParam();
  app.tool.Tool_State = c.tool_state;
  app.tool.Duration_Code = c.length_in_hand;
  app.reg.pending.Value = c.value_at_pointer;
  const DraggedNote dragged(app, c.pitch);
  note().Duration = c.length_after;
  note().Value = c.value_after;
  if (c.finding)
    EXPECT_DEATH(dragged.check(app),
                 "a drag or the grace key changed what the user did not name: event [0-9]+ \\(Kind 12");
  else
    dragged.check(app);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DraggedNoteDeathTest,
    ::testing::Values(DragCase{"NoteToolLengthAndPitch", EventKind::Note, 8, 64, 8, 64, false},
                      DragCase{"RestToolValue", EventKind::Rest, 12, RestValue, 12, RestValue, false},
                      DragCase{"NoteToolOwnKept", EventKind::Note, 8, 64, 10, 74, false},
                      DragCase{"NoteToolOtherPitch", EventKind::Note, 8, 64, 8, 65, true},
                      DragCase{"NoteToolOtherLength", EventKind::Note, 8, 64, 6, 64, true},
                      DragCase{"HairpinToolOwnKept", EventKind::Decrescendo, 0, 0, 10, 74, false},
                      DragCase{"HairpinToolLengthZero", EventKind::Decrescendo, 0, 74, 0, 74, true},
                      DragCase{"HairpinToolRegistersValue", EventKind::Decrescendo, 0, 0, 10, 0, true},
                      DragCase{"NoteToolWithoutLength", EventKind::Note, 0, 64, 10, 64, true},
                      DragCase{"HairpinWithALength", EventKind::Crescendo, 10, 64, 10, 64, true},
                      // The grace key names the pitch at the pointer as it is pressed.
                      DragCase{"GraceKeyNoteToolPitch", EventKind::Note, 8, 0, 8, 65, false,
                               PitchNamed::AsTheKeyIsPressed},
                      DragCase{"GraceKeyHairpinToolPitch", EventKind::Decrescendo, 0, 0, 10, 65, true,
                               PitchNamed::AsTheKeyIsPressed},
                      DragCase{"GraceKeyStaccatoToolLengthZero", EventKind::Note, 0, 0, 0, 74, true,
                               PitchNamed::AsTheKeyIsPressed}),
    [](const ::testing::TestParamInfo<DragCase>& param) { return std::string(param.param.name); });

// A drag that moves no note (nothing selected, or a mark) is not judged.
TEST_F(DraggedNoteDeathTest, NothingSelectedOrAMarkIsNotJudged) {
  app.tool.Tool_State = EventKind::Decrescendo;
  app.tool.Duration_Code = 0;
  app.reg.Current_Slot = 0;
  const DraggedNote nothing(app);
  note().Duration = 0;
  nothing.check(app);
  note().Kind = EventKind::Expression;
  app.reg.Current_Slot = static_cast<int16_t>(app.score.count(0, 0, 1));
  const DraggedNote mark(app);
  note().Value = 3;
  mark.check(app);
}

}  // namespace
}  // namespace vellora::fuzz
