#include "base/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/failure.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace vellora {
namespace {

namespace fs = std::filesystem;

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename());
  return names;
}

// The cause a failed save gives, or "saved".
std::string outcome(const fs::path& path, const std::string& bytes) {
  try {
    write_file_replacing(path, bytes);
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), kFailurePathAccess);
    return failure.detail();
  }
  return "saved";
}

TEST(FileReplacing, AFileMadePieceByPieceHoldsEveryPieceInOrder) {
  const test::TempFolder folder;
  const fs::path path = folder.path / "made.txt";
  test::write_bytes(path, "the old file");
  const std::vector<std::string> pieces = {"first,", "", std::string(100000, 'x'), ",last\r\n"};
  write_file_replacing(path, [&](const FileBytesSink& sink) {
    for (const std::string& piece : pieces) sink(piece);
  });
  std::string whole;
  for (const std::string& piece : pieces) whole += piece;
  EXPECT_EQ(test::file_bytes(path), whole);
  EXPECT_EQ(names_in(folder.path), std::set<std::string>{"made.txt"});
}

// The user's own files beside the target keep their bytes, whatever their names, and nothing
// else is left in the folder.
TEST(FileReplacing, ASaveTouchesNoOtherFileOfTheFolder) {
  const test::TempFolder folder;
  const std::vector<std::string> own = {"mine.vel.new", "mine.vel.tmp", ".mine.vel", "mine.vel~", "mine"};
  for (const std::string& name : own) test::write_bytes(folder.path / name, "the user's own " + name);
  for (const char* bytes : {"first save", "second save"}) {
    write_file_replacing(folder.path / "mine.vel", std::string(bytes));
    EXPECT_EQ(test::file_bytes(folder.path / "mine.vel"), bytes);
  }
  for (const std::string& name : own)
    EXPECT_EQ(test::file_bytes(folder.path / name), "the user's own " + name);
  std::set<std::string> expected(own.begin(), own.end());
  expected.insert("mine.vel");
  EXPECT_EQ(names_in(folder.path), expected);
}

// Any name the file system takes is saved, up to its longest, and a longer one is refused as too
// long, before anything is written.
TEST(FileReplacing, EveryNameTheFileSystemTakesIsSavedAndALongerOneSaysItIsTooLong) {
  const test::TempFolder folder;
  const long longest = ::pathconf(folder.path.c_str(), _PC_NAME_MAX);
  ASSERT_GT(longest, 8);
  for (long length : {longest - 3, longest - 1, longest}) {
    const std::string name = std::string(static_cast<size_t>(length) - 4, 'n') + ".vel";
    EXPECT_EQ(outcome(folder.path / name, "a score"), "saved") << length;
    EXPECT_EQ(test::file_bytes(folder.path / name), "a score");
  }
  const std::string too_long = std::string(static_cast<size_t>(longest) - 3, 'n') + ".vel";
  EXPECT_EQ(outcome(folder.path / too_long, "a score"), "The name is longer than the file system allows");
  EXPECT_EQ(names_in(folder.path).size(), 3u);
}

// Each failure says its own cause, keeps the old file and leaves no file behind.
TEST(FileReplacing, AFailedSaveSaysWhyKeepsTheOldFileAndLeavesNothingBehind) {
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path& folder)> target;
    const char* cause;
  };
  const Case cases[] = {
      {"a folder that is not there", [](const fs::path& folder) { return folder / "gone" / "new.vel"; },
       "The folder does not exist"},
      {"a path through a file", [](const fs::path& folder) { return folder / "old.vel" / "new.vel"; },
       "A part of the path is not a folder"},
      {"a folder in the file's place",
       [](const fs::path& folder) {
         fs::create_directory(folder / "taken.vel");
         test::write_bytes(folder / "taken.vel" / "inside", "kept");
         return folder / "taken.vel";
       },
       "A folder of that name is there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempFolder folder;
    test::write_bytes(folder.path / "old.vel", "the old file");
    const fs::path target = c.target(folder.path);
    const std::set<std::string> before = names_in(folder.path);
    EXPECT_EQ(outcome(target, "the new file"), c.cause);
    EXPECT_EQ(names_in(folder.path), before);
    EXPECT_EQ(test::file_bytes(folder.path / "old.vel"), "the old file");
  }
}

// A write that fails half-way, as on a full disk: the cause is the system's, the old file stays.
TEST(FileReplacing, AWriteThatFailsHalfWayKeepsTheOldFile) {
  const test::TempFolder folder;
  test::write_bytes(folder.path / "old.vel", "the old file");
  std::string cause;
  {
    const test::FileSizeLimit limit(16);
    cause = outcome(folder.path / "old.vel", std::string(100, 'x'));
  }
  EXPECT_EQ(cause, "The file would be larger than the system allows");
  EXPECT_EQ(test::file_bytes(folder.path / "old.vel"), "the old file");
  EXPECT_EQ(names_in(folder.path), std::set<std::string>{"old.vel"});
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
    const fs::path path = folder.path / "kept.txt";
    test::write_bytes(path, "the old file");
    EXPECT_ANY_THROW(write_file_replacing(path, [&](const FileBytesSink& sink) {
      sink("half of the new file");
      c.fault();
    }));
    EXPECT_EQ(test::file_bytes(path), "the old file");
    EXPECT_EQ(names_in(folder.path), std::set<std::string>{"kept.txt"});
  }
}

// A file replaced keeps its permissions; a new one has those of the user's creation mask.
TEST(FileReplacing, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheMask) {
  const test::TempFolder folder;
  const auto mode_of = [](const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
  };
  for (const mode_t mode : {0600, 0640, 0664}) {
    const fs::path path = folder.path / ("kept-" + std::to_string(mode) + ".vel");
    test::write_bytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    write_file_replacing(path, std::string("new"));
    EXPECT_EQ(mode_of(path), mode);
  }
  for (const mode_t mask : {022, 077}) {
    const mode_t before = ::umask(mask);
    const fs::path path = folder.path / ("new-" + std::to_string(mask) + ".vel");
    write_file_replacing(path, std::string("new"));
    ::umask(before);
    EXPECT_EQ(mode_of(path), 0666 & ~mask);
  }
}

}  // namespace
}  // namespace vellora
