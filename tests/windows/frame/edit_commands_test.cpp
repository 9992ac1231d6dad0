#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "config/program_folder.h"
#include "editing/editing_fixture.h"
#include "score/undo_snapshot.h"
#include "support/test_data_folder.h"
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
    a.main_frame.find_menu("Paste")->set_enabled(std::string(c.entry) == "Paste");
    a.reg.Active_Editor = 2;
    fresh.fakes.clipboard.content = c.clipboard_before;
    a.braille_window.braille_box.set_text("ABCDEF");
    a.braille_window.braille_box.set_sel_start(2);
    a.braille_window.braille_box.set_sel_length(2);
    a.reg.Braille_Changed = false;
    a.main_frame.find_menu(c.entry)->click();
    EXPECT_EQ(a.braille_window.braille_box.text(), c.text);
    EXPECT_EQ(fresh.fakes.clipboard.content, c.clipboard);
    EXPECT_EQ(a.main_frame.find_menu("Paste")->enabled(), c.paste_enabled);
    EXPECT_EQ(a.reg.Braille_Changed, c.text != "ABCDEF");
  }
}

// Undo is offered only while it has something to put back: not after start-up, nor after a
// snapshot that no change followed (a click that placed nothing takes one). Given then all the
// same, it changes nothing, and the next load asks no question on its account.
TEST(EditMenu, UndoIsOfferedOnlyWithSomethingToPutBack) {
  test::TestApp t;
  Application& app = t.app;
  seed_program_folder(t.folder, installed_data_folder());
  app.main_frame.show();
  finish_start_up(app);
  ui::MenuItem& undo = *app.main_frame.find_menu("Undo");
  EXPECT_FALSE(undo.enabled());

  Notation_Save_Undo(app.score, app.reg);
  app.edit_ports.redraw_page();
  EXPECT_FALSE(undo.enabled());
  app.main_frame.Undo_Click();
  EXPECT_FALSE(app.reg.Score_Changed);
  t.dialogs.answer_file((test::test_data_folder() / "midi/triplets.mid").string());
  app.main_frame.find_menu("File")->find("Load")->find("Midi")->click();
  EXPECT_TRUE(t.dialogs.messages().empty()) << "the load asked to save";
  // Nor is there anything to undo after an import, whatever its steps took a snapshot of.
  EXPECT_FALSE(undo.enabled());
  app.reg.Score_Changed = false;
  const ScoreTables imported = app.score;
  app.main_frame.Undo_Click();
  EXPECT_TRUE(app.score.Score == imported.Score);
  EXPECT_FALSE(app.reg.Score_Changed);

  // An edit after the snapshot: now there is something to undo, and once undone nothing more.
  Notation_Save_Undo(app.score, app.reg);
  const int16_t count = app.score.count(0, 0, 1);
  test::add_event(app, 0, 0, 1, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
  app.edit_ports.redraw_page();
  EXPECT_TRUE(undo.enabled());
  undo.click();
  EXPECT_EQ(app.score.count(0, 0, 1), count);
  EXPECT_TRUE(app.reg.Score_Changed);
  EXPECT_FALSE(undo.enabled());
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
  void click(const char* entry) { app.main_frame.find_menu(entry)->click(); }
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
  app.main_frame.find_menu("Paste")->set_enabled(false);
  click("Cut");
  EXPECT_TRUE(app.main_frame.find_menu("Paste")->enabled());
  ASSERT_EQ(score.count(0, 0, kBar), 1);
  EXPECT_TRUE(reg.Score_Changed);
  select(0, 0, 6);
  click("Paste");
  ASSERT_EQ(score.count(0, 0, 6), 1);
  EXPECT_EQ(at(1, 0, 6).Value, 62);
  // Undo takes the paste away; the bar the block was cut from stays cut. Then there is nothing left
  // to undo: Undo is no longer offered, and given all the same it changes nothing.
  ui::MenuItem& undo = *app.main_frame.find_menu("Undo");
  EXPECT_TRUE(undo.enabled());
  reg.Score_Changed = false;
  click("Undo");
  EXPECT_EQ(score.count(0, 0, 6), 0);
  EXPECT_EQ(score.count(0, 0, kBar), 1);
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_FALSE(undo.enabled());
  reg.Score_Changed = false;
  app.main_frame.Undo_Click();
  EXPECT_EQ(score.count(0, 0, 6), 0);
  EXPECT_EQ(score.count(0, 0, kBar), 1);
  EXPECT_FALSE(reg.Score_Changed);
  // With the braille window last in focus Undo leaves the notation alone.
  select(0, 0, 6);
  click("Paste");
  ASSERT_TRUE(undo.enabled());
  reg.Active_Editor = 2;
  click("Undo");
  EXPECT_EQ(score.count(0, 0, 6), 1);
}

}  // namespace
}  // namespace vellora
