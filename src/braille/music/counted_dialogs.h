#pragma once
// A dialog service that counts the boxes it shows: a bar whose translation asked the user
// something, or beeped, is translated afresh rather than taken again from its record.

#include <optional>
#include <string>

#include "ui/dialog_service.h"

namespace vellora {

// Passes every question on to the dialogs of the program, counting the boxes shown.
class CountedDialogs : public ui::DialogService {
 public:
  explicit CountedDialogs(ui::DialogService& dialogs) : dialogs_(dialogs) {}

  long shown() const { return shown_; }

  ui::MsgAnswer message_box(const std::string& text, ui::MsgButtons buttons, ui::MsgIcon icon,
                            const std::string& title) override {
    ++shown_;
    return dialogs_.message_box(text, buttons, icon, title);
  }
  std::string input_box(const std::string& prompt, const std::string& title,
                        const std::string& default_text) override {
    ++shown_;
    return dialogs_.input_box(prompt, title, default_text);
  }
  std::optional<std::string> open_file(const ui::FileDialogRequest& request) override {
    ++shown_;
    return dialogs_.open_file(request);
  }
  std::optional<std::string> save_file(const ui::FileDialogRequest& request) override {
    ++shown_;
    return dialogs_.save_file(request);
  }
  std::optional<ui::PrinterAnswer> choose_printer(const ui::PrinterRequest& request) override {
    ++shown_;
    return dialogs_.choose_printer(request);
  }
  void beep() override {
    ++shown_;
    dialogs_.beep();
  }

 private:
  ui::DialogService& dialogs_;
  long shown_ = 0;
};

}  // namespace vellora
