/*
 * Each dialog call first appends an entry to one shared log and then takes the oldest answer from
 * the queue for its kind. Message, input and print dialogs have a queue each, while opening and
 * saving a file share one, so file answers must be scripted in the order the program asks for
 * either. A beep is logged but takes no answer. The log and the queues are independent: forget()
 * clears what was asked and leaves unused answers waiting.
 */
#include "ui/scripted_dialogs.h"

#include <algorithm>

namespace vellora::ui {

namespace {
MsgAnswer first_button(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
    case MsgButtons::OkHelp: return MsgAnswer::Ok;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    case MsgButtons::YesNoCancel:
    case MsgButtons::YesNo: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
  }
  return MsgAnswer::Ok;
}
}  // namespace

std::vector<std::string> ScriptedDialogs::messages() const {
  std::vector<std::string> texts;
  for (const auto& a : asked_)
    if (a.kind == DialogKind::Message) texts.push_back(a.text);
  return texts;
}

int ScriptedDialogs::beeps() const {
  return static_cast<int>(std::count_if(asked_.begin(), asked_.end(),
                                        [](const AskedDialog& a) { return a.kind == DialogKind::Beep; }));
}

MsgAnswer ScriptedDialogs::message_box(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                       const std::string& title) {
  asked_.push_back({DialogKind::Message, text, title, buttons, icon});
  if (messages_.empty()) return first_button(buttons);
  // The scripted answer is not checked against the buttons, so a scripted Yes comes back even from
  // a box that shows only Ok.
  const MsgAnswer answer = messages_.front();
  messages_.pop_front();
  return answer;
}

// The default text is ignored: an unscripted prompt gives an empty string even when the caller
// offered a default.
std::string ScriptedDialogs::input_box(const std::string& prompt, const std::string& title,
                                       const std::string&) {
  asked_.push_back({DialogKind::Input, prompt, title});
  if (inputs_.empty()) return {};
  std::string answer = inputs_.front();
  inputs_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedDialogs::next_file() {
  // A scripted nullopt and an empty queue look the same to the caller, but only the scripted one
  // uses up an entry.
  if (files_.empty()) return std::nullopt;
  auto answer = files_.front();
  files_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedDialogs::open_file(const FileDialogRequest& request) {
  asked_.push_back({DialogKind::OpenFile, request.title, request.filter});
  return next_file();
}

std::optional<std::string> ScriptedDialogs::save_file(const FileDialogRequest& request) {
  asked_.push_back({DialogKind::SaveFile, request.title, request.filter});
  return next_file();
}

std::optional<PrinterAnswer> ScriptedDialogs::choose_printer(const PrinterRequest& request) {
  asked_.push_back({DialogKind::Printer, {}, {}});
  printer_requests_.push_back(request);
  if (printers_.empty()) return std::nullopt;
  auto answer = printers_.front();
  printers_.pop_front();
  return answer;
}

void ScriptedDialogs::beep() { asked_.push_back({DialogKind::Beep, {}, {}}); }

}  // namespace vellora::ui
