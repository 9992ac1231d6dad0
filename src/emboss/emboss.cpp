#include "emboss/emboss.h"

#include <string>
#include <vector>

#include "base/failure_scope.h"
#include "emboss/embosser_streams.h"
#include "platform/embosser_ports.h"

namespace vellora {

namespace {

using platform::SendResult;

void send_to_port(const EmbossContext& ctx, FailureScope& scope) {
  const SendResult sent = ctx.ports.write(ctx.settings.Embosser_Port, port_emboss_bytes(ctx.braille.text));
  if (sent == SendResult::NotOpened) scope.raise(kFailurePathAccess);
  if (sent == SendResult::NotSent) scope.raise(kFailureDeviceIO);
}

void send_to_printer(const EmbossContext& ctx, FailureScope& scope) {
  const std::vector<std::string> printers = ctx.printers.names();
  const int index = ctx.settings.Embosser_Printer_Index;
  if (index < 0 || static_cast<size_t>(index) >= printers.size()) {
    scope.raise(kFailureSubscript);
    return;
  }
  const std::string bytes = printer_emboss_bytes(ctx.braille.text);
  // An empty document prints no page: there is no job to send.
  if (bytes.empty()) return;
  if (ctx.printers.send_raw(printers[static_cast<size_t>(index)], bytes) != SendResult::Sent)
    scope.raise(kFailurePrinter);
}

void report_embosser_failure(const EmbossContext& ctx, FailureScope& scope) {
  if (!scope.pending()) return;
  const std::string text =
      scope.report_text() +
      "\rCheck that the Embosser is connected to the selected Port\rand that it is switched on.";
  scope.clear();
  ctx.dialogs.message_box(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
}

}  // namespace

void Emboss(const EmbossContext& ctx) {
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
  scope.step([&] {
    if (printer)
      send_to_printer(ctx, scope);
    else
      send_to_port(ctx, scope);
  });
  report_embosser_failure(ctx, scope);
}

}  // namespace vellora
