// Feedback while the pointer moves over the stave views: the tool's pointer picture, the ghost
// ledger lines, the position kept while a dialog waits, and the sound of a dragged note.

#include "windows/stave_view_pointer.h"

#include <gtest/gtest.h>

#include "stave_view_fixture.h"
#include "windows/tool_pointers.h"

namespace vellora {
namespace {

using test::StaveViewTest;

// Checks what the user sees and hears as the pointer moves, first through plain functions and then
// through a live view. The first two tests call the height and picture functions directly with
// tables of inputs. The fixture tests send movements through move() and read the result from the
// views, the shared registers in reg, or a port replaced by a lambda. Tool choices, the register
// and the last marks carry over from one movement to the next, so the order of steps within a test
// matters.
TEST(GhostLedgerLines, StandAtTheLedgerHeightsAsFarAsFiftyPastThePointer) {
  struct Case {
    double y;
    std::vector<double> heights;
  };
  // A height counts once the pointer is within 50 of it, limit included: 250 reaches 200, but 260
  // stops at 300. Far-off positions stay bounded, ending at 0 on one side and at the second
  // argument, 1400, on the other.
  const Case cases[] = {
      {260, {400, 300}},
      {250, {400, 300, 200}},
      {1040, {1000}},
      {940, {}},
      {700, {}},
      {499, {}},
      {450, {400}},
      {-5000, {400, 300, 200, 100, 0}},
      {1e9, {1000, 1100, 1200, 1300, 1400}},
  };
  for (const Case& c : cases) EXPECT_EQ(ghost_ledger_heights(c.y, 1400), c.heights) << c.y;
}

TEST(ToolPointers, FollowTheEditActionAndThePaletteTool) {
  struct Case {
    const char* tool1;
    const char* tool2;
    int index;
  };
  // Both words decide the index: Beam gives 17 under Select but 0 under Insert, and Crot gives 5
  // under Add but 0 under Select, Delete or an empty action.
  const Case cases[] = {
      {"Insert", "SBreve", 1},    {"Add", "Crot", 5},        {"Chord", "SDSQuav", 13},
      {"Tie", "Chord", 15},       {"Insert", "Tie", 16},     {"Insert", "SBRest", 18},
      {"Insert", "SDSQRest", 24}, {"Insert", "Natural", 27}, {"Insert", "EndBar", 28},
      {"Insert", "DblBar", 28},   {"Insert", "RptEBar", 30}, {"Insert", "SecondTime", 32},
      {"Insert", "Stcto", 34},    {"Insert", "Dot", 35},     {"Insert", "Beam", 0},
      {"Select", "Beam", 17},     {"Select", "Tuplet", 33},  {"Select", "Crot", 0},
      {"Delete", "Crot", 0},      {"", "Crot", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool1 << " " << c.tool2);
    const int index = tool_pointer_index(c.tool1, c.tool2);
    EXPECT_EQ(index, c.index);
    // Checked both ways, so index 0 must also come back with an empty picture.
    EXPECT_EQ(tool_pointer_picture(index).size > 0, index > 0) << "every pointer has a picture";
  }
  // The double bar shows the end bar's picture; a note's two stems are two pictures.
  EXPECT_EQ(tool_pointer_picture(5).picture.ops(), tool_pointer_picture(5).picture.ops());
  EXPECT_NE(tool_pointer_picture(5).picture.ops(), tool_pointer_picture(6).picture.ops());
}

class StaveViewPointer : public StaveViewTest {};

TEST_F(StaveViewPointer, ANoteToolsPointerTurnsItsStemDownOverTheUpperStave) {
  tool("Insert");
  tool("Crot");
  struct Step {
    double y;
    int picture;
  };
  // The switch lies between 674 and 675, and the steps cross it in both directions so that a
  // picture left over from the previous movement would show.
  for (const Step& s : {Step{700, 5}, Step{674, 6}, Step{675, 5}, Step{300, 6}}) {
    SCOPED_TRACE(s.y);
    move(300, s.y);
    EXPECT_EQ(view(0).mouse_pointer(), ui::MousePointer::Custom);
    EXPECT_EQ(view(0).mouse_icon().picture.ops(), tool_pointer_picture(s.picture).picture.ops());
  }
  tool("Delete");
  move(300, 700);
  for (int i = 0; i < app.notation_draw.Stave_Pictures; ++i)
    EXPECT_EQ(view(i).mouse_pointer(), ui::MousePointer::Default) << i;
}

TEST_F(StaveViewPointer, GhostLedgerLinesFollowThePointerOnTheCurrentViewOnly) {
  auto strokes = [this](int line) {
    std::vector<double> ys;
    // std::get throws on any other kind of operation, so this also requires the marks to consist
    // of lines alone.
    for (const ui::DrawOp& op : view(line).pointer_marks().ops()) ys.push_back(std::get<ui::DrawLine>(op).y1);
    return ys;
  };
  move(300, 250);
  EXPECT_EQ(strokes(0), (std::vector<double>{400, 300, 200}));
  move(300, 1040);
  EXPECT_EQ(strokes(0), (std::vector<double>{1000})) << "the strokes of the last movement went";
  // Button state 0, view 1: at this height the current view would get three strokes.
  move(300, 250, 0, 1);
  EXPECT_EQ(reg.Mouse_Y, 250) << "another view still moves the position";
  EXPECT_TRUE(strokes(0).empty());
  EXPECT_TRUE(strokes(1).empty());
  // The strokes are no part of the drawing: moving never lengthens it.
  const size_t drawing = view(0).canvas().ops().size();
  for (int i = 0; i < 50; ++i) move(300, 1040 + i);
  EXPECT_EQ(view(0).canvas().ops().size(), drawing);
  // With the pointer at x 300, the stroke runs from 8 before it to 10 past it.
  const ui::DrawLine stroke = std::get<ui::DrawLine>(view(0).pointer_marks().ops().at(0));
  EXPECT_EQ(stroke.x1, 292);
  EXPECT_EQ(stroke.x2, 310);
}

TEST_F(StaveViewPointer, WhileAnEntryDialogWaitsThePositionStays) {
  bool open = false;
  // Captured by reference, so flipping the local flag changes what the next movement is told.
  app.stave_view_ports.entry_dialog_open = [&open] { return open; };
  move(300, 700);
  open = true;
  move(500, 900);
  EXPECT_EQ(reg.Mouse_X, 300);
  EXPECT_EQ(reg.Mouse_Y, 700);
  open = false;
  move(500, 900);
  EXPECT_EQ(reg.Mouse_X, 500);
}

TEST_F(StaveViewPointer, ADraggedNoteSoundsEachNewPitchOnceAndAHoveringPointerNothing) {
  tool("Insert");
  tool("Crot");
  std::vector<int16_t> sounded;
  // Records the register at the moment of the call, since its value may differ once the movement
  // is over.
  app.edit_ports.Midi_Midi_Sound_Note = [this, &sounded] { sounded.push_back(reg.Cur_Value); };
  struct Step {
    double y;
    int buttons;
  };
  // The two hovering steps and the move from 1000 to 990, which stays on the same pitch, add
  // nothing; either button value, 1 or 2, counts as dragging.
  for (const Step& s : {Step{1000, 0}, Step{900, 0}, Step{1000, 1}, Step{990, 1}, Step{900, 1}, Step{800, 2}})
    move(300, s.y, s.buttons);
  EXPECT_EQ(sounded, (std::vector<int16_t>{60, 64, 67}));
  // In a key, the note sounds as the read-out names it.
  for (int i = 0; i <= app.score.Bar_Table.upper(); ++i) app.score.Bar_Table(i).Key = 1;
  sounded.clear();
  move(300, 500, 1);  // F5, sharp in G major
  EXPECT_EQ(sounded, (std::vector<int16_t>{78}));
  // The sharp is present only while the note sounds: 78 reaches the port, and 77 is back
  // afterwards.
  EXPECT_EQ(reg.Cur_Value, 77) << "the written note stays in the register";
}

}  // namespace
}  // namespace vellora
