#include "qt/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>
#include <utility>
#include <vector>

#include "qt/any_name_file_dialog.h"
#include "qt/conversions.h"
#include "qt/help_window.h"
#include "qt/print_dialog.h"

namespace vellora::qt {

namespace {

QString title_or_default(const std::string& title) {
  return to_qstring(title.empty() ? ui::kAppTitle : title);
}

// Message texts break lines with CR (or CR LF).
QString message_lines(const std::string& text) { return to_widget_lines(text); }

// What a screen reader calls a message box: its title, or for one the program titles with its own
// name alone (the main window's name) its message's first line, which says what the box is.
QString message_name(const std::string& text, const std::string& title) {
  if (!title.empty() && title != ui::kAppTitle) return to_qstring(title);
  const QString first = message_lines(text).section(u'\n', 0, 0).simplified();
  return first.isEmpty() ? title_or_default(title) : first;
}

std::vector<std::pair<QMessageBox::StandardButton, ui::MsgAnswer>> buttons_of(ui::MsgButtons buttons) {
  using B = QMessageBox::StandardButton;
  using A = ui::MsgAnswer;
  switch (buttons) {
    case ui::MsgButtons::Ok:
      return {{B::Ok, A::Ok}};
    case ui::MsgButtons::OkCancel:
      return {{B::Ok, A::Ok}, {B::Cancel, A::Cancel}};
    case ui::MsgButtons::AbortRetryIgnore:
      return {{B::Abort, A::Abort}, {B::Retry, A::Retry}, {B::Ignore, A::Ignore}};
    case ui::MsgButtons::YesNoCancel:
      return {{B::Yes, A::Yes}, {B::No, A::No}, {B::Cancel, A::Cancel}};
    case ui::MsgButtons::YesNo:
      return {{B::Yes, A::Yes}, {B::No, A::No}};
    case ui::MsgButtons::RetryCancel:
      return {{B::Retry, A::Retry}, {B::Cancel, A::Cancel}};
    case ui::MsgButtons::OkHelp:
      return {{B::Ok, A::Ok}, {B::Help, A::Help}};
  }
  return {{B::Ok, A::Ok}};
}

QMessageBox::Icon icon_of(ui::MsgIcon icon) {
  switch (icon) {
    case ui::MsgIcon::None:
      return QMessageBox::NoIcon;
    case ui::MsgIcon::Critical:
      return QMessageBox::Critical;
    case ui::MsgIcon::Question:
      return QMessageBox::Question;
    case ui::MsgIcon::Exclamation:
      return QMessageBox::Warning;
    case ui::MsgIcon::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

// The window a dialog belongs to: the active one when it opens, or while the desktop has not yet
// made active again the window the dialog before gave the keyboard back to, that one. When the
// dialog closes, its window takes the keyboard back, its shortcuts with it, whether or not a
// window manager would give it back.
class Owner {
 public:
  explicit Owner(QPointer<QWidget>& handed_back)
      : window_(QApplication::activeWindow()), handed_back_(handed_back) {
    if (window_ == nullptr && handed_back_ != nullptr && handed_back_->isVisible()) window_ = handed_back_;
    // The help window asks nothing: a dialog that opens while it is active (a warning shown again
    // after its Help button) belongs to the program, and the help stays readable beside it.
    if (dynamic_cast<HelpWindow*>(window_.data()) != nullptr) window_ = nullptr;
    // With no window active, the dialog belongs to the program's main window.
    if (window_ == nullptr)
      for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) != nullptr && top->parentWidget() == nullptr && top->isVisible())
          window_ = top;
  }
  ~Owner() {
    if (window_ == nullptr || !window_->isVisible()) return;
    window_->activateWindow();
    handed_back_ = window_;
  }
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;
  QWidget* window() const { return window_; }

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget>& handed_back_;
};

// The window that owns `window`: its parent, or the window it stands in front of.
QWindow* owner_of(const QWindow* window) {
  return window->parent() != nullptr ? window->parent() : window->transientParent();
}

// Whether the modal window `modal` keeps the keyboard from `window`: a window it owns never, every
// other window when it is modal to the program, else the window it is modal to, that window's
// owners, and whatever they own.
bool blocked_by(const QWindow& modal, const QWindow* window) {
  if (window == &modal || modal.isAncestorOf(window, QWindow::IncludeTransients)) return false;
  if (modal.modality() != Qt::WindowModal) return true;
  for (const QWindow* w = window; w != nullptr; w = owner_of(w))
    for (const QWindow* m = owner_of(&modal); m != nullptr; m = owner_of(m))
      if (m == w) return true;
  return false;
}

// While `box` is the modal window on top, a window it blocks that the desktop makes active (one
// the program asked to bring forward a moment before it came up, as the main window a box before
// gave the keyboard back to, or the help its Help button opened) hands the keyboard straight back
// to it: Qt would leave the keyboard with that window, where no key reaches anything.
void keep_the_keyboard(QWidget& box) {
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &box, [&box](QWindow* focus) {
    const QWindow* own = box.windowHandle();
    if (focus == nullptr || own == nullptr || !box.isVisible() || QGuiApplication::modalWindow() != own)
      return;
    if (blocked_by(*own, focus)) box.activateWindow();
  });
}

QString from_path(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string to_path(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The file chosen, as the file system spells it. A proposed name in another encoding than UTF-8
// shows in the dialog as near as text comes to it: taken as shown, it is the proposed file's own
// name, not one spelled in the characters that stood in for its bytes.
std::string chosen_path(const QString& chosen, const ui::FileDialogRequest& request) {
  const QString proposed = from_path(request.file_name);
  if (!request.file_name.empty() && to_path(proposed) != request.file_name &&
      QDir::cleanPath(chosen) == QDir::cleanPath(QFileInfo(proposed).absoluteFilePath()))
    return request.file_name;
  return to_path(chosen);
}

std::optional<std::string> run_file_dialog(const ui::FileDialogRequest& request, QFileDialog::AcceptMode mode,
                                           QPointer<QWidget>& handed_back) {
  const Owner owner(handed_back);
  AnyNameFileDialog dialog(owner.window(), to_qstring(request.title));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QStringList filters = name_filters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.initial_dir.empty()) dialog.setDirectory(from_path(request.initial_dir));
  if (!request.file_name.empty()) dialog.selectFile(from_path(request.file_name));
  if (!request.default_ext.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.default_ext));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
  if (owner.window() != nullptr) dialog.setWindowModality(Qt::WindowModal);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return chosen_path(dialog.selectedFiles().front(), request);
}

}  // namespace

