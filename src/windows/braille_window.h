#pragma once
// The braille window Form2, a document window of the main frame. Text1 is the braille document as
// seen and edited; Text2, never shown, is its working copy while the document is paginated.
// Positions in their text count bytes from 0, a line end (CR LF) being two; lines count from 0 in
// the box's own line queries and from 1 in Braille_Line_Measure.

#include <cstdint>

#include "score/registers.h"
#include "ui/buttons.h"
#include "ui/rich_text_box.h"
#include "ui/window.h"

namespace vellora {

// What the braille window works on: the registers, which say whether the braille changed, and the
// main frame's Emboss button, which its Ctrl+E presses.
struct BrailleWindowContext {
  Registers& reg;
  ui::CommandButton& Command4;
};

class BrailleWindow : public ui::Window {
 public:
  explicit BrailleWindow(BrailleWindowContext ctx);

  ui::RichTextBox Text1{this, "Text1"};
  ui::RichTextBox Text2{this, "Text2"};

  // The caret kept across a pagination, and whether Up or Down moved it last.
  int32_t Brl_Caret = 0;
  bool Arrow_Key_Moved = false;

 private:
  BrailleWindowContext ctx_;
};

}  // namespace vellora
