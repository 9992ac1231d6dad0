// The stave pictures on screen take the mouse and keys: a double-click enters a note, keys choose
// the note value, the selection rectangle and a hairpin's legs show over the drawing, and a tool's
// pointer is its picture.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <filesystem>

#include "program_desktop.h"
#include "score/pitch_tables.h"

namespace vellora {
namespace {

class StaveViewInput : public ::testing::Test {
 protected:
  StaveViewInput() {
    test::make_empty_score(app, 1, 20);
    read_note_name_file(app.pitch, std::filesystem::path(VELLORA_SOURCE_DATA_DIR) / kNoteNameFile);
    app.settings.Pic_Height = 110;
    app.edit_ports.Notation_DefineStaves();
    app.Form1.show();
    app.edit_ports.redraw_page();
    widget = d.front->widget(app.Form1.Picture1(0));
  }
  // A point of the picture's own scale on the widget.
  QPoint at(double x, double y) const {
    return {static_cast<int>(x * widget->width() / 1324), static_cast<int>(y * widget->height() / 1400)};
  }
  void press_tool(ui::Toolbar& strip, const char* key) {
    for (int n = 1; n <= strip.button_count(); ++n)
      if (strip.button(n).key == key) strip.click_button(n);
  }

  test::ProgramDesktop d;
  Application& app = d.t.app;
  QWidget* widget = nullptr;
};

TEST_F(StaveViewInput, ADoubleClickEntersTheNoteAndKeysChooseTheNextValue) {
  ASSERT_NE(widget, nullptr);
  press_tool(app.MDIForm1.Toolbar1, "Insert");
  widget->setFocus();
  QTest::keyClick(widget, Qt::Key_3);  // crotchet
  ASSERT_EQ(app.tool.Duration_Code, 10);
  QTest::mouseMove(widget, at(135, 1000));
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at(135, 1000));
  QTest::keyClick(widget, Qt::Key_4);  // quaver
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at(266, 900));
  ASSERT_EQ(app.score.count(0, 0, 1), 5);
  EXPECT_EQ(app.score.event(0, 0, 1, 4).Value, 60);
  EXPECT_EQ(app.score.event(0, 0, 1, 4).Duration, 10);
  EXPECT_EQ(app.score.event(0, 0, 1, 5).Value, 64);
  EXPECT_EQ(app.score.event(0, 0, 1, 5).Duration, 8);
  EXPECT_TRUE(d.t.dialogs.messages().empty());
}

TEST_F(StaveViewInput, TheSelectionRectangleAndHairpinLegsShowOverTheDrawing) {
  ASSERT_NE(widget, nullptr);
  auto tinted = [this](QPoint p) {
    const QColor c = widget->grab().toImage().pixelColor(p);
    return c.blue() < 240 && c.red() > 200;  // light cyan over white
  };
  const QPoint inside = at(900, 200);
  EXPECT_FALSE(tinted(inside));
  app.Form1.Shape1(0).set_bounds({800, 100, 200, 200});
  app.Form1.Shape1(0).set_visible(true);
  app.Form1.Picture1(0).refresh();
  EXPECT_TRUE(tinted(inside));

  app.Form1.Shape1(0).set_visible(false);
  app.Form1.Line2(0).set_ends({300, 100, 600, 100});
  app.Form1.Line2(0).set_visible(true);
  app.Form1.Picture1(0).refresh();
  const QImage image = widget->grab().toImage();
  EXPECT_FALSE(tinted(inside));
  EXPECT_LT(qGray(image.pixel(at(450, 100))), 128) << "the leg is drawn";
}

TEST_F(StaveViewInput, ANoteToolsPointerIsItsPicture) {
  ASSERT_NE(widget, nullptr);
  press_tool(app.MDIForm1.Toolbar1, "Insert");
  press_tool(app.MDIForm1.Toolbar2, "Crot");
  QTest::mouseMove(widget, at(300, 900));
  EXPECT_EQ(widget->cursor().shape(), Qt::BitmapCursor);
  EXPECT_FALSE(widget->cursor().pixmap().isNull());
  press_tool(app.MDIForm1.Toolbar1, "Delete");
  QTest::mouseMove(widget, at(310, 900));
  EXPECT_NE(widget->cursor().shape(), Qt::BitmapCursor);
}

}  // namespace
}  // namespace vellora
