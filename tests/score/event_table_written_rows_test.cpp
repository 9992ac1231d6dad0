// The event table tells which of its rows were handed out for writing since a reader caught up:
// the translation compares with its records only those bars, so a write it does not see would
// leave a bar's old braille in the document.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "score/event_table.h"

namespace vellora {
namespace {

using Row = WrittenRows<3>::Row;

EventTable<4> caught_up_table() {
  EventTable<4> table({1, 1, 3, 7});
  table.forget_written_rows();
  return table;
}

std::vector<Row> sorted(std::vector<Row> rows) {
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST(EventTableWrittenRows, ANewTableCountsAsWrittenEverywhereUntilAReaderCatchesUp) {
  EventTable<4> table({1, 1, 3, 7});
  EXPECT_TRUE(table.written_rows().all());
  table.forget_written_rows();
  EXPECT_FALSE(table.written_rows().all());
  EXPECT_TRUE(table.written_rows().rows().empty());
}

TEST(EventTableWrittenRows, EveryRowReachedForWritingIsListedOnceAndNoRowOnlyRead) {
  EventTable<4> table = caught_up_table();
  table(1, 0, 2, 5).Value = 60;
  table(0, 1, 3, 1).Value = 62;
  table(1, 0, 2, 7).Value = 64;  // the same row again
  (void)std::as_const(table)(0, 0, 1, 1);
  (void)std::as_const(table)(1, 1, 0, 0);
  EXPECT_EQ(sorted(table.written_rows().rows()), (std::vector<Row>{{0, 1, 3}, {1, 0, 2}}));
}

TEST(EventTableWrittenRows, CatchingUpForgetsTheRowsWrittenBefore) {
  EventTable<4> table = caught_up_table();
  table(1, 0, 2, 5).Value = 60;
  table.forget_written_rows();
  table(0, 0, 0, 0).Kind = 3;
  table(1, 0, 2, 5).Value = 61;
  EXPECT_EQ(sorted(table.written_rows().rows()), (std::vector<Row>{{0, 0, 0}, {1, 0, 2}}));
}

// Whatever changes cells without handing out a row counts as a write of every row.
TEST(EventTableWrittenRows, ChangesThatNoRowStandsForCountAsWrittenEverywhere) {
  struct Case {
    const char* change;
    void (*make)(EventTable<4>&);
    bool all;
  };
  const Case cases[] = {
      {"re-created",
       [](EventTable<4>& t) {
         t.redim({1, 1, 3, 7});
       },
       true},
      {"cleared", [](EventTable<4>& t) { t.clear(); }, true},
      {"a bar more on each page",
       [](EventTable<4>& t) {
         t.redim_preserve({1, 1, 4, 7});
       },
       true},
      {"fewer slots in every bar",
       [](EventTable<4>& t) {
         t.redim_preserve({1, 1, 3, 5});
       },
       true},
      {"copied into",
       [](EventTable<4>& t) {
         const EventTable<4> other = caught_up_table();
         t = other;
       },
       true},
      {"moved into", [](EventTable<4>& t) { t = caught_up_table(); }, true},
      {"more slots in every bar",
       [](EventTable<4>& t) {
         t.redim_preserve({1, 1, 3, 11});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    EventTable<4> table = caught_up_table();
    table(1, 1, 1, 1).Value = 60;
    c.make(table);
    EXPECT_EQ(table.written_rows().all(), c.all);
    if (!c.all) {
      EXPECT_EQ(table.written_rows().rows(), (std::vector<Row>{{1, 1, 1}}));
      EXPECT_EQ(std::as_const(table)(1, 1, 1, 1).Value, 60);
    }
  }
}

}  // namespace
}  // namespace vellora
