#pragma once
// The dialog service on Qt: message boxes, the input prompt, the file dialogs and the print dialog
// as real dialogs.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "ui/dialog_service.h"

namespace vellora::qt {

class QtDialogs : public ui::DialogService {
 public:
  ui::MsgAnswer message_box(const std::string& text, ui::MsgButtons buttons, ui::MsgIcon icon,
                            const std::string& title) override;
  std::string input_box(const std::string& prompt, const std::string& title,
                        const std::string& default_text) override;
  std::optional<std::string> open_file(const ui::FileDialogRequest& request) override;
  std::optional<std::string> save_file(const ui::FileDialogRequest& request) override;
  std::optional<ui::PrinterAnswer> choose_printer(const ui::PrinterRequest& request) override;
  void beep() override;

 private:
  // The window the last dialog gave the keyboard back to: a dialog that opens before the desktop
  // has made that window active again (a second warning of one command) belongs to it too, not to
  // the main window under it.
  QPointer<QWidget> handed_back_;
};

// "Vellora Files (*.vel)|*.vel|All Files (*.*)|*.*" as Qt's name filters:
// "Vellora Files (*.vel)", "All Files (*)".
QStringList name_filters(const std::string& filter);

}  // namespace vellora::qt
