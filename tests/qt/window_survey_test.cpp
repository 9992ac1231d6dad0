// Every window of the program, shown as the program shows it, looked at as a transcriber meets it:
// each visible control has a size inside its window, each caption fits its box in the font it is
// drawn in, each control the keyboard reaches has a name of its own (not its value, not a sign, not
// its dialog's caption), option buttons are radio buttons and spin buttons one spin box to a
// screen reader, and no label reads out a bare sign.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMetaEnum>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qt/control_names.h"
#include "qt/program_desktop.h"
#include "support/test_data_folder.h"
#include "ui/buttons.h"
#include "ui/dialog_service.h"
#include "ui/tab_strip.h"

namespace vellora {
namespace {

struct Desktop : test::ProgramDesktop {
  Desktop() { t.app.SplashVel.unload(); }
  void menu(const std::string& name) { ASSERT_TRUE(ProgramDesktop::menu(name)) << name; }
};

// How the program brings each window up.
struct Showing {
  const char* window;
  std::function<void(Desktop&)> show;
  const char* how = "";
};

void PrintTo(const Showing& showing, std::ostream* out) { *out << showing.window << showing.how; }

const std::vector<Showing>& showings() {
  static const std::vector<Showing> kShowings = {
      {"MDIForm1", [](Desktop&) {}},
      {"Form1", [](Desktop&) {}},
      {"Form2", [](Desktop& d) { d.menu("Translate"); }},
      {"Form3", [](Desktop& d) { d.menu("StaveSet"); }},
      {"Form3",
       [](Desktop& d) {
         d.menu("StaveSet");
         d.t.app.settings_dialog.press_escape();
         d.menu("StaveSet");
       },
       "AfterCancel"},
      // The title page is a working window the program fills and reads but does not show yet.
      {"Form7", [](Desktop& d) { d.t.app.title_page_window.show(); }},
      {"Parts", [](Desktop& d) { d.menu("AssignPart"); }},
      // The MIDI import shows its progress window while it reads a file.
      {"MidiInfo", [](Desktop& d) { d.t.app.MidiInfo.show(); }},
      {"SplashVel", [](Desktop& d) { d.t.app.SplashVel.show(); }},
      {"AboutVel", [](Desktop& d) { d.menu("about"); }},
      {"Form4", [](Desktop& d) { d.menu("EventInfo"); }},
      {"Dynamics", [](Desktop& d) { d.menu("DynEx"); }},
      {"Dynamics",
       [](Desktop& d) {
         d.menu("DynEx");
         d.t.app.Dynamics.symbols_button.click();
       },
       "Symbols"},
      {"LyricsFrm", [](Desktop& d) { d.menu("Lyr"); }},
      {"TupletRatio", [](Desktop& d) { d.menu("TupRatio"); }},
      {"RptOption",
       [](Desktop& d) {
         d.menu("BrailleSet");
         d.t.app.settings_dialog.repeat_options_button.click();
       }},
      // The stave views' keys and clicks open these two.
      {"PageMarking", [](Desktop& d) { d.t.app.PageMarking.show(); }},
      {"Articulation", [](Desktop& d) { d.t.app.Articulation.show(); }},
      // It closes as soon as another window is activated: it is looked at while it is the active one.
      {"Fingering",
       [](Desktop& d) {
         // The frame takes the activation the splash leaves it first, so that it comes no later.
         d.frame->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
         QTest::qWait(200);
         d.menu("Fing");
         ASSERT_TRUE(QTest::qWaitForWindowActive(d.front->widget(d.t.app.Fingering)));
       }},
      // Playback shows the stop window while the score plays.
      {"Form5", [](Desktop& d) { d.t.app.stop_window.show(); }},
  };
  return kShowings;
}

// Known exceptions, each with its reason: window, control, what is excused.
struct Exception {
  const char* window;
  const char* control;
  const char* check;
  const char* reason;
};
const Exception kExceptions[] = {
    {"MDIForm1", "Label2", "size",
     "the top bar that places the zoom label comes with the zoom commands (Size_Table), not built yet"},
    {"MDIForm1", "Text1", "size",
     "the top bar that places the tempo box comes with the zoom commands (Size_Table), not built yet"},
    {"Form1", "Picture1", "size",
     "the stave views are sized by Notation_DefineStaves and Set_Pic_Height, not built yet"},
};

bool excused(const ui::Window& w, const ui::Control& c, const std::string& check) {
  for (const Exception& e : kExceptions)
    if (w.name() == e.window && c.name() == e.control && check == e.check) return true;
  return false;
}

std::string where(const ui::Window& w, const ui::Control& c) {
  return w.name() + "." + c.name() + (c.index() >= 0 ? "(" + std::to_string(c.index()) + ")" : "");
}

QString accessible(QWidget* widget, QAccessible::Text text) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  return iface != nullptr ? iface->text(text) : QString();
}

// What the control holds, which a screen reader speaks as its value.
QString value_of(QWidget* widget) {
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
  if (auto* text = qobject_cast<QTextEdit*>(widget)) return text->toPlainText();
  return accessible(widget, QAccessible::Value);
}

// True when the caption fits the widget in the widget's font: what it draws, ink included, stays
// inside the box. A top-aligned label draws its first line's baseline one ascent below its top.
bool caption_fits(QWidget* widget, QString* shown) {
  const QFontMetrics metrics(widget->font());
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    QString text = label->text();
    text.remove(u'&');
    *shown = text;
    if (text.isEmpty()) return true;
    const QRect room = label->contentsRect();
    const QRect ink = metrics.tightBoundingRect(text);
    if (metrics.horizontalAdvance(text) <= room.width() || !text.contains(u' ')) {
      const int baseline = label->alignment().testFlag(Qt::AlignVCenter)
                               ? (room.height() - metrics.height()) / 2 + metrics.ascent()
                               : metrics.ascent();
      return std::max(metrics.horizontalAdvance(text), ink.right() + 1) <= room.width() &&
             baseline + ink.top() >= 0 && baseline + ink.bottom() < room.height();
    }
    const QRect lines = metrics.boundingRect(room, Qt::TextWordWrap, text);
    return lines.width() <= room.width() &&
           lines.height() - metrics.descent() + std::max(0, ink.bottom()) < room.height();
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    QString text = button->text();
    text.remove(u'&');
    *shown = text;
    if (text.isEmpty()) return true;
    int indicator = 0;
    if (qobject_cast<QCheckBox*>(widget) != nullptr || qobject_cast<QRadioButton*>(widget) != nullptr) {
      const bool radio = qobject_cast<QRadioButton*>(widget) != nullptr;
      indicator = widget->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                                     : QStyle::PM_IndicatorWidth) +
                  widget->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                     : QStyle::PM_CheckBoxLabelSpacing);
    }
    const QRect ink = metrics.tightBoundingRect(text);
    return indicator + metrics.horizontalAdvance(text) <= widget->width() && ink.height() <= widget->height();
  }
  return true;
}

