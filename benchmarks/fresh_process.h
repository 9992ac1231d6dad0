#pragma once
// Runs one piece of a benchmark's work in a new process of its own (vellora-benchmark-run, built
// beside the benchmarks), as when the user does it once: the memory it reports is that run's
// alone, whatever the benchmark process did before.

#include <optional>
#include <string>
#include <vector>

namespace vellora::bench {

struct FreshRun {
  double cpu_seconds = 0;  // user and system time of the work
  double peak_memory_mib = 0;
};

// Nothing when the program could not be started or the work failed.
std::optional<FreshRun> run_in_fresh_process(const std::vector<std::string>& arguments);

}  // namespace vellora::bench
