// The stave views on the desktop: the mouse and keys as Qt delivers them reach the stave views'
// handlers in the picture's own scale at every zoom step, a double-click enters a note where it
// lands, and the main frame's status area shows its whole read-out, each value named by its caption
// for a screen reader, in a narrow frame and a wide one.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "qt/program_desktop.h"
#include "windows/frame/main_frame.h"
#include "windows/notation/notation_window.h"
#include "windows/notation/stave_views.h"

namespace vellora {
namespace {

struct Received {
  std::string what;
  int index = 0;
  int button = 0;
  int shift = 0;
  double x = 0;
  double y = 0;
  int key = 0;
  bool operator==(const Received&) const = default;
};

// The same handler with the same arguments, the position within a rounding of the scale.
testing::AssertionResult same(const std::vector<Received>& got, const std::vector<Received>& expected) {
  bool alike = got.size() == expected.size();
  for (size_t i = 0; alike && i < got.size(); ++i) {
    const Received& a = got[i];
    const Received& b = expected[i];
    alike = a.what == b.what && a.index == b.index && a.button == b.button && a.shift == b.shift &&
            a.key == b.key && std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6;
  }
  if (alike) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << "got";
  for (const Received& r : got)
    failure << " " << r.what << "(" << r.index << ", " << r.button << ", " << r.shift << ", " << r.x << ", "
            << r.y << ", " << r.key << ")";
  return failure;
}

// A double-click as the desktop delivers it: the first press and release, then the second press
// as a double-click, and its release.
void double_click(QWidget* widget, QPoint at) {
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// A turn of the mouse wheel over the middle of `widget` that no control takes, as it comes on to
// the document window that holds it.
void turn_wheel(QWidget* widget, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* window = widget;
  while (window != nullptr && qobject_cast<QMdiSubWindow*>(window) == nullptr)
    window = window->parentWidget();
  ASSERT_NE(window, nullptr);
  const QPointF at = widget->mapTo(window, QPointF(widget->width() / 2.0, widget->height() / 2.0));
  QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(window, &wheel);
}

std::ostream& operator<<(std::ostream& out, const Received& r) {
  return out << r.what << "(" << r.index << ", button " << r.button << ", shift " << r.shift << ", " << r.x
             << ", " << r.y << ", key " << r.key << ")";
}

struct StaveDesktop : test::ProgramDesktop {
  StaveDesktop() {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
    t.app.SplashVel.unload();
    test::make_empty_score(t.app, 1, 20);
    stave_size(110);
  }
  Application& app() { return t.app; }
  void stave_size(int16_t pic_height) {
    t.app.settings.Pic_Height = pic_height;
    t.app.edit_ports.Unload_Stave_Views();
    t.app.edit_ports.Notation_DefineStaves();
    t.app.edit_ports.redraw_page();
    QApplication::processEvents();
  }
  QWidget* stave(int line) { return front->widget(t.app.notation_window.stave_views(line)); }
  // The first stave view's widget holds the band above it too: a point of a picture in its widget.
  QPoint in_widget(int line, QPoint at) const {
    return line == 0 ? at + QPoint(0, t.app.notation_window.top_band()) : at;
  }
  int picture_height(int line) {
    return stave(line)->height() - (line == 0 ? t.app.notation_window.top_band() : 0);
  }
  QString name_of(const ui::Control& control) const {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(front->widget(control));
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
  }
};

TEST(StaveViewInput, MouseAndKeysReachTheHandlersInThePicturesScale) {
  StaveDesktop d;
  std::vector<Received> got;
  NotationWindow::StaveViewHandlers& h = d.app().notation_window.stave_view;
  h.MouseDown = [&got](int i, const ui::MouseEvent& e) {
    got.push_back({"down", i, e.button, e.shift, e.x, e.y});
  };
  h.MouseUp = [&got](int i, const ui::MouseEvent& e) {
    got.push_back({"up", i, e.button, e.shift, e.x, e.y});
  };
  h.MouseMove = [](int, const ui::MouseEvent&) {};
  h.Click = [&got](int i) { got.push_back({"click", i}); };
  h.DblClick = [&got](int i) { got.push_back({"dblclick", i}); };
  h.KeyDown = [&got](int i, int key, int shift) { got.push_back({"keydown", i, 0, shift, 0, 0, key}); };
  h.KeyPress = [&got](int i, int& ascii) { got.push_back({"keypress", i, 0, 0, 0, 0, ascii}); };
  h.KeyUp = [&got](int i, int key, int shift) { got.push_back({"keyup", i, 0, shift, 0, 0, key}); };
  h.GotFocus = [](int) {};
  h.LostFocus = [](int) {};

  struct Case {
    int16_t pic_height;
    QPoint at;  // pixels in the picture
  };
  for (const Case& c : {Case{50, QPoint(100, 20)}, Case{110, QPoint(550, 55)}, Case{110, QPoint(1, 109)},
                        Case{170, QPoint(1600, 10)}}) {
    SCOPED_TRACE(testing::Message() << "height " << c.pic_height << " at " << c.at.x() << "," << c.at.y());
    d.stave_size(c.pic_height);
    QWidget* stave = d.stave(1);
    ASSERT_NE(stave, nullptr);
    ASSERT_EQ(stave->size(), QSize(10 * c.pic_height, c.pic_height));
    // The picture's scale: 1324 across its width, 1400 down its height.
    const double x = c.at.x() * 1324.0 / stave->width();
    const double y = c.at.y() * 1400.0 / stave->height();
    got.clear();
    QTest::mousePress(stave, Qt::LeftButton, Qt::NoModifier, c.at);
    QTest::mouseRelease(stave, Qt::LeftButton, Qt::NoModifier, c.at);
    EXPECT_TRUE(same(got, {{"down", 1, 1, 0, x, y}, {"up", 1, 1, 0, x, y}, {"click", 1}}));
    got.clear();
    QTest::mousePress(stave, Qt::RightButton, Qt::ShiftModifier, c.at);
    QTest::mouseRelease(stave, Qt::RightButton, Qt::ShiftModifier, c.at);
    ASSERT_GE(got.size(), 2u);
    got.resize(2);
    EXPECT_TRUE(same(got, {{"down", 1, 2, 1, x, y}, {"up", 1, 2, 1, x, y}}));
  }

  // A double-click as the program expects it: the first click whole, then the double-click and
  // its release.
  // On the first picture, below the band above it, which takes no clicks.
  QWidget* stave = d.stave(0);
  const int band = d.app().notation_window.top_band();
  const QPoint at(300, 40);
  const double x = at.x() * 1324.0 / stave->width();
  const double y = at.y() * 1400.0 / (stave->height() - band);
  got.clear();
  double_click(stave, at + QPoint(0, band));
  EXPECT_TRUE(same(got, {{"down", 0, 1, 0, x, y},
                         {"up", 0, 1, 0, x, y},
                         {"click", 0},
                         {"dblclick", 0},
                         {"up", 0, 1, 0, x, y}}));
  got.clear();
  double_click(stave, QPoint(300, band / 2));
  EXPECT_TRUE(got.empty()) << "a click in the band above the first stave reached the stave view";

  // Keys go to the stave view with the focus: down with the key code and shift state, the
  // character, then up.
  stave->activateWindow();
  stave->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(stave->hasFocus());
  got.clear();
  QTest::keyClick(stave, Qt::Key_2);
  EXPECT_TRUE(same(
      got,
      {{"keydown", 0, 0, 0, 0, 0, '2'}, {"keypress", 0, 0, 0, 0, 0, '2'}, {"keyup", 0, 0, 0, 0, 0, '2'}}));
  got.clear();
  QTest::keyClick(stave, Qt::Key_Q, Qt::ShiftModifier);
  std::vector<Received> q;
  for (const Received& r : got)
    if (r.key == 'Q' || r.key == 'q') q.push_back(r);
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0], (Received{"keydown", 0, 0, 1, 0, 0, 'Q'}));
  EXPECT_EQ(q[1].what, "keypress");
  EXPECT_EQ(q[2], (Received{"keyup", 0, 0, 1, 0, 0, 'Q'}));
}

TEST(StaveViewInput, ADoubleClickEntersTheNoteWhereItLands) {
  StaveDesktop d;
  Application& app = d.app();
  struct Case {
    int16_t pic_height;
    double x, y;  // in the picture's scale
    int bar, beat, value;
  };
  // Beat 1 of bar 1 stands at x 135, beat 3 of bar 2 at 712 + 2 x 140; y 1000 is C4, 650 C5. An
  // inserted note follows the notes before it in its bar, wherever in the bar it is dropped.
  for (const Case& c : {Case{110, 135, 1000, 1, 1, 60}, Case{50, 712 + 280, 650, 2, 1, 72},
                        Case{170, 135 + 131.25, 900, 1, 2, 64}}) {
    SCOPED_TRACE(testing::Message() << "height " << c.pic_height << " at " << c.x << "," << c.y);
    d.stave_size(c.pic_height);
    for (const char* key : {"Insert", "Crot"})
      for (ui::Toolbar* strip : {&app.main_frame.edit_action_bar, &app.main_frame.palette_bar})
        for (int n = 1; n <= strip->button_count(); ++n)
          if (strip->button(n).key == key && !strip->button(n).down) strip->click_button(n);
    QWidget* stave = d.stave(0);
    const QPoint at(static_cast<int>(std::lround(c.x * stave->width() / 1324.0)),
                    static_cast<int>(std::lround(c.y * d.picture_height(0) / 1400.0)));
    const int before = app.score.count(0, 0, static_cast<int16_t>(c.bar));
    double_click(stave, d.in_widget(0, at));
    ASSERT_EQ(app.score.count(0, 0, static_cast<int16_t>(c.bar)), before + 1);
    bool found = false;
    for (int slot = 1; slot <= app.score.count(0, 0, static_cast<int16_t>(c.bar)); ++slot) {
      const ScoreEvent& e = app.score.event(0, 0, static_cast<int16_t>(c.bar), static_cast<int16_t>(slot));
      if (e.kind_code() == EventKind::Note && e.Beat == c.beat && e.Value == c.value) found = true;
    }
    EXPECT_TRUE(found);
  }
}

// The stave view that has the keyboard tells a screen reader where its cursor stands, in one
// sentence that follows the read-out as it changes; the others keep no cursor that could be stale.
TEST(StaveViewInput, TheStaveViewWithTheKeyboardDescribesWhereItsCursorStands) {
  StaveDesktop d;
  MainFrame& frame = d.app().main_frame;
  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
  const auto description = [&d](int line) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(d.stave(line));
    return iface != nullptr ? iface->text(QAccessible::Description).toStdString() : std::string("none");
  };
  const auto read_out = [&frame] {
    return "Stave: " + frame.stave_value.caption() + ", Bar: " + frame.bar_value.caption() +
           ", Note: " + frame.note_value.caption() + ", Beat: " + frame.beat_value.caption();
  };
  struct Move {
    int line;
    QPoint at;
  };
  std::string said_before;
  // y 39 is the F line of the view, y 47 lower down.
  for (const Move& m : {Move{0, {120, 39}}, Move{0, {120, 47}}, Move{1, {120, 39}}}) {
    SCOPED_TRACE(m.line);
    // The keyboard comes to the view from elsewhere, as after a click in it.
    d.front->widget(frame.palette_bar)->setFocus(Qt::TabFocusReason);
    d.stave(m.line)->setFocus(Qt::MouseFocusReason);
    QTest::mouseMove(d.stave(m.line), d.in_widget(m.line, m.at));
    QApplication::processEvents();
    const std::string said = description(m.line);
    if (said_before.empty()) {
      EXPECT_EQ(said, "Stave: 1, Bar: 1, Note: F5, Beat: 1");
    }
    EXPECT_EQ(said, read_out());
    // A step down the same view is another note.
    if (m.line == 0 && !said_before.empty()) {
      EXPECT_NE(said, said_before);
    }
    EXPECT_EQ(description(1 - m.line).find("Stave:"), std::string::npos) << description(1 - m.line);
    said_before = said;
  }
}

