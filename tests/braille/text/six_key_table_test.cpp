/*
 * Checks the table that gives each of the 64 six-dot patterns its character code. The shipped file
 * is compared with a reference list, then files written by the tests try line ends, short lines,
 * no file at all and bytes above 127. Each test passes a path and a SixKeyState to
 * read_six_key_table and looks at the entries through SixKeyTable.
 */
#include "braille/text/six_key_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/failure.h"
#include "config/build_folders.h"
#include "support/braille_ascii.h"

namespace vellora {
namespace {

TEST(SixKeyTable, ShippedFileGivesEveryDotPatternItsBrailleAsciiCharacter) {
  SixKeyState keys;
  read_six_key_table(vellora::source_data_folder() / BrailleKeyFile, keys);
  for (const test::BrailleCell& cell : test::kBrailleAscii) {
    EXPECT_EQ(keys.SixKeyTable(cell.pattern()), cell.character) << "dots " << cell.dots;
  }
}

struct TableFileCase {
  const char* name;
  std::string contents;
  bool missing;  // no file at all
  int failure;   // 0 when the table is complete
  int filled;    // entries taken from the file, from pattern 0
};

// Codes 0x21 to 0x60 in a row, so pattern i must come back as 0x21 + i.
std::string all_64() {
  std::string line;
  for (int i = 0; i < 64; ++i) line += static_cast<char>(0x21 + i);
  return line;
}

TEST(SixKeyTable, ReadsOnlyTheFirstLineAndReportsAnIncompleteTable) {
  const TableFileCase cases[] = {
      {"complete", all_64() + "\r\n", false, 0, 64},
      {"no line end", all_64(), false, 0, 64},
      {"longer line", all_64() + "XYZ\r\n", false, 0, 64},
      {"missing", "", true, kFailureFileNotFound, 0},
      {"empty", "", false, kFailurePastEndOfFile, 0},
      {"short, full second line", "!\"#$\r\n" + all_64() + "\r\n", false, kFailurePastEndOfFile, 4},
      {"ends at a line feed", "!\"#$%\n" + all_64(), false, kFailurePastEndOfFile, 5},
      {"ends at a carriage return", "!\"\r" + all_64(), false, kFailurePastEndOfFile, 2},
  };
  for (const TableFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "six_key_case.tbl";
    // The cases share one file name, so "missing" would otherwise find the file of the case before
    // it.
    std::filesystem::remove(file);
    if (!c.missing) std::ofstream(file, std::ios::binary) << c.contents;

    SixKeyState keys;
    // 99 lies above the last code of all_64(), 0x60 or 96, so an entry left from before cannot
    // pass for one read.
    for (int i = 0; i <= 63; ++i) keys.SixKeyTable(i) = 99;  // a table read before
    int failure = 0;
    try {
      read_six_key_table(file, keys);
    } catch (const Failure& f) {
      failure = f.number();
      EXPECT_NE(std::string(f.what()).find(file.string()), std::string::npos) << f.what();
    }
    EXPECT_EQ(failure, c.failure);
    // Entries after the fault must be 0: "!\"\r" gives 0x21 and 0x22, then 0 from pattern 2 on.
    for (int i = 0; i <= 63; ++i) {
      EXPECT_EQ(keys.SixKeyTable(i), i < c.filled ? 0x21 + i : 0) << "pattern " << i;
    }
  }
}

// Where char is signed, '\xE9' is -23; the entry must be 233.
TEST(SixKeyTable, KeepsCharactersAbove127AsTheirCodes) {
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "six_key_high.tbl";
  std::ofstream(file, std::ios::binary) << std::string(64, '\xE9') << "\r\n";
  SixKeyState keys;
  read_six_key_table(file, keys);
  EXPECT_EQ(keys.SixKeyTable(0), 0xE9);
  EXPECT_EQ(keys.SixKeyTable(63), 0xE9);
}

}  // namespace
}  // namespace vellora
