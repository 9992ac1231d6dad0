#pragma once
// What a paste into the braille window may bring in from the clipboard.

#include <string>
#include <string_view>

namespace vellora {

// The braille ASCII of the clipboard's text as the braille window holds it: the cells 32..95, with
// lower-case braille ASCII (96..126, the same cells) in upper case, and every line end (CR LF, a
// lone LF or a lone CR) as CR LF. Everything else is dropped, chr(1), escape and the other control
// characters above all, so a paste can never forge a page end or a colour mark.
std::string keep_braille_ascii(std::string_view clipboard_text);

}  // namespace vellora