bool has_letter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// A name that says nothing: a single sign or punctuation mark, or the caption of a control drawn
// in the music font (a note, a turn), which a reader spells out character by character.
bool is_sign(const QString& name, const ui::Control& c) {
  const QString trimmed = name.trimmed();
  if (trimmed.size() == 1 && !trimmed.at(0).isLetterOrNumber()) return true;
  return c.font().name == "Vellora" && trimmed == QString::fromStdString(c.caption()).trimmed();
}

// What a reader says of a name: a caption's colon and the case of its letters are not heard.
std::string as_heard(const QString& name) {
  QString heard = name.trimmed().toLower();
  while (heard.endsWith(u':')) heard.chop(1);
  return heard.trimmed().toStdString();
}

// The window as a whole: its name is its own, not the main window's, and a window with a title bar
// shows its whole caption there, beside the bar's buttons.
void survey_window(Desktop& d, ui::Window& window, QWidget& top) {
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&top);
  ASSERT_NE(reader, nullptr);
  if (&window != &d.t.app.main_frame) {
    EXPECT_NE(reader->text(QAccessible::Name).toStdString(), ui::kAppTitle)
        << window.name() << " is named as the main window";
  }
  if (window.role() != ui::WindowRole::TopLevel || window.border_style() == ui::BorderStyle::None) return;
  // A window of its own with a title bar is a dialog, and says so.
  EXPECT_EQ(reader->role(), QAccessible::Dialog) << window.name();
  QFont title_font = QApplication::font();
  title_font.setBold(true);
  const int buttons = 4 * top.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const QString caption = QString::fromStdString(window.caption());
  EXPECT_GE(top.width(), QFontMetrics(title_font).horizontalAdvance(caption) + buttons)
      << window.name() << "'s title bar cuts \"" << window.caption() << "\"";
}

