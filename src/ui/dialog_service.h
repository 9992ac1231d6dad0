#pragma once
// The modal dialogs: message boxes, the one-line input prompt, the file and printer dialogs.
// The Qt front end shows real dialogs; tests script the answers and read back every question.
// All texts are Windows-1252 bytes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vellora {
class FailureScope;
}

namespace vellora::ui {

// OkHelp: OK and a Help button; Help opens help and leaves the box up (see message_box_with_help).
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, OkHelp };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7, Help = 8 };

struct FileDialogRequest {
  std::string title;
  // Filter in the form "Vellora Files (*.vel)|*.vel|All Files (*.*)|*.*".
  std::string filter;
  std::string initial_dir;
  std::string file_name;
  std::string default_ext;
  // Save dialogs: ask before replacing an existing file.
  bool confirm_overwrite = true;
};

// The print dialog: where the sheets go, which pages and how many copies. Pages are counted from 1.
struct PrinterRequest {
  // The installed printers; the dialog also offers printing into a PDF file.
  std::vector<std::string> printers;
  // The printer the dialog opens on, an index into `printers`, or PrinterAnswer::kPdfFile for the
  // PDF file; the first entry when it names neither.
  int current = 0;
  // The pages the range may name, and the range offered.
  int min_page = 1;
  int max_page = 1;
  int from_page = 1;
  int to_page = 1;
};

struct PrinterAnswer {
  // `printer` for a PDF file.
  static constexpr int kPdfFile = -1;
  // An index into the request's printers, or kPdfFile with the file's path in `pdf_file`.
  int printer = 0;
  std::string pdf_file;
  // All pages, or the pages from_page to to_page.
  bool all_pages = true;
  int from_page = 1;
  int to_page = 1;
  int copies = 1;
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  virtual MsgAnswer message_box(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                const std::string& title) = 0;
  // Returns the typed text; an empty string when the prompt is cancelled.
  virtual std::string input_box(const std::string& prompt, const std::string& title,
                                const std::string& default_text) = 0;
  // The chosen path (file-system encoding), or nothing when cancelled.
  virtual std::optional<std::string> open_file(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> save_file(const FileDialogRequest& request) = 0;
  // The choices of the print dialog, or nothing when it is cancelled. The dialog accepts only pages
  // within the request's bounds, a range that does not run backwards, and at least one copy.
  virtual std::optional<PrinterAnswer> choose_printer(const PrinterRequest& request) = 0;
  // The system beep.
  virtual void beep() = 0;
};

// The application title shown on message boxes.
inline constexpr const char* kAppTitle = "Vellora";

// Shows the standard error box for a pending failure, with the critical icon, and clears it.
// Does nothing when no failure is pending.
void report_failures(DialogService& dialogs, FailureScope& scope);

// A message box with the OK and Help buttons. Help opens the help (open_help) and the box stays up:
// it is shown again until it is answered with OK.
void message_box_with_help(DialogService& dialogs, const std::string& text, MsgIcon icon,
                           const std::string& title, const std::function<void()>& open_help);

}  // namespace vellora::ui
