/*
 * Backs the program's clipboard, font and help services with Qt, converting text and paths at each
 * call. Loaded fonts are remembered by path with the number Qt gave them, which removal needs.
 * Both help requests go through one private open, which checks the page before it touches the
 * window.
 */
#include "qt/desktop_platform.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QUrl>

#include "qt/conversions.h"

namespace vellora::qt {

std::string QtClipboard::text() {
  QString text = QGuiApplication::clipboard()->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return from_widget_lines(text);
}

void QtClipboard::set_text(const std::string& text) {
  QGuiApplication::clipboard()->setText(to_widget_lines(text));
}

bool QtFonts::add_font(const std::string& path) {
  // A path added twice is registered once, so a single remove_font undoes both.
  if (loaded_.count(path) != 0) return true;
  const int id = QFontDatabase::addApplicationFont(QFile::decodeName(QByteArray::fromStdString(path)));
  // A failed load is not recorded, so the same path can be tried again.
  if (id < 0) return false;
  loaded_[path] = id;
  return true;
}

void QtFonts::remove_font(const std::string& path) {
  auto it = loaded_.find(path);
  if (it == loaded_.end()) return;
  QFontDatabase::removeApplicationFont(it->second);
  loaded_.erase(it);
}

DesktopHelp::DesktopHelp(std::string help_dir, ui::DialogService& dialogs)
    : help_dir_(std::move(help_dir)), dialogs_(dialogs) {}

void DesktopHelp::show_contents() { open({}); }

void DesktopHelp::show_topic(int topic) { open("topic-" + std::to_string(topic)); }

void DesktopHelp::open(const std::string& fragment) {
  const QString page =
      QFile::decodeName(QByteArray::fromStdString(help_dir_)) + QStringLiteral("/index.html");
  const QFileInfo file(page);
  if (!file.isFile() || !file.isReadable()) {
    dialogs_.message_box("The help page " + from_qstring(page) + " could not be opened.", ui::MsgButtons::Ok,
                         ui::MsgIcon::Exclamation, ui::kAppTitle);
    return;
  }
  QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
  // Topic 12 gives the fragment "topic-12"; the contents pass an empty one and the address gets
  // none.
  if (!fragment.empty()) url.setFragment(QString::fromStdString(fragment));
  // Made only after the page was found, and kept for later requests.
  if (window_ == nullptr) window_ = std::make_unique<HelpWindow>();
  window_->show_page(url);
}

DesktopPlatform::DesktopPlatform(const std::string& data_dir, ui::DialogService& dialogs)
    : help(data_dir + "/help", dialogs) {}

}  // namespace vellora::qt