// The row of a frame's top border as it is drawn, without what stands in the frame: the first row,
// down a column near its right edge (clear of its caption), that differs from the row above the
// border; -1 for a frame that draws none.
int frame_top_border(QWidget& frame) {
  QImage drawn(frame.size(), QImage::Format_RGB32);
  drawn.fill(frame.palette().color(QPalette::Window));
  frame.render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  const int x = frame.width() - 6;
  if (x < 0) return -1;
  const QRgb background = drawn.pixel(x, 0);
  for (int y = 0; y < drawn.height(); ++y)
    if (std::abs(qGray(drawn.pixel(x, y)) - qGray(background)) > 16) return y;
  return -1;
}

// No control of a frame stands across the frame's top border: the border passes above the first
// row of controls, where the frame's caption stands.
void survey_frame(Desktop& d, ui::Window& window, const ui::Control& frame) {
  QWidget* box = d.front->widget(frame);
  if (box == nullptr || !box->isVisible()) return;
  const int border = frame_top_border(*box);
  if (border < 0) return;
  for (ui::Control* c : window.controls()) {
    if (c->container() != &frame || !c->visible()) continue;
    QWidget* widget = d.front->widget(*c);
    if (widget == nullptr || !widget->isVisible()) continue;
    const int top = widget->mapTo(box, QPoint(0, 0)).y();
    EXPECT_GT(top, border) << where(window, *c) << " stands across the top border of "
                           << where(window, frame);
  }
}

// Looks at every control of the window that is up now; failures name window and control.
void survey(Desktop& d, ui::Window& window) {
  QWidget* top = d.front->widget(window);
  ASSERT_NE(top, nullptr) << window.name();
  ASSERT_TRUE(top->isVisible()) << window.name() << " is not shown";
  survey_window(d, window, *top);
  // The controls the keyboard reaches here by what a reader says of them: two that sound the same
  // ("Beat" and "Beat:") could not be told apart.
  std::map<std::string, std::string> named;
  for (ui::Control* c : window.controls()) {
    QWidget* widget = d.front->widget(*c);
    if (widget == nullptr || !widget->isVisibleTo(top) || !c->visible()) continue;
    const std::string at = where(window, *c);
    if (c->kind() == ui::ControlKind::Frame) survey_frame(d, window, *c);
    // What the program enables the user can use: nothing greys it from outside.
    EXPECT_EQ(widget->isEnabled(), c->enabled() && window.enabled()) << at;
    if (!excused(window, *c, "size")) {
      EXPECT_GT(widget->width(), 0) << at;
      EXPECT_GT(widget->height(), 0) << at;
      const QRect inside = QRect(widget->mapTo(top, QPoint(0, 0)), widget->size()).intersected(top->rect());
      EXPECT_FALSE(inside.isEmpty()) << at << " lies outside its window";
      QString shown;
      EXPECT_TRUE(caption_fits(widget, &shown)) << at << " cuts off \"" << shown.toStdString() << "\"";
    }
    const QString name = accessible(widget, QAccessible::Name);
    if (widget->focusPolicy() & Qt::TabFocus) {
      EXPECT_FALSE(name.trimmed().isEmpty()) << at << " has no name";
      if (widget->isEnabled()) {
        const auto [other, fresh] = named.emplace(as_heard(name), at);
        EXPECT_TRUE(fresh) << at << " and " << other->second << " are both named \"" << name.toStdString()
                           << "\"";
      }
      EXPECT_EQ(name.toStdString(), name.trimmed().toStdString()) << at;
      const QString value = value_of(widget);
      if (!value.isEmpty()) {
        EXPECT_NE(name.toStdString(), value.toStdString()) << at << " is named by its value";
      }
      // A name without a letter is a value the control shows ("1:1", "100%") or a sign ("..."),
      // unless it is the fixed caption of a choice ("1:2", finger "3").
      const bool choice =
          c->kind() == ui::ControlKind::OptionButton || c->kind() == ui::ControlKind::CheckBox;
      if (!choice || name != QString::fromStdString(c->caption()).remove(u'&').simplified()) {
        EXPECT_TRUE(has_letter(name)) << at << " is named \"" << name.toStdString() << "\"";
      }
      // A dialog's controls are not named by the dialog: a document window's text is its document.
      if (window.role() == ui::WindowRole::TopLevel) {
        EXPECT_NE(name.toStdString(), QString::fromStdString(window.caption()).trimmed().toStdString())
            << at << " is named by its dialog's caption";
      }
    }
    // A button shows what it does: its caption, a picture, or the colour it stands for.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      EXPECT_TRUE(!button->text().trimmed().isEmpty() || !button->icon().isNull() ||
                  c->back_colour() != ui::kButtonFace)
          << at << " is a blank button";
    }
    // The keyboard stops at a spin button once, or at the box it steps, never at its two arrows.
    if (c->kind() == ui::ControlKind::SpinButton) {
      for (QWidget* arrow : widget->findChildren<QWidget*>()) {
        EXPECT_FALSE(arrow->focusPolicy() & Qt::TabFocus) << at << " has a stop inside";
      }
    }
    if (!name.isEmpty()) {
      EXPECT_FALSE(is_sign(name, *c)) << at << " reads \"" << name.toStdString() << "\"";
    }
    // A label that shows a value is never heard as the caption beside it, also while it is empty.
    if (c->kind() == ui::ControlKind::Label)
      if (const ui::Label* caption = static_cast<const ui::Label*>(c)->caption_label())
        if (QWidget* caption_widget = d.front->widget(*caption)) {
          EXPECT_NE(as_heard(name), as_heard(accessible(caption_widget, QAccessible::Name)))
              << at << " sounds as its caption \"" << caption->caption() << "\"";
        }
    if (c->kind() == ui::ControlKind::SpinButton && (widget->focusPolicy() & Qt::TabFocus)) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
      ASSERT_NE(iface, nullptr);
      EXPECT_EQ(iface->role(), QAccessible::SpinBox) << at;
      EXPECT_EQ(iface->childCount(), 0) << at << " shows its arrows as controls";
    }
    if (qobject_cast<QRadioButton*>(widget) != nullptr) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
      ASSERT_NE(iface, nullptr);
      EXPECT_EQ(iface->role(), QAccessible::RadioButton) << at;
    }
  }
}

