#include "support/test_app.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/startup.h"
#include "base/file_bytes.h"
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
  // As the program reads its files, in one piece: the fuzz sessions read whole score files after
  // every input, under the sanitizers, where a stream's buffers and locale cost more than the read.
  return read_file_text(path, {.max_bytes = std::uintmax_t{1} << 40}).text;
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
