#include "ui/rtf_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vellora::ui {
namespace {

// Every byte value, lone CR and LF among paragraph ends, and RTF's own special characters.
RichText every_kind_of_content() {
  std::string text;
  for (int b = 0; b < 256; ++b) text.push_back(static_cast<char>(b));
  text += "\r\n\\par {\\qc} \r\r\n\n\r\n\r\nend";
  RichText content = plain_rich_text(text);
  for (size_t i = 0; i < text.size(); ++i) {
    content.formats[i].colour = i % 7 == 0 ? kRed : i % 11 == 0 ? Colour{0x123456} : kBlack;
    content.formats[i].underline = i % 5 < 2;
  }
  content.alignments = {Alignment::Centre, Alignment::Left,   Alignment::Right,
                        Alignment::Right,  Alignment::Centre, Alignment::Left};
  normalise(content);
  return content;
}

TEST(Rtf, RoundTripsTextAndFormattingExactly) {
  const FontSpec font{.name = "Times {New} Roman", .size = 12};
  for (const RichText& content :
       {every_kind_of_content(), plain_rich_text(""), plain_rich_text("ends with a break\r\n"),
        plain_rich_text("A\r\nB", {.colour = kRed}, Alignment::Centre)}) {
    const std::string rtf = write_rtf(content, font);
    EXPECT_EQ(read_rtf(rtf), content) << rtf;
    // Plain 7-bit text, so the score file can carry it and no byte ends it early.
    for (const char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  }
}

TEST(Rtf, WritesEachParagraphOnALineOfItsOwn) {
  RichText content = plain_rich_text("Title\r\nComposer\r\nNotes");
  content.alignments = {Alignment::Centre, Alignment::Centre, Alignment::Left};
  content.formats[7].colour = kRed;
  normalise(content);
  EXPECT_EQ(write_rtf(content, {.name = "Arial", .size = 10}),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n"
            "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
            "\\pard\\qc\\f0\\fs20 Title\\par\r\n"
            "\\cf1 C\\cf0 omposer\\par\r\n"
            "\\pard Notes\\par\r\n"
            "}\r\n");
}

TEST(Rtf, ReadsTheRtfOfOtherWriters) {
  const RichText content = read_rtf(
      "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}\r\n"
      "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
      "{\\*\\generator Other 1.0;}\\deflang1033\\pard\\qc\\plain\\f0\\fs17 Title\r\n"
      "\\par \\plain\\f0\\fs17\\cf1 #A\\plain\\f0\\fs17  B\\tab\\ul x\\ul0 y\\'e9\r\n"
      "\\par \\pard\\plain\\f0\\fs17 {\\b Left}\r\n"
      "\\par }\r\n");
  EXPECT_EQ(content.text,
            "Title\r\n#A B\tx"
            "y\xE9\r\nLeft");
  EXPECT_EQ(content.alignments, (std::vector{Alignment::Centre, Alignment::Centre, Alignment::Left}));
  EXPECT_EQ(content.formats[7].colour, kRed);    // #
  EXPECT_EQ(content.formats[9].colour, kBlack);  // the blank before B
  EXPECT_TRUE(content.formats[12].underline);    // x
  EXPECT_FALSE(content.formats[13].underline);   // y
}

struct HostileCase {
  std::string rtf;
  std::string text;
};

class HostileRtf : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileRtf, GivesWhatCouldBeRead) {
  const RichText content = read_rtf(GetParam().rtf);
  EXPECT_EQ(content.text, GetParam().text);
  EXPECT_EQ(content.formats.size(), content.text.size());
  EXPECT_EQ(content.alignments.size(), static_cast<size_t>(paragraph_count(content.text)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileRtf,
    testing::Values(HostileCase{"", ""}, HostileCase{"not rtf {\\b}", "not rtf {\\b}"},
                    HostileCase{"{\\rtf1 abc", "abc"}, HostileCase{"{\\rtf1 abc\\", "abc"},
                    HostileCase{"{\\rtf1 ab\\'", "ab"}, HostileCase{"{\\rtf1 ab\\'4", "ab4"},
                    HostileCase{"{\\rtf1 a\\'zzb}", "azzb"}, HostileCase{"{\\rtf1 a}}}}b", "a"},
                    HostileCase{"{\\rtf1 a\\par", "a"}, HostileCase{"{\\rtf1 a\\'0d\\'0a b}", "a\r\n b"},
                    HostileCase{"{\\rtf1\\cf99999999999999999999 x}", "x"},
                    HostileCase{"{\\rtf1\\ul-99999999999999999999999 x}", "x"},
                    HostileCase{"{\\rtf1 \\" + std::string(5000, 'a') + " x}", "x"},
                    HostileCase{"{\\rtf1 " + std::string(200000, '{') + "deep", "deep"},
                    HostileCase{"{\\rtf1{\\fonttbl{\\f0 a;}" + std::string(1000, '}') + "b", ""}));

TEST(HostileRtf, ClampsColourValues) {
  const RichText content = read_rtf("{\\rtf1{\\colortbl;\\red999\\green-5\\blue0;}\\cf1 x}");
  ASSERT_EQ(content.text, "x");
  EXPECT_EQ(content.formats[0].colour, kRed);
}

TEST(HostileRtf, RandomInputAlwaysGivesWholeContent) {
  std::mt19937 random(20240611);
  const std::string alphabet = "{}\\'rtf1parqcul0-9 \r\nab\xE9";
  for (int round = 0; round < 2000; ++round) {
    std::string rtf = "{\\rtf1";
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) rtf.push_back(alphabet[random() % alphabet.size()]);
    const RichText content = read_rtf(rtf);
    ASSERT_EQ(content.formats.size(), content.text.size()) << rtf;
    ASSERT_EQ(content.alignments.size(), static_cast<size_t>(paragraph_count(content.text))) << rtf;
  }
}

}  // namespace
}  // namespace vellora::ui
