// The braille page's sizes as their fields give them, at and beyond the edges of each range.

#include "score/braille_page_sizes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vellora {
namespace {

// One field text with its outcome. An accepted text has a value and an empty refusal, a refused
// one has no value and the full message, and both halves are compared in each case.
struct SizeCase {
  PageSize size;
  const char* text;
  std::optional<int32_t> value;  // none: refused
  const char* refusal;           // the whole message when refused
};

// The range is applied after rounding: "0.5" goes to 0 and is refused as a width, "32767.5" goes
// to 32768 and is refused, and "-0.5" goes to 0 and passes as an indent while "-0.6" goes to -1.
// "4294967336" is 2^32 + 40, so narrowing to 32 bits before the range check would turn it into a
// plausible 40. "1e400" is too large for a double and must still end in the ordinary message.
TEST(BraillePageSizes, EachFieldTakesItsRangeAndRefusesTheRestInOneMessage) {
  constexpr PageSize W = PageSize::Line_Width;
  constexpr PageSize L = PageSize::Page_Length;
  constexpr PageSize M = PageSize::Music_Indent;
  constexpr PageSize Y = PageSize::Lyric_Indent;
  constexpr PageSize R = PageSize::Lyric_Runover_Indent;
  const SizeCase cases[] = {
      {W, "40", 40, ""},
      {W, "1", 1, ""},
      {W, "32767", 32767, ""},
      {W, "0", std::nullopt, "The Line Width must be a number from 1 to 32767; it is \"0\"."},
      {W, "32768", std::nullopt, "The Line Width must be a number from 1 to 32767; it is \"32768\"."},
      {W, "-1", std::nullopt, "The Line Width must be a number from 1 to 32767; it is \"-1\"."},
      {W, "", std::nullopt, "The Line Width must be a number from 1 to 32767; it is empty."},
      {W, "abc", std::nullopt, "The Line Width must be a number from 1 to 32767; it is \"abc\"."},
      {W, "1e6", std::nullopt, "The Line Width must be a number from 1 to 32767; it is \"1e6\"."},
      {W, "1e400", std::nullopt, "The Line Width must be a number from 1 to 32767; it is \"1e400\"."},
      {W, "-1e400", std::nullopt, "The Line Width must be a number from 1 to 32767; it is \"-1e400\"."},
      {W, "4294967336", std::nullopt,
       "The Line Width must be a number from 1 to 32767; it is \"4294967336\"."},
      // The leading number, blanks passed over, halves rounded to the even neighbour.
      {W, " 40 ", 40, ""},
      {W, "40 cells", 40, ""},
      {W, "1.5", 2, ""},
      {W, "0.5", std::nullopt, "The Line Width must be a number from 1 to 32767; it is \"0.5\"."},
      {W, "32767.5", std::nullopt, "The Line Width must be a number from 1 to 32767; it is \"32767.5\"."},
      {W, "32767.4", 32767, ""},
      {L, "25", 25, ""},
      {L, "1", 1, ""},
      {L, "26.4", 26, ""},
      {L, "32767", 32767, ""},
      {L, "0", std::nullopt, "The Page Length must be a number from 1 to 32767; it is \"0\"."},
      {L, "32768", std::nullopt, "The Page Length must be a number from 1 to 32767; it is \"32768\"."},
      {L, "", std::nullopt, "The Page Length must be a number from 1 to 32767; it is empty."},
      // An indent may be 0, and a text that is no number counts as 0.
      {M, "0", 0, ""},
      {M, "2", 2, ""},
      {M, "abc", 0, ""},
      {M, "", 0, ""},
      {M, "32767", 32767, ""},
      {M, "-1", std::nullopt, "The Music Indent must be a number from 0 to 32767; it is \"-1\"."},
      {M, "32768", std::nullopt, "The Music Indent must be a number from 0 to 32767; it is \"32768\"."},
      {Y, "-0.6", std::nullopt, "The Lyric Indent must be a number from 0 to 32767; it is \"-0.6\"."},
      {Y, "-0.5", 0, ""},
      {R, "4", 4, ""},
      {R, "1e6", std::nullopt, "The Lyric Runover must be a number from 0 to 32767; it is \"1e6\"."},
  };
  for (const SizeCase& c : cases) {
    // Names the text and the size's number in a failure, since the cases share the two
    // expectations below.
    SCOPED_TRACE(std::string("\"") + c.text + "\" for size " + std::to_string(static_cast<int>(c.size)));
    const PageSizeReading reading = read_page_size(c.size, c.text);
    EXPECT_EQ(reading.value, c.value);
    // The message quotes the text as typed, not the rounded number, so "0.5" appears as "0.5".
    EXPECT_EQ(reading.refusal, c.refusal);
  }
}

TEST(BraillePageSizes, TheFieldsAreReadInTheOrderTheDialogShowsThem) {
  BraillePageFields fields;
  // Untouched fields must pass, because the steps below spoil them one at a time and rely on the
  // rest being valid.
  EXPECT_EQ(page_sizes_refusal(fields), "");
  BraillePageSizeReading page = read_braille_page_size(fields);
  // Stops the test when there is no size, since the next lines dereference the optional.
  ASSERT_TRUE(page.size);
  EXPECT_EQ(page.size->Line_Width, 40);
  EXPECT_EQ(page.size->Page_Length, 25);
  EXPECT_EQ(page.refusal, "");

  // Each field in turn is the first to give no size.
  fields.Lyric_Runover_Indent = "-4";
  EXPECT_EQ(page_sizes_refusal(fields), "The Lyric Runover must be a number from 0 to 32767; it is \"-4\".");
  EXPECT_TRUE(read_braille_page_size(fields).size);  // the indents are no part of the page's size
  fields.Lyric_Indent = "-3";
  EXPECT_EQ(page_sizes_refusal(fields), "The Lyric Indent must be a number from 0 to 32767; it is \"-3\".");
  fields.Music_Indent = "-2";
  EXPECT_EQ(page_sizes_refusal(fields), "The Music Indent must be a number from 0 to 32767; it is \"-2\".");
  fields.Page_Length = "0";
  EXPECT_EQ(page_sizes_refusal(fields), "The Page Length must be a number from 1 to 32767; it is \"0\".");
  // The page length is one of the two fields this reading uses, so the size is now missing. The
  // three bad indents are still there but don't appear in the message.
  page = read_braille_page_size(fields);
  EXPECT_FALSE(page.size);
  EXPECT_EQ(page.refusal, "The Page Length must be a number from 1 to 32767; it is \"0\".");
  fields.Line_Width = "";
  EXPECT_EQ(page_sizes_refusal(fields), "The Line Width must be a number from 1 to 32767; it is empty.");
  // Width and length are both bad at this point, and the width is the one reported, in the same
  // order as page_sizes_refusal.
  page = read_braille_page_size(fields);
  EXPECT_FALSE(page.size);
  EXPECT_EQ(page.refusal, "The Line Width must be a number from 1 to 32767; it is empty.");
}

}  // namespace
}  // namespace vellora
