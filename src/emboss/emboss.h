#pragma once
// Embossing: the braille window's text goes to the embosser named by Embosser_Port, a port of its
// own or the installed printer at Embosser_Printer_Index of the printers last read.

#include "emboss/emboss_context.h"

namespace vellora {

// Sends the whole text as one piece; when it cannot, nothing is sent and one box says so. A text
// without a braille cell is not sent: the box says there is no braille to emboss.
void Emboss(const EmbossContext& ctx);

}  // namespace vellora
