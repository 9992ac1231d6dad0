// Vellora: builds the application object with the desktop's platform services and the Qt front
// end, shows the main frame and runs until the main frame has unloaded.

#include <QApplication>
#include <optional>

#include "app/application.h"
#include "app/startup.h"
#include "config/build_folders.h"
#include "qt/desktop_platform.h"
#include "qt/first_exposure.h"
#include "qt/font_configuration_warm_up.h"
#include "qt/front_end.h"
#include "qt/playback_yield.h"
#include "qt/program_application.h"
#include "qt/program_style.h"
#include "qt/qt_dialogs.h"

int main(int argc, char** argv) {
  vellora::qt::FontConfigurationWarmUp font_configuration;
  // The menus stay in the main frame, as the program's windows arrange them, on every desktop;
  // asking the desktop for a global menu bar costs a round trip on the session bus at start-up.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  vellora::qt::ProgramApplication qt_app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vellora"));
  vellora::qt::install_program_style();
  // The program decides when it ends: closing a window only asks it to unload.
  QApplication::setQuitOnLastWindowClosed(false);

  vellora::qt::QtDialogs dialogs;
  vellora::qt::DesktopPlatform desktop(vellora::source_data_folder(), dialogs);
  vellora::Application app(desktop.platform(), dialogs);
  // The arguments Qt left (it takes its own out of argv), as the file system spells them: bytes,
  // whatever their encoding. Qt's own list of them is decoded text, in which a name that is not
  // UTF-8 loses its bytes.
  for (int i = 1; i < argc; ++i) app.arguments.emplace_back(argv[i]);
  vellora::qt::FrontEnd front_end(app.windows(), dialogs);
  // While the score plays, the window system paints and the stop window takes input.
  vellora::qt::PlaybackYield playback_yield(front_end, app.stop_window);
  app.playback_ports.yield = [&playback_yield] { playback_yield(); };
  vellora::platform::Clock& clock = desktop.platform().clock;
  app.playback_ports.wait_until = [&playback_yield, &clock](int64_t count) {
    playback_yield.wait_until(clock, count);
  };

  const int token = app.main_frame.subscribe([&app](const vellora::ui::Control&) {
    if (app.quit_requested()) QCoreApplication::quit();
  });
  font_configuration.wait();
  app.main_frame.show();
  // The rest of the start-up (the MIDI output above all) waits until the user sees the window.
  std::optional<vellora::qt::FirstExposure> on_screen;
  if (!app.quit_requested()) {
    if (QWidget* frame = front_end.widget(app.main_frame))
      on_screen.emplace(*frame, [&app] { vellora::finish_start_up(app); });
    else
      vellora::finish_start_up(app);
  }
  const int status = app.quit_requested() ? 0 : QApplication::exec();
  app.main_frame.unsubscribe(token);
  app.playback_ports.yield = [] {};
  app.playback_ports.wait_until = [&clock](int64_t count) { clock.sleep_until(count); };
  return status;
}
