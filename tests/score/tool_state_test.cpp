#include <gtest/gtest.h>

#include "app/startup.h"
#include "support/test_app.h"

namespace vellora {
namespace {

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
  EXPECT_EQ(t.app.MDIForm1.Toolbar2.down_button(), 3);
  EXPECT_EQ(t.app.MDIForm1.Toolbar1.down_button(), 0);
}

TEST(ToolState, ClearButtonsSwitchesThePaletteOffAndKeepsTheEditMode) {
  test::TestApp t;
  Set_Start_Tools(t.app);
  t.app.tool.Edit_Mode = EditMode::ModeDelete;
  t.app.tool.Tool2_Index = 3;
  t.app.tool.Tool2_Prev_Index = 2;
  t.app.MDIForm1.Clear_Buttons();
  EXPECT_EQ(t.app.tool.Tool_State, 0);
  EXPECT_EQ(t.app.tool.Tool2_Key, "");
  EXPECT_EQ(t.app.tool.Tool2_Index, 0);
  EXPECT_EQ(t.app.tool.Tool2_Prev_Index, 0);
  EXPECT_EQ(t.app.tool.Edit_Mode, EditMode::ModeDelete);
  EXPECT_EQ(t.app.MDIForm1.Toolbar2.down_button(), 0);
}

TEST(ToolState, ClearToolsReleasesTheActionsAndKeepsTheEditMode) {
  test::TestApp t;
  t.app.MDIForm1.Toolbar1.click_button(3);
  t.app.tool.Tool1_Key = "Delete";
  t.app.tool.Tool1_Index = 1;
  t.app.tool.Edit_Mode = EditMode::ModeDelete;
  t.app.MDIForm1.Clear_Tools();
  EXPECT_EQ(t.app.MDIForm1.Toolbar1.down_button(), 0);
  EXPECT_EQ(t.app.tool.Tool1_Key, "");
  EXPECT_EQ(t.app.tool.Tool1_Index, 0);
  EXPECT_EQ(t.app.tool.Edit_Mode, EditMode::ModeDelete);
  EXPECT_EQ(t.app.tool.Tool_State, 1);
}

TEST(MainFrame, StartsWithTitledWindowsAndExitEndsTheProgram) {
  test::TestApp t;
  t.app.MDIForm1.show();
  EXPECT_TRUE(t.app.Form1.visible());
  EXPECT_FALSE(t.app.Form2.visible());
  EXPECT_EQ(t.app.Form1.caption(), "Notation - Untitled");
  EXPECT_EQ(t.app.Form2.caption(), "Braille - Untitled");
  EXPECT_EQ(t.app.Form1.mdi_parent(), &t.app.MDIForm1);
  ui::MenuItem* exit = t.app.MDIForm1.find_menu("Exit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->shortcut(), "Ctrl+F4");
  EXPECT_FALSE(t.app.quit_requested());
  exit->click();
  EXPECT_TRUE(t.app.quit_requested());
}

}  // namespace
}  // namespace vellora
