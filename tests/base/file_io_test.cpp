#include "base/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/failure.h"
#include "support/temp_folder.h"

namespace vellora {
namespace {

TEST(FileReplacing, AFileMadePieceByPieceHoldsEveryPieceInOrder) {
  const test::TempFolder folder;
  const std::filesystem::path path = folder.path / "made.txt";
  test::write_bytes(path, "the old file");
  const std::vector<std::string> pieces = {"first,", "", std::string(100000, 'x'), ",last\r\n"};
  write_file_replacing(path, [&](const FileBytesSink& sink) {
    for (const std::string& piece : pieces) sink(piece);
  });
  std::string whole;
  for (const std::string& piece : pieces) whole += piece;
  EXPECT_EQ(test::file_bytes(path), whole);
  EXPECT_FALSE(std::filesystem::exists(folder.path / "made.txt.new"));
}

TEST(FileReplacing, AMakerThatFailsHalfWayLeavesTheOldFileAndNoTemporary) {
  struct Case {
    const char* what;
    std::function<void()> fault;
  };
  const Case cases[] = {
      {"a failure", [] { fail(kFailureSubscript, "subscript out of range"); }},
      {"want of memory", [] { throw std::bad_alloc(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempFolder folder;
    const std::filesystem::path path = folder.path / "kept.txt";
    test::write_bytes(path, "the old file");
    EXPECT_ANY_THROW(write_file_replacing(path, [&](const FileBytesSink& sink) {
      sink("half of the new file");
      c.fault();
    }));
    EXPECT_EQ(test::file_bytes(path), "the old file");
    EXPECT_FALSE(std::filesystem::exists(folder.path / "kept.txt.new"));
  }
}

}  // namespace
}  // namespace vellora