// The ledger strokes that follow the pointer below the stave go when the pointer leaves the view,
// and no zoom after brings them back.
TEST(StaveViewInput, TheLedgerStrokesThatFollowThePointerGoWhenItLeavesTheView) {
  StaveDesktop d;
  Application& app = d.app();
  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
  const auto strokes = [&app] { return app.notation_window.stave_views(0).pointer_marks().ops().size(); };
  QTest::mouseMove(d.stave(0), d.in_widget(0, QPoint(300, 100)));  // y 1273: ledger lines below
  QApplication::processEvents();
  ASSERT_GT(strokes(), 0u);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(d.stave(0), &leave);
  EXPECT_EQ(strokes(), 0u);
  d.stave_size(170);
  EXPECT_EQ(strokes(), 0u);
}

// The wheel over the notation, which no stave view takes, scrolls the page down (a notch towards
// the transcriber) and up, and with Shift across, as in every desktop program.
TEST(StaveViewInput, TheWheelScrollsTheNotationDownAndWithShiftAcross) {
  StaveDesktop d;
  Application& app = d.app();
  d.stave_size(170);
  ui::ScrollBar& down = app.notation_window.vertical_scroll_bar;
  ui::ScrollBar& across = app.notation_window.horizontal_scroll_bar;
  down.set_value(down.min());
  across.set_value(across.min());
  ASSERT_TRUE(down.visible() && across.visible()) << "the page is larger than the window";
  turn_wheel(d.stave(1), QPoint(0, -120));
  const int one_down = down.value();
  EXPECT_GT(one_down, down.min());
  EXPECT_EQ(across.value(), across.min());
  turn_wheel(d.stave(1), QPoint(0, -120), Qt::ShiftModifier);
  EXPECT_EQ(down.value(), one_down);
  EXPECT_GT(across.value(), across.min());
  turn_wheel(d.stave(1), QPoint(0, 120));
  EXPECT_EQ(down.value(), down.min());
  // The pictures moved with the bars.
  QApplication::processEvents();
  EXPECT_LT(d.stave(1)->x(), 0);
}

