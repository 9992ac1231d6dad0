/*
 * Spawns the helper with its standard output on a pipe, collects the text until the pipe ends,
 * then reaps the child and parses the text. Standard error is left inherited, so the helper's
 * complaints appear beside the benchmark's own output.
 */
#include "fresh_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace vellora::bench {

namespace {

// The helper is built in the same folder as the benchmark program.
std::filesystem::path helper_program() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return self.parent_path() / "vellora-benchmark-run";
}

}  // namespace

std::optional<FreshRun> run_in_fresh_process(const std::vector<std::string>& arguments) {
  const std::string program = helper_program().string();
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // These pointers lead into the strings of words, so words must not change until the spawn is
  // done.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds this write end open, the read loop below would never see end of file.
  close(pipe_ends[1]);
  std::string report;
  if (spawned == 0) {
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(pipe_ends[0], buffer, sizeof buffer)) > 0)
      report.append(buffer, static_cast<size_t>(got));
  }
  close(pipe_ends[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  // Waiting comes after the reading, since a child blocked on a full pipe would never exit.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  FreshRun run;
  std::istringstream numbers(report);
  // A report of "1.5 210" gives 1.5 seconds and 210 MiB.
  if (!(numbers >> run.cpu_seconds >> run.peak_memory_mib)) return std::nullopt;
  return run;
}

}  // namespace vellora::bench
