/*
 * Checks the lookup of lyric texts, which returns no value where the structure lookup would fail,
 * and the joining of syllables into one text for each stave and bar.
 */
#include "niff/niff_words.h"

#include <gtest/gtest.h>

#include "niff/niff_marks_fixture.h"

namespace vellora {
namespace {

using test::NiffMarksTest;

TEST(NiffWords, StringsMustEndInTheTable) {
  // The given length leaves out the literal's own closing byte 0, so "birth" is unended.
  const std::string table("\0Hap-\0py\0birth", 14);
  const std::vector<std::pair<long long, std::optional<std::string>>> cases = {
      {0, "Hap-"},
      {1, "Hap-"},
      {5, "py"},
      {6, "py"},
      {3, "p-"},
      {8, std::nullopt},  // "birth" has no byte 0 after it
      {9, std::nullopt},
      {13, std::nullopt},
      {14, std::nullopt},
      {-1, std::nullopt},
      {1LL << 40, std::nullopt}};
  for (const auto& [offset, text] : cases) EXPECT_EQ(niff_ended_string(table, offset), text) << offset;
}

class NiffLyrics : public NiffMarksTest {};

TEST_F(NiffLyrics, SyllablesAreAppendedWithOneBlank) {
  score(2, 20, 1);  // ten bars a page for each stave
  reg.Current_Stave = 1;
  model.niff.NIFF_Bar = 13;  // bar 3 of page 1
  // "py " already ends in a blank and gets no second one; the other two gain theirs.
  for (const char* s : {"Hap-", "py ", "birth"}) niff_add_lyric(model.niff_context(), s);
  EXPECT_EQ(model.score.Lyric_Text(1, 13), "Hap- py birth ");
  EXPECT_EQ(model.score.Lyric_Text(0, 13), "");
  EXPECT_EQ(model.score.Lyric_Text(1, 3), "");
}

}  // namespace
}  // namespace vellora
