// The front end makes a window's widgets when the window first comes up or the program first needs
// them, not while the program starts: a window the program has not shown yet must still do all
// the program asks of it, and show everything written to it meanwhile once it comes up.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QWidget>
#include <string>
#include <vector>

#include "playback/midi_messages.h"
#include "qt/program_desktop.h"
#include "qt/settling_checks.h"
#include "qt/window_binder.h"
#include "ui/picture_box.h"
#include "ui/text_box.h"

namespace vellora {
namespace {

// The top-level widgets standing for a window, found by its caption without asking the front end
// (which would make them).
int widgets_titled(const std::string& caption) {
  int found = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowTitle() == QString::fromStdString(caption)) ++found;
  return found;
}

TEST(WindowsBoundWhenNeeded, TheSettingsDialogPutAwayWhileStartingShowsAllWrittenToItWhenFirstShown) {
  test::ProgramDesktop d;
  Application& app = d.t.app;
  // Reading the preferences brings the dialog up and puts it away again while the program starts,
  // and the start-up writes the settings, printers and embosser into its controls.
  ASSERT_TRUE(app.settings_dialog.loaded());
  ASSERT_FALSE(app.settings_dialog.visible());
  EXPECT_EQ(widgets_titled(app.settings_dialog.caption()), 0);

  app.settings_dialog.show();
  // On the screen once the window system has run.
  EXPECT_TRUE(test::settles([&] { return widgets_titled(app.settings_dialog.caption()) == 1; }));
  EXPECT_TRUE(d.front->widget(app.settings_dialog)->isVisible());
  int texts = 0;
  for (ui::Control* control : app.settings_dialog.controls()) {
    QWidget* widget = d.front->widget(*control);
    if (widget == nullptr) continue;
    EXPECT_EQ(widget->testAttribute(Qt::WA_Disabled), !control->enabled()) << control->name();
    if (auto* line = qobject_cast<QLineEdit*>(widget);
        line != nullptr && control->kind() == ui::ControlKind::TextBox) {
      EXPECT_EQ(line->text().toStdString(), static_cast<ui::TextBox*>(control)->text()) << control->name();
      ++texts;
    }
  }
  EXPECT_GT(texts, 0);
}

// An entered note sounds through the stop window's timer, the window never shown: the note stops
// after its length all the same, and the window is not made only to run its timer.
TEST(WindowsBoundWhenNeeded, ATimerOfAWindowNeverShownFires) {
  test::ProgramDesktop d;
  Application& app = d.t.app;
  ASSERT_FALSE(app.stop_window.visible());
  app.midi_state.Midi_Enabled = 1;
  d.t.fakes.midi.opened_device = 0;
  app.settings.Score_Tempo = 960;  // a crotchet lasts a sixteenth of a second
  app.reg.pending.Value = 60;
  app.reg.pending.Accidental = 0;
  app.tool.Duration_Code = 10;
  app.reg.Current_Stave = 0;
  app.edit_ports.Midi_Midi_Sound_Note(app.tool.Duration_Code);
  ASSERT_TRUE(app.stop_window.NoteOffTimer.running());
  const std::vector<uint32_t>& sent = d.t.fakes.midi.messages;
  ASSERT_FALSE(sent.empty());
  const uint32_t note_off = app.midi_state.Pending_Note_Off;
  EXPECT_TRUE(test::settles([&] { return sent.back() == note_off; }));
  EXPECT_FALSE(app.stop_window.NoteOffTimer.running());
  EXPECT_FALSE(app.stop_window.visible());
  ASSERT_NE(d.front->binder(app.stop_window), nullptr);
  EXPECT_FALSE(d.front->binder(app.stop_window)->bound());
  EXPECT_EQ(widgets_titled(app.stop_window.caption()), 0);
}

// What the program writes into a picture, and reads back of it, moves on by the screen's fonts,
// whether or not the picture's window has had its widgets made.
struct PreviewDrawn {
  std::vector<ui::DrawOp> ops;
  double end_y;
  double line;
  double width;
};

PreviewDrawn draw_stave_preview(Application& app) {
  app.window_ports.Display_Stave_Settings();
  ui::PictureBox& preview = app.settings_dialog.stave_preview_view;
  const ui::Graphics& g = preview.graphics();
  // What the drawing left, where the last line written leaves the text position, and what a text
  // would take.
  return PreviewDrawn{preview.canvas().ops(), g.CurrentY, g.TextHeight(), g.TextWidth("Allegro 120")};
}

TEST(WindowsBoundWhenNeeded, APictureOfAWindowNeverShownMeasuresAsOnTheScreen) {
  test::ProgramDesktop never_shown;
  ASSERT_FALSE(never_shown.t.app.settings_dialog.visible());
  const PreviewDrawn unseen = draw_stave_preview(never_shown.t.app);

  test::ProgramDesktop bound;
  ASSERT_NE(bound.front->widget(bound.t.app.settings_dialog.stave_preview_view), nullptr);
  const PreviewDrawn seen = draw_stave_preview(bound.t.app);

  ASSERT_FALSE(unseen.ops.empty());
  EXPECT_EQ(unseen.ops, seen.ops);
  EXPECT_DOUBLE_EQ(unseen.end_y, seen.end_y);
  EXPECT_DOUBLE_EQ(unseen.line, seen.line);
  EXPECT_DOUBLE_EQ(unseen.width, seen.width);
}

}  // namespace
}  // namespace vellora
