#include "base/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "support/allocation_limit.h"
#include "support/non_files.h"
#include "support/temp_folder.h"

namespace vellora {
namespace {

constexpr std::uintmax_t kLimit = 1000;

bool begins_abcd(std::string_view header) { return header == "ABCD"; }

constexpr FileExpectation kAbcdFiles{.max_bytes = kLimit, .header_bytes = 4, .header_fits = begins_abcd};

class FileBytesRead : public ::testing::Test {
 protected:
  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    test::write_bytes(folder.path / name, bytes);
    return folder.path / name;
  }
  test::TempFolder folder;
};

TEST_F(FileBytesRead, AFileOfTheKindWithinTheLimitIsReadWhole) {
  for (const std::string& bytes : {std::string("ABCD"), "ABCD" + std::string(kLimit - 4, '\0')}) {
    const std::filesystem::path path = write("good", bytes);
    EXPECT_EQ(read_file_text(path, kAbcdFiles).refusal, FileRefusal::None);
    EXPECT_EQ(read_file_text(path, kAbcdFiles).text, bytes);
    const FileBytes read = read_file_bytes(path, kAbcdFiles);
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), bytes);
  }
  // Without a header to look at, any file within the limit is taken, an empty one too.
  EXPECT_EQ(read_file_text(write("empty", ""), {.max_bytes = kLimit}).refusal, FileRefusal::None);
}

// None of these is read: each is refused for what it is, and what it holds costs no memory (the
// device and the sparse files would fill any amount).
TEST_F(FileBytesRead, WhatIsNoFileOfTheKindIsRefusedUnread) {
  struct Case {
    std::string what;
    std::filesystem::path path;
    FileRefusal refusal;
  };
  std::vector<Case> cases{
      {"missing", folder.path / "absent", FileRefusal::CannotOpen},
      {"too short for its header", write("short", "AB"), FileRefusal::NotThisKind},
      {"another kind, huge", test::make_sparse_file(folder.path / "film", "RIFF", 1ULL << 30),
       FileRefusal::NotThisKind},
      {"the kind, one byte over the limit", test::make_sparse_file(folder.path / "big", "ABCD", kLimit + 1),
       FileRefusal::TooLarge},
      {"the kind, huge", test::make_sparse_file(folder.path / "huge", "ABCD", 1ULL << 30),
       FileRefusal::TooLarge},
  };
  for (const test::NonFile& non_file : test::make_non_files(folder.path, ""))
    cases.push_back({non_file.what, non_file.path,
                     non_file.what == "a folder" ? FileRefusal::Folder : FileRefusal::NotAFile});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::AllocationLimit memory(64 << 10);
    const FileText read = read_file_text(c.path, kAbcdFiles);
    EXPECT_EQ(read.refusal, c.refusal);
    EXPECT_TRUE(read.text.empty());
    EXPECT_FALSE(memory.refused());
  }
}

// A kind whose header states its content's length: "ABCD" and the length in one decimal digit.
constexpr FileExpectation kStatedFiles{
    .max_bytes = kLimit,
    .header_bytes = 5,
    .header_fits = [](std::string_view header) { return header.starts_with("ABCD"); },
    .content_bytes = [](std::string_view header) -> std::uintmax_t {
      return header.size() == 5 ? static_cast<std::uintmax_t>(header[4] - '0') : header.size();
    },
};

// Only the content is read, whatever follows it and however much: the bytes after it are counted,
// never read, so a content padded to a gigabyte costs what the content costs. A header that states
// less than itself, or more than the file holds, gives what the file holds.
TEST_F(FileBytesRead, AContentWhoseLengthItsHeaderStatesIsReadAloneAndWhatFollowsCounted) {
  const struct {
    const char* what;
    std::string bytes;
    std::uintmax_t size;  // the file's, all zeros after the bytes
    std::string content;
    std::uintmax_t after;
  } cases[] = {
      {"nothing after", "ABCD7xy", 0, "ABCD7xy", 0},
      {"a word after", "ABCD7xyJUNK", 0, "ABCD7xy", 4},
      {"a gigabyte after", "ABCD7xy", 1ULL << 30, "ABCD7xy", (1ULL << 30) - 7},
      {"less than its header", "ABCD0xy", 0, "ABCD0", 2},
      {"more than the file", "ABCD9xy", 0, "ABCD9xy", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path = write("stated", c.bytes);
    if (c.size > 0) std::filesystem::resize_file(path, c.size);
    const test::AllocationLimit memory(64 << 10);
    const FileText read = read_file_text(path, kStatedFiles);
    EXPECT_EQ(read.refusal, FileRefusal::None);
    EXPECT_EQ(read.text, c.content);
    EXPECT_EQ(read.bytes_after, c.after);
    const FileBytes bytes = read_file_bytes(path, kStatedFiles);
    EXPECT_EQ(std::string(bytes.bytes.begin(), bytes.bytes.end()), c.content);
    EXPECT_EQ(bytes.bytes_after, c.after);
  }
}

// A file read piece by piece hands on its header first and then the rest, in pieces of the size
// asked for; a file of another kind, or larger than the limit, is refused before anything is read.
TEST_F(FileBytesRead, AStreamHandsTheFileOnPieceByPiece) {
  const std::string bytes = "ABCD" + std::string(600, 'x') + "END";
  const std::filesystem::path path = write("streamed", bytes);
  FileStream stream(path, kAbcdFiles);
  ASSERT_EQ(stream.refusal(), FileRefusal::None);
  EXPECT_EQ(stream.size(), bytes.size());
  std::string read;
  EXPECT_EQ(stream.read(read, 2), 2u);
  EXPECT_EQ(read, "AB");
  while (stream.read(read, 100) > 0) {
  }
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(stream.refusal(), FileRefusal::None);

  EXPECT_EQ(FileStream(write("other", "RIFF"), kAbcdFiles).refusal(), FileRefusal::NotThisKind);
  EXPECT_EQ(FileStream(test::make_sparse_file(folder.path / "big", "ABCD", kLimit + 1), kAbcdFiles).refusal(),
            FileRefusal::TooLarge);
}

// A file that grows after it was opened is read to its new end, in pieces larger than it was,
// and refused once it grows past the limit.
TEST_F(FileBytesRead, AStreamReadsWhatTheFileGainedSinceItWasOpened) {
  const struct {
    std::size_t gained;
    FileRefusal refusal;
  } cases[] = {{1, FileRefusal::None}, {400, FileRefusal::None}, {kLimit, FileRefusal::TooLarge}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gained);
    const std::string first = "ABCD" + std::string(10, 'x');
    const std::filesystem::path path = write("growing", first);
    FileStream stream(path, kAbcdFiles);
    ASSERT_EQ(stream.refusal(), FileRefusal::None);
    const std::string gained(c.gained, 'y');
    test::write_bytes(path, first + gained);
    std::string read;
    while (stream.read(read, 2 * kLimit) > 0) {
    }
    EXPECT_EQ(stream.refusal(), c.refusal);
    if (c.refusal == FileRefusal::None) {
      EXPECT_EQ(read, first + gained);
    }
  }
}

}  // namespace
}  // namespace vellora
