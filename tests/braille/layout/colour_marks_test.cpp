#include "braille/layout/colour_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "braille/layout/braille_marks.h"

namespace vellora {
namespace {

constexpr ui::Colour kMagenta = 0xFF00FF;  // palette 13
constexpr ui::Colour kBlue = 0xFF0000;     // palette 9
constexpr ui::Colour kRed = 0x0000FF;      // palette 12

// The colours of the resolved text, one letter per character: k black, m magenta, b blue, r red.
std::string colour_letters(const ui::RichText& content) {
  std::string letters;
  for (const ui::CharFormat& format : content.formats) {
    switch (format.colour) {
      case ui::kBlack:
        letters += 'k';
        break;
      case kMagenta:
        letters += 'm';
        break;
      case kBlue:
        letters += 'b';
        break;
      case kRed:
        letters += 'r';
        break;
      default:
        letters += '?';
    }
  }
  return letters;
}

TEST(ColourMarks, StretchesTakeTheirColourAndEveryMarkGoes) {
  const struct {
    const char* marked;
    const char* text;
    const char* colours;
  } cases[] = {
      {"AB\x1BLCD\x1BlE", "ABCDE", "kkmmk"},
      {"\x1BWXY\x1Bw Z", "XY Z", "bbkk"},               // a pair at the very start
      {"A\x1BWB\x1Bw C\x1BWD\x1Bw", "AB CD", "kbkkb"},  // two stretches on one line
      {"\x1BM7A7\x1Bm", "7A7", "bbb"},                  // rehearsal mark
      {"\x1BWA\x1BRBC\x1BrD\x1Bw", "ABCD", "brrb"},     // a reference inside an expression
      {"PLAIN TEXT", "PLAIN TEXT", "kkkkkkkkkk"},
      // A mark without its partner is deleted and colours nothing.
      {"AB\x1BWCD", "ABCD", "kkkk"},            // opening without closing
      {"A\x1BwB\x1BWC\x1BwD", "ABCD", "kkbk"},  // a stray closing before a pair
      {"AB\x1BwC", "ABC", "kkk"},
  };
  for (const auto& c : cases) {
    ui::RichText content = ui::plain_rich_text(c.marked);
    resolve_colour_marks(content);
    EXPECT_EQ(content.text, c.text) << c.text;
    EXPECT_EQ(colour_letters(content), c.colours) << c.text;
  }
}

TEST(ColourMarks, EveryEscapeHidesItselfAndTheLetterAfterIt) {
  const std::string long_bar = std::string(200, 'a') + "\x1B" + "d" + std::string(70, 'b');
  const std::pair<std::string, long long> cases[] = {{"", 0},
                                                     {"abc", 3},
                                                     {"\x1BLab\x1Bl", 2},
                                                     {"\x1B", -1},
                                                     {"\x1B\x1Bxy", 0},
                                                     {long_bar, 270},
                                                     {std::string("a\0\x1BMb", 5), 3},
                                                     {"ab\x1B", 1}};
  for (const auto& [text, cells] : cases) {
    EXPECT_EQ(visible_cells(text), cells) << text;
    EXPECT_EQ(hidden_count(text), static_cast<long long>(text.size()) - cells) << text;
  }
}

TEST(ColourMarks, ColoursStayAcrossLines) {
  ui::RichText content = ui::plain_rich_text("\x1BLLA LA\r\nLA\x1Bl\r\nX");
  resolve_colour_marks(content);
  EXPECT_EQ(content.text, "LA LA\r\nLA\r\nX");
  EXPECT_EQ(colour_letters(content), "mmmmmmmmmkkk");
  EXPECT_EQ(content.alignments.size(), 3u);
}

TEST(ColourMarks, FillerPairsAreRemovedWithoutColour) {
  ui::RichText content = ui::plain_rich_text(
      "\x1B"
      "dAB\x1B"
      "dC\x1BWD\x1Bw");
  remove_barbar_marks(content);
  EXPECT_EQ(content.text, "ABC\x1BWD\x1Bw");
  EXPECT_EQ(content.formats.size(), content.text.size());
}

// Every character left keeps the format it had: each character's colour here is its own place in
// the marked text, so a format left behind or moved to another character shows as a wrong number.
TEST(ColourMarks, CharactersLeftKeepTheirOwnFormats) {
  const struct {
    const char* marked;
    const char* text;
  } cases[] = {
      {"\x1B" "dAB", "AB"},                           // a filler pair at the very start
      {"AB\x1B" "d", "AB"},                           // at the very end
      {"A\x1B" "d\x1B" "dB\x1B" "dC", "ABC"},      // two side by side, and one more later
      {"\x1B" "d\x1B" "d", ""},                      // nothing but fillers
      {"AB\r\n\x1B" "dC", "AB\r\nC"},             // on the line after a line end
      {"NO FILLERS", "NO FILLERS"},
  };
  for (const auto& c : cases) {
    const std::string marked = c.marked;
    ui::RichText content = ui::plain_rich_text(marked);
    for (size_t i = 0; i < marked.size(); ++i) content.formats[i].colour = static_cast<ui::Colour>(i + 1);
    remove_barbar_marks(content);
    EXPECT_EQ(content.text, c.text) << c.text;
    ASSERT_EQ(content.formats.size(), content.text.size()) << c.text;
    // The places the kept characters had in the marked text, in order.
    std::vector<ui::Colour> places;
    for (size_t i = 0; i < marked.size(); ++i) {
      const bool filler = (marked[i] == '\x1B' && i + 1 < marked.size() && marked[i + 1] == 'd') ||
                          (i > 0 && marked[i - 1] == '\x1B' && marked[i] == 'd');
      if (!filler) places.push_back(static_cast<ui::Colour>(i + 1));
    }
    // A line feed takes the format of the carriage return before it.
    for (size_t i = 1; i < content.text.size(); ++i)
      if (content.text[i] == '\n' && content.text[i - 1] == '\r') places[i] = places[i - 1];
    std::vector<ui::Colour> colours;
    for (const ui::CharFormat& format : content.formats) colours.push_back(format.colour);
    EXPECT_EQ(colours, places) << c.text;
    EXPECT_EQ(content.alignments.size(), static_cast<size_t>(std::count(content.text.begin(), content.text.end(), '\n') + 1))
        << c.text;
  }
}

// A colour pair resolved after fillers left the text still colours the characters it held.
TEST(ColourMarks, ColoursResolvedAfterFillersGo) {
  ui::RichText content = ui::plain_rich_text("A\x1B" "dB\x1BWC\x1B" "dD\x1BwE");
  remove_barbar_marks(content);
  resolve_colour_marks(content);
  EXPECT_EQ(content.text, "ABCDE");
  EXPECT_EQ(colour_letters(content), "kkbbk");
}

}  // namespace
}  // namespace vellora
