// The application object binds every port the layers below and the windows call upward: one left
// empty would fail the first time a procedure asks for it, so a walk over every port finds it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "platform/fake_platform.h"
#include "support/test_app.h"
#include "ui/scripted_dialogs.h"

namespace vellora {
namespace {

std::vector<std::string> unbound_ports(const Application& app) {
  std::vector<std::string> unbound;
  app.each_port([&](const std::string& name, bool bound) {
    if (!bound) unbound.push_back(name);
  });
  std::sort(unbound.begin(), unbound.end());
  return unbound;
}

std::vector<std::string> all_ports(const Application& app) {
  std::vector<std::string> names;
  app.each_port([&](const std::string& name, bool) { names.push_back(name); });
  return names;
}

TEST(Ports, TheApplicationAsTheProgramMakesItBindsEveryPort) {
  // As main() makes it, with the fakes in place of the desktop's services.
  platform::FakePlatform fakes;
  ui::ScriptedDialogs dialogs;
  Application app(fakes.platform(), dialogs);
  EXPECT_EQ(unbound_ports(app), std::vector<std::string>{});
}

// The walk meets the ports where they are declared, with nobody listing them: the groups of the
// contexts, the windows' own ports and their groups, and the loose ones of the application.
TEST(Ports, TheWalkMeetsEveryKindOfPortAndNamesAnEmptyOne) {
  platform::FakePlatform fakes;
  ui::ScriptedDialogs dialogs;
  Application app(fakes.platform(), dialogs);
  const std::vector<std::string> names = all_ports(app);
  for (const char* name :
       {"edit_ports.redraw_bar", "window_ports.Size_Table", "braille_layout.links.Build_Braille_Bar",
        "progress.on_refresh", "Build_Braille_Page_Lyrics", "Form7.show_status", "Form7.read_settings",
        "Form1.draw_page", "Form1.stave_view.DblClick", "playback_ports.yield",
        "frame_ports.press_palette_button"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // Each port is met once.
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());

  app.edit_ports.redraw_bar = nullptr;
  app.window_ports.Size_Table = nullptr;
  app.title_page_window.show_status = nullptr;
  // In byte order, as unbound_ports sorts them: capitals first.
  EXPECT_EQ(unbound_ports(app), (std::vector<std::string>{"Form7.show_status", "edit_ports.redraw_bar",
                                                          "window_ports.Size_Table"}));
}

// A port enters its set as it is made and leaves it as it goes; a set within another is walked with
// it for as long as it lives.
TEST(Ports, APortIsFoundByBeingMade) {
  ui::PortSet root;
  struct Group : ui::PortGroup {
    using PortGroup::PortGroup;
    ui::Port<int(int)> twice{this, "twice"};
    ui::Port<void()> idle{this, "idle"};
  };
  std::vector<std::pair<std::string, bool>> seen;
  const auto walk = [&] {
    seen.clear();
    root.each_port([&](const std::string& name, bool bound) { seen.emplace_back(name, bound); });
    return seen;
  };
  ui::Port<void()> loose{&root, "loose"};
  {
    Group group(root, "group");
    group.twice = [](int x) { return 2 * x; };
    EXPECT_EQ(group.twice(21), 42);
    EXPECT_EQ(walk(), (std::vector<std::pair<std::string, bool>>{
                          {"loose", false}, {"group.twice", true}, {"group.idle", false}}));
    ui::PortSet window("Form9");
    ui::Port<void()> shown{&window, "shown"};
    root.include(window);
    EXPECT_EQ(walk().back(), (std::pair<std::string, bool>{"Form9.shown", false}));
  }
  EXPECT_EQ(walk(), (std::vector<std::pair<std::string, bool>>{{"loose", false}}));
}

TEST(Ports, TheStaveViewsAndTheStavePreviewAreDrawn) {
  platform::FakePlatform fakes;
  ui::ScriptedDialogs dialogs;
  Application app(fakes.platform(), dialogs);
  test::make_empty_score(app, 1, 20);
  app.edit_ports.Notation_DefineStaves();
  EXPECT_EQ(app.notation_window.stave_views.count(), 10);  // one stave, 20 bars a page: ten system lines
  app.edit_ports.redraw_page();
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(app.notation_window.stave_views(i).canvas().ops().empty());
  app.edit_ports.Unload_Stave_Views();
  EXPECT_EQ(app.notation_window.stave_views.count(), 1);
  app.window_ports.Display_Stave_Settings();
  EXPECT_FALSE(app.settings_dialog.stave_preview_view.canvas().ops().empty());
  EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
}  // namespace vellora
