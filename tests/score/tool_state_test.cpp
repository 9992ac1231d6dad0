/*
 * Checks how the tool selection and the main window's button bars change together. Set_Start_Tools
 * puts both into their starting state, Clear_Buttons switches the palette side off, and
 * Clear_Tools releases the edit actions. The edit mode survives both clearing calls, so a caller
 * that wants it reset must do that separately. The last test covers the windows shown at the start
 * and the Exit menu item.
 */
#include <gtest/gtest.h>

#include "app/startup.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// The mode and tool state are first set to other values, so the test passes only if
// Set_Start_Tools really writes them. A down_button of 0 means that no button is pressed.
TEST(ToolState, StartValues) {
  test::TestApp t;
  t.app.tool.Edit_Mode = EditMode::ModeDelete;
  t.app.tool.Tool_State = 3;
  Set_Start_Tools(t.app);
  const ToolState& tool = t.app.tool;
  EXPECT_EQ(tool.Tool_State, 1);
  EXPECT_EQ(tool.Duration_Code, 10);
  EXPECT_EQ(tool.Tool2_Key, "Crot");
  EXPECT_EQ(tool.Edit_Mode, EditMode::ModeNone);
  EXPECT_EQ(tool.Current_Part, 0);
  EXPECT_EQ(tool.Highlight_Colour, 10);
  EXPECT_EQ(tool.Quantise, 8);
  EXPECT_EQ(t.app.main_frame.palette_bar.down_button(), 3);
  EXPECT_EQ(t.app.main_frame.edit_action_bar.down_button(), 0);
}

// Tool_State 0 stands for a palette that is off, so the key and both indexes of the second tool
// are emptied with it.
TEST(ToolState, ClearButtonsSwitchesThePaletteOffAndKeepsTheEditMode) {
  test::TestApp t;
  Set_Start_Tools(t.app);
  t.app.tool.Edit_Mode = EditMode::ModeDelete;
  t.app.tool.Tool2_Index = 3;
  t.app.tool.Tool2_Prev_Index = 2;
  t.app.main_frame.Clear_Buttons();
  EXPECT_EQ(t.app.tool.Tool_State, 0);
  EXPECT_EQ(t.app.tool.Tool2_Key, "");
  EXPECT_EQ(t.app.tool.Tool2_Index, 0);
  EXPECT_EQ(t.app.tool.Tool2_Prev_Index, 0);
  EXPECT_EQ(t.app.tool.Edit_Mode, EditMode::ModeDelete);
  EXPECT_EQ(t.app.main_frame.palette_bar.down_button(), 0);
}

// Only the first tool's key and index are cleared here. Tool_State reads 1 afterwards, where
// Clear_Buttons would leave 0.
TEST(ToolState, ClearToolsReleasesTheActionsAndKeepsTheEditMode) {
  test::TestApp t;
  t.app.main_frame.edit_action_bar.click_button(3);
  t.app.tool.Tool1_Key = "Delete";
  t.app.tool.Tool1_Index = 1;
  t.app.tool.Edit_Mode = EditMode::ModeDelete;
  t.app.main_frame.Clear_Tools();
  EXPECT_EQ(t.app.main_frame.edit_action_bar.down_button(), 0);
  EXPECT_EQ(t.app.tool.Tool1_Key, "");
  EXPECT_EQ(t.app.tool.Tool1_Index, 0);
  EXPECT_EQ(t.app.tool.Edit_Mode, EditMode::ModeDelete);
  EXPECT_EQ(t.app.tool.Tool_State, 1);
}

TEST(MainFrame, StartsWithTitledWindowsAndExitEndsTheProgram) {
  test::TestApp t;
  t.app.main_frame.show();
  EXPECT_TRUE(t.app.notation_window.visible());
  EXPECT_FALSE(t.app.braille_window.visible());
  EXPECT_EQ(t.app.notation_window.caption(), "Notation - Untitled");
  EXPECT_EQ(t.app.braille_window.caption(), "Braille - Untitled");
  EXPECT_EQ(t.app.notation_window.mdi_parent(), &t.app.main_frame);
  ui::MenuItem* exit = t.app.main_frame.find_menu("Exit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->shortcut(), "Ctrl+F4");
  EXPECT_FALSE(t.app.quit_requested());
  // Exit raises a request flag rather than ending the process, which is why the test can go on to
  // read it.
  exit->click();
  EXPECT_TRUE(t.app.quit_requested());
}

}  // namespace
}  // namespace vellora
