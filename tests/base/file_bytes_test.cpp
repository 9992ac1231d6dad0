#include "base/file_bytes.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vellora
