#pragma once
// The calls the braille document makes into the subsystems that are built beside it: the bar
// translation, the repeat search, the lyric phrasing, the section paragraphs and the title page.
// Each call is made from this one place; a call that is not connected yet leaves that part of the
// document out (no repeats, no lyrics, no paragraphs) and the build goes on.

#include <cstdint>
#include <functional>
#include <string>

namespace vellora {

class Application;

struct LayoutLinks {
  // Translates bar (page, stave, bar) again for the start of a braille line, so that its first
  // note carries an octave mark.
  std::function<void(int16_t page, int16_t stave, int16_t bar)> Retranslate_Line_Start;
  // Translates bar (page, stave, bar) again with the slot range, octave and span settings the
  // caller has left in the translation state (the section-by-section layout).
  std::function<void(int16_t page, int16_t stave, int16_t bar)> Build_Braille_Bar;

  // The repeat search of one stave and the lyric phrasing of all staves.
  std::function<void(int16_t stave)> Braille_Find_Repeats;
  std::function<void()> Braille_Lyrics_Phrasing;

  // The section-by-section paragraphs: reading a stave's next lyric phrase position, and laying
  // out one paragraph of a stave from its section start (it stores the new section start).
  std::function<void(int16_t stave)> Read_Phrase_Position;
  std::function<void(int16_t stave)> Lay_Out_Paragraph;

  // The title page: translates the title when there is one and hands over the braille title
  // lines (each ended by CR LF), emptying the title braille box.
  std::function<std::string()> Take_Title_Braille;
};

// Connects the braille document to the parts of the program that are there: the bar translation,
// the title page, and the operations other subsystems call (the document build, saving the braille,
// emptying the window).
void connect_braille_document(Application& app);

}  // namespace vellora
