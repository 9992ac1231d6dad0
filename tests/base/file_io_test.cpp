#include "base/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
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
      {"a link to a folder",
       [](const fs::path& folder) {
         fs::create_directory(folder / "scores");
         fs::create_symlink("scores", folder / "link.vel");
         return folder / "link.vel";
       },
       "A folder of that name is there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempFolder folder;
    test::write_bytes(folder.path / "old.vel", "the old file");
    const fs::path target = c.target(folder.path);
    const fs::file_type kind_before = fs::symlink_status(target).type();
    const std::set<std::string> before = names_in(folder.path);
    EXPECT_EQ(outcome(target, "the new file"), c.cause);
    EXPECT_EQ(names_in(folder.path), before);
    EXPECT_EQ(test::file_bytes(folder.path / "old.vel"), "the old file");
    EXPECT_EQ(fs::symlink_status(target).type(), kind_before);
  }
}

struct FileState {
  std::string bytes;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  bool operator==(const FileState&) const = default;
};

FileState state_of(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return {test::file_bytes(path), static_cast<mode_t>(status.st_mode & 07777), status.st_uid, status.st_gid};
}

// A read-only file is one of the failures of a save: it says so and keeps the file, its bytes, its
// mode and its owner, whoever saves (the superuser may write any file, so the mode is what makes
// it read-only), also when the save names it through a link.
TEST(FileReplacing, AReadOnlyFileIsToldAndKept) {
  for (const mode_t mode : {0444, 0400, 0440, 0555}) {
    for (const bool through_link : {false, true}) {
      SCOPED_TRACE(testing::Message() << std::oct << mode << (through_link ? " through a link" : ""));
      const test::TempFolder folder;
      const fs::path path = folder.path / "kept.vel";
      test::write_bytes(path, "the work of yesterday");
      ASSERT_EQ(::chmod(path.c_str(), mode), 0);
      if (through_link) fs::create_symlink("kept.vel", folder.path / "link.vel");
      const FileState before = state_of(path);
      const std::set<std::string> names = names_in(folder.path);
      EXPECT_EQ(outcome(folder.path / (through_link ? "link.vel" : "kept.vel"), "the new file"),
                "The file is read-only");
      EXPECT_EQ(state_of(path), before);
      EXPECT_EQ(names_in(folder.path), names);
    }
  }
}

