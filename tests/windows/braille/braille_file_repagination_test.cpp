// A braille music file laid out at another line width or page length than the braille window's, or
// with LF line ends alone, edited in the window: the Return and the Backspace that make the pages
// again make them at the window's width and page length, with one number line a page, and keep
// every line of music as it was and the caret before the character it stood before.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "braille/layout/page_numbering.h"
#include "support/braille_page_reading.h"
#include "support/key_script.h"
#include "support/loaded_braille.h"
#include "support/seed_range.h"
#include "support/translated_braille_pages.h"
#include "ui/picture_box.h"

namespace vellora::test {
namespace {

// A page's last line without the blanks that fill it up to its page-end mark.
std::string without_fill(std::string line) {
  if (line.empty() || line.back() != '\x01') return line;
  line.pop_back();
  line.erase(line.find_last_not_of(' ') + 1);
  return line + '\x01';
}

// The loaded file, edited at a random place of its music.
class EditedBraille : public LoadedBraille {
 public:
  using LoadedBraille::LoadedBraille;

  // The window's own line (from 1) of an offset: its lines end with CR LF.
  int window_line(size_t offset) const {
    int line = 1;
    for (size_t at = text().find("\r\n"); at < offset; at = text().find("\r\n", at + 2)) ++line;
    return line;
  }

  // A random place in a line of music no longer than the line width, which the window's re-flow
  // leaves as it is.
  std::optional<size_t> random_place(const BraillePageReading& r, std::mt19937& random) const {
    std::vector<size_t> editable;
    for (size_t i = 0; i < r.music.size(); ++i) {
      const BraillePageReading::MusicLine& line = r.music[i];
      if (!line.cells.empty() && static_cast<int>(line.cells.size()) <= pages().line_width &&
          line.cells.find('\x01') == std::string::npos)
        editable.push_back(i);
    }
    if (editable.empty()) return std::nullopt;
    const BraillePageReading::MusicLine& line = r.music[editable[random() % editable.size()]];
    return line.from + random() % line.cells.size();
  }

  // Where the caret stands unless it stands at `place` of the music, before `character`.
  std::string caret_fault(const MusicPlace& place, char character) const {
    const BraillePageReading r = reading();
    const std::optional<MusicPlace> at = r.place_of(caret());
    const char before = caret() < text().size() ? text()[caret()] : '\0';
    if (at == place && before == character) return {};
    std::string where = "the caret stands on line " + std::to_string(window_line(caret()));
    if (at)
      where += ", music line " + std::to_string(at->line + 1) + " column " + std::to_string(at->column + 1);
    return where + " before " + shown_line(std::string(1, before)) + ", not at music line " +
           std::to_string(place.line + 1) + " column " + std::to_string(place.column + 1) + " before " +
           shown_line(std::string(1, character));
  }

