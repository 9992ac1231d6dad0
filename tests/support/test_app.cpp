#include "support/test_app.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/startup.h"
#include "config/build_folders.h"
#include "score/pitch_tables.h"

namespace vellora::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vellora-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

TestApp::TestApp() { app.settings.Program_Folder = folder; }

std::string file_bytes(const std::filesystem::path& path) {
  // In one piece, not a character at a time: the fuzz sessions read whole score files after every
  // input, under the sanitizers.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void make_empty_score(Application& app, int staves, int max_bars_per_page, int last_page) {
  make_empty_score(app.score, staves, max_bars_per_page, last_page);
}

ScoreEvent& add_event(Application& app, int page, int stave, int bar, ScoreEvent event) {
  return add_event(app.score, page, stave, bar, event);
}

void start_editing_empty_score(Application& app, int staves, int max_bars_per_page) {
  read_note_name_file(app.pitch, vellora::source_data_folder() / kNoteNameFile);
  make_empty_score(app, staves, max_bars_per_page);
  Set_Start_Tools(app);
}

}  // namespace vellora::test
