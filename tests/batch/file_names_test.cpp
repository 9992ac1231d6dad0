// The batch driver's saves and opens by file name: a save touches no file but its own, any name the
// file system takes is saved and opened as its bytes, and a name it cannot take is told as such.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "batch/batch_session.h"
#include "support/smf_builder.h"
#include "support/temp_folder.h"
#include "support/test_data_folder.h"

namespace vellora::batch {
namespace {

namespace fs = std::filesystem;

std::string braille_music_data(const std::string& name) {
  return vellora::test::test_data_folder().string() + "/braille_music/" + name;
}

std::set<std::string> folder_names(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename());
  return names;
}

class BatchFileNames : public ::testing::Test {
 protected:
  // Runs the commands; what the driver wrote to its error stream.
  std::string run(const std::vector<std::string>& commands, bool expect_ok = true) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(session.run(commands, out, errors), expect_ok) << errors.str();
    return errors.str();
  }

  BatchSession session;
  const test::TempFolder scores;
};

TEST_F(BatchFileNames, ASaveTouchesNoOtherFileOfTheFolder) {
  const fs::path mine = scores.path / "mine.vel";
  for (const char* own : {"mine.vel.new", "mine.vel.tmp", ".mine.vel"})
    test::write_bytes(scores.path / own, own);
  run({"open", braille_music_data("two_staves.txt"), "save", mine.string(), "save", mine.string()});
  for (const char* own : {"mine.vel.new", "mine.vel.tmp", ".mine.vel"})
    EXPECT_EQ(test::file_bytes(scores.path / own), own);
  EXPECT_EQ(folder_names(scores.path),
            (std::set<std::string>{"mine.vel", "mine.vel.new", "mine.vel.tmp", ".mine.vel"}));
  EXPECT_EQ(run({"open", mine.string()}), "");
}

// A score and its braille saved onto links in a folder of their own go into the files the links
// name, in another folder, and the links stay: what opens through a link is what was saved.
TEST_F(BatchFileNames, ASaveOntoALinkGoesIntoTheFileTheLinkNames) {
  fs::create_directory(scores.path / "links");
  fs::create_directory(scores.path / "real");
  test::write_bytes(scores.path / "real" / "piece.vel", "an old score");
  test::write_bytes(scores.path / "real" / "piece.brm", "old braille");
  fs::create_symlink("../real/piece.vel", scores.path / "links" / "piece.vel");
  fs::create_symlink("../real/piece.brm", scores.path / "links" / "piece.brm");
  const std::string score = (scores.path / "links" / "piece.vel").string();
  const std::string braille = (scores.path / "links" / "piece.brm").string();
  std::ostringstream bars;
  std::ostringstream errors;
  ASSERT_TRUE(session.run({"open", braille_music_data("two_staves.txt"), "save", score, "translate",
                           "save-braille", braille, "open", score, "translate", "write-bars", "-"},
                          bars, errors))
      << errors.str();
  // Each file the links name is there, and the user is asked before it is replaced.
  EXPECT_EQ(errors.str(), "message: File Exists!  Replace?\nmessage: File Exists!  Replace?\n");
  EXPECT_EQ(bars.str(), test::file_bytes(braille_music_data("two_staves.bars")));
  for (const char* name : {"piece.vel", "piece.brm"}) {
    EXPECT_TRUE(fs::is_symlink(scores.path / "links" / name)) << name;
    EXPECT_EQ(test::file_bytes(scores.path / "links" / name), test::file_bytes(scores.path / "real" / name));
  }
  EXPECT_NE(test::file_bytes(scores.path / "real" / "piece.vel"), "an old score");
  EXPECT_NE(test::file_bytes(scores.path / "real" / "piece.brm"), "old braille");
  EXPECT_EQ(folder_names(scores.path / "links"), (std::set<std::string>{"piece.vel", "piece.brm"}));
  EXPECT_EQ(folder_names(scores.path / "real"), (std::set<std::string>{"piece.vel", "piece.brm"}));
}

