/*
 * Checks that byte strings are read as big-endian two's-complement integers, then that the same
 * reading works at a position inside a chunk body. A field that does not fit the body must raise a
 * Failure.
 */
#include "niff/niff_numbers.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "niff/niff_builder.h"

namespace vellora {
namespace {

using test::niff::octets;

TEST(NiffNumbers, BigEndianAndSignedByWidth) {
  const std::vector<std::pair<std::string, int32_t>> longs = {
      {octets({0xFF, 0xFF, 0xFF, 0xFF}), -1},         {octets({0x00, 0x00, 0x00, 0xFF}), 255},
      {octets({0x80, 0x00, 0x00, 0x00}), INT32_MIN},  {octets({0x7F, 0xFF, 0xFF, 0xFF}), INT32_MAX},
      {octets({0x01, 0x02, 0x03, 0x04}), 0x01020304},
  };
  for (const auto& [bytes, value] : longs) EXPECT_EQ(NIFFRead_Get_Long(bytes), value);

  // The sign is the top bit of the bytes given, so FF alone is -1 while 00 FF is 255.
  const std::vector<std::pair<std::string, int32_t>> numbers = {
      {octets({0xFF}), -1},
      {octets({0x7F}), 127},
      {octets({0x00, 0xFF}), 255},
      {octets({0xFF, 0xFE}), -2},
      {octets({0x80, 0x00}), -32768},
      {octets({0xFF, 0xFF, 0xFF}), -1},
      {octets({0x00, 0x80, 0x00}), 32768},
  };
  for (const auto& [bytes, value] : numbers) EXPECT_EQ(NIFFRead_Get_Number(bytes), value);
}

TEST(NiffNumbers, FieldsOfAChunkBody) {
  const std::string body = octets({0x05, 0xFF, 0xF6, 0x01});
  EXPECT_EQ(niff_byte(body, 1), 5);
  EXPECT_EQ(niff_byte(body, 2), 255);  // single bytes are unsigned
  EXPECT_EQ(niff_int16(body, 2), -10);
  EXPECT_EQ(niff_field(body, 3, 2), -2559);
  // Positions count from 1 in this body of 4 bytes: two bytes at 4 run one over, 5 starts past the
  // end, 0 lies before the start, and width 5 is one too long.
  for (const auto& [pos, width] : std::vector<std::pair<int, int>>{{4, 2}, {5, 1}, {0, 1}, {1, 5}}) {
    try {
      niff_field(body, pos, width);
      ADD_FAILURE() << "field " << pos << " width " << width << " read past the body";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), kFailureInvalidCall);
    }
  }
  EXPECT_THROW(niff_byte(body, 5), Failure);
}

}  // namespace
}  // namespace vellora
