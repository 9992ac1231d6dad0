#pragma once
// A dialog service for tests: answers come from a script, every question is recorded.
// An unscripted message box answers with its first button; an unscripted input prompt, file or
// print dialog is cancelled. A print dialog gives its scripted answer as it is, even one the real
// dialog would not accept, so that tests can try the command with it.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_service.h"

namespace vellora::ui {

enum class DialogKind { Message, Input, OpenFile, SaveFile, Printer, Beep };

struct AskedDialog {
  DialogKind kind;
  std::string text;   // message or prompt, or the file dialog's title
  std::string title;  // box title, or the file dialog's filter
  MsgButtons buttons = MsgButtons::Ok;
  MsgIcon icon = MsgIcon::None;
};

class ScriptedDialogs : public DialogService {
 public:
  void answer_message(MsgAnswer answer) { messages_.push_back(answer); }
  void answer_input(std::string text) { inputs_.push_back(std::move(text)); }
  // nullopt scripts a cancelled dialog.
  void answer_file(std::optional<std::string> path) { files_.push_back(std::move(path)); }
  void answer_printer(std::optional<PrinterAnswer> answer) { printers_.push_back(std::move(answer)); }

  const std::vector<AskedDialog>& asked() const { return asked_; }
  // What each print dialog shown was asked to offer, in order.
  const std::vector<PrinterRequest>& printer_requests() const { return printer_requests_; }
  // Texts of the message boxes shown, in order.
  std::vector<std::string> messages() const;
  int beeps() const;
  void forget() {
    asked_.clear();
    printer_requests_.clear();
  }

  MsgAnswer message_box(const std::string& text, MsgButtons buttons, MsgIcon icon,
                        const std::string& title) override;
  std::string input_box(const std::string& prompt, const std::string& title,
                        const std::string& default_text) override;
  std::optional<std::string> open_file(const FileDialogRequest& request) override;
  std::optional<std::string> save_file(const FileDialogRequest& request) override;
  std::optional<PrinterAnswer> choose_printer(const PrinterRequest& request) override;
  void beep() override;

 private:
  std::optional<std::string> next_file();

  std::deque<MsgAnswer> messages_;
  std::deque<std::string> inputs_;
  std::deque<std::optional<std::string>> files_;
  std::deque<std::optional<PrinterAnswer>> printers_;
  std::vector<AskedDialog> asked_;
  std::vector<PrinterRequest> printer_requests_;
};

}  // namespace vellora::ui