// What a save that was interrupted left beside a file, under the hidden name the save of that file
// makes, is gone after the next save of the file.
TEST_F(BatchFileNames, ASaveTakesAwayWhatAnInterruptedSaveOfTheFileLeft) {
  for (const char* name : {".mine.vel.vellora-save", ".mine.brm.vellora-save"})
    test::write_bytes(scores.path / name, std::string(4096, 'x'));
  const fs::path score = scores.path / "mine.vel";
  const fs::path braille = scores.path / "mine.brm";
  run({"open", braille_music_data("two_staves.txt"), "save", score.string(), "translate", "save-braille",
       braille.string()});
  EXPECT_EQ(folder_names(scores.path), (std::set<std::string>{"mine.vel", "mine.brm"}));
  EXPECT_EQ(run({"open", score.string()}), "");
}

// Every name up to the longest the folder takes is saved and opened again; one byte more is
// refused with its cause, and nothing is left of it.
TEST_F(BatchFileNames, EveryNameTheFolderTakesIsSavedAndALongerOneIsToldTooLong) {
  const long longest = ::pathconf(scores.path.c_str(), _PC_NAME_MAX);
  ASSERT_GT(longest, 8);
  run({"open", braille_music_data("two_staves.txt")});
  for (const long length : {longest - 3, longest}) {
    const fs::path path = scores.path / (std::string(static_cast<size_t>(length) - 4, 's') + ".vel");
    EXPECT_EQ(run({"save", path.string(), "open", path.string()}), "") << length;
  }
  const fs::path too_long = scores.path / (std::string(static_cast<size_t>(longest) - 3, 's') + ".vel");
  EXPECT_EQ(run({"save", too_long.string()}, false),
            too_long.string() + ": the score was not saved\nmessage: Unable to save the score as " +
                too_long.string() +
                ".\rThe name is longer than the file system allows; no file was changed.\n");
  EXPECT_EQ(folder_names(scores.path).size(), 2u);
}

// A name is bytes: one in Latin-1, with a byte no encoding gives, is saved and opened as any other.
TEST_F(BatchFileNames, NamesInAnyEncodingAreSavedAndOpened) {
  const std::string score = (scores.path / "sc\xe9ne-\xff.vel").string();
  const std::string braille = (scores.path / "sc\xe9ne-\xff.brm").string();
  std::ostringstream bars;
  std::ostringstream errors;
  ASSERT_TRUE(session.run({"open", braille_music_data("two_staves.txt"), "save", score, "open", score,
                           "translate", "save-braille", braille, "write-bars", "-"},
                          bars, errors))
      << errors.str();
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(bars.str(), test::file_bytes(braille_music_data("two_staves.bars")));
  EXPECT_EQ(folder_names(scores.path), (std::set<std::string>{"sc\xe9ne-\xff.vel", "sc\xe9ne-\xff.brm"}));
}

// A track that begins in running status is imported without the note of its first data bytes, and
// the driver passes on what the program says of it.
TEST_F(BatchFileNames, AMidiTrackBeginningInRunningStatusIsImportedAndTold) {
  test::SmfFile file;
  file.track().time_signature(0, 4, 2).end(1920);
  file.track().raw({0x00, 0x3C, 0x40, 0x90, 0x3E, 0x40}).note_off(480, 0, 0x3E).end(0);
  const std::vector<uint8_t> bytes = file.bytes();
  const fs::path path = scores.path / "damaged.mid";
  test::write_bytes(path, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(
      run({"open", path.string()}),
      "message: The MIDI File " + path.string() +
          " has been imported.\rThis MIDI File is damaged: the track of stave 1 holds data bytes with no "
          "status byte before them. They were left out, and notes may be missing there.\n");
}

// A file of 65,535 tracks of notes is imported as its first sixteen staves, and the driver passes on
// what the program says of the tracks it left out.
TEST_F(BatchFileNames, AMidiFileOfMoreTracksThanTheProgramTakesIsImportedAndTheTracksLeftOutAreTold) {
  test::SmfFile file;
  file.track().time_signature(0, 4, 2).end(1920);
  for (int t = 1; t < 65535; ++t)
    file.track().note_on(0, 0, 48 + t % 24, 64).note_off(480, 0, 48 + t % 24).end(0);
  const std::vector<uint8_t> bytes = file.bytes();
  const fs::path path = scores.path / "many tracks.mid";
  test::write_bytes(path, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(
      run({"open", path.string()}),
      "message: The MIDI File " + path.string() +
          " has been imported.\rThis MIDI File has 65535 tracks, more than the 17 the program takes (the "
          "conductor track and one for each of the 16 staves): the other 65518 were left out.\n");
  EXPECT_EQ(session.app().app.score.Staves_Per_System, 16);
}

}  // namespace
}  // namespace vellora::batch