QStringList name_filters(const std::string& filter) {
  const QStringList parts = to_qstring(filter).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // The patterns go in parentheses after the description, where Qt reads them; a description
    // that already shows them loses its own copy.
    description.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)$")));
    QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");  // Windows' "every file"
    }
    filters.append(QStringLiteral("%1 (%2)").arg(description, patterns.join(u' ')));
  }
  return filters;
}

ui::MsgAnswer QtDialogs::message_box(const std::string& text, ui::MsgButtons buttons, ui::MsgIcon icon,
                                     const std::string& title) {
  const Owner owner(handed_back_);
  QMessageBox box(icon_of(icon), title_or_default(title), message_lines(text), QMessageBox::NoButton,
                  owner.window());
  box.setAccessibleName(message_name(text, title));
  // Messages may quote file contents and names: never read them as markup.
  box.setTextFormat(Qt::PlainText);
  const auto choices = buttons_of(buttons);
  for (const auto& [button, answer] : choices) box.addButton(button);
  box.setDefaultButton(choices.front().first);
  // Escape answers OK where there is OK and no Cancel: beside Help, Qt would find no button for it,
  // and the box could be closed by the mouse alone.
  if (buttons == ui::MsgButtons::OkHelp) box.setEscapeButton(box.button(QMessageBox::Ok));
  // Modal to the window it belongs to, not to every window of the desktop session.
  if (owner.window() != nullptr) box.setWindowModality(Qt::WindowModal);
  keep_the_keyboard(box);
  box.exec();
  for (const auto& [button, answer] : choices)
    if (box.clickedButton() == box.button(button)) return answer;
  // Closed without a button: the escape answer, Cancel where there is one.
  for (const auto& [button, answer] : choices)
    if (answer == ui::MsgAnswer::Cancel) return answer;
  return choices.back().second;
}

std::string QtDialogs::input_box(const std::string& prompt, const std::string& title,
                                 const std::string& default_text) {
  bool ok = false;
  const Owner owner(handed_back_);
  const QString text = QInputDialog::getText(owner.window(), title_or_default(title), message_lines(prompt),
                                             QLineEdit::Normal, to_qstring(default_text), &ok);
  return ok ? from_qstring(text) : std::string();
}

std::optional<std::string> QtDialogs::open_file(const ui::FileDialogRequest& request) {
  return run_file_dialog(request, QFileDialog::AcceptOpen, handed_back_);
}

std::optional<std::string> QtDialogs::save_file(const ui::FileDialogRequest& request) {
  return run_file_dialog(request, QFileDialog::AcceptSave, handed_back_);
}

std::optional<ui::PrinterAnswer> QtDialogs::choose_printer(const ui::PrinterRequest& request) {
  const Owner owner(handed_back_);
  PrintDialog dialog(request, owner.window());
  if (owner.window() != nullptr) dialog.setWindowModality(Qt::WindowModal);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.answer();
}

void QtDialogs::beep() { QApplication::beep(); }

}  // namespace vellora::qt
