#pragma once
// The seeds a randomised test runs: its own range, or the range an environment variable names, so
// that a developer can run far more seeds than CI without a change to the test.

#include <optional>
#include <string>
#include <string_view>

namespace vellora::test {

struct SeedRange {
  unsigned first = 0;
  unsigned last = 0;
  auto operator<=>(const SeedRange&) const = default;
};

// "FIRST-LAST" (FIRST not above LAST) or a single seed "N", in decimal digits only; anything else
// gives nothing, with its reason in `fault`.
std::optional<SeedRange> parse_seed_range(std::string_view text, std::string& fault);

// The range the environment variable `name` names, or `fallback` when it is unset. A value that
// does not parse gives nothing, with a reason that names the variable and the value.
std::optional<SeedRange> seed_range_from_environment(const char* name, SeedRange fallback,
                                                     std::string& fault);

}  // namespace vellora::test
