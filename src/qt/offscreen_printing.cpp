/*
 * Sets up what drawing a PDF without windows needs: the application object first, then the font,
 * which is removed again before the state releases the application.
 */
#include "qt/offscreen_printing.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include "qt/printer_job.h"

namespace vellora::qt {

struct OffscreenPrinting::State {
  // QGuiApplication refers to argc and argv for its whole life, so they are declared before `app`
  // and destroyed after it.
  int argc = 1;
  char name[20] = "vellora-batch-print";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QGuiApplication> app;
  int font = -1;
};

OffscreenPrinting::OffscreenPrinting(const std::string& font_dir) : state_(std::make_unique<State>()) {
  if (QCoreApplication::instance() == nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    state_->app = std::make_unique<QGuiApplication>(state_->argc, state_->argv);
  }
  state_->font = QFontDatabase::addApplicationFont(
      QFile::decodeName(QByteArray::fromStdString(font_dir + "/vellora.ttf")));
}

OffscreenPrinting::~OffscreenPrinting() {
  if (state_->font >= 0) QFontDatabase::removeApplicationFont(state_->font);
}

std::unique_ptr<platform::PrintJob> OffscreenPrinting::start_pdf_job(const std::string& path) {
  return qt::start_pdf_job(path, "Vellora");
}

}  // namespace vellora::qt
