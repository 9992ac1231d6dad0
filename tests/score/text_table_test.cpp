// A text table tells which of its texts were handed out for writing since a reader caught up: a
// reader that looks again only at those texts would keep an old text where a write it was not told
// of changed one.

#include "score/text_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vellora {
namespace {

// Texts 0..9, two of them written, caught up with.
TextTable caught_up_texts() {
  TextTable table({9});
  table(2) = "dolce";
  table(5) = "rit.";
  table.forget_written_rows();
  return table;
}

// Whether every text that differs from `before` is among those the table counts as written.
bool text_changes_noted(const TextTable& before, const TextTable& after) {
  const WrittenRows<1>& written = after.written_rows();
  if (written.all()) return true;
  if (before.bounds() != after.bounds()) return false;
  for (int32_t i = 0; i <= after.upper(); ++i) {
    if (before(i) == after(i)) continue;
    bool listed = false;
    for (const WrittenRows<1>::Row& row : written.rows()) listed = listed || row[0] == i;
    if (!listed) return false;
  }
  return true;
}

TEST(TextTable, EveryMemberThatChangesATextNotesItOrCountsAsWrittenEverywhere) {
  struct Case {
    const char* member;
    void (*change)(TextTable&);
    // Whether the change is recorded as the texts it wrote rather than as everything.
    bool as_rows;
  };
  const Case cases[] = {
      {"a text written", [](TextTable& t) { t(3) = "fine"; }, true},
      {"a text emptied", [](TextTable& t) { t(2).clear(); }, true},
      {"a text written with its own value", [](TextTable& t) { t(5) = std::string("rit."); }, true},
      {"the texts written in order", [](TextTable& t) { t.span()[7] = "coda"; }, false},
      {"re-created", [](TextTable& t) { t.redim({9}); }, false},
      {"cleared", [](TextTable& t) { t.clear(); }, false},
      {"copied into",
       [](TextTable& t) {
         TextTable other({9});
         other(1) = "other";
         t = other;
       },
       false},
      {"moved into",
       [](TextTable& t) {
         TextTable other({9});
         other(1) = "other";
         t = std::move(other);
       },
       false},
      {"moved away",
       [](TextTable& t) {
         const TextTable taken = std::move(t);
         (void)taken;
       },
       false},
      {"exchanged with another",
       [](TextTable& t) {
         TextTable other({9});
         other(1) = "other";
         t.swap(other);
       },
       false},
      {"made a copy of a table of the same size",
       [](TextTable& t) {
         TextTable other({9});
         other(1) = "other";
         other(2) = "dolce";
         t.copy_differing(other);
       },
       true},
      {"made a copy of a table of another size",
       [](TextTable& t) {
         TextTable other({4});
         other(1) = "other";
         t.copy_differing(other);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    TextTable table = caught_up_texts();
    const TextTable before = table;
    c.change(table);
    EXPECT_TRUE(text_changes_noted(before, table));
    EXPECT_EQ(!table.written_rows().all(), c.as_rows);
  }
}

TEST(TextTable, ReadingNotesNothingAndWritingNotesEachTextOnce) {
  TextTable table = caught_up_texts();
  const TextTable& reading = table;
  EXPECT_EQ(reading(2), "dolce");
  EXPECT_EQ(reading.span()[5], "rit.");
  EXPECT_TRUE(table.written_rows().rows().empty());
  table(8) = "a";
  table(1) = "b";
  table(8) += "c";
  EXPECT_EQ(table.written_rows().rows(), (std::vector<WrittenRows<1>::Row>{{8}, {1}}));
  EXPECT_EQ(reading(8), "ac");
}

TEST(TextTable, ACatchUpForgetsTheTextsWrittenAndAnExchangeAwayAndBackKeepsThem) {
  TextTable table = caught_up_texts();
  table(1) = "x";
  table.forget_written_rows();
  EXPECT_FALSE(table.written_rows().all());
  EXPECT_TRUE(table.written_rows().rows().empty());
  // A table exchanged away and back stands as it did, the rows written since the catch-up and all.
  table(4) = "y";
  TextTable away;
  away.swap(table);
  EXPECT_TRUE(table.written_rows().all());
  table.swap(away);
  EXPECT_FALSE(table.written_rows().all());
  EXPECT_EQ(table.written_rows().rows(), (std::vector<WrittenRows<1>::Row>{{4}}));
  EXPECT_EQ(std::as_const(table)(4), "y");
  // An index outside is failure 9 and notes nothing.
  EXPECT_THROW(table(10) = "z", Failure);
  EXPECT_EQ(table.written_rows().rows().size(), 1U);
}

}  // namespace
}  // namespace vellora