// A window added to the program is surveyed too: the table above names every one.
TEST(WindowSurveyTable, ShowsEveryWindowOfTheProgram) {
  Desktop d;
  for (ui::Window* w : d.t.app.windows()) {
    const bool listed = std::any_of(showings().begin(), showings().end(),
                                    [&](const Showing& s) { return w->name() == s.window; });
    EXPECT_TRUE(listed) << w->name() << " is never surveyed";
  }
}

class WindowSurvey : public ::testing::TestWithParam<Showing> {};

// The window the showing brings up, null when there is none of its name.
ui::Window* shown_window(Desktop& d, const Showing& showing) {
  showing.show(d);
  QApplication::processEvents();
  for (ui::Window* w : d.t.app.windows())
    if (w->name() == showing.window) return w;
  return nullptr;
}

// Looks at the window as it stands, or at each tab of its tab strips in turn, as the user would
// switch to it; `tab` is -1 for a window without tabs.
template <typename Look>
void each_tab(ui::Window& window, Look look) {
  std::vector<ui::TabStrip*> strips;
  for (ui::Control* c : window.controls())
    if (c->kind() == ui::ControlKind::TabStrip) strips.push_back(static_cast<ui::TabStrip*>(c));
  if (strips.empty()) look(-1);
  for (ui::TabStrip* strip : strips) {
    for (int tab = 0; tab < strip->tabs(); ++tab) {
      strip->set_tab(tab);
      QApplication::processEvents();
      look(tab);
    }
  }
}

TEST_P(WindowSurvey, ControlsAreSizedFitTheirCaptionsAndAreNamed) {
  Desktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  ui::Window* window = shown_window(d, GetParam());
  ASSERT_NE(window, nullptr);
  each_tab(*window, [&](int tab) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    survey(d, *window);
  });
}

// What a screen reader is given of a window: each object it can reach, by role and name, in the
// order it walks them. Objects hidden from it are left out with what they hold.
void write_accessible_tree(QAccessibleInterface* iface, int depth, std::ostream& out) {
  if (iface == nullptr || iface->state().invisible) return;
  const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
  const char* role = roles.valueToKey(iface->role());
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << (role != nullptr ? role : "?") << " \""
      << iface->text(QAccessible::Name).toStdString() << "\"\n";
  for (int i = 0; i < iface->childCount(); ++i) write_accessible_tree(iface->child(i), depth + 1, out);
}

