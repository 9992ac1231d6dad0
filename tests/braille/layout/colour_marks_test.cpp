#include "braille/layout/colour_marks.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace vellora
