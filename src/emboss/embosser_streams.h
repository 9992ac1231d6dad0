#pragma once
// The bytes an embosser receives for a braille document (braille ASCII lines ended by CR LF, each
// braille page closed by Page_End_Mark). Nothing else is added: no embosser commands, no margins.

#include <string>
#include <string_view>

namespace vellora {

// To a port: every page-end mark becomes a form feed, and the stream ends with a form feed and CR
// LF: a text whose last page is ended by its mark and line end already does; otherwise a form
// feed is added unless the text ends with one, and CR LF follows.
std::string port_emboss_bytes(std::string_view text);

// To an installed printer taking text as it is: each braille page's lines ended by CR LF (once:
// a page whose text ends with its line end gets none more) and the page by a form feed; the CR LF
// after a mark closes nothing more. Text after the last mark is a
// last page; an empty document is no page at all.
std::string printer_emboss_bytes(std::string_view text);

}  // namespace vellora
