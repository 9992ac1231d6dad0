#pragma once
// Braille documents of several pages as the program lays them out: random music of one stave
// translated with the page settings given, the braille window's text taken, and written as a braille
// music file with CR LF line ends or with LF alone.

#include <filesystem>
#include <string>

namespace vellora {
class Application;
}

namespace vellora::test {

enum class PageNumbers { None, Braille, BrailleAndPrint };
enum class LineEnds { CrLf, LfAlone };

struct BraillePages {
  int line_width = 40;
  int page_length = 25;
  PageNumbers numbers = PageNumbers::Braille;
  bool bar_over_bar = true;

  std::string describe() const;
};

// The braille window's text after translating, with `pages`, the music of `seed`: random bars
// (support/random_music.h) enough for three to five pages, with a print page mark every few bars.
std::string translated_braille_pages(const BraillePages& pages, unsigned seed);
// The same translated in `app` itself, whose braille window then shows it: the score, the page
// settings of its settings dialog and the braille are that application's.
void translate_braille_pages(Application& app, const BraillePages& pages, unsigned seed);

// 120 bars of the same eight quavers, a leap of an octave among them: at width 32 and page length
// 25, three pages.
std::string translated_quaver_bars(const BraillePages& pages);

// Writes the text as a braille music file, its line ends as asked.
void write_braille_file(const std::filesystem::path& path, const std::string& text, LineEnds ends);

}  // namespace vellora::test
