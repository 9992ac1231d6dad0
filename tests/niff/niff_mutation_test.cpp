// A valid file changed a few bytes at a time, thousands of times over, with a fixed seed: every
// change is read to an end, refused or read, and whatever is read can be decoded without reading
// outside the file.

#include <gtest/gtest.h>

#include <random>

#include "base/failure.h"
#include "niff/niff_dispatch.h"
#include "niff/niff_file.h"
#include "niff/niff_numbers.h"
#include "niff/niff_sample.h"
#include "niff/niff_structure.h"
#include "niff/niff_tags.h"

namespace vellora {
namespace {

std::string mutate(std::string bytes, std::mt19937& random) {
  const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  const size_t changes = 1 + pick(4);
  for (size_t i = 0; i < changes; ++i) {
    const char extremes[] = {'\0', '\x01', '\x7F', '\x80', '\xFF'};
    switch (pick(5)) {
      case 0:
        bytes.resize(pick(bytes.size()));
        break;
      case 1:
        bytes[pick(bytes.size())] = extremes[pick(5)];
        break;
      default:
        bytes[pick(bytes.size())] = static_cast<char>(pick(256));
        break;
    }
    if (bytes.empty()) break;
  }
  return bytes;
}

// Decodes every chunk as the import would; a failure is the import's "cannot read" and is fine.
void decode(const NiffFile& file) {
  NiffTagState tags;
  std::string strings;
  for (const auto& item : file.items) {
    if (item.kind != NiffItemKind::Chunk) continue;
    const NiffChunk& chunk = item.chunk;
    try {
      switch (niff_chunk_handler(chunk.id)) {
        case NiffHandler::Part:
          niff_part_staves(chunk);
          break;
        case NiffHandler::StringTable:
          strings = chunk.body;
          break;
        case NiffHandler::TimeSlice: {
          const NiffTimeSlice slice = niff_time_slice(chunk);
          niff_crotchets(slice.num, slice.den);
          break;
        }
        case NiffHandler::Notation:
          if (chunk.id == "text") niff_string_at(strings, niff_field(chunk.body, 1, chunk.fixed_length));
          break;
        default:
          break;
      }
      read_chunk_tags(chunk, tags, {.rest_added = true});
    } catch (const Failure&) {
    }
  }
}

void check_within(const NiffFile& file, size_t file_size) {
  int64_t last_pos = 12;
  for (const auto& item : file.items) {
    if (item.kind != NiffItemKind::Chunk) continue;
    const NiffChunk& chunk = item.chunk;
    ASSERT_EQ(chunk.id.size(), 4u);
    // The chunk and its header lie after the one before and inside the file.
    ASSERT_GE(chunk.next_pos - 1, last_pos + 8 + static_cast<int64_t>(chunk.body.size()));
    ASSERT_LE(chunk.next_pos - 1, static_cast<int64_t>(file_size));
    last_pos = chunk.next_pos - 1;
  }
}

TEST(NiffMutation, ChangedFilesAreReadOrRefusedNeverMisread) {
  const std::string sample = test::niff::sample_niff();
  std::mt19937 random(20240514);
  int read = 0;
  int refused = 0;
  for (int round = 0; round < 4000; ++round) {
    const std::string bytes = mutate(sample, random);
    const NiffReadResult result = parse_niff(bytes);
    if (result.status == NiffReadStatus::Read) {
      ++read;
      check_within(result.file, bytes.size());
      if (HasFatalFailure()) FAIL() << "round " << round;
      decode(result.file);
    } else {
      ++refused;
      ASSERT_TRUE(result.file.items.empty()) << "round " << round;
    }
  }
  // Both ways are exercised.
  EXPECT_GT(read, 400);
  EXPECT_GT(refused, 400);
}

}  // namespace
}  // namespace vellora
