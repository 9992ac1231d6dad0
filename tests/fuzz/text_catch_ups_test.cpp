// The record of catch-ups the put-backs of one score share: a table stands as the texts of the
// last catch-up with it, and of no others.

#include "support/fuzz/text_catch_ups.h"

#include <gtest/gtest.h>

namespace vellora::fuzz {
namespace {

TEST(TextCatchUps, ATableStandsAsTheTextsOfTheLastCatchUpWithItOnly) {
  TextCatchUps record;
  const uint64_t start = record.name_new_texts();
  const uint64_t other = record.name_new_texts();
  EXPECT_NE(start, other);
  TextTable texts({9});
  TextTable undo_texts({9});
  texts(3) = "dolce";
  // No catch-up yet: the table stands as nothing known.
  EXPECT_FALSE(record.stands_as(texts, start));
  record.caught_up(texts, start);
  EXPECT_FALSE(texts.written_rows().all());
  EXPECT_TRUE(texts.written_rows().rows().empty());
  EXPECT_TRUE(record.stands_as(texts, start));
  EXPECT_FALSE(record.stands_as(texts, other));
  EXPECT_FALSE(record.stands_as(undo_texts, start));
  // Another table's catch-up leaves this one as it stood; a catch-up with other texts does not.
  record.caught_up(undo_texts, other);
  EXPECT_TRUE(record.stands_as(texts, start));
  EXPECT_TRUE(record.stands_as(undo_texts, other));
  record.caught_up(texts, other);
  EXPECT_FALSE(record.stands_as(texts, start));
  EXPECT_TRUE(record.stands_as(texts, other));
}

}  // namespace
}  // namespace vellora::fuzz
