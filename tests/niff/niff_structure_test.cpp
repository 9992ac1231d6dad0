/*
 * Checks the functions that decode single NIFF chunks: staff counts of parts, texts of the string
 * table, time slices, and the choice of a handler by chunk id. The small tests feed hand-made
 * bodies, so that a wrong byte position shows directly. The last test joins the pieces: it parses
 * a whole sample, sends each chunk through the dispatcher, and lets one tag state and one string
 * table run through the loop. That makes it depend on chunk order, since a name can be looked up
 * only after its table has been met.
 */
#include "niff/niff_structure.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "niff/niff_builder.h"
#include "niff/niff_dispatch.h"
#include "niff/niff_file.h"
#include "niff/niff_numbers.h"
#include "niff/niff_sample.h"
#include "niff/niff_tags.h"
#include "support/failure_number.h"

namespace vellora {
namespace {

using namespace test::niff;

using test::failure_number;

TEST(NiffStructure, PartStaffCountFollowsTheOffsetWidth) {
  struct Case {
    std::string body;
    int32_t fixed_length;
    int staves;
  };
  // The fixed length tells the two layouts apart: 14 is four more than 10 because two offsets grow
  // from two bytes to four, which moves the count from byte 7 to byte 11. The count is unsigned,
  // so 255 stays 255.
  const std::vector<Case> cases = {
      {octets({0, 1, 0, 1, 0, 7, 3, 0, 0, 0}), 10, 3},              // 2-byte offsets: count in byte 7
      {octets({0, 1, 0, 0, 0, 1, 0, 0, 0, 7, 2, 0, 0, 0}), 14, 2},  // 4-byte offsets: count in byte 11
      {octets({0, 1, 0, 1, 0, 7, 0, 0, 0, 0}), 10, 1},              // none announced counts one
      {octets({0, 1, 0, 1, 0, 7, 255}), 10, 255},
  };
  for (const auto& c : cases)
    EXPECT_EQ(niff_part_staves({.id = "part", .body = c.body, .fixed_length = c.fixed_length}), c.staves);
  // The body ends at byte 6, just before the count. The fixed length still claims 10, so the check
  // has to look at the real body size.
  EXPECT_EQ(failure_number([] {
              niff_part_staves({.id = "part", .body = octets({0, 1, 0, 1, 0, 7}), .fixed_length = 10});
            }),
            kFailureInvalidCall);
}

TEST(NiffStructure, StringTableTexts) {
  // The length is given because the text begins with a byte 0; without it the string would come
  // out empty.
  const std::string table("\0Piano\0Pno\0Allegro\0", 19);
  // An offset on a byte 0 means the text after it, so 0 and 1 both give "Piano". An offset inside
  // a text gives its tail, as 3 gives "ano".
  const std::vector<std::pair<long long, std::string>> cases = {
      {0, "Piano"}, {1, "Piano"}, {3, "ano"}, {7, "Pno"}, {10, "Allegro"}, {11, "Allegro"}, {17, "o"}};
  for (const auto& [offset, text] : cases) EXPECT_EQ(niff_string_at(table, offset), text) << offset;
  // Outside the table, or at its closing byte 0, which starts no text.
  for (long long offset : {-1LL, 18LL, 19LL, 1LL << 40})
    EXPECT_EQ(failure_number([&] { niff_string_at(table, offset); }), kFailureInvalidCall) << offset;
  // A text that never ends is not read past the table.
  EXPECT_EQ(failure_number([] { niff_string_at(std::string("\0Piano", 6), 1); }), kFailureInvalidCall);
}

TEST(NiffStructure, TimeSlices) {
  const auto slice = [](const std::string& body) { return niff_time_slice({.id = "tmsl", .body = body}); };
  const NiffTimeSlice measure = slice(octets({1, 0, 3, 0, 4}));
  EXPECT_EQ(measure.type, kNiffMeasureStart);
  EXPECT_EQ(measure.num, 3);
  EXPECT_EQ(measure.den, 4);
  // The two numbers are signed 16-bit values, so 0xFFFF reads as -1. The tag behind the five fixed
  // bytes must not disturb them.
  const NiffTimeSlice event = slice(octets({2, 0xFF, 0xFF, 0, 8}) + tag(0x2F, be16(1)));
  EXPECT_EQ(event.type, kNiffEventSlice);
  EXPECT_EQ(event.num, -1);
  EXPECT_EQ(failure_number([&] { slice(octets({1, 0, 3, 0})); }), kFailureInvalidCall);

  // The result is four times the fraction: 3/8 gives 4 * 3 / 8 = 1.5.
  EXPECT_DOUBLE_EQ(niff_crotchets(1, 4), 1.0);
  EXPECT_DOUBLE_EQ(niff_crotchets(3, 8), 1.5);
  EXPECT_DOUBLE_EQ(niff_crotchets(5, 4), 5.0);
  EXPECT_DOUBLE_EQ(niff_crotchets(0, 1), 0.0);
  EXPECT_EQ(failure_number([] { niff_crotchets(1, 0); }), kFailureDivisionByZero);
}

TEST(NiffDispatch, ChunkIdsFindTheirHandlers) {
  // Ids match on all four characters and by case: "clt" without its blank and "NOTE" find no
  // handler.
  const std::vector<std::pair<std::string, NiffHandler>> cases = {
      {"clt ", NiffHandler::ChunkLengthTable},
      {"clt", NiffHandler::None},
      {"nnfo", NiffHandler::TagsOnly},
      {"chrd", NiffHandler::TagsOnly},
      {"sthd", NiffHandler::StaffHeader},
      {"tmsl", NiffHandler::TimeSlice},
      {"barl", NiffHandler::BarLine},
      {"tie ", NiffHandler::Notation},
      {"tupl", NiffHandler::Notation},
      {"keyn", NiffHandler::None},
      {"user", NiffHandler::None},
      {"NOTE", NiffHandler::None},
      {"ICOP", NiffHandler::Information},
      {"ITCH", NiffHandler::Information},
  };
  for (const auto& [id, handler] : cases) EXPECT_EQ(niff_chunk_handler(id), handler) << id;
}

// The sample read as the import reads it: each chunk to its handler, fixed parts and tags decoded.
TEST(NiffStructure, SampleReadsAsTheImportSeesIt) {
  const NiffReadResult result = parse_niff(sample_niff());
  ASSERT_EQ(result.status, NiffReadStatus::Read);
  NiffTagState tags;
  int staves = 0;
  std::string strings;
  std::vector<NiffTimeSlice> slices;
  std::vector<std::string> names;
  for (const auto& item : result.file.items) {
    if (item.kind != NiffItemKind::Chunk) continue;
    const NiffChunk& chunk = item.chunk;
    switch (niff_chunk_handler(chunk.id)) {
      case NiffHandler::Part:
        staves += niff_part_staves(chunk);
        break;
      case NiffHandler::StringTable:
        strings = chunk.body;
        break;
      case NiffHandler::TimeSlice:
        slices.push_back(niff_time_slice(chunk));
        break;
      case NiffHandler::Note:
        read_chunk_tags(chunk, tags, {});
        break;
      case NiffHandler::Notation:
        // The offset in the fixed part points into the table stored earlier in this loop. With the
        // table still empty the lookup would fail.
        if (read_chunk_tags(chunk, tags, {}).names_stave)
          names.push_back(niff_string_at(strings, niff_field(chunk.body, 1, chunk.fixed_length)));
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(staves, 2);
  // This has to stop the test on a mismatch, because the next lines index both slices.
  ASSERT_EQ(slices.size(), 2u);
  EXPECT_EQ(slices[0].type, kNiffMeasureStart);
  EXPECT_EQ(slices[1].type, kNiffEventSlice);
  EXPECT_EQ(tags.NIFF_Object_Id, 5);
  EXPECT_EQ(tags.NIFF_Voice, 1);
  EXPECT_EQ(tags.NIFF_Placement, "below");
  EXPECT_EQ(tags.NIFF_Grace, -1);
  EXPECT_EQ(tags.NIFF_Flag_Count, 2);
  EXPECT_EQ(tags.NIFF_Staff_Name_Flag, -1);
  EXPECT_EQ(names, std::vector<std::string>{"Allegro"});
}

}  // namespace
}  // namespace vellora
