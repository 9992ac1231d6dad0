// Qt carries no exception through its event loop. A failure that escapes the handling of an
// event, and memory running out while a window is bound or shown above all, is said in the
// standard error box; the program goes on with the score it holds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextEdit>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "base/failure.h"
#include "qt/program_desktop.h"
#include "support/allocation_limit.h"
#include "support/temp_folder.h"

namespace vellora {
namespace {

// Fails as a handler of the program may, on the events of one type.
class FailingFilter : public QObject {
 public:
  explicit FailingFilter(std::function<void()> fail) : fail_(std::move(fail)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::User) fail_();
    return false;
  }

 private:
  std::function<void()> fail_;
};

TEST(FailureInEvent, AFailureThatEscapesAnEventIsSaidAndTheProgramGoesOn) {
  test::ProgramDesktop d;
  QWidget* box = d.front->widget(d.t.app.braille_window.braille_box);
  ASSERT_NE(box, nullptr);
  const struct {
    const char* what;
    std::function<void()> fail;
    int number;
  } cases[] = {
      {"memory ran out", [] { throw std::bad_alloc(); }, kFailureOutOfMemory},
      {"a subscript out of range", [] { fail(kFailureSubscript); }, kFailureSubscript},
      {"any other", [] { throw std::logic_error("no such state"); }, 51},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    d.t.dialogs.forget();
    FailingFilter filter(c.fail);
    box->installEventFilter(&filter);
    QEvent event(QEvent::User);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(box, &event));
    box->removeEventFilter(&filter);
    // The window the event was for names it.
    EXPECT_EQ(d.t.dialogs.messages(), std::vector<std::string>{error_box_text("Form2", c.number)});
  }
}

// Braille pages of about `bytes` bytes, as a braille music file holds them.
std::string braille_of(std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += "A \"DEFG #CJ ;K @<3\r\n";
  return text;
}

// The braille window comes up with a long document whose every other character is coloured, as a
// translation colours its lyrics and expressions: the widget formats it run by run as it is bound,
// the first time the program returns to the event loop. With no memory left for that, the window
// says so, stands empty and takes no typing, and the score stays; the next braille it is given
// shows again.
TEST(FailureInEvent, MemoryRunningOutAsTheBrailleWindowComesUpIsSaidAndTheScoreStays) {
  test::ProgramDesktop d;
  Application& app = d.t.app;
  test::make_empty_score(app, 2, 8);
  test::add_event(app, 0, 1, 2, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 64, .Duration = 10});
  const ScoreTables score = app.score;
  ASSERT_FALSE(app.braille_window.visible());
  ui::RichText coloured = ui::plain_rich_text(braille_of(1 << 20));
  for (std::size_t i = 0; i < coloured.formats.size(); i += 2) coloured.formats[i].colour = ui::kRed;
  app.braille_window.braille_box.set_content(coloured);
  app.main_frame.Braille_Click();
  {
    const test::AllocationLimit memory(1 << 20);
    for (int i = 0; i < 5; ++i) EXPECT_NO_THROW(QApplication::processEvents());
    EXPECT_TRUE(memory.refused());
  }
  EXPECT_EQ(d.t.dialogs.messages(), std::vector<std::string>{error_box_text("Form2", kFailureOutOfMemory)});
  EXPECT_TRUE(app.score.Score == score.Score);
  auto* text = qobject_cast<QTextEdit*>(d.front->widget(app.braille_window.braille_box));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isVisible());
  EXPECT_TRUE(text->toPlainText().isEmpty());
  EXPECT_TRUE(text->isReadOnly());

  app.braille_window.braille_box.set_text("ABC\r\nDEF\r\n");
  EXPECT_EQ(text->toPlainText(), QStringLiteral("ABC\nDEF\n"));
  EXPECT_FALSE(text->isReadOnly());
}

// With the braille window up, a load shows its text in the window at once; with no memory left for
// the window's copy of it, the load is refused in words, and the window keeps the braille it showed.
TEST(FailureInEvent, ALoadTheBrailleWindowHasNoMemoryForIsRefusedInWords) {
  test::ProgramDesktop d;
  Application& app = d.t.app;
  app.braille_window.show();
  app.braille_window.braille_box.set_text("KEEP\r\n");
  app.braille_window.keep_as_made();
  app.reg.Braille_Changed = false;
  auto* text = qobject_cast<QTextEdit*>(d.front->widget(app.braille_window.braille_box));
  ASSERT_NE(text, nullptr);
  app.main_frame.File_Path = "/scores/open.vel";
  const std::filesystem::path file = d.t.folder / "long.brm";
  const std::string braille = braille_of(1 << 20);
  test::write_bytes(file, braille);
  // Memory for the file read, none for the window's copy of it.
  ui::ScopedBinding<void(const std::string&)> short_of_memory(
      app.braille_file_ports.show_braille_text,
      [&, show = app.braille_file_ports.show_braille_text.binding()](const std::string& shown) {
        const test::AllocationLimit memory(shown.size() / 2);
        show(shown);
      });
  d.t.dialogs.answer_file(file.string());
  EXPECT_NO_THROW(d.menu("Load_Braille"));
  EXPECT_EQ(d.t.dialogs.messages(),
            std::vector<std::string>{"The braille music file is too large to show: there is not enough "
                                     "memory.\r\n" +
                                     file.string()});
  EXPECT_EQ(app.braille_window.braille_box.text().size(), 6u);
  EXPECT_EQ(text->toPlainText(), QStringLiteral("KEEP\n"));
  EXPECT_FALSE(text->isReadOnly());
  EXPECT_FALSE(app.reg.Braille_Changed);
  EXPECT_EQ(app.main_frame.File_Path, "/scores/open.vel");
}

}  // namespace
}  // namespace vellora
