#include <gtest/gtest.h>

#include "ui/scripted_dialogs.h"

namespace vellora::ui {
namespace {

TEST(ScriptedDialogs, AnswersFromTheScriptAndRecordsEveryQuestion) {
  ScriptedDialogs d;
  d.answer_message(MsgAnswer::Cancel);
  d.answer_input("17");
  d.answer_file(std::string("/tmp/a.vel"));
  d.answer_file(std::nullopt);

  EXPECT_EQ(d.message_box("Save?", MsgButtons::YesNoCancel, MsgIcon::Question, "Vellora"), MsgAnswer::Cancel);
  // Unscripted: the first button.
  EXPECT_EQ(d.message_box("Again?", MsgButtons::YesNoCancel, MsgIcon::Question, "Vellora"), MsgAnswer::Yes);
  EXPECT_EQ(d.input_box("Goto Page", "Vellora", ""), "17");
  EXPECT_EQ(d.input_box("Goto Bar", "Vellora", ""), "");  // unscripted: cancelled
  EXPECT_EQ(d.open_file({.title = "Load Vellora File"}), "/tmp/a.vel");
  EXPECT_EQ(d.save_file({.title = "Save Vellora File"}), std::nullopt);
  d.beep();

  EXPECT_EQ(d.messages(), (std::vector<std::string>{"Save?", "Again?"}));
  ASSERT_EQ(d.asked().size(), 7u);
  EXPECT_EQ(d.asked()[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(d.asked()[4].kind, DialogKind::OpenFile);
  EXPECT_EQ(d.asked()[4].text, "Load Vellora File");
  EXPECT_EQ(d.beeps(), 1);
}

}  // namespace
}  // namespace vellora::ui
