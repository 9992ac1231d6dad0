/*
 * Checks conversion between code page 1252 and UTF-8 in both directions, byte for byte.
 */
#include <gtest/gtest.h>

#include "base/cp1252.h"

namespace vellora {
namespace {

TEST(Cp1252, ConvertsBothWaysAndKeepsEveryByte) {
  EXPECT_EQ(cp1252_to_utf8("caf\xE9"), "caf\xC3\xA9");
  EXPECT_EQ(cp1252_to_utf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(utf8_to_cp1252("\xE2\x80\x9C" "x" "\xE2\x80\x9D"), "\x93x\x94");
  std::string all;
  // The range includes bytes code page 1252 leaves undefined, such as 0x81.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(all)), all);
}

TEST(Cp1252, UnmappableAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ(utf8_to_cp1252("\xE4\xB8\xAD"), "?");       // a CJK character
  EXPECT_EQ(utf8_to_cp1252("a\xC3"), "a?");             // truncated sequence
  // The literal is split because b, a hex digit, would otherwise extend the escape.
  EXPECT_EQ(utf8_to_cp1252("\xFF" "b"), "?b");          // invalid lead byte
}

}  // namespace
}  // namespace vellora
