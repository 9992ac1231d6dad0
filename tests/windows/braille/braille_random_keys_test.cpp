// Random keys on braille music files in the braille window, held to an editing of the music alone
// that knows nothing of pages (support/unpaged_editing.h): after every key the window's lines of
// music, read without their page-end marks, padding and number lines, are what that editing makes of
// the music before the key, the caret stands where it leaves it, the marks end their lines and each
// is followed by a number line, no piece of a number line stands among the music, and after a key
// that makes or takes a line end the pages are the window's own. The files are laid out at many
// widths and page lengths and loaded into windows of the same settings or others, with six-key entry
// on or off; the clicks fall most often where the pages show: a page's last line, its padding and
// mark, the number line after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "braille/layout/braille_marks.h"
#include "braille/layout/page_numbering.h"
#include "config/build_folders.h"
#include "support/braille_page_reading.h"
#include "support/key_script.h"
#include "support/loaded_braille.h"
#include "support/seed_range.h"
#include "support/translated_braille_pages.h"
#include "support/unpaged_editing.h"
#include "support/unpaged_reading.h"
#include "ui/picture_box.h"

namespace vellora::test {
namespace {

constexpr char kDotKeys[] = {'F', 'D', 'S', 'J', 'K', 'L'};

bool is_dot_key(int key) {
  return std::find(std::begin(kDotKeys), std::end(kDotKeys), key) != std::end(kDotKeys);
}
bool is_cursor_key(int key) { return key >= kKeyEnd && key <= kKeyDown; }

// One step of the transcriber's: the keys held together, in the order they go down and in the order
// they come up, with Shift or without.
struct Step {
  std::vector<int> down;
  std::vector<int> up;
  int shift = 0;

  static Step key(int code, int shift = 0) { return {{code}, {code}, shift}; }
  bool moves() const { return is_cursor_key(down.front()); }
  std::string describe() const;
};

std::string key_name(int key) {
  switch (key) {
    case kKeyBackspace:
      return "Backspace";
    case kKeyEnter:
      return "Return";
    case kKeySpace:
      return "Space";
    case kKeyEnd:
      return "End";
    case kKeyHome:
      return "Home";
    case kKeyLeft:
      return "Left";
    case kKeyUp:
      return "Up";
    case kKeyRight:
      return "Right";
    case kKeyDown:
      return "Down";
    case kKeyDelete:
      return "Delete";
    default:
      return std::string(1, static_cast<char>(key));
  }
}

std::string Step::describe() const {
  std::string shown = (shift & ui::kShiftKey) != 0 ? "Shift+" : "";
  for (size_t i = 0; i < down.size(); ++i) shown += (i > 0 ? "+" : "") + key_name(down[i]);
  if (down.size() > 1) {
    shown += " (up";
    for (const int key : up) shown += " " + key_name(key);
    shown += ")";
  }
  return shown;
}

// What a step that is not a cursor key does to the music, before the re-flow: the character of a
// six-key chord, the letters typed with six-key entry off (none with it on), a space, a line break,
// a character or line end taken out.
void edit(UnpagedText& text, const Step& step, const SixKeyState& six_key) {
  const int key = step.down.front();
  if (six_key.SixKeyOn && is_dot_key(key)) {
    int pattern = 0;
    for (const int dot : step.down)
      pattern |= 1 << (std::find(std::begin(kDotKeys), std::end(kDotKeys), dot) - std::begin(kDotKeys));
    return text.type(static_cast<char>(six_key.SixKeyTable(pattern)));
  }
  if (key == kKeyEnter) return text.split();
  if (key == kKeyBackspace) return text.backspace();
  if (key == kKeyDelete) return text.delete_forward();
  if (key == kKeySpace) return text.type(' ');
  if (!six_key.SixKeyOn) text.type(static_cast<char>(std::tolower(key)));
}

// The first line where two readings of the music differ, both shown.
std::string music_difference(const std::vector<std::string>& expected, const std::vector<std::string>& seen) {
  for (size_t i = 0; i < std::max(expected.size(), seen.size()); ++i) {
    const std::string want = i < expected.size() ? shown_line(expected[i]) : "no line";
    const std::string got = i < seen.size() ? shown_line(seen[i]) : "no line";
    if (want != got)
      return "music line " + std::to_string(i + 1) + " is " + got + ", the editing makes " + want + " (" +
             std::to_string(seen.size()) + " lines, not " + std::to_string(expected.size()) + ")";
  }
  return {};
}

// The lines that look like number lines, but for blank ones, each with its number from 1.
std::vector<std::string> number_like(const std::vector<std::string>& lines) {
  std::vector<std::string> found;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find_first_not_of(' ') != std::string::npos && is_number_line_text(lines[i]))
      found.push_back(std::to_string(i + 1) + " " + shown_line(lines[i]));
  return found;
}

// A place in a text as its line and column, from 1.
std::string place_name(const std::string& text, size_t offset) {
  const size_t line_end = offset == 0 ? std::string::npos : text.rfind(kLineEnd, offset - 1);
  const size_t line_start = line_end == std::string::npos ? 0 : line_end + kLineEnd.size();
  return "line " +
         std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n')) +
         " column " + std::to_string(offset - line_start + 1);
}

// The music the unpaged editing makes, and how the window's differs from it, if it does.
struct Expected {
  std::vector<std::string> lines;
  std::string fault;
  // The editing made or took a line end: the window makes the pages again.
  bool line_ends_changed = false;
};

// One seed's run: a file made and loaded as the seed says, and rounds of a click and a few keys.
class RandomKeys {
 public:
  explicit RandomKeys(unsigned seed);
  // The first fault found, with the seed, the settings, the steps so far and the text around the
  // caret; nothing when every step holds.
  std::string run();

