// The application object binds every port the layers below call upward: one left empty would
// fail the first time a procedure asks for it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "platform/fake_platform.h"
#include "support/test_app.h"
#include "ui/scripted_dialogs.h"

namespace vellora {
namespace {

std::vector<std::string> unbound_ports(const Application& app) {
  std::vector<std::string> unbound;
  app.each_port([&](const char* name, bool bound) {
    if (!bound) unbound.emplace_back(name);
  });
  return unbound;
}

TEST(Ports, TheApplicationAsTheProgramMakesItBindsEveryPort) {
  // As main() makes it, with the fakes in place of the desktop's services.
  platform::FakePlatform fakes;
  ui::ScriptedDialogs dialogs;
  Application app(fakes.platform(), dialogs);
  EXPECT_EQ(unbound_ports(app), std::vector<std::string>{});
  int ports = 0;
  app.each_port([&](const char*, bool) { ++ports; });
  EXPECT_GT(ports, 0);
}

TEST(Ports, AnEmptyPortIsNamed) {
  platform::FakePlatform fakes;
  ui::ScriptedDialogs dialogs;
  Application app(fakes.platform(), dialogs);
  app.edit_ports.redraw_bar = nullptr;
  app.window_ports.Size_Table = nullptr;
  EXPECT_EQ(unbound_ports(app), (std::vector<std::string>{"redraw_bar", "Size_Table"}));
}

TEST(Ports, TheStaveViewsAndTheStavePreviewAreDrawn) {
  platform::FakePlatform fakes;
  ui::ScriptedDialogs dialogs;
  Application app(fakes.platform(), dialogs);
  test::make_empty_score(app, 1, 20);
  app.edit_ports.Notation_DefineStaves();
  EXPECT_EQ(app.Form1.Picture1.count(), 10);  // one stave, 20 bars a page: ten system lines
  app.edit_ports.redraw_page();
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(app.Form1.Picture1(i).canvas().ops().empty());
  app.edit_ports.Unload_Stave_Views();
  EXPECT_EQ(app.Form1.Picture1.count(), 1);
  app.window_ports.Display_Stave_Settings();
  EXPECT_FALSE(app.Form3.Picture1.canvas().ops().empty());
  EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
}  // namespace vellora
