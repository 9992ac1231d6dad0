// Pastes into the braille window: Ctrl+V's clipboard text, or what any other paste or a drop
// brings, replaces the selection, kept to what the document may hold (braille ASCII and line
// ends), so a paste cannot forge a page-end mark or a colour mark.

#include "braille/text/braille_paste_filter.h"
#include "windows/braille/braille_window.h"

namespace vellora {

void BrailleWindow::paste_plain_text() { paste_braille(ctx_.clipboard.text()); }

void BrailleWindow::paste_braille(std::string_view pasted) {
  braille_box.set_sel_text(keep_braille_ascii(pasted));
}

}  // namespace vellora