 private:
  int between(int low, int high) {
    return low + static_cast<int>(random_() % static_cast<unsigned>(high - low + 1));
  }
  bool one_in(int n) { return random_() % static_cast<unsigned>(n) == 0; }
  PaginationSettings paging() const;
  UnpagedReading read() const { return UnpagedReading(w_->box().content(), paging()); }
  // A click changes no text, and leaves the caret out of a page's padding and off its mark.
  std::string click_somewhere();
  Step random_step();
  std::string play(const Step& step);
  // The faults of the text after a step, as the music before it, read as `before`, leads to expect.
  std::string step_faults(const Step& step, const UnpagedReading& before, size_t from, size_t to);
  // The music after a step as the unpaged editing makes it of the music before (the lines compared,
  // and where they differ, the difference), with the caret where an edit leaves it.
  Expected expected_music(const Step& step, const UnpagedReading& before, const UnpagedReading& after,
                          size_t from, size_t to);
  // A cursor key, or a key the window refuses on a number line (a Return there takes the caret past
  // it), changes no text, but the line it leaves the caret on is re-flowed: the caret's line now,
  // or the line before it when the caret went on with the text the re-flow moved.
  Expected expected_after_move(const UnpagedReading& before, const UnpagedReading& after);
  std::string report(const std::string& fault, const std::string& text_before, size_t caret_before) const;

