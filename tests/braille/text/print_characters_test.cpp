#include "braille/text/print_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace vellora {
namespace {

// Whatever byte is typed, what stands for it is braille ASCII: never a control code (the page-end
// mark, a colour pair's escape, a form feed, NUL), never a byte above 126.
TEST(PrintCharacters, EveryByteIsWrittenInBrailleAsciiOnly) {
  for (int c = 0; c < 256; ++c) {
    const std::string written = braille_print(std::string(1, static_cast<char>(c)));
    for (const char w : written) EXPECT_TRUE(w >= 32 && w <= 126) << "byte " << c << " gives code " << int(w);
  }
}

TEST(PrintCharacters, AsTheBrailleWritesThem) {
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {
      {"Hello, World 2.", "Hello, World 2."},  // braille ASCII as it is
      {"caf\xe9 na\xefve", "caf@e na@ive"},
      {"\xd1"
       "and\xfa \xc7"
       "a \xd8re \x8a\x9e\xff",
       "@Nand@u @Ca @Ore @S@z@y"},
      {"Stra\xdf"
       "e \xc6on \x9c"
       "uvre \xdeorn",
       "Strasse AEon oeuvre THorn"},
      {"\x93Hi\x94 \x91so\x92 \xabnon\xbb \x84"
       "ja\x93",
       "\"Hi\" 'so' \"non\" \"ja\""},
      {"a\x96"
       "b\x97"
       "c\x85",
       "a-b--c..."},
      {"\xa0\xbd\xb2\xa9", " 1/22(C)"},
      {"A\tB\r\nC", "A B  C"},
      {"A\x01\x02\x0c\x1b\x7f\x81\xad"
       "B",
       "AB"},
  };
  for (const auto& c : cases) EXPECT_EQ(braille_print(c.typed), c.written) << c.typed;
  EXPECT_EQ(braille_print(std::string("A\0B", 3)), "AB");
}

}  // namespace
}  // namespace vellora
