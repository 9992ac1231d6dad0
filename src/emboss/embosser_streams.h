#pragma once
// The bytes an embosser receives for a braille document (braille ASCII lines ended by CR LF, each
// braille page closed by Page_End_Mark). Nothing else is added: no embosser commands, no margins.

#include <string>
#include <string_view>

namespace vellora {

// To a port: every page-end mark becomes a form feed, the text ends with a form feed (one is added
// unless it is already there), and CR LF follows.
std::string port_emboss_bytes(std::string_view text);

// To an installed printer taking text as it is: each braille page's lines ended by CR LF and the
// page by a form feed; the CR LF after a mark closes nothing more. Text after the last mark is a
// last page; an empty document is no page at all.
std::string printer_emboss_bytes(std::string_view text);

}  // namespace vellora
