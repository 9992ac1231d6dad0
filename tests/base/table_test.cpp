#include "base/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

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
  // Indexes at the ends of the widest type the tables take, each beside an index within.
  constexpr long long kLow = std::numeric_limits<long long>::min();
  constexpr long long kHigh = std::numeric_limits<long long>::max();
  for (const std::pair<long long, long long>& index :
       {std::pair{kHigh, 0LL}, {kLow, 0LL}, {2LL, kHigh}, {2LL, kLow}, {kLow + 2, 3LL}, {2LL, 3 - kHigh}}) {
    const long long a = index.first;
    const long long b = index.second;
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

// The table as a plain map of its written cells, to follow a table through any mix of steps.
struct TableModel {
  std::array<int32_t, 3> upper{-1, -1, -1};
  std::map<std::array<int32_t, 3>, int> cells;
  void keep_within() {
    std::erase_if(cells, [&](const auto& c) { return !inside(c.first); });
  }
  bool inside(const std::array<int32_t, 3>& i) const {
    for (int d = 0; d < 3; ++d)
      if (i[d] < 0 || i[d] > upper[d]) return false;
    return true;
  }
};

void expect_same(const Table<int, 3>& t, const TableModel& model, int step) {
  ASSERT_EQ(t.bounds(), model.upper) << "step " << step;
  Table<int, 3> fresh(model.upper);
  for (const auto& [i, v] : model.cells) fresh(i[0], i[1], i[2]) = v;
  for (int a = 0; a <= model.upper[0]; ++a)
    for (int b = 0; b <= model.upper[1]; ++b)
      for (int c = 0; c <= model.upper[2]; ++c) ASSERT_EQ(t(a, b, c), fresh(a, b, c)) << "step " << step;
  EXPECT_TRUE(t == fresh) << "step " << step;
  EXPECT_EQ(t.cells(), fresh.cells()) << "step " << step;
  // Room kept for growth is never reachable.
  for (int d = 0; d < 3; ++d) {
    std::array<int, 3> beyond{0, 0, 0};
    beyond[static_cast<size_t>(d)] = model.upper[static_cast<size_t>(d)] + 1;
    EXPECT_EQ(failure_of([&] { (void)t(beyond[0], beyond[1], beyond[2]); }), 9) << "step " << step;
  }
}

TEST(Table, GrowsAndShrinksStepByStepAlongEveryDimensionAsIfMadeAfresh) {
  Table<int, 3> t;
  TableModel model;
  std::mt19937 random(20);
  auto pick = [&](int n) { return static_cast<int32_t>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 400; ++step) {
    const int action = pick(11);
    if (action < 4) {  // grow or shrink one bound by a step or two, keeping the cells
      auto upper = model.upper;
      const auto d = static_cast<size_t>(pick(3));
      upper[d] = std::clamp(upper[d] + pick(5) - 1, -1, 9);
      t.redim_preserve(upper);
      model.upper = upper;
      model.keep_within();
    } else if (action < 8) {  // write a few cells
      for (int k = 0; k < 3; ++k) {
        const std::array<int32_t, 3> i{pick(11), pick(11), pick(11)};
        if (!model.inside(i)) continue;
        const int v = pick(1000) + 1;
        t(i[0], i[1], i[2]) = v;
        model.cells[i] = v;
      }
    } else if (action == 8) {
      t.clear();
      model.cells.clear();
    } else if (action == 9) {
      const std::array<int32_t, 3> upper{pick(5) - 1, pick(5), pick(5)};
      t.redim(upper);
      model.upper = upper;
      model.cells.clear();
    } else {  // room for later growth changes nothing that can be seen
      t.reserve({pick(12) - 1, pick(12) - 1, pick(12) - 1});
    }
    expect_same(t, model, step);
    if (HasFatalFailure()) return;
  }
}

TEST(Table, GrowingWithinReservedRoomMovesNoCell) {
  struct Case {
    const char* what;
    bool written_before_reserve;
    std::array<int32_t, 3> start;
    std::array<int32_t, 3> reserved;
  };
  const Case cases[] = {
      {"first bound only, written", true, {0, 2, 3}, {9, 2, 3}},
      {"every bound, written", true, {1, 1, 1}, {7, 4, 5}},
      {"every bound, still cleared", false, {1, 1, 1}, {7, 4, 5}},
      {"from an empty table", false, {-1, -1, -1}, {5, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table<std::string, 3> t(c.start);
    if (c.written_before_reserve) t(0, 1, 1) = "kept";
    t.reserve(c.reserved);
    EXPECT_EQ(t.bounds(), c.start);
    t.redim_preserve({std::max(c.start[0], 0), std::max(c.start[1], 1), std::max(c.start[2], 1)});
    t(0, 1, 1) = "kept";
    const std::string* at = &t(0, 1, 1);
    // Grow one bound at a time, the first last, as pages are appended.
    std::array<int32_t, 3> upper = t.bounds();
    for (std::size_t d : {2U, 1U, 0U}) {
      while (upper[d] < c.reserved[d]) {
        ++upper[d];
        t.redim_preserve(upper);
        ASSERT_EQ(&t(0, 1, 1), at) << "bounds " << upper[0] << "," << upper[1] << "," << upper[2];
      }
    }
    EXPECT_EQ(t(0, 1, 1), "kept");
    EXPECT_EQ(t(upper[0], upper[1], upper[2]), "");
    EXPECT_EQ(failure_of([&] { (void)t(upper[0] + 1, 0, 0); }), 9);
  }
}

// A one-dimensional table's cells in a row are its cells by index, whatever sizes it went
// through; a cell written through the row is cleared as any other when the table is made again.
TEST(Table, TheRowOfAOneDimensionalTableHoldsItsCellsByIndex) {
  struct Case {
    const char* what;
    std::vector<int32_t> bounds;  // made with the first, then re-dimensioned keeping the cells
    int32_t reserved;
  };
  const Case cases[] = {
      {"as made", {4}, -1},   {"grown", {2, 9}, -1},
      {"shrunk", {9, 3}, -1}, {"grown within reserved room", {1, 6}, 12},
      {"empty", {-1}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table<std::string, 1> t({c.bounds.front()});
    if (c.reserved >= 0) t.reserve({c.reserved});
    for (std::size_t i = 1; i < c.bounds.size(); ++i) {
      for (int32_t at = 0; at <= t.upper(); ++at) t(at) = std::to_string(at);
      t.redim_preserve({c.bounds[i]});
    }
    const int32_t upper = c.bounds.back();
    ASSERT_EQ(t.span().size(), static_cast<std::size_t>(upper + 1));
    for (int32_t at = 0; at <= upper; ++at) {
      EXPECT_EQ(&std::as_const(t).span()[at], &std::as_const(t)(at)) << at;
      t.span()[at] = "row " + std::to_string(at);
      EXPECT_EQ(std::as_const(t)(at), "row " + std::to_string(at));
    }
    t.redim({upper});
    for (const std::string& cell : std::as_const(t).span()) EXPECT_EQ(cell, "");
  }
}

TEST(Table, ACopyAndTheOriginalStayApart) {
  Table<std::string, 2> t({0, 0});
  t(0, 0) = "a";
  for (int32_t last = 1; last <= 20; ++last) t.redim_preserve({1, last});
  Table<std::string, 2> copy = t;
  copy(1, 20) = "b";
  EXPECT_EQ(t(1, 20), "");
  EXPECT_EQ(copy(0, 0), "a");
  EXPECT_FALSE(t == copy);
  t(1, 20) = "b";
  EXPECT_TRUE(t == copy);
}

}  // namespace
}  // namespace vellora