  // What making the pages once more changes, but for the filling blanks of the caret's line: the
  // first line it changes, or nothing.
  std::string repagination_fault() {
    Application& app = this->app();
    app.braille_document.set_text(box().content());
    Braille_Page_Numbering(app.braille_layout_context());
    const std::string& again_text = app.braille_document.text().text;
    std::vector<std::string> now = read_braille_pages(text(), false).lines;
    std::vector<std::string> again = read_braille_pages(again_text, false).lines;
    const auto caret_at = static_cast<size_t>(caret_line()) - 1;
    for (std::vector<std::string>* lines : {&now, &again})
      if (caret_at < lines->size()) (*lines)[caret_at] = without_fill((*lines)[caret_at]);
    for (size_t i = 0; i < std::max(now.size(), again.size()); ++i) {
      const std::string was = i < now.size() ? shown_line(now[i]) : "no line";
      const std::string is = i < again.size() ? shown_line(again[i]) : "no line";
      if (was != is)
        return "the pages made again change line " + std::to_string(i + 1) + " " + was + " to " + is;
    }
    if (std::count(text().begin(), text().end(), '\r') !=
        std::count(again_text.begin(), again_text.end(), '\r'))
      return "the pages made again change the line ends";
    return {};
  }
};

// The first music line that differs, or nothing.
std::string music_fault(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
    const std::string was = i < before.size() ? shown_line(before[i]) : "no line";
    const std::string now = i < after.size() ? shown_line(after[i]) : "no line";
    if (was != now)
      return "music: " + std::to_string(before.size()) + " lines became " + std::to_string(after.size()) +
             "; music line " + std::to_string(i + 1) + " was " + was + ", is " + now;
  }
  return {};
}

// The lines of a reading around a line (from 1), numbered.
std::string around(const BraillePageReading& r, int line) {
  const auto from = static_cast<size_t>(std::max(0, line - 4));
  return shown_pages(r.lines, from, from + 8);
}

// The file laid out with `laid_out` at the seed loaded into the window, Return and Backspace at a
// random place of its music: the faults found, with the settings, the place and the text around it.
// `edited` counts the files that had a line to edit (a file of lines all wider than the window's
// has none).
std::string return_and_backspace_faults(unsigned seed, const BraillePages& laid_out, LineEnds ends,
                                        const WindowPages& window, std::mt19937& random, int& edited) {
  const std::string document = translated_braille_pages(laid_out, seed);
  const std::vector<std::string> music = read_braille_pages(document, window.numbering).music_cells();
  EditedBraille w(window, document, ends);
  const BraillePageReading loaded = w.reading();
  const std::string heading = "seed " + std::to_string(seed) + ": file laid out at " + laid_out.describe() +
                              (ends == LineEnds::CrLf ? ", CR LF" : ", LF alone") + "; " + window.describe();
  if (loaded.music_cells() != music) return heading + "\nloaded: " + music_fault(music, loaded.music_cells());
  const std::optional<size_t> offset = w.random_place(loaded, random);
  if (!offset) return {};
  ++edited;
  const MusicPlace place = *loaded.place_of(*offset);
  const char character = loaded.music[place.line].cells[place.column];

  Faults faults;
  const auto expect = [&faults](const std::string& fault, const std::string& check) {
    if (!fault.empty()) faults.push_back(check + fault);
  };
  w.click_at(*offset);
  w.keys.tap(kKeyEnter);
  expect(w.caret_fault({place.line + 1, 0}, character), "caret after Return: ");
  const BraillePageReading after_return = w.reading();
  w.keys.tap(kKeyBackspace);
  expect(w.caret_fault(place, character), "caret after Backspace: ");
  const BraillePageReading after = w.reading();
  expect(music_fault(music, after.music_cells()), "");
  if (window.numbering)
    for (const std::string& fault : w.page_faults(after, music)) faults.push_back(fault);
  expect(w.repagination_fault(), "");
  if (faults.empty()) return {};

  const int line = loaded.music[place.line].line;
  std::string shown = heading + "\nReturn and Backspace at music line " + std::to_string(place.line + 1) +
                      " (line " + std::to_string(line) + "), column " + std::to_string(place.column + 1) +
                      ", before " + shown_line(std::string(1, character)) + "\n";
  for (const std::string& fault : faults) shown += "  " + fault + "\n";
  const auto line_in = [&](const BraillePageReading& r) {
    return place.line < r.music.size() ? r.music[place.line].line : line;
  };
  return shown + "file:\n" + around(loaded, line) + "after Return:\n" +
         around(after_return, line_in(after_return)) + "after Backspace:\n" + around(after, line_in(after));
}

// Random music laid out at every width from 20 to 40 and page length from 15 to 30, without page
// numbers, with them and with print page numbers too, in both formats, saved with CR LF and with LF
// alone, and loaded into a window of other settings (one in four the same): Return and Backspace at
// a random place keep the music and the caret's place, and make the window's pages, whose making
// again changes nothing. Without numbering in the window the file's number lines are text. The
// seeds are those of VELLORA_REPAGINATION_SEEDS ("1-5000"), else those CI runs.
TEST(BrailleFileRepagination, ReturnAndBackspaceMakeTheWindowsPagesAndKeepTheMusic) {
  std::string seed_fault;
  const std::optional<SeedRange> seeds =
      seed_range_from_environment("VELLORA_REPAGINATION_SEEDS", {1, 100}, seed_fault);
  ASSERT_TRUE(seeds) << seed_fault;
  int edited = 0;
  for (unsigned long long seed = seeds->first; seed <= seeds->last; ++seed) {
    std::mt19937 random(static_cast<unsigned>(seed));
    const auto between = [&random](int low, int high) {
      return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    const BraillePages laid_out{between(20, 40), between(15, 30), static_cast<PageNumbers>(seed % 3),
                                seed / 3 % 2 == 0};
    for (const LineEnds ends : {LineEnds::CrLf, LineEnds::LfAlone}) {
      const WindowPages window{random() % 4 == 0 ? laid_out.line_width : between(20, 40),
                               random() % 4 == 0 ? laid_out.page_length : between(15, 30), random() % 4 != 0,
                               laid_out.numbers == PageNumbers::BrailleAndPrint};
      const std::string faults =
          return_and_backspace_faults(static_cast<unsigned>(seed), laid_out, ends, window, random, edited);
      EXPECT_TRUE(faults.empty()) << faults;
    }
  }
  // Nearly every file has a line to edit.
  EXPECT_GT(edited, static_cast<int>(seeds->last - seeds->first + 1));
}

// The transcriber's files: 120 bars of quavers laid out at one width and page length and loaded at
// others, or saved with LF alone. Ctrl+End, Return and Backspace make the window's pages, one number
// line each, and keep the music.
TEST(BrailleFileRepagination, ReturnAndBackspaceAtTheEndOfAFileOfOtherPages) {
  const struct {
    const char* name;
    BraillePages laid_out;
    LineEnds ends;
    WindowPages window;
  } cases[] = {
      {"width 32 at 40", {32, 25}, LineEnds::CrLf, {40, 25}},
      {"width 20 at 40", {20, 25}, LineEnds::CrLf, {40, 25}},
      {"width 40 at 32", {40, 25}, LineEnds::CrLf, {32, 25}},
      {"page length 15 at 25", {32, 15}, LineEnds::CrLf, {32, 25}},
      {"LF alone", {32, 25}, LineEnds::LfAlone, {32, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string document = translated_quaver_bars(c.laid_out);
    const std::vector<std::string> music = read_braille_pages(document, true).music_cells();
    EditedBraille w(c.window, document, c.ends);
    w.click_at(0);
    w.keys.tap(kKeyEnd, ui::kCtrlKey);
    w.keys.tap(kKeyEnter);
    w.keys.tap(kKeyBackspace);
    const BraillePageReading after = w.reading();
    const std::string shown = shown_pages(after.lines, 0, after.lines.size());
    EXPECT_EQ(w.page_faults(after, music), Faults{}) << shown;
    EXPECT_EQ(music_fault(music, after.music_cells()), "") << shown;
    EXPECT_EQ(w.caret(), w.text().size());
    EXPECT_EQ(w.repagination_fault(), "");
  }
}

// The status row counts the pages where the file's marks end them, before any edit makes the
// window's own: a file laid out 15 lines a page, in a window of 25, has its second page from line 16.
TEST(BrailleFileRepagination, TheStatusRowCountsThePagesOfTheFile) {
  const std::string document = translated_quaver_bars({32, 15});
  LoadedBraille w({32, 25}, document, LineEnds::CrLf);
  const MainFrame& frame = w.app().main_frame;
  ASSERT_EQ(w.box().text().substr(static_cast<size_t>(w.box().line_index(15)) - 3, 1), "\x01");
  const struct {
    int line, page, line_in_page;
  } places[] = {{1, 1, 1}, {15, 1, 15}, {16, 2, 1}, {20, 2, 5}, {31, 3, 1}, {45, 3, 15}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.line);
    w.click_at(static_cast<size_t>(w.box().line_index(p.line - 1)));
    EXPECT_EQ(frame.events_or_page_value.caption(), std::to_string(p.page));
    EXPECT_EQ(frame.x_or_line_value.caption(), std::to_string(p.line_in_page));
  }
}

}  // namespace
}  // namespace vellora::test