  unsigned seed_;
  std::mt19937 random_;
  BraillePages laid_out_;
  LineEnds ends_ = LineEnds::CrLf;
  WindowPages window_;
  std::unique_ptr<LoadedBraille> w_;
  std::vector<std::string> steps_;
};

RandomKeys::RandomKeys(unsigned seed) : seed_(seed), random_(seed) {
  laid_out_ = {between(20, 40), between(15, 30), static_cast<PageNumbers>(between(0, 2)), one_in(2)};
  ends_ = one_in(2) ? LineEnds::CrLf : LineEnds::LfAlone;
  const bool same = one_in(3);
  window_ = {same ? laid_out_.line_width : between(20, 40), same ? laid_out_.page_length : between(15, 30),
             !one_in(3), laid_out_.numbers == PageNumbers::BrailleAndPrint};
  const std::string document = translated_braille_pages(laid_out_, seed);
  w_ = std::make_unique<LoadedBraille>(window_, document, ends_);
  SixKeyState& six_key = w_->app().six_key;
  read_six_key_table(source_data_folder() / "brlkey.tbl", six_key);
  six_key.SixKeyOn = one_in(2);
}

PaginationSettings RandomKeys::paging() const {
  return pagination_settings(w_->app().settings.braille_page, window_.page_length, window_.line_width);
}

// A click at a random place, most often where the pages show: on a page's last line, at the end of
// its text, in its padding, on its mark or after it, on a number line, at the start of a page's
// first line of text.
std::string RandomKeys::click_somewhere() {
  const std::string& text = w_->text();
  std::vector<size_t> marks;
  for (size_t at = text.find(Page_End_Mark); at != std::string::npos; at = text.find(Page_End_Mark, at + 1))
    marks.push_back(at);
  size_t offset = random_() % (text.size() + 1);
  if (!marks.empty() && !one_in(4)) {
    const size_t mark = marks[random_() % marks.size()];
    const size_t line_start =
        text.rfind(kLineEnd, mark) == std::string::npos ? 0 : text.rfind(kLineEnd, mark) + 2;
    const size_t fill = fill_start(text, w_->box().content().formats, line_start, mark);
    const size_t next_line = std::min(mark + 1 + kLineEnd.size(), text.size());
    const size_t next_end = std::min(text.find(kLineEnd, next_line), text.size());
    const size_t after_next = std::min(next_end + kLineEnd.size(), text.size());
    const size_t places[] = {fill,
                             fill + random_() % (mark - fill + 1),
                             mark,
                             mark + 1,
                             line_start + random_() % (fill - line_start + 1),
                             next_line + random_() % (next_end - next_line + 1),
                             after_next};
    offset = places[random_() % std::size(places)];
  }
  // A click puts the caret before a line end, never between its CR and its LF.
  if (offset > 0 && offset < text.size() && text.compare(offset - 1, 2, kLineEnd) == 0) --offset;
  const std::string text_before = text;
  w_->click_at(offset);
  steps_.push_back("click at " + place_name(text, offset) +
                   (w_->caret() != offset ? ", caret put at " + place_name(text, w_->caret()) : ""));
  if (w_->text() != text_before) return report("the click changed the text", text_before, offset);
  if (read().in_page_end(w_->caret()))
    return report("the caret stands in a page's padding or after its mark", text_before, offset);
  return {};
}

Step RandomKeys::random_step() {
  const bool six_key = w_->app().six_key.SixKeyOn;
  const int kind = between(0, 99);
  Step step;
  if (kind < 16) {
    const int letter = six_key && one_in(2) ? kDotKeys[random_() % 6] : between('A', 'Z');
    step.down = {letter};
  } else if (kind < 28 && six_key) {
    std::vector<int> dots(std::begin(kDotKeys), std::end(kDotKeys));
    std::shuffle(dots.begin(), dots.end(), random_);
    dots.resize(static_cast<size_t>(between(1, 3)));
    step.down = dots;
    std::shuffle(dots.begin(), dots.end(), random_);
    step.up = dots;
  } else if (kind < 34) {
    step.down = {kKeySpace};
  } else if (kind < 44) {
    step.down = {kKeyEnter};
  } else if (kind < 54) {
    step.down = {kKeyBackspace};
  } else if (kind < 64) {
    step.down = {kKeyDelete};
  } else {
    const int keys[] = {kKeyHome, kKeyEnd, kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyLeft, kKeyRight};
    step.down = {keys[random_() % std::size(keys)]};
    if (one_in(3)) step.shift = ui::kShiftKey;
  }
  if (step.up.empty()) step.up = step.down;
  return step;
}

std::string RandomKeys::play(const Step& step) {
  const UnpagedReading before = read();
  const auto from = static_cast<size_t>(w_->box().sel_start());
  const size_t to = from + static_cast<size_t>(w_->box().sel_length());
  const std::string text_before = w_->text();
  steps_.push_back(step.describe());
  for (const int key : step.down) w_->keys.down(key, step.shift);
  for (const int key : step.up) w_->keys.up(key, step.shift);
  const std::string fault = step_faults(step, before, from, to);
  return fault.empty() ? fault : report(fault, text_before, from);
}

std::string RandomKeys::step_faults(const Step& step, const UnpagedReading& before, size_t from, size_t to) {
  const UnpagedReading after = read();
  const BraillePageReading pages = w_->reading();
  if (pages.stray_mark) return "a page-end mark is not the last character of its line";
  // A file laid out without page numbers has none until the window makes its pages; from then on
  // every page's end is followed by its number line.
  if (window_.numbering && !before.page_end_without_number() && after.page_end_without_number())
    return "window line " + std::to_string(*after.page_end_without_number() + 1) +
           " ends a page, and no number line follows it";
  // Read as a reader reads pages, where a line of a number line's form right after a page's end is
  // a number line whatever its width, the music holds no more lines of that form than the editing
  // makes: the rest are pieces of number lines left among the music.
  const Expected expected = expected_music(step, before, after, from, to);
  if (const std::vector<std::string> found = number_like(pages.music_cells());
      window_.numbering && found.size() > number_like(expected.lines).size()) {
    std::string shown = "a piece of a number line stands among the music, on music line";
    for (const std::string& line : found) shown += " " + line;
    return shown;
  }
  if (!expected.fault.empty()) return expected.fault;
  if (step.moves() && w_->box().sel_length() == 0 && after.in_page_end(w_->caret()))
    return "the caret stands in a page's padding or after its mark";
  const int key = step.down.front();
  if ((key == kKeyUp || key == kKeyDown) && step.shift == 0 && !after.place_of(w_->caret()))
    return "Up or Down left the caret on a number line";
  if (key == kKeyEnter || expected.line_ends_changed) {
    Faults faults = w_->page_faults(pages, expected.lines);
    if (!faults.empty()) {
      std::string shown = "after a step that made or took a line end the pages are not the window's:\n";
      for (const std::string& fault : faults) shown += "  " + fault + "\n";
      return shown;
    }
  }
  return {};
}

Expected RandomKeys::expected_music(const Step& step, const UnpagedReading& before,
                                    const UnpagedReading& after, size_t from, size_t to) {
  std::optional<UnpagedText> text = step.moves() ? std::nullopt : before.text(from, to);
  if (!text) return expected_after_move(before, after);
  edit(*text, step, w_->app().six_key);
  text->reflow(window_.line_width, w_->app().braille_layout.Music_Indent);
  Expected expected{text->compared_lines(), {}, text->lines.size() != before.lines().size()};
  expected.fault = music_difference(expected.lines, UnpagedText{after.lines()}.compared_lines());
  if (!expected.fault.empty() || w_->box().sel_length() > 0 || text->selected()) return expected;
  // The edit leaves the caret before the character it stood before, whatever the pages did.
  const std::optional<TextPlace> caret = after.place_of(w_->caret());
  if (caret != text->caret)
    expected.fault = "the caret stands " +
                     (caret ? "at music line " + std::to_string(caret->line + 1) + " column " +
                                  std::to_string(caret->column + 1)
                            : std::string("on a number line")) +
                     ", not at music line " + std::to_string(text->caret.line + 1) + " column " +
                     std::to_string(text->caret.column + 1);
  return expected;
}

Expected RandomKeys::expected_after_move(const UnpagedReading& before, const UnpagedReading& after) {
  const std::vector<std::string>& lines = before.lines();
  const auto reflowed_at = [&](size_t line) {
    UnpagedText text{lines};
    if (line < lines.size()) {
      text.caret = text.anchor = {line, 0};
      text.reflow(window_.line_width, w_->app().braille_layout.Music_Indent);
    }
    return Expected{text.compared_lines(), {}, text.lines.size() != lines.size()};
  };
  const std::vector<std::string> seen = UnpagedText{after.lines()}.compared_lines();
  const std::optional<TextPlace> landed = after.place_of(w_->caret());
  // A selection, or a caret on a number line, re-flows nothing.
  const std::optional<size_t> line =
      landed && w_->box().sel_length() == 0 ? std::optional<size_t>(landed->line) : std::nullopt;
  Expected expected = reflowed_at(line.value_or(lines.size()));
  expected.fault = music_difference(expected.lines, seen);
  if (expected.fault.empty() || !line || *line == 0 || *line > lines.size() ||
      static_cast<int32_t>(lines[*line - 1].size()) <= window_.line_width)
    return expected;
  const Expected moved_on = reflowed_at(*line - 1);
  return music_difference(moved_on.lines, seen).empty() ? moved_on : expected;
}

std::string RandomKeys::report(const std::string& fault, const std::string& text_before,
                               size_t caret_before) const {
  std::string shown = "seed " + std::to_string(seed_) + ": file laid out at " + laid_out_.describe() +
                      (ends_ == LineEnds::CrLf ? ", CR LF" : ", LF alone") + "; " + window_.describe() +
                      ", six-key entry " + (w_->app().six_key.SixKeyOn ? "on" : "off") + "\nsteps:";
  for (const std::string& step : steps_) shown += " [" + step + "]";
  shown += "\nfault after the last step: " + fault + "\n";
  const auto around = [](const std::string& text, size_t caret) {
    const BraillePageReading r = read_braille_pages(text, false);
    const auto line =
        static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(caret), '\n'));
    const size_t first = line >= 4 ? line - 4 : 0;
    return shown_pages(r.lines, first, first + 9);
  };
  return shown + "before (caret on line " +
         std::to_string(1 + std::count(text_before.begin(),
                                       text_before.begin() + static_cast<long>(caret_before), '\n')) +
         "):\n" + around(text_before, caret_before) + "after (caret on line " +
         std::to_string(w_->caret_line()) + "):\n" + around(w_->text(), w_->caret());
}

