#pragma once
// The whole program on the desktop, as it starts: the application object with the recording
// platform, its two fonts added as the desktop platform adds them, the Qt front end, the main frame
// shown.

#include <QFontDatabase>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <string>

#include "config/build_folders.h"
#include "qt/front_end.h"
#include "support/test_app.h"

namespace vellora::test {

struct ProgramDesktop {
  ProgramDesktop() {
    for (const char* file : {"vellora.ttf", "nrvbrl.ttf"})
      QFontDatabase::addApplicationFont(
          QString::fromStdString((vellora::build_font_folder() / file).string()));
    front = std::make_unique<qt::FrontEnd>(t.app.windows(), t.dialogs);
    t.app.main_frame.show();
    frame = qobject_cast<QMainWindow*>(front->widget(t.app.main_frame));
  }
  // Chooses a command of the main frame's menus by its name, as a click on it does.
  bool menu(const std::string& name) {
    for (const auto& top : t.app.main_frame.menus())
      if (ui::MenuItem* item = top->find(name)) {
        item->click();
        return true;
      }
    return false;
  }

  TestApp t;
  std::unique_ptr<qt::FrontEnd> front;
  QMainWindow* frame = nullptr;
};

}  // namespace vellora::test
