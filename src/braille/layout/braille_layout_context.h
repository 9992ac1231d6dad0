#pragma once
// What the braille document layout works on: the music translation's context (it translates bars
// again where a line or a paragraph needs an octave mark), its own state, the score document (the
// stave table, the stave names and the number of the first bar), the progress report of the
// repeat search, and the braille window's text, which it fills and paginates, with the caret kept
// across a pagination. What it asks of the other windows goes through its ports.

#include <functional>
#include <string>

#include "braille/layout/braille_layout.h"
#include "braille/layout/layout_settings.h"
#include "braille/layout/page_numbering.h"
#include "braille/music/braille_music_context.h"
#include "score/progress_report.h"
#include "score/score_document.h"
#include "ui/port.h"
#include "ui/rich_text_box.h"

namespace vellora {

struct BrailleLayoutPorts : ui::PortGroup {
  using PortGroup::PortGroup;

  // The title page translates its title when there is one and hands over the braille title lines
  // (each ended by CR LF), emptying what it held.
  ui::Port<std::string()> Take_Title_Braille{this, "Take_Title_Braille"};
  // The braille page and format fields of the settings dialog, read at the start of every build
  // and every pagination.
  ui::Port<BraillePageFields()> read_braille_page_fields{this, "read_braille_page_fields"};
};

struct BrailleLayoutContext : BrailleMusicContext {
  BrailleLayout& braille_layout;
  ScoreDocument& doc;
  ProgressReport& progress;
  // The braille window: the document as seen (Form2.Text1) and its working copy (Form2.Text2).
  ui::RichTextBox& Text1;
  ui::RichTextBox& Text2;
  CaretKeeper caret;
  BrailleLayoutPorts& ports;
};

}  // namespace vellora
