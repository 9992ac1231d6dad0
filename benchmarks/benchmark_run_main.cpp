// vellora-benchmark-run: one run of a benchmark's work in a process of its own, started afresh
// (not a copy of the benchmark process), so that the memory it reports is the work's own and
// not what earlier benchmarks left in the process. Prints two numbers on one line: the CPU time
// (user and system) the work took, in seconds, and the peak resident memory of the process, in
// MiB.
//   vellora-benchmark-run import FILE             File > Load > Midi: reading and importing
//   vellora-benchmark-run import-translate FILE   File > Load > Midi, then Translate
// Exit status 0 when the work was done, 1 when it failed, 2 for a wrong command line.

#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "batch/batch_session.h"
#include "config/build_folders.h"
#include "config/program_files.h"
#include "midi/midi_file.h"
#include "midi/midi_import.h"
#include "platform/fake_platform.h"
#include "score/pitch_tables.h"
#include "ui/scripted_dialogs.h"

namespace {

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The high-water mark of this process's resident memory, from the kernel's own account.
double peak_memory_mib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

bool import(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const double start = cpu_seconds();
  vellora::platform::FakePlatform fakes;
  vellora::ui::ScriptedDialogs dialogs;
  vellora::Application app(fakes.platform(), dialogs);
  // The note names, as start-up reads them: without them every note would be a failure reported.
  vellora::read_note_name_file(app.pitch, vellora::source_data_folder() / vellora::kNoteNameFile);
  vellora::MidiFileRead read = vellora::read_midi_file(bytes);
  if (read.refusal != vellora::MidiRefusal::None) return false;
  vellora::Midi_Midi_Load(app.midi_import_context(), read.file);
  if (!dialogs.messages().empty()) {
    std::cerr << dialogs.messages().front() << '\n';
    return false;
  }
  std::cout << cpu_seconds() - start << ' ' << peak_memory_mib() << '\n';
  return true;
}

bool import_and_translate(const std::string& path) {
  const double start = cpu_seconds();
  vellora::batch::BatchSession session;
  std::ostringstream out;
  std::ostringstream errors;
  if (!session.run({"open", path, "translate"}, out, errors)) {
    std::cerr << errors.str();
    return false;
  }
  std::cout << cpu_seconds() - start << ' ' << peak_memory_mib() << '\n';
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view work = argc == 3 ? argv[1] : "";
  if (work == "import") return import(argv[2]) ? 0 : 1;
  if (work == "import-translate") return import_and_translate(argv[2]) ? 0 : 1;
  std::cerr << "usage: vellora-benchmark-run import|import-translate FILE.mid\n";
  return 2;
}
