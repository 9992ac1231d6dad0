#pragma once
// The program on the desktop with a one-stave score of one note to click on: a crotchet B4 at beat
// 2 of the first bar, drawn on the middle line of the first stave view.

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <cstdint>

#include "qt/program_desktop.h"
#include "score/score_event.h"
#include "windows/notation/notation_window.h"

namespace vellora::test {

// Shows the note with the splash gone and returns its event id.
inline int32_t show_one_note(ProgramDesktop& d) {
  Application& app = d.t.app;
  app.SplashVel.unload();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  start_editing_empty_score(app, 1, 20);
  app.settings.Pic_Height = 110;
  app.edit_ports.Unload_Stave_Views();
  app.edit_ports.Notation_DefineStaves();
  const int32_t id = add_event(app, 0, 0, 1,
                               ScoreEvent{.Kind = EventKind::Note,
                                          .Beat = 2,
                                          .Value = 71,
                                          .Duration = 10,
                                          .GlyphY = 60,
                                          .GlyphChar = 'C',
                                          .StaffY = 700})
                         .EventId;
  app.edit_ports.redraw_page();
  return id;
}

// The note's head on the screen, from the first stave view's picture scale and its top band.
inline QPoint one_note_on_screen(const ProgramDesktop& d, const QWidget& stave) {
  const int band = d.t.app.notation_window.top_band();
  const QPoint at(static_cast<int>((135 + 131.25 + 5) * stave.width() / 1324.0),
                  band + static_cast<int>(700 * (stave.height() - band) / 1400.0));
  return stave.mapToGlobal(at);
}

}  // namespace vellora::test
