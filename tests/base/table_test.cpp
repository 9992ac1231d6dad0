#include "base/table.h"

#include <gtest/gtest.h>

#include <string>

namespace vellora {
namespace {

int failure_of(auto&& action) {
  try {
    action();
  } catch (const Failure& f) {
    return f.number();
  }
  return 0;
}

TEST(Table, IndexesFromZeroToTheUpperBoundInclusive) {
  Table<int, 2> t({2, 3});
  t(2, 3) = 7;
  EXPECT_EQ(t(2, 3), 7);
  EXPECT_EQ(t(0, 0), 0);
  // The indexes are named, not bound: clang 14 cannot capture a structured binding.
  for (const std::pair<int, int>& index : {std::pair{3, 0}, {0, 4}, {-1, 0}, {0, -1}, {100000, 0}}) {
    const int a = index.first;
    const int b = index.second;
    EXPECT_EQ(failure_of([&] { (void)t(a, b); }), 9) << a << "," << b;
  }
  EXPECT_TRUE(t.contains(2, 3));
  EXPECT_FALSE(t.contains(2, 4));
}

TEST(Table, EmptyTableRefusesEveryIndex) {
  Table<std::string, 1> t;
  EXPECT_TRUE(t.empty());
  EXPECT_EQ(failure_of([&] { (void)t(0); }), 9);
}

TEST(Table, RedimClearsAndRedimPreserveKeepsTheOverlap) {
  Table<int, 3> t({1, 1, 2});
  t(1, 1, 2) = 5;
  t(0, 1, 0) = 4;
  t.redim_preserve({1, 1, 5});  // raise the last bound: every cell stays in place
  EXPECT_EQ(t(1, 1, 2), 5);
  EXPECT_EQ(t(0, 1, 0), 4);
  EXPECT_EQ(t(1, 1, 5), 0);
  t.redim_preserve({2, 0, 5});  // raise the first, lower the second
  EXPECT_EQ(t(0, 0, 0), 0);
  EXPECT_EQ(t.upper(1), 0);
  EXPECT_EQ(failure_of([&] { (void)t(0, 1, 0); }), 9);
  t.redim({1, 1, 1});
  EXPECT_EQ(t(0, 0, 0), 0);
}

TEST(Table, RefusesNegativeAndHugeBounds) {
  Table<int, 1> t;
  EXPECT_EQ(failure_of([&] { t.redim({-2}); }), 9);
  Table<int, 4> big;
  EXPECT_EQ(failure_of([&] { big.redim({30000, 16, 30000, 30000}); }), 7);
}

}  // namespace
}  // namespace vellora
