/*
 * Checks the event table against plain expectations: same contents and bounds as a table that
 * stores each slot, stable references, equality that ignores how a slot came to be cleared, and
 * failures on bad bounds. Bounds are inclusive upper indices, so -1 leaves a dimension empty. The
 * random test drives the event table and a plain table through the same steps and compares them
 * after each one; the later tests pin single properties with fixed numbers.
 */
#include "score/event_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#include "support/failure_number.h"

namespace vellora {
namespace {

// The kind alone makes this differ from a cleared slot, so a lost or stale event shows up in a
// comparison whatever its value.
ScoreEvent note(int value) { return ScoreEvent{.Kind = EventKind::Note, .Value = value, .Duration = 10}; }

// The event table must answer exactly as a table holding every slot does, whatever the steps.
TEST(EventTable, FollowsATableOfEverySlotThroughAnyMixOfSteps) {
  EventTable<3> t;
  Table<ScoreEvent, 3> every_slot;
  // The fixed seed makes the steps the same on each run, so a reported step number can be reached
  // again.
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int32_t>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 500; ++step) {
    const int action = pick(12);
    if (action < 4) {  // grow or shrink one bound, the slot bound across groups of slots too
      auto upper = t.bounds();
      const auto d = static_cast<size_t>(pick(3));
      // The change runs from -2 to 4, so tables tend to grow, yet can still shrink to -1, which is
      // empty. The caps 5 and 13 match the highest indices picked below.
      upper[d] = std::clamp(upper[d] + pick(7) - 2, -1, d == 2 ? 13 : 5);
      t.redim_preserve(upper);
      every_slot.redim_preserve(upper);
    } else if (action < 8) {  // write a few slots
      for (int k = 0; k < 3; ++k) {
        const std::array<int32_t, 3> i{pick(6), pick(6), pick(14)};
        // Picked indices may lie outside the current bounds, where access fails, so the plain
        // table decides whether to write.
        if (!every_slot.contains(i[0], i[1], i[2])) continue;
        const ScoreEvent e = note(pick(127) + 1);
        t(i[0], i[1], i[2]) = e;
        every_slot(i[0], i[1], i[2]) = e;
      }
    } else if (action == 8) {
      t.clear();
      every_slot.clear();
    } else if (action == 9) {
      const std::array<int32_t, 3> upper{pick(5) - 1, pick(5), pick(14)};
      t.redim(upper);
      every_slot.redim(upper);
    } else if (action == 10) {  // reading makes nothing that can be seen
      // The const reference selects the read-only access; a mutable one would hand the slot out
      // for writing.
      const EventTable<3>& read = t;
      for (int k = 0; k < 3; ++k) {
        const std::array<int32_t, 3> i{pick(6), pick(6), pick(14)};
        if (read.contains(i[0], i[1], i[2])) {
          EXPECT_EQ(read(i[0], i[1], i[2]), every_slot(i[0], i[1], i[2]));
        }
      }
    } else {
      // The plain table gets no such call: reserving, even for less than the present bounds, must
      // leave bounds and contents alone.
      t.reserve({pick(8) - 1, pick(8) - 1, pick(16) - 1});
    }
    ASSERT_EQ(t.bounds(), every_slot.bounds()) << "step " << step;
    ASSERT_EQ(t.cells(), every_slot.cells()) << "step " << step;
    // Only slots that differ from a cleared one are written here, so equality must hold even where
    // t was written and later cleared.
    EventTable<3> fresh(t.bounds());
    const auto& u = t.bounds();
    for (int a = 0; a <= u[0]; ++a)
      for (int b = 0; b <= u[1]; ++b)
        for (int c = 0; c <= u[2]; ++c)
          if (every_slot(a, b, c) != ScoreEvent{}) fresh(a, b, c) = every_slot(a, b, c);
    ASSERT_TRUE(t == fresh) << "step " << step;
    for (int d = 0; d < 3; ++d) {
      // One index at a time goes just past its bound while the others stay 0, for mutable and
      // const access alike.
      std::array<int, 3> beyond{0, 0, 0};
      beyond[static_cast<size_t>(d)] = u[static_cast<size_t>(d)] + 1;
      ASSERT_EQ(test::failure_number([&] { (void)t(beyond[0], beyond[1], beyond[2]); }), 9)
          << "step " << step;
      ASSERT_EQ(test::failure_number([&] { (void)std::as_const(t)(beyond[0], beyond[1], beyond[2]); }), 9)
          << "step " << step;
    }
  }
}

TEST(EventTable, ASlotStaysWhereItIsWhileTheOtherSlotsOfItsBarAreWritten) {
  EventTable<4> t({1, 1, 2, 32});
  ScoreEvent& first = t(1, 0, 2, 1);
  first = note(60);
  ScoreEvent& header = t(1, 0, 2, 0);
  header.Kind = 32;
  // Every other slot of the bar, in every group, is made after them.
  for (int slot = 2; slot <= 32; ++slot) t(1, 0, 2, slot) = note(slot);
  // Writing through the references taken before the other slots existed shows that they still
  // reach the table's own storage.
  first.Value = 61;
  header.Beat = 5;
  EXPECT_EQ(t(1, 0, 2, 1).Value, 61);
  EXPECT_EQ(&t(1, 0, 2, 1), &first);
  EXPECT_EQ(&t(1, 0, 2, 0), &header);
  EXPECT_EQ(t(1, 0, 2, 0), (ScoreEvent{.Kind = 32, .Beat = 5}));
  for (int slot = 2; slot <= 32; ++slot) ASSERT_EQ(t(1, 0, 2, slot), note(slot)) << slot;
  // Growing the pages within reserved room keeps it too, as pages are appended during an import.
  t.reserve({5, 1, 2, 32});
  for (int32_t page = 2; page <= 5; ++page) {
    t.redim_preserve({page, 1, 2, 32});
    ASSERT_EQ(&t(1, 0, 2, 1), &first) << page;
  }
}

TEST(EventTable, SlotsNeverWrittenAndSlotsWrittenBackToClearedAreTheSame) {
  EventTable<4> written({0, 1, 3, 9});
  const EventTable<4> untouched({0, 1, 3, 9});
  written(0, 1, 3, 6) = note(64);
  EXPECT_FALSE(written == untouched);
  written(0, 1, 3, 6) = ScoreEvent{};
  EXPECT_TRUE(written == untouched);
  EXPECT_EQ(written.cells(), untouched.cells());
  // The same slots under other bounds are another table.
  EXPECT_FALSE(written == EventTable<4>({0, 1, 3, 10}));
}

TEST(EventTable, SlotsLeavingTheTableAreClearedWhenItGrowsAgain) {
  struct Case {
    const char* what;
    int32_t shrunk_to;  // the slot bound in between
  };
  const Case cases[] = {{"within the first group of four", 3},
                        {"within a later group", 6},
                        {"at a group's end", 4},
                        {"to the first slot alone", 0},
                        {"to no slot", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventTable<3> t({0, 0, 11});
    // Values are slot + 1, so each slot is recognisable: after shrinking to 6, slots 0 to 6 still
    // hold 1 to 7, and 7 to 11 must come back cleared.
    for (int slot = 0; slot <= 11; ++slot) t(0, 0, slot) = note(slot + 1);
    t.redim_preserve({0, 0, c.shrunk_to});
    t.redim_preserve({0, 0, 11});
    for (int slot = 0; slot <= 11; ++slot)
      EXPECT_EQ(t(0, 0, slot), slot <= c.shrunk_to ? note(slot + 1) : ScoreEvent{}) << slot;
  }
}

TEST(EventTable, RefusesBoundsAsEveryTableDoesAndCopiesStayApart) {
  EventTable<4> t;
  EXPECT_EQ(test::failure_number([&] { t.redim({0, 0, -2, 0}); }), 9);
  // These bounds ask for 30001 * 17 * 30001 * 33 slots, about 505 billion, and the request must
  // fail with 7 rather than wrap to a small size.
  EXPECT_EQ(test::failure_number([&] { t.redim({30000, 16, 30000, 32}); }), 7);
  EXPECT_EQ(test::failure_number([&] { t.redim_preserve({30000, 16, 30000, 32}); }), 7);
  // The refused calls must leave the table usable, so the same object is sized again here.
  t.redim({0, 0, 1, 4});
  t(0, 0, 1, 4) = note(60);
  t(0, 0, 1, 0).Kind = 4;
  EventTable<4> copy = t;
  EXPECT_TRUE(t == copy);
  copy(0, 0, 1, 4).Value = 62;
  copy(0, 0, 1, 0).Kind = 5;
  EXPECT_EQ(t(0, 0, 1, 4).Value, 60);
  EXPECT_EQ(t(0, 0, 1, 0).Kind, 4);
  EXPECT_FALSE(t == copy);
  // Assigning over a table that already holds different events must replace them.
  copy = t;
  EXPECT_TRUE(t == copy);
}

}  // namespace
}  // namespace vellora
