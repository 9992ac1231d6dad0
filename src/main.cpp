// Vellora: builds the application object with the desktop's platform services and the Qt front
// end, shows the main frame and runs until the main frame has unloaded.

#include <QApplication>

#include "app/application.h"
#include "qt/desktop_platform.h"
#include "qt/front_end.h"
#include "qt/qt_dialogs.h"

int main(int argc, char** argv) {
  QApplication qt_app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vellora"));
  // The program decides when it ends: closing a window only asks it to unload.
  QApplication::setQuitOnLastWindowClosed(false);

  vellora::qt::QtDialogs dialogs;
  vellora::qt::DesktopPlatform desktop(VELLORA_SOURCE_DATA_DIR, dialogs);
  vellora::Application app(desktop.platform(), dialogs);
  vellora::qt::FrontEnd front_end(app.windows(), dialogs);

  const int token = app.MDIForm1.subscribe([&app](const vellora::ui::Control&) {
    if (app.quit_requested()) QCoreApplication::quit();
  });
  app.MDIForm1.show();
  const int status = app.quit_requested() ? 0 : QApplication::exec();
  app.MDIForm1.unsubscribe(token);
  return status;
}