// A user who may write the folder but not the file, another user's (as a shared folder holds):
// the save refuses it, where renaming over it would have replaced it and made it the saver's.
// Run as the superuser, the save runs as another user in a process of its own.
TEST(FileReplacing, AFileTheUserMayNotWriteIsToldAndKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can save as another user here";
  const test::TempFolder folder;
  const fs::path shared = folder.path / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(folder.path.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);  // anyone may make files here
  const fs::path path = shared / "theirs.vel";
  test::write_bytes(path, "the owner's work");
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  const FileState before = state_of(path);
  constexpr uid_t kNobody = 65534;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    try {
      write_file_replacing(path, std::string("another user's save"));
    } catch (const Failure& failure) {
      ::_exit(failure.detail() == "The file is read-only" ? 0 : 3);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved; 2: no other user; 3: another cause";
  EXPECT_EQ(state_of(path), before);
  EXPECT_EQ(names_in(shared), std::set<std::string>{"theirs.vel"});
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

// A save onto a symbolic link writes into the file the link names, which keeps the link a link;
// a relative target is read from the link's own folder, a chain is followed to its end, and a
// dangling link's file is made. Nothing else is left in either folder.
TEST(FileReplacing, ASaveOntoALinkWritesIntoTheFileItNamesAndTheLinkStays) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link (in the folder "links") → target
    const char* real;                                        // the file saved into, from the root
    bool real_there_before;
  };
  const Case cases[] = {
      {"a relative target", {{"link.vel", "real.vel"}}, "links/real.vel", true},
      {"a relative target in another folder", {{"link.vel", "../scores/real.vel"}}, "scores/real.vel", true},
      {"an absolute target", {{"link.vel", "@/scores/real.vel"}}, "scores/real.vel", true},
      {"a chain of links",
       {{"link.vel", "next.vel"}, {"next.vel", "../scores/real.vel"}},
       "scores/real.vel",
       true},
      {"a dangling link", {{"link.vel", "../scores/new.vel"}}, "scores/new.vel", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempFolder root;
    fs::create_directory(root.path / "links");
    fs::create_directory(root.path / "scores");
    if (c.real_there_before) test::write_bytes(root.path / c.real, "the old file");
    for (const auto& [link, target] : c.links) {
      const std::string to = target.starts_with('@') ? root.path.string() + target.substr(1) : target;
      fs::create_symlink(to, root.path / "links" / link);
    }
    const std::set<std::string> links_before = names_in(root.path / "links");
    EXPECT_EQ(outcome(root.path / "links" / "link.vel", "the new file"), "saved");
    EXPECT_EQ(test::file_bytes(root.path / c.real), "the new file");
    for (const auto& [link, target] : c.links)
      EXPECT_TRUE(fs::is_symlink(root.path / "links" / link)) << link;
    EXPECT_EQ(test::file_bytes(root.path / "links" / "link.vel"), "the new file");
    std::set<std::string> expected_links = links_before;
    if (fs::path(c.real).parent_path() == "links") expected_links.insert(fs::path(c.real).filename());
    EXPECT_EQ(names_in(root.path / "links"), expected_links);
    EXPECT_EQ(names_in(root.path / "scores").size(), fs::path(c.real).parent_path() == "scores" ? 1u : 0u);
  }
}

// A link to a pipe (or a device, or a socket) is not followed: the save replaces the link itself,
// as it replaces a pipe named directly, and the pipe the link named stays as it was.
TEST(FileReplacing, ASaveOntoALinkToAPipeReplacesTheLinkAndThePipeStays) {
  const test::TempFolder folder;
  ASSERT_EQ(::mkfifo((folder.path / "pipe").c_str(), 0600), 0);
  fs::create_symlink("pipe", folder.path / "link.vel");
  EXPECT_EQ(outcome(folder.path / "link.vel", "the new file"), "saved");
  EXPECT_EQ(fs::symlink_status(folder.path / "link.vel").type(), fs::file_type::regular);
  EXPECT_EQ(test::file_bytes(folder.path / "link.vel"), "the new file");
  EXPECT_EQ(fs::symlink_status(folder.path / "pipe").type(), fs::file_type::fifo);
  EXPECT_EQ(names_in(folder.path), (std::set<std::string>{"link.vel", "pipe"}));
}

// A loop of links is told, and no file is written or taken away.
TEST(FileReplacing, ALoopOfLinksIsToldAndNothingIsWritten) {
  for (const bool itself : {true, false}) {
    SCOPED_TRACE(itself ? "a link to itself" : "two links to each other");
    const test::TempFolder folder;
    fs::create_symlink(itself ? "a.vel" : "b.vel", folder.path / "a.vel");
    if (!itself) fs::create_symlink("a.vel", folder.path / "b.vel");
    const std::set<std::string> before = names_in(folder.path);
    EXPECT_EQ(outcome(folder.path / "a.vel", "the new file"), "The path holds too many symbolic links");
    EXPECT_EQ(names_in(folder.path), before);
    EXPECT_TRUE(fs::is_symlink(folder.path / "a.vel"));
  }
}

// A save killed half-way, as the program's being ended or the power's going leaves it: what the
// save wrote stays under its hidden name.
void interrupted_save(const fs::path& path) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    write_file_replacing(path, [](const FileBytesSink& sink) {
      sink("half of a file the save never finished");
      ::_exit(0);
    });
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The next save of a file takes away what an interrupted save of it left, whatever the length of
// its name, and only that: an interrupted save of another file keeps its own until that file is
// saved.
TEST(FileReplacing, ASaveTakesAwayWhatAnInterruptedSaveOfTheSameFileLeft) {
  const test::TempFolder folder;
  const long longest = ::pathconf(folder.path.c_str(), _PC_NAME_MAX);
  ASSERT_GT(longest, 8);
  for (const std::string& name :
       {std::string("mine.vel"), std::string(static_cast<size_t>(longest) - 4, 'n') + ".vel",
        std::string(static_cast<size_t>(longest) - 32, 'm') + "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9.vel"}) {
    SCOPED_TRACE(name.size());
    const fs::path path = folder.path / name;
    test::write_bytes(path, "the old file");
    interrupted_save(path);
    EXPECT_EQ(test::file_bytes(path), "the old file");
    ASSERT_EQ(names_in(folder.path).size(), 2u);
    interrupted_save(path);
    ASSERT_EQ(names_in(folder.path).size(), 2u) << "a second interruption leaves the same file";
    test::write_bytes(folder.path / "other.vel", "another file");
    interrupted_save(folder.path / "other.vel");
    ASSERT_EQ(names_in(folder.path).size(), 4u);
    EXPECT_EQ(outcome(path, "the new file"), "saved");
    EXPECT_EQ(test::file_bytes(path), "the new file");
    EXPECT_EQ(names_in(folder.path).size(), 3u);
    EXPECT_EQ(outcome(folder.path / "other.vel", "the other new file"), "saved");
    EXPECT_EQ(names_in(folder.path), (std::set<std::string>{name, "other.vel"}));
    fs::remove(path);
    fs::remove(folder.path / "other.vel");
  }
}

// What stands under the hidden name of a save is taken away without being followed or opened for
// writing: a link there goes and the file it names keeps its bytes; a folder there is told.
TEST(FileReplacing, ALinkUnderTheHiddenNameGoesAndAFolderThereIsTold) {
  const test::TempFolder folder;
  const fs::path path = folder.path / "mine.vel";
  const fs::path hidden = folder.path / ".mine.vel.vellora-save";
  test::write_bytes(folder.path / "precious.txt", "the user's own");
  fs::create_symlink("precious.txt", hidden);
  EXPECT_EQ(outcome(path, "the new file"), "saved");
  EXPECT_EQ(test::file_bytes(folder.path / "precious.txt"), "the user's own");
  EXPECT_EQ(names_in(folder.path), (std::set<std::string>{"mine.vel", "precious.txt"}));

  fs::create_directory(hidden);
  EXPECT_EQ(outcome(path, "a newer file"),
            "A folder named .mine.vel.vellora-save stands where the save makes its new file");
  EXPECT_EQ(test::file_bytes(path), "the new file");
  EXPECT_TRUE(fs::is_directory(hidden));
}

// Two saves of one file at once, as by two windows of the program: the second is refused as the
// file in use, and takes nothing from the first, which puts its file in place whole.
TEST(FileReplacing, ASecondSaveOfAFileBeingSavedIsToldTheFileIsInUse) {
  const test::TempFolder folder;
  const fs::path path = folder.path / "mine.vel";
  test::write_bytes(path, "the old file");
  FileReplacement first(path);
  first.write("the first save");
  EXPECT_EQ(outcome(path, "the second save"), "The file is in use");
  EXPECT_EQ(test::file_bytes(path), "the old file");
  first.put_in_place();
  EXPECT_EQ(test::file_bytes(path), "the first save");
  EXPECT_EQ(names_in(folder.path), std::set<std::string>{"mine.vel"});
}

}  // namespace
}  // namespace vellora
