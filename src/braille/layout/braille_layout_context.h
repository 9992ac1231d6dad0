#pragma once
// What the braille document layout works on: the music translation's context (it translates bars
// again where a line or a paragraph needs an octave mark), its own state, the score document (the
// stave table, the stave names and the number of the first bar), the progress report of the
// repeat search, and the braille document it writes and paginates, with the caret kept across a
// pagination. What it asks of the windows goes through its ports.

#include <functional>
#include <string>

#include "braille/layout/braille_document.h"
#include "braille/layout/braille_layout.h"
#include "braille/layout/layout_settings.h"
#include "braille/layout/page_numbering.h"
#include "braille/music/braille_music_context.h"
#include "score/progress_report.h"
#include "score/score_document.h"
#include "ui/port.h"

namespace vellora {

struct BrailleLayoutPorts : ui::PortGroup {
  using PortGroup::PortGroup;

  // The title page translates its title when there is one and hands over the braille title lines
  // (each ended by CR LF), emptying what it held.
  ui::Port<std::string()> Take_Title_Braille{this, "Take_Title_Braille"};
  // The braille window shows the document as it now stands: once when it is written, again when
  // it is paginated; once only when the layout writes it page by page, paginated as it goes.
  ui::Port<void()> Show_Braille_Document{this, "Show_Braille_Document"};
};

struct BrailleLayoutContext : BrailleMusicContext {
  BrailleLayout& braille_layout;
  ScoreDocument& doc;
  ProgressReport& progress;
  BrailleDocument& document;
  BrailleLayoutPorts& ports;
};

}  // namespace vellora
