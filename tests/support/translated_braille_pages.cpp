/*
 * Turns page settings and music into a score text for the batch builder, builds the score from it,
 * presses Translate and leaves the result in the braille window. The functions that return a
 * string do this in an application of their own and take the window's text;
 * translate_braille_pages leaves everything in the caller's. The music comes from a seeded
 * generator or is a fixed pattern, so the same arguments ask for the same document again.
 */
#include "support/translated_braille_pages.h"

#include <algorithm>
#include <random>

#include "batch/score_text.h"
#include "braille/layout/document_build.h"
#include "support/midi_note_import.h"
#include "support/random_music.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace vellora::test {

namespace {

constexpr int kPrintPageBars = 12;

// A print page mark at the start of every few bars, numbered from 1.
std::string with_print_pages(const std::string& music) {
  // Copies the music bar line by bar line and puts a mark after the 1st, 13th, 25th and so on,
  // numbered 1, 2, 3. Music without a bar line comes back unchanged.
  std::string marked;
  int bar = 0;
  for (size_t from = 0; from < music.size();) {
    size_t bar_line = music.find('|', from);
    if (bar_line == std::string::npos) bar_line = music.size();
    marked.append(music, from, bar_line - from);
    if (bar_line == music.size()) break;
    marked += '|';
    // A bar line that ends the text opens no bar, so it gets no mark.
    if (bar_line + 1 < music.size() && bar % kPrintPageBars == 0)
      marked += " pagemark:" + std::to_string(bar / kPrintPageBars + 1);
    ++bar;
    from = bar_line + 1;
  }
  return marked;
}

void translate(Application& app, const BraillePages& pages, int bars, const std::string& music) {
  load_note_names(app);
  app.Build_Braille_Page_Lyrics = [&app] { Build_Braille_Page_Lyrics(app.braille_layout_context()); };
  const bool print = pages.numbers == PageNumbers::BrailleAndPrint;
  // A score page holds at most 40 bars and the page count is rounded up: 100 bars give (100 + 39)
  // / 40 = 3 pages.
  const int bars_per_page = std::min(bars, 40);
  std::string text = "staves 1\nbars " + std::to_string(bars_per_page) + "\npages " +
                     std::to_string((bars + bars_per_page - 1) / bars_per_page) + "\ntime 4/4\nformat " +
                     (pages.bar_over_bar ? "bar" : "section") + "\ndialog Text8 " +
                     std::to_string(pages.line_width) + "\ndialog Text7 " +
                     std::to_string(pages.page_length) + "\ndialog Check16 " +
                     (pages.numbers == PageNumbers::None ? "0" : "1") + "\n";
  if (print) text += "set Print_Page_System_Marking\ndialog Check18 1\n";
  text += "music 0\n" + (print ? with_print_pages(music) : music) + "\n";
  batch::build_score_from_text(app, text);
  app.main_frame.Translate_Click();
}

std::string translated(const BraillePages& pages, int bars, const std::string& music) {
  TestApp t;
  translate(t.app, pages, bars, music);
  return t.app.braille_window.braille_box.text();
}

}  // namespace

std::string BraillePages::describe() const {
  // Indexed by the value of PageNumbers, so the texts must keep the order of that enum.
  const char* numbering[] = {"no page numbers", "braille page numbers", "braille and print page numbers"};
  return "width " + std::to_string(line_width) + ", page length " + std::to_string(page_length) + ", " +
         numbering[static_cast<int>(numbers)] + ", " + (bar_over_bar ? "bar over bar" : "section by section");
}

void translate_braille_pages(Application& app, const BraillePages& pages, unsigned seed) {
  // One generator gives first the page count and then the music. Another draw added before either
  // would change the document of every seed.
  std::mt19937 random(seed);
  // A bar of random music takes some eight to ten cells: enough bars for three to five pages.
  const int pages_wanted = 3 + static_cast<int>(random() % 3);
  // Counts ten cells to a bar: three pages of 25 lines at width 40 ask for 3 * 25 * 40 / 10 = 300
  // bars.
  const int bars = pages_wanted * pages.page_length * pages.line_width / 10;
  translate(app, pages, bars, random_music(random, bars));
}

std::string translated_braille_pages(const BraillePages& pages, unsigned seed) {
  TestApp t;
  translate_braille_pages(t.app, pages, seed);
  return t.app.braille_window.braille_box.text();
}

std::string translated_quaver_bars(const BraillePages& pages) {
  std::string music;
  // Each bar brings its own opening bar line, so only the closing one is added after the loop.
  for (int bar = 0; bar < 120; ++bar) music += "| A5/8 E5/8 A4/8 E5/8 A5/8 E5/8 A4/8 E5/8 ";
  return translated(pages, 120, music + "|");
}

void write_braille_file(const std::filesystem::path& path, const std::string& text, LineEnds ends) {
  // The text is expected to have CR LF ends already and is written as it stands.
  if (ends == LineEnds::CrLf) return write_bytes(path, text);
  std::string lf_alone;
  // Drops a CR only where an LF follows, and the next pass copies that LF; a CR on its own stays.
  for (size_t i = 0; i < text.size(); ++i)
    if (text.compare(i, 2, "\r\n") != 0) lf_alone += text[i];
  write_bytes(path, lf_alone);
}

}  // namespace vellora::test
