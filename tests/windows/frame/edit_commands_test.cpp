#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/editing_fixture.h"
#include "windows/frame/main_frame.h"

namespace vellora {
namespace {

// The braille side of the Edit menu, with the braille window's text "ABCDEF" and "CD" selected.
TEST(EditMenu, TheEditMenuOnTheBrailleSideWorksOnTheSelectionAndTheClipboard) {
  struct Case {
    const char* entry;
    std::string clipboard_before, text, clipboard;
    bool paste_enabled;
  };
  // A page-end mark and a colour mark in the clipboard.
  const std::string marks =
      "z\x01\x1B"
      "b";
  for (const Case& c :
       {Case{"Copy", "x", "ABCDEF", "CD", true}, Case{"Cut", "x", "ABEF", "CD", true},
        Case{"Paste", "12\n3", "AB12\r\n3EF", "12\n3", true}, Case{"Paste", marks, "ABZBEF", marks, true},
        Case{"Del_Sel", "x", "ABEF", "x", false}, Case{"Undo", "x", "ABCDEF", "x", false}}) {
    SCOPED_TRACE(testing::Message() << c.entry << " " << c.clipboard_before);
    test::TestApp fresh;
    Application& a = fresh.app;
    // Paste is offered only once something was copied.
    a.MDIForm1.find_menu("Paste")->set_enabled(std::string(c.entry) == "Paste");
    a.reg.Active_Editor = 2;
    fresh.fakes.clipboard.content = c.clipboard_before;
    a.Form2.Text1.set_text("ABCDEF");
    a.Form2.Text1.set_sel_start(2);
    a.Form2.Text1.set_sel_length(2);
    a.reg.Braille_Changed = false;
    a.MDIForm1.find_menu(c.entry)->click();
    EXPECT_EQ(a.Form2.Text1.text(), c.text);
    EXPECT_EQ(fresh.fakes.clipboard.content, c.clipboard);
    EXPECT_EQ(a.MDIForm1.find_menu("Paste")->enabled(), c.paste_enabled);
    EXPECT_EQ(a.reg.Braille_Changed, c.text != "ABCDEF");
  }
}

// The notation side: bar 3 of stave 0 holds notes at beats 1 and 2 (x 266.25) at StaffY 700; the
// rectangle covers beat 2.
class NotationEditMenu : public test::EditingTest {
 protected:
  void SetUp() override {
    fill({test::note(1, 0, 10), test::note(2, 0, 10, 62)});
    for (int i = 1; i <= 2; ++i) score.event(0, 0, kBar, i).StaffY = 700;
    take_undo_snapshot(score, 0);
    select_rectangle(260, 600, 20, 200);
  }
  void click(const char* entry) { app.MDIForm1.find_menu(entry)->click(); }
};

TEST_F(NotationEditMenu, EachEntryActsOnTheEditorThatHadTheFocusLast) {
  struct Case {
    const char* entry;
    int16_t editor;
    int kept;    // events left in bar 3
    int copied;  // events in the notation clipboard, -1 for none taken
  };
  for (const Case& c : {Case{"Copy", 1, 2, 1}, Case{"Copy", 0, 2, 1}, Case{"Copy", 2, 2, -1},
                        Case{"Cut", 1, 1, 1}, Case{"Cut", 0, 2, -1}, Case{"Cut", 2, 2, -1},
                        Case{"Del_Sel", 1, 1, -1}, Case{"Del_Sel", 0, 2, -1}, Case{"Del_Sel", 2, 2, -1}}) {
    SCOPED_TRACE(testing::Message() << c.entry << " with editor " << c.editor);
    score.Copy_Buffer.clear();
    score.count(0, 0, kBar) = 0;
    fill({test::note(1, 0, 10), test::note(2, 0, 10, 62)});
    for (int i = 1; i <= 2; ++i) score.event(0, 0, kBar, i).StaffY = 700;
    select_rectangle(260, 600, 20, 200);
    reg.Active_Editor = c.editor;
    click(c.entry);
    EXPECT_EQ(score.count(0, 0, kBar), c.kept);
    EXPECT_EQ(score.Copy_Buffer.empty() ? -1 : score.Copy_Buffer[0].Kind, c.copied);
  }
}

TEST_F(NotationEditMenu, CutThenPasteElsewhereThenUndoTwice) {
  reg.Active_Editor = 1;
  app.MDIForm1.find_menu("Paste")->set_enabled(false);
  click("Cut");
  EXPECT_TRUE(app.MDIForm1.find_menu("Paste")->enabled());
  ASSERT_EQ(score.count(0, 0, kBar), 1);
  EXPECT_TRUE(reg.Score_Changed);
  select(0, 0, 6);
  click("Paste");
  ASSERT_EQ(score.count(0, 0, 6), 1);
  EXPECT_EQ(at(1, 0, 6).Value, 62);
  // Undo takes the paste away; the bar the block was cut from stays cut.
  for (int time = 0; time < 2; ++time) {
    reg.Score_Changed = false;
    click("Undo");
    EXPECT_EQ(score.count(0, 0, 6), 0);
    EXPECT_EQ(score.count(0, 0, kBar), 1);
    EXPECT_TRUE(reg.Score_Changed);
  }
  // With the braille window last in focus Undo leaves the notation alone.
  select(0, 0, 6);
  click("Paste");
  reg.Active_Editor = 2;
  click("Undo");
  EXPECT_EQ(score.count(0, 0, 6), 1);
}

}  // namespace
}  // namespace vellora
