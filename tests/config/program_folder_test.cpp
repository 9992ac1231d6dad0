// The program folder: where it is, and how a first start seeds it from the installed data folder
// without ever replacing what the user already has there.

#include "config/program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/failure_number.h"
#include "support/temp_folder.h"

namespace vellora {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's length and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ProgramFolder, IsVelloraHomeElseUnderTheUsersHome) {
  {
    ScopedEnv home("VELLORA_HOME", "/srv/transcriber");
    EXPECT_EQ(default_program_folder(), fs::path("/srv/transcriber"));
  }
  ScopedEnv empty("VELLORA_HOME", "");
  ScopedEnv user("HOME", "/home/ann");
  EXPECT_EQ(default_program_folder(), fs::path("/home/ann/.local/share/vellora"));
}

TEST(ProgramFolder, SeedingCopiesOnlyWhatIsMissing) {
  test::TempFolder temp;
  test::write_bytes(temp.path / "User.sty", "mine");
  seed_program_folder(temp.path / ".", installed_data_folder());
  EXPECT_EQ(test::file_bytes(temp.path / "User.sty"), "mine");
  for (const char* name :
       {"Vellora.INI", "Keyboard.sty", "Instrumental.sty", "Lyrics.sty", "Single Line.sty"})
    EXPECT_EQ(test::file_bytes(temp.path / name), test::file_bytes(installed_data_folder() / name)) << name;
}

TEST(ProgramFolder, AMissingDataFileIsLeftOutAndAFolderThatCannotBeMadeIsFailure75) {
  test::TempFolder temp;
  const fs::path data = temp.path / "data";
  fs::create_directories(data);
  test::write_bytes(data / "Lyrics.sty", "lyrics\r\n");
  seed_program_folder(temp.path / "seeded", data);
  EXPECT_TRUE(fs::exists(temp.path / "seeded" / "Lyrics.sty"));
  EXPECT_FALSE(fs::exists(temp.path / "seeded" / kPreferencesFile));

  // A file stands where the folder should be.
  test::write_bytes(temp.path / "blocked", "");
  EXPECT_EQ(test::failure_number([&] { seed_program_folder(temp.path / "blocked", data); }),
            kFailurePathAccess);
}

}  // namespace
}  // namespace vellora
