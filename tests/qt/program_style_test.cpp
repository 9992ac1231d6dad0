// The program's style draws every picture as the style beneath it draws it, and the program starts
// without loading an image-format plugin for the pictures its windows make.

#include "qt/program_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMdiSubWindow>
#include <QStyleFactory>
#include <cstdlib>
#include <memory>

#include "qt/program_desktop.h"

namespace vellora {
namespace {

// Whether the process has loaded a plugin from Qt's image-format folder.
bool image_plugin_loaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return true;
  return maps.readAll().contains("/imageformats/");
}

TEST(ProgramStyle, DrawsEveryPictureAsTheStyleBeneathIt) {
  const std::unique_ptr<QStyle> program = qt::make_program_style(QStringLiteral("Fusion"));
  const std::unique_ptr<QStyle> beneath(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_NE(beneath, nullptr);
  // The spin arrows, read without the style; the pictures made when first drawn.
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown, QStyle::SP_ToolBarHorizontalExtensionButton,
        QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_TitleBarMenuButton,
        QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton, QStyle::SP_TitleBarCloseButton,
        QStyle::SP_TitleBarNormalButton}) {
    SCOPED_TRACE(static_cast<int>(which));
    const QIcon mine = program->standardIcon(which);
    const QIcon theirs = beneath->standardIcon(which);
    EXPECT_EQ(mine.isNull(), theirs.isNull());
    EXPECT_EQ(mine.availableSizes(), theirs.availableSizes());
    for (const int size : {12, 16, 22, 32, 48, 128})
      for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(mine.actualSize(QSize(size, size), mode), theirs.actualSize(QSize(size, size), mode));
        EXPECT_EQ(mine.pixmap(size, mode).toImage(), theirs.pixmap(size, mode).toImage());
      }
  }
}

TEST(ProgramStyle, TheProgramStartsWithoutLoadingAnImagePlugin) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In a process of its own, so that no other test has loaded a plugin before.
  EXPECT_EXIT(
      {
        QApplication::setStyle(qt::make_program_style(QStringLiteral("Fusion")).release());
        test::ProgramDesktop d;
        QApplication::processEvents();
        // _Exit: the answer is the exit code, not what the libraries beneath leave at exit (the
        // leak checker of a sanitized build counts the font cache as lost).
        std::_Exit(d.frame != nullptr && !image_plugin_loaded() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(ProgramStyle, DocumentWindowsWearABlankEmblemAndTheApplicationNone) {
  test::ProgramDesktop d;
  QMdiSubWindow* notation = qobject_cast<QMdiSubWindow*>(d.front->widget(d.t.app.notation_window));
  ASSERT_NE(notation, nullptr);
  EXPECT_TRUE(QApplication::windowIcon().isNull());
  const QImage emblem = notation->windowIcon().pixmap(16).toImage();
  ASSERT_FALSE(emblem.isNull());
  for (int y = 0; y < emblem.height(); ++y)
    for (int x = 0; x < emblem.width(); ++x) ASSERT_EQ(qAlpha(emblem.pixel(x, y)), 0) << x << "," << y;
}

}  // namespace
}  // namespace vellora
