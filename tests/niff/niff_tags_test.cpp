/*
 * Checks how the tag list behind a chunk's fixed part is read into a tag state. The state belongs
 * to the caller and is passed from one read to the next, so values such as the voice carry over
 * between chunks, while the returned effects speak only of the list just read. The tests build
 * lists from raw bytes and cover the value of each tag, the stepping over of unused ones, the
 * tuplet table kept by object id, and which kinds of damage fail and which merely end the list.
 */
#include "niff/niff_tags.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/failure.h"
#include "niff/niff_builder.h"
#include "niff/niff_file.h"

namespace vellora {
namespace {

using namespace test::niff;

// A chunk with a fixed part of two bytes, then the tags.
NiffChunk tagged(const std::string& tags, int32_t fixed_length = 2) {
  // "FP" fills the two fixed bytes, so tags begin at the third. The fixed length is passed
  // separately so that a test can give -1 or -2 without changing the body.
  return {.id = "note", .body = "FP" + tags, .fixed_length = fixed_length};
}

NiffTagEffects read_tags(const std::string& tags, NiffTagState& state, NiffTagContext context = {}) {
  return read_chunk_tags(tagged(tags), state, context);
}

TEST(NiffTags, EachTagSetsItsValue) {
  struct Case {
    const char* name;
    std::string tags;
    std::function<void(const NiffTagState&)> check;
  };
  // Placement y is the second signed 16-bit number: 0xFFF6 gives -10. The middle byte of tag 0x16
  // picks the word, and 9 picks none, so "above" stays. The flag count is an unsigned byte, 0xFE
  // giving 254. Flags are set to -1.
  const std::vector<Case> cases = {
      {"placement y up", tag(0x01, octets({0xFF, 0xFF, 0x00, 0x0A})),
       [](const NiffTagState& s) { EXPECT_EQ(s.NIFF_Tag_Y, 10); }},
      {"placement y down", tag(0x01, octets({0x00, 0x00, 0xFF, 0xF6})),
       [](const NiffTagState& s) { EXPECT_EQ(s.NIFF_Tag_Y, -10); }},
      {"grace note", tag(0x0E, be16(1) + be16(8)),
       [](const NiffTagState& s) { EXPECT_EQ(s.NIFF_Grace, -1); }},
      {"object id", tag(0x12, be16(300)), [](const NiffTagState& s) { EXPECT_EQ(s.NIFF_Object_Id, 300); }},
      {"placement below", tag(0x16, octets({1, 2, 3})),
       [](const NiffTagState& s) { EXPECT_EQ(s.NIFF_Placement, "below"); }},
      {"placement centred", tag(0x16, octets({0, 5, 0})),
       [](const NiffTagState& s) { EXPECT_EQ(s.NIFF_Placement, "centred"); }},
      {"unknown placement keeps the word", tag(0x16, octets({0, 1, 0})) + tag(0x16, octets({0, 9, 0})),
       [](const NiffTagState& s) { EXPECT_EQ(s.NIFF_Placement, "above"); }},
      {"flag count", tag(0x1B, octets({0xFE})),
       [](const NiffTagState& s) { EXPECT_EQ(s.NIFF_Flag_Count, 254); }},
      {"rest numeral", tag(0x23, be16(12)),
       [](const NiffTagState& s) { EXPECT_EQ(s.NIFF_Rest_Numeral, 12); }},
      {"small clef", tag_no_data(0x26), [](const NiffTagState& s) { EXPECT_EQ(s.NIFF_Clef_Flag, -1); }},
      {"stave name", tag_no_data(0x29), [](const NiffTagState& s) { EXPECT_EQ(s.NIFF_Staff_Name_Flag, -1); }},
      {"voice", tag(0x2F, be16(-3)), [](const NiffTagState& s) { EXPECT_EQ(s.NIFF_Voice, -3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state for each case, so that no value can come from the case before.
    NiffTagState state;
    read_tags(c.tags, state);
    c.check(state);
  }
}

TEST(NiffTags, StepsOverWhatItDoesNotUse) {
  NiffTagState state;
  // An odd length 3 steps over 4 bytes; a tag without data is followed at once by the next tag,
  // whatever its length byte says; a rational and an unknown tag are stepped over whole.
  const std::string tags = tag(0x40, "xyz") + octets({0x0A, 6}) + tag(0x2F, be16(4)) +
                           tag(0x0E, be16(1) + be16(2)) + tag(0xFF, "") + tag(0x12, be16(9));
  // Two header bytes, three of data and one of padding. This makes sure the builder pads, or the
  // odd length would not be tested.
  ASSERT_EQ(tag(0x40, "xyz").size(), 6u);
  // If the length byte 6 after 0x0A were believed, the four bytes of the voice tag would be
  // skipped and the voice would not become 4.
  read_tags(tags, state);
  EXPECT_EQ(state.NIFF_Voice, 4);
  EXPECT_EQ(state.NIFF_Grace, -1);
  EXPECT_EQ(state.NIFF_Object_Id, 9);
}

TEST(NiffTags, ValuesStayUntilChangedButTheClefFlagIsClearedByEachList) {
  NiffTagState state;
  // Sets both a lasting value and the clef flag, so the reads below can show which of them
  // survives.
  read_tags(tag_no_data(0x26) + tag(0x2F, be16(2)), state);
  // A chunk no longer than its fixed part has no tags: nothing changes.
  read_chunk_tags(tagged(""), state, {});
  EXPECT_EQ(state.NIFF_Clef_Flag, -1);
  // A chunk type whose table length is -1 never has its tags read.
  read_chunk_tags(tagged(tag(0x2F, be16(5)), -1), state, {});
  EXPECT_EQ(state.NIFF_Voice, 2);
  EXPECT_EQ(state.NIFF_Clef_Flag, -1);
  // Any tag list starts by clearing it; the voice stays.
  read_tags(tag(0x12, be16(1)), state);
  EXPECT_EQ(state.NIFF_Clef_Flag, 0);
  EXPECT_EQ(state.NIFF_Voice, 2);
}

TEST(NiffTags, StaveNameIsAskedOfTheScoreSide) {
  NiffTagState state;
  EXPECT_TRUE(read_tags(tag_no_data(0x29), state).names_stave);
  // The state is the same one as above, yet the answer is false: the effect is not remembered from
  // the earlier list.
  EXPECT_FALSE(read_tags(tag(0x2F, be16(1)), state).names_stave);
}

// Nine data bytes, an odd length. The first number is the one the tests look for in the table and
// the count.
std::string tuplet(int notes) { return tag(0x2D, be16(notes) + be16(2) + be16(1) + be16(4) + octets({0})); }

TEST(NiffTags, TupletDescriptionIsRecordedOncePerObjectId) {
  NiffTagState state;
  // The object id comes first because the description is filed under the id in force. Id 7 makes
  // the table grow to an upper bound of 7.
  const NiffTagEffects first = read_tags(tag(0x12, be16(7)) + tuplet(3), state);
  EXPECT_FALSE(first.rest_joins_tuplet);
  EXPECT_EQ(state.NIFF_Tuplet_Table.upper(), 7);
  EXPECT_EQ(state.NIFF_Tuplet_Table(7), 3);
  EXPECT_EQ(state.NIFF_Tuplet_Count, 3);
  EXPECT_EQ(state.NIFF_Tuplet_Flag, -1);

  // Cleared by hand to show that a repeated description does not set it again. The count still
  // follows the new description, 5, while the table keeps 3.
  state.NIFF_Tuplet_Flag = 0;
  read_tags(tuplet(5), state);  // same object id
  EXPECT_EQ(state.NIFF_Tuplet_Table(7), 3);
  EXPECT_EQ(state.NIFF_Tuplet_Count, 5);
  EXPECT_EQ(state.NIFF_Tuplet_Flag, 0);

  read_tags(tag(0x12, be16(2)) + tuplet(6), state);  // a lower id: the table keeps its size
  EXPECT_EQ(state.NIFF_Tuplet_Table.upper(), 7);
  EXPECT_EQ(state.NIFF_Tuplet_Table(2), 6);
  EXPECT_EQ(state.NIFF_Tuplet_Table(7), 3);
}

TEST(NiffTags, RestJustAddedCountsAsATupletNote) {
  struct Case {
    NiffTagContext context;
    bool joins;
    int count;
  };
  // The rest takes one of the three places, leaving 3 - 1 = 2, unless an open group has counted
  // it.
  const std::vector<Case> cases = {
      {{.rest_added = false, .part_group_open = false}, false, 3},
      {{.rest_added = true, .part_group_open = false}, true, 2},
      {{.rest_added = true, .part_group_open = true}, true, 3},  // already counted in the open group
  };
  for (const auto& c : cases) {
    NiffTagState state;
    const NiffTagEffects effects = read_tags(tuplet(3), state, c.context);
    EXPECT_EQ(effects.rest_joins_tuplet, c.joins);
    EXPECT_EQ(state.NIFF_Tuplet_Count, c.count);
  }
}

TEST(NiffTags, DamagedTagListsFail) {
  struct Case {
    const char* name;
    std::string tags;
    int32_t fixed_length;
  };
  // Tags whose data is used must be complete: the tuplet description here has 8 bytes instead of
  // 9. A negative object id cannot index the table, and -1 is the lowest fixed length accepted.
  const std::vector<Case> cases = {
      {"placement cut short", tag(0x01, be16(1)), 2},
      {"lone tag id", tag(0x2F, be16(1)) + octets({0x12}), 2},
      {"tuplet description cut short", octets({0x2D, 8}) + std::string(8, '\0'), 2},
      {"tuplet under a negative object id", tag(0x12, be16(-1)) + tuplet(3), 2},
      {"object id cut short", octets({0x12, 1, 7}), 2},
      {"voice with no data", octets({0x2F, 2}), 2},
      {"fixed length below -1", tag(0x2F, be16(1)), -2},
  };
  for (const auto& c : cases) {
    NiffTagState state;
    EXPECT_THROW(read_chunk_tags(tagged(c.tags, c.fixed_length), state, {}), Failure) << c.name;
  }
}

TEST(NiffTags, LengthPastTheBodyOfASkippedTagEndsTheList) {
  NiffTagState state;
  // The length 200 runs far past the two bytes left. As this tag's data is not used, the list just
  // ends, and the voice read before it stays.
  read_tags(tag(0x2F, be16(6)) + octets({0x40, 200, 1, 2}), state);
  EXPECT_EQ(state.NIFF_Voice, 6);
}

}  // namespace
}  // namespace vellora
