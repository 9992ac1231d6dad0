#include "emboss/emboss.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/cp1252.h"
#include "base/failure_scope.h"
#include "braille/layout/braille_marks.h"
#include "emboss/embosser_streams.h"
#include "platform/embosser_ports.h"

namespace vellora {

namespace {

using platform::SendReport;
using platform::SendResult;

void send_to_port(const EmbossContext& ctx, FailureScope& scope, std::string& cause) {
  const SendReport sent = ctx.ports.write(ctx.settings.Embosser_Port, port_emboss_bytes(ctx.braille.text));
  if (sent.result == SendResult::NotOpened) scope.raise(kFailurePathAccess);
  if (sent.result == SendResult::NotSent) scope.raise(kFailureDeviceIO);
  cause = sent.cause;
}

void send_to_printer(const EmbossContext& ctx, FailureScope& scope, std::string& cause) {
  // The index counts in the list the Embosser tab showed, whatever has been installed since.
  const std::vector<std::string>& printers = ctx.settings.installed_printers;
  const int index = ctx.settings.Embosser_Printer_Index;
  if (index < 0 || static_cast<size_t>(index) >= printers.size()) {
    scope.raise(kFailureSubscript);
    cause = printers.empty() ? "no printer is installed to emboss on"
                             : "no installed printer is chosen as the embosser (Embosser tab, F5)";
    return;
  }
  const SendReport sent =
      ctx.printers.send_raw(printers[static_cast<size_t>(index)], printer_emboss_bytes(ctx.braille.text));
  if (sent.result != SendResult::Sent) scope.raise(kFailurePrinter);
  cause = sent.cause;
}

// Whether the document holds a cell to emboss: blanks, line ends and page ends alone would only
// feed blank sheets through the embosser.
bool holds_braille(std::string_view text) {
  constexpr char kNoCell[] = {' ', '\r', '\n', '\f', Page_End_Mark};
  return text.find_first_not_of(std::string_view(kNoCell, sizeof kNoCell)) != std::string_view::npos;
}

// The standard error box, with the device and the cause of the failure after the number, so that
// the transcriber knows what to mend.
void report_embosser_failure(const EmbossContext& ctx, FailureScope& scope, const std::string& cause) {
  if (!scope.pending()) return;
  std::string text = scope.report_text();
  if (!cause.empty()) {
    std::string line = utf8_to_cp1252(cause);
    if (line[0] >= 'a' && line[0] <= 'z') line[0] = static_cast<char>(line[0] - 'a' + 'A');
    text += "\r" + line + ".";
  }
  text += "\rCheck that the Embosser is connected to the selected Port\rand that it is switched on.";
  scope.clear();
  ctx.dialogs.message_box(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
}

}  // namespace

void Emboss(const EmbossContext& ctx) {
  if (!holds_braille(ctx.braille.text)) {
    ctx.dialogs.message_box("There is no braille to emboss.", ui::MsgButtons::Ok, ui::MsgIcon::Information,
                            ui::kAppTitle);
    return;
  }
  const std::string& port = ctx.settings.Embosser_Port;
  const bool printer = port == platform::kEmbosserPrinterSetting;
  // The setting comes from a preferences file anyone can edit: only the embossers the settings
  // offer are ever opened, so the setting can never name a file to write.
  if (!printer && !platform::is_embosser_port_name(port)) {
    ctx.dialogs.message_box(
        "The embosser setting \"" + port +
            "\" is not an embosser port. Nothing was embossed.\rChoose LPT1:, LPT2:, COM1:, "
            "COM2: or an installed printer on the Embosser tab of the settings (F5).",
        ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
    return;
  }
  FailureScope scope("Emboss");
  std::string cause;  // what went wrong, naming the device or queue
  scope.step([&] {
    if (printer)
      send_to_printer(ctx, scope, cause);
    else
      send_to_port(ctx, scope, cause);
  });
  report_embosser_failure(ctx, scope, cause);
}

}  // namespace vellora
