// The line forms of the preferences and style files: how text splits into lines, how a value is
// taken from its line, how numbers are read leniently but refused out of range, and the exact
// bytes written back.

#include "config/config_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/failure_number.h"

namespace vellora {
namespace {

using Lines = std::vector<std::string>;

TEST(ConfigLines, SplitsAtEveryKindOfLineEnd) {
  struct Case {
    const char* label;
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone LF and lone CR", "a\nb\rc", {"a", "b", "c"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"empty lines kept", "\r\n\r\nx", {"", "", "x"}},
      {"no line end at all", "only", {"only"}},
      {"nothing", "", {}},
      {"a CR at the very end", "a\r", {"a"}},
      {"CR before CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"LF after the last CR", "a\rb\nc\nd", {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_lines(c.text), c.lines) << c.label;
}

TEST(ConfigLines, ValueIsTheTextAfterTheKeysEqualsAndBlank) {
  EXPECT_EQ(LineReader::line_value("Line Width = 40"), "40");
  EXPECT_EQ(LineReader::line_value("Title = a = b"), "a = b");
  EXPECT_EQ(LineReader::line_value("Key ="), "");
  // A line without a key is read from its second character.
  EXPECT_EQ(LineReader::line_value(" Keyboard"), "Keyboard");
  EXPECT_EQ(LineReader::line_value(""), "");
}

TEST(ConfigLines, ReadingPastTheLastLineIsFailure62) {
  LineReader reader({"A = 1"});
  EXPECT_FALSE(reader.at_end());
  EXPECT_EQ(reader.next_value(), "1");
  EXPECT_TRUE(reader.at_end());
  EXPECT_EQ(test::failure_number([&] { reader.next(); }), kFailurePastEndOfFile);
}

TEST(ConfigLines, NumbersAreReadFromTheStartOfTheValue) {
  struct Case {
    const char* value;
    double number;
  };
  const Case cases[] = {
      {"40", 40}, {"  -3", -3}, {"2.5cm", 2.5}, {"7 staves", 7}, {"", 0},    {"abc", 0},
      {"-", 0},   {".5", 0.5},  {"- 4", 0},     {"12.", 12},     {"\t5", 0},  // only blanks are passed over
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(config_number(c.value), c.number) << '"' << c.value << '"';
}

TEST(ConfigLines, WholeNumbersRoundHalvesToEvenAndRefuseWhatLiesOutside) {
  EXPECT_EQ(config_whole_number("2.5", 0, 10), 2);
  EXPECT_EQ(config_whole_number("3.5", 0, 10), 4);
  EXPECT_EQ(config_whole_number("-0.5", -1, 1), 0);
  EXPECT_EQ(config_whole_number("10.4", 0, 10), 10);
  const std::string outside[] = {"10.6", "-1", "99999999999999999999", std::string(400, '9')};
  for (const std::string& value : outside)
    EXPECT_EQ(test::failure_number([&] { config_whole_number(value, 0, 10); }), kFailureOverflow) << value;
}

TEST(ConfigLines, WritesEachItemAsItsOwnCrLfLine) {
  LineWriter w;
  w.line("Vellora");
  w.flag("Auto Beam", true);
  w.flag("Show Staff Name", false);
  w.number("Key =", -3);
  w.number("Tempo =", 120);
  EXPECT_EQ(w.text(),
            "Vellora\r\nAuto Beam = True\r\nShow Staff Name = False\r\nKey = -3\r\nTempo = 120\r\n");
  // What is written reads back, value by value.
  LineReader r(split_lines(w.text()));
  r.next();
  EXPECT_EQ(r.next_value(), "True");
  EXPECT_EQ(r.next_value(), "False");
  EXPECT_EQ(config_whole_number(r.next_value(), -7, 7), -3);
  EXPECT_EQ(config_whole_number(r.next_value(), 0, 500), 120);
}

}  // namespace
}  // namespace vellora
