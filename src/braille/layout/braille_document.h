#pragma once
// The braille document as the layout writes it and the braille window shows it: the text with its
// colours and underlines, paginated, and the caret the pagination keeps. The layout's line table
// (Braille_Line_Measure, in BrailleLayout) maps each of its lines to the measure it begins, for
// the links between the braille and the notation. The application object holds one document; the
// braille window copies it into its text box after every build and pagination, and hands it the
// transcriber's text before it paginates again.

#include <cstdint>

#include "ui/rich_text.h"

namespace vellora {

struct BrailleDocument {
  // The document; while a pagination runs, its working copy.
  ui::RichText text;
  // The braille caret kept across a pagination, and whether Up or Down moved it last.
  int32_t Brl_Caret = 0;
  bool Arrow_Key_Moved = false;

  bool operator==(const BrailleDocument&) const = default;
};

}  // namespace vellora
