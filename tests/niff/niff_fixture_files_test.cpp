// The NIFF files in the test data that vellora-batch imports are the builder's scores: this test
// holds them to it. With VELLORA_WRITE_NIFF_FIXTURES set it writes them afresh instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "niff/niff_scores.h"
#include "support/temp_folder.h"
#include "support/test_data_folder.h"

namespace vellora {
namespace {

using namespace test::niff;

TEST(NiffFixtureFiles, AreTheBuildersScores) {
  const std::filesystem::path folder = vellora::test::test_data_folder() / "niff";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"melody.nif", melody_niff()},         {"piano.nif", piano_niff()},
      {"changes.nif", changes_niff()},       {"bar_lines.nif", bar_lines_niff()},
      {"page_clef.nif", page_clef_niff()},   {"one_line.nif", one_line_niff()},
      {"two_voices.nif", two_voices_niff()},
  };
  const bool write = std::getenv("VELLORA_WRITE_NIFF_FIXTURES") != nullptr;
  for (const auto& [name, bytes] : files) {
    if (write) test::write_bytes(folder / name, bytes);
    EXPECT_EQ(test::file_bytes(folder / name), bytes) << name;
  }
}

}  // namespace
}  // namespace vellora