std::string RandomKeys::run() {
  for (int round = 0; round < 8; ++round) {
    if (std::string fault = click_somewhere(); !fault.empty()) return fault;
    // Now and then a selection drawn with Shift and typed over.
    if (one_in(4)) {
      const int keys[] = {kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyHome, kKeyEnd};
      for (int i = between(1, 3); i > 0; --i)
        if (std::string fault = play(Step::key(keys[random_() % 6], ui::kShiftKey)); !fault.empty())
          return fault;
      if (std::string fault = play(Step::key(between('A', 'Z'))); !fault.empty()) return fault;
    }
    for (int keys = between(1, 5); keys > 0; --keys)
      if (std::string fault = play(random_step()); !fault.empty()) return fault;
  }
  return {};
}

// The seeds are those of VELLORA_RANDOM_KEYS_SEEDS ("1-5000"), else those CI runs.
TEST(BrailleRandomKeys, TheMusicIsEditedAsWithoutPagesAndThePagesStay) {
  std::string seed_fault;
  const std::optional<SeedRange> seeds =
      seed_range_from_environment("VELLORA_RANDOM_KEYS_SEEDS", {1, 300}, seed_fault);
  ASSERT_TRUE(seeds) << seed_fault;
  for (unsigned long long seed = seeds->first; seed <= seeds->last; ++seed) {
    RandomKeys keys(static_cast<unsigned>(seed));
    const std::string fault = keys.run();
    EXPECT_TRUE(fault.empty()) << fault;
  }
}

}  // namespace
}  // namespace vellora::test