std::string file_text_or_empty(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names and roles a screen reader finds in every window, tab by tab, are those recorded in
// tests/data/accessible/: a change to the code behind a window (a renamed member, a moved handler)
// leaves them as they were. With VELLORA_WRITE_ACCESSIBLE_TREES set it records them afresh.
class AccessibleTree : public ::testing::TestWithParam<Showing> {};

TEST_P(AccessibleTree, IsTheOneRecorded) {
  Desktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  ui::Window* window = shown_window(d, GetParam());
  ASSERT_NE(window, nullptr);
  QWidget* top = d.front->widget(*window);
  ASSERT_NE(top, nullptr);
  std::ostringstream tree;
  each_tab(*window, [&](int tab) {
    if (tab >= 0) tree << "# tab " << tab << "\n";
    write_accessible_tree(QAccessible::queryAccessibleInterface(top), 0, tree);
  });
  const std::filesystem::path recorded =
      test::test_data_folder() / "accessible" / (std::string(GetParam().window) + GetParam().how + ".txt");
  if (std::getenv("VELLORA_WRITE_ACCESSIBLE_TREES") != nullptr) {
    std::filesystem::create_directories(recorded.parent_path());
    std::ofstream(recorded, std::ios::binary) << tree.str();
  }
  EXPECT_EQ(tree.str(), file_text_or_empty(recorded)) << recorded;
}

// One cycle of Tab in a dialog, from the control with the keyboard, visits every control the
// keyboard reaches once, wherever it stands (in a frame, on a tab), and a group of option buttons
// once: the keyboard never runs in a loop that leaves some controls out.
class TabCycle : public ::testing::TestWithParam<Showing> {};

TEST_P(TabCycle, VisitsEveryControlOnceAndEachGroupOfOptionsOnce) {
  Desktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  ui::Window* window = shown_window(d, GetParam());
  ASSERT_NE(window, nullptr);
  if (!qt::is_dialog(*window)) GTEST_SKIP() << "no dialog";
  QWidget* top = d.front->widget(*window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  each_tab(*window, [&](int tab) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    // What the cycle must meet: each control by the widget that stands for it.
    std::map<const QWidget*, const ui::Control*> reachable;
    for (ui::Control* c : window->controls())
      if (QWidget* w = d.front->widget(*c);
          w != nullptr && w->isVisibleTo(top) && w->isEnabled() &&
          (w->focusPolicy() & Qt::TabFocus || c->kind() == ui::ControlKind::OptionButton))
        reachable[w] = c;
    const auto control_with_keyboard = [&]() -> const ui::Control* {
      for (const QWidget* w = QApplication::focusWidget(); w != nullptr && w != top; w = w->parentWidget())
        if (auto found = reachable.find(w); found != reachable.end()) return found->second;
      return nullptr;
    };
    // The program hears of the window's activation first, which may give a control the keyboard.
    QTest::qWait(50);
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    std::map<const ui::Control*, int> visits;
    std::map<std::string, int> group_visits;
    for (size_t step = 0; step <= 2 * reachable.size() + 4; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      // What the program does when the keyboard moves comes before the next key, as with a person.
      QApplication::processEvents();
      if (const ui::Control* c = control_with_keyboard()) {
        if (c->kind() == ui::ControlKind::OptionButton)
          ++group_visits[static_cast<const ui::OptionButton*>(c)->group()];
        else
          ++visits[c];
      }
      if (QApplication::focusWidget() == start) break;
    }
    ASSERT_EQ(QApplication::focusWidget(), start) << "Tab never came back to where it began";
    for (const auto& [widget, c] : reachable) {
      if (c->kind() == ui::ControlKind::OptionButton)
        EXPECT_EQ(group_visits[static_cast<const ui::OptionButton*>(c)->group()], 1)
            << "the group of " << c->name();
      else
        EXPECT_EQ(visits[c], 1) << c->name();
    }
  });
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, TabCycle, ::testing::ValuesIn(showings()),
                         [](const ::testing::TestParamInfo<Showing>& param) {
                           return std::string(param.param.window) + param.param.how;
                         });

INSTANTIATE_TEST_SUITE_P(EveryWindow, AccessibleTree, ::testing::ValuesIn(showings()),
                         [](const ::testing::TestParamInfo<Showing>& param) {
                           return std::string(param.param.window) + param.param.how;
                         });

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowSurvey, ::testing::ValuesIn(showings()),
                         [](const ::testing::TestParamInfo<Showing>& param) {
                           return std::string(param.param.window) + param.param.how;
                         });

}  // namespace
}  // namespace vellora
