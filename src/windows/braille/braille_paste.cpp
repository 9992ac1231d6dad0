// Ctrl+V in the braille window: the clipboard's plain text replaces the selection, kept to what the
// document may hold (braille ASCII and line ends), so a paste cannot forge a page-end mark or a
// colour mark.

#include "braille/text/braille_paste_filter.h"
#include "windows/braille/braille_window.h"

namespace vellora {

void BrailleWindow::paste_plain_text() { Text1.set_sel_text(keep_braille_ascii(ctx_.clipboard.text())); }

}  // namespace vellora