TEST(StaveViewInput, TheStatusAreaShowsWholeInANarrowAndAWideFrameAndNamesEachValue) {
  StaveDesktop d;
  MainFrame& frame = d.app().main_frame;
  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
  QWidget* stave = d.stave(0);
  stave->setFocus(Qt::OtherFocusReason);
  QTest::mouseMove(stave, d.in_widget(0, QPoint(120, 39)));  // x 144, beat 1 of bar 1; y 496, the F line
  QApplication::processEvents();
  struct Pair {
    ui::Label& caption;
    ui::Label& value;
    const char* name;    // as a screen reader hears the value
    const char* widest;  // the widest value the label shows
  };
  const Pair pairs[] = {{frame.events_or_page_caption, frame.events_or_page_value, "No. Events: 3", "999"},
                        {frame.x_or_line_caption, frame.x_or_line_value, "X: 144", "1324"},
                        {frame.y_or_position_caption, frame.y_or_position_value, "Y: 496", "1400"},
                        {frame.stave_caption, frame.stave_value, "Stave: 1", "16"},
                        {frame.bar_caption, frame.bar_value, "Bar: 1", "9999"},
                        {frame.note_caption, frame.note_value, "Note: F5", "F#5"},
                        {frame.midi_number_caption, frame.midi_number_value, "MIDI #: 77", "128"},
                        {frame.beat_caption, frame.beat_value, "Beat: 1", "16"},
                        {frame.ticks_caption, frame.ticks_value, "Ticks: 0", "63"}};
  for (const Pair& p : pairs) EXPECT_EQ(d.name_of(p.value), p.name);
  // They stand in the frame's status bar, where a screen reader's key for the status reads them.
  for (const Pair& p : pairs) {
    QAccessibleInterface* value = QAccessible::queryAccessibleInterface(d.front->widget(p.value));
    ASSERT_NE(value, nullptr);
    QAccessibleInterface* holder = value->parent();
    ASSERT_NE(holder, nullptr) << p.name;
    EXPECT_EQ(holder->role(), QAccessible::StatusBar) << p.name;
  }
  // The braille window's captions name the same values.
  frame.events_or_page_caption.set_caption("Page:");
  frame.events_or_page_value.set_caption("3");
  EXPECT_EQ(d.name_of(frame.events_or_page_value), "Page: 3");

  for (int width : {800, 1600}) {
    SCOPED_TRACE(width);
    d.frame->resize(width, 600);
    QApplication::processEvents();
    ASSERT_EQ(d.frame->width(), width);
    std::vector<QRect> taken;
    for (const Pair& p : pairs) {
      for (ui::Label* label : {&p.caption, &p.value}) {
        SCOPED_TRACE(label->name());
        auto* widget = qobject_cast<QLabel*>(d.front->widget(*label));
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
        const QRect place(widget->mapTo(d.frame, QPoint(0, 0)), widget->size());
        EXPECT_GE(place.left(), 0);
        EXPECT_LE(place.right(), width - 1);
        for (const QRect& other : taken) EXPECT_FALSE(place.intersects(other));
        taken.push_back(place);
        const QString text = label == &p.value ? QString(p.widest) : widget->text();
        EXPECT_LE(QFontMetrics(widget->font()).horizontalAdvance(text), widget->width())
            << text.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace vellora
