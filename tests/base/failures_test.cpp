/*
 * Pins the error box wording and how a failure scope turns failing steps into one report. The
 * scope holds a failed step's number until report_failures shows it through the scripted dialogs,
 * which record it, and clears the scope.
 */
#include <gtest/gtest.h>

#include "base/error_box.h"
#include "base/failure_scope.h"
#include "ui/scripted_dialogs.h"

namespace vellora {
namespace {

TEST(ErrorBox, StandardText) {
  // The match is exact: bare carriage returns part the lines and two spaces precede the number.
  EXPECT_EQ(error_box_text("Notation_ReOrder", 9),
            "WARNING!\rAn Error occured during the last process. \rIn Procedure Notation_ReOrder\rError Number  9");
  EXPECT_EQ(error_box_text("MDIForm_Load", 62),
            "WARNING!\rAn Error occured during the last process. \rIn Procedure MDIForm_Load\rError Number  62");
}

TEST(FailureScope, SkipsAFailingStepGoesOnAndReportsOnce) {
  ui::ScriptedDialogs dialogs;
  FailureScope scope("Some_Procedure");
  std::vector<int> ran;
  EXPECT_TRUE(scope.step([&] { ran.push_back(1); }));
  // The failure ends only this lambda; step catches it and returns false.
  EXPECT_FALSE(scope.step([&] {
    fail(kFailureSubscript);
    ran.push_back(99);  // never reached
  }));
  EXPECT_TRUE(scope.step([&] { ran.push_back(3); }));
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  ASSERT_TRUE(scope.pending());
  EXPECT_EQ(scope.number(), 9);

  ui::report_failures(dialogs, scope);
  ui::report_failures(dialogs, scope);  // cleared: nothing more
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, error_box_text("Some_Procedure", 9));
  EXPECT_EQ(dialogs.asked()[0].icon, ui::MsgIcon::Critical);
  EXPECT_FALSE(scope.pending());
}

TEST(FailureScope, LaterFailureIsTheOneReported) {
  FailureScope scope("P");
  scope.step([] { fail(kFailureSubscript); });
  // This replaces the pending 9 with 6.
  scope.step([] { fail(kFailureOverflow); });
  EXPECT_EQ(scope.number(), 6);
}

}  // namespace
}  // namespace vellora
