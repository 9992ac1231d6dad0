#pragma once
// The calls the braille document makes into the subsystems that are built beside it: the bar
// translation, the repeat search, the lyric phrasing, the section paragraphs and the title page.
// Each call is made from this one place; a call that is not connected yet leaves that part of the
// document out (no re-translation, no repeats, no title) and the build goes on.

#include <cstdint>
#include <functional>
#include <string>

namespace vellora {

class Application;

struct LayoutLinks {
  // The bar translation. Translates Braille_Bars(page, stave, bar) again from the bar's events as
  // a re-translation of the layout (rehearsal texts left out), from slot first_slot to last_slot
  // (0 and 0: the whole bar); with force_octave the first note carries an octave mark.
  std::function<void(int16_t page, int16_t stave, int16_t bar, int16_t first_slot, int16_t last_slot,
                     bool force_octave)>
      Retranslate_Bar;
  // Forgets the ties and slurs the translation holds open (before a bar is translated again for
  // the start of a braille line).
  std::function<void()> Clear_Span_Open;
  // The signs of the music heading: time signature (upper and lower part), key signature, tempo.
  std::function<void(int16_t numerator, int16_t denominator, std::string& upper, std::string& lower)>
      Braille_Time_Sig;
  std::function<std::string(int16_t key)> Braille_Key_Sig;
  std::function<std::string()> Braille_Tempo;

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

// Connects the braille document to the parts of the program that are there: the title page, and
// the braille window's commands that other subsystems call (save the braille, empty the window).
void connect_braille_document(Application& app);

}  // namespace vellora
