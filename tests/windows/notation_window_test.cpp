#include "windows/notation_window.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace vellora {
namespace {

// The editor's new page, asked for with the cursor on the first beat of the last bar: a clef
// change later in that bar still opens the new page.
TEST(NotationWindowNewPage, OpensWithTheClefAtTheEndOfThePageBeforeAndShowsIt) {
  test::TestApp t;
  Application& app = t.app;
  test::make_empty_score(app, 2, 8);  // 4 bars per stave and page
  test::add_event(app, 0, 1, 4,
                  ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 3, .Value = ClefCode::Treble});
  app.score.event(0, 1, 1, 1).Value = ClefCode::Bass;
  app.reg.Current_Bar = 4;
  app.reg.Current_Stave = 1;
  app.reg.Cursor_Beat = 1;

  app.Form1.Make_New_Page();

  EXPECT_EQ(app.score.Last_Page, 1);
  EXPECT_EQ(app.reg.Current_Page, 1);
  EXPECT_EQ(app.score.event(1, 0, 1, 1).Value, ClefCode::Treble);
  EXPECT_EQ(app.score.event(1, 1, 1, 1).Value, ClefCode::Treble) << "the change at beat 3 of the last bar";
  EXPECT_EQ(app.reg.Cursor_Beat, 1);
  EXPECT_EQ(app.Form1.page_redraws(), std::vector<int16_t>{1});
}

}  // namespace
}  // namespace vellora
