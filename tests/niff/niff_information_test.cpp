/*
 * Checks how an information chunk's body becomes a title line, and which chunk IDs are recognised
 * and which of those reach the title page.
 */
#include "niff/niff_information.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

TEST(NiffInformation, TitleLineIsTheTextUpToItsTerminator) {
  // The explicit lengths keep the zero byte in the string: without the 6, "A\0junk" would be built
  // as just "A".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {std::string("Sonata\0", 7), "Sonata\r\n"},
      {"Sonata", "Sonata\r\n"},  // no terminator: nothing of the text is lost
      {"", "\r\n"},
      {std::string("A\0junk", 6), "A\r\n"},
      {std::string("Caf\xE9\0", 5), "Caf\xE9\r\n"},
  };
  for (const auto& [body, line] : cases) EXPECT_EQ(niff_title_line(body), line);
}

TEST(NiffInformation, EightOfTheIdsGoToTheTitlePage) {
  for (const char* id : {"IARL", "IART", "ICMS", "ICMT", "ICOP", "ICRD", "IENG", "INAM"}) {
    EXPECT_TRUE(niff_is_information_id(id)) << id;
    EXPECT_TRUE(niff_information_goes_to_title(id)) << id;
  }
  for (const char* id : {"ISBJ", "ICRP", "ITCH", "IKEY"}) {
    EXPECT_TRUE(niff_is_information_id(id)) << id;
    EXPECT_FALSE(niff_information_goes_to_title(id)) << id;
  }
  // Matching is case-sensitive and needs all four letters, so "inam" and "INA" both fail.
  for (const char* id : {"inam", "INFO", "user", "INA"}) EXPECT_FALSE(niff_is_information_id(id)) << id;
}

}  // namespace
}  // namespace vellora
