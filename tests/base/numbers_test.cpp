/*
 * Checks the number helpers on their edge cases: rounding, reading a number from the front of a
 * text, writing one as text, narrowing to 16 and 32 bits, and flag texts. Most tests walk a table
 * of inputs and expected results, and print the input or text on a mismatch so that the failing
 * row can be found. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/checked_int.h"
#include "base/flag_text.h"
#include "base/leading_number.h"
#include "base/number_text.h"
#include "base/rounding.h"

namespace vellora {
namespace {

TEST(Rounding, HalvesGoToEvenAndIntIsFloor) {
  struct Case { double in; double half_even; double floor; };
  const Case cases[] = {
      {0.5, 0, 0},   {1.5, 2, 1},     {2.5, 2, 2},    {3.5, 4, 3},  {-0.5, 0, -1},
      {-1.5, -2, -2}, {-2.5, -2, -3}, {2.4999, 2, 2}, {2.5001, 3, 2}, {-2.7, -3, -3},
      {7.0, 7, 7},   {1e6 + 0.5, 1e6, 1e6},
  };
  for (const Case& c : cases) {
    // Exact comparison works as the results are whole numbers; -0.0 equals 0, so the sign of a
    // zero is not checked.
    EXPECT_EQ(round_half_even(c.in), c.half_even) << c.in;
    EXPECT_EQ(int_floor(c.in), c.floor) << c.in;
  }
}

TEST(LeadingNumber, TakesTheLeadingNumericPart) {
  struct Case { const char* text; double value; };
  // Blanks are skipped even between digits ("1 2 3" gives 123), D marks an exponent as E does, and
  // an exponent without digits is dropped ("2e" gives 2).
  const Case cases[] = {
      {"12", 12},       {" 12abc", 12},  {"abc", 0},        {"", 0},       {"-3.5", -3.5},
      {"+7", 7},        {"1.5e2x", 150}, {"2e", 2},         {"1 2 3", 123}, {"\t4\n", 4},
      {".25", 0.25},    {"-", 0},        {"3.", 3},         {"1,5", 1},     {"&H1F", 31},
      {"&O17", 15},     {"&Hzz", 0},     {"1e400", HUGE_VAL}, {"1D2", 100}, {"--5", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(leading_number(c.text), c.value) << '"' << c.text << '"';
}

// Whole numbers show all their digits up to fifteen, and an exponent from the sixteenth on, as
// every other number shows fifteen significant digits at most.
TEST(NumberText, FifteenSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  // 1e14 + 0.5 needs sixteen digits, so its half is rounded away, while 99999999999999.9 has just
  // fifteen and stays whole.
  const Case cases[] = {
      {16, "16"},
      {-3, "-3"},
      {-0.0, "0"},
      {1.5, "1.5"},
      {2.328125, "2.328125"},
      {-0.25, "-0.25"},
      {999999999999999, "999999999999999"},
      {-999999999999999, "-999999999999999"},
      {1e15, "1e+15"},
      {-1e15, "-1e+15"},
      {1234567890123456, "1.23456789012346e+15"},
      {99999999999999.9, "99999999999999.9"},
      {1e14 + 0.5, "100000000000000"},
      {1e300, "1e+300"},
      {0.1, "0.1"},
      {HUGE_VAL, "inf"},
      {-HUGE_VAL, "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.text;
}

TEST(CheckedIntegers, OverflowIsFailureSix) {
  EXPECT_EQ(to_i16(32767LL), 32767);
  EXPECT_EQ(to_i16(-32768LL), -32768);
  // Fractions are rounded half to even before the range counts: 2.5 gives 2, -3.5 gives -4.
  EXPECT_EQ(to_i16(2.5), 2);
  EXPECT_EQ(to_i16(-3.5), -4);
  for (long long bad : {32768LL, -32769LL, 100000LL}) {
    try {
      to_i16(bad);
      // Reached only when nothing was thrown; without it a missing failure would pass unnoticed.
      ADD_FAILURE() << bad << " fitted 16 bits";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), 6);
    }
  }
  EXPECT_THROW(add16(32000, 1000), Failure);
  EXPECT_THROW(to_i16(std::nan("")), Failure);
  EXPECT_THROW(to_i32(3e9), Failure);
  // The sum is exactly the largest 32-bit value, which must still fit.
  EXPECT_EQ(add32(2147483000, 647), 2147483647);
  try {
    int_div(5, 0);
    ADD_FAILURE();
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), 11);
  }
}

TEST(FlagText, OnlyExactTrueIsTrue) {
  EXPECT_STREQ(flag_text(true), "True");
  EXPECT_STREQ(flag_text(false), "False");
  EXPECT_TRUE(read_flag("True"));
  for (const char* text : {"true", "TRUE", "True ", " True", "1", "", "False"}) EXPECT_FALSE(read_flag(text)) << text;
}

}  // namespace
}  // namespace vellora
