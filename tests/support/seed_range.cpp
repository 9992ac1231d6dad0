/*
 * Turns a text, given directly or through an environment variable, into a range of seeds. Refused
 * text gives nothing and leaves its reason in `fault`.
 */
#include "support/seed_range.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace vellora::test {

namespace {

std::optional<unsigned> seed_of(std::string_view digits) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  unsigned seed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
  // A number too large for unsigned is refused here, not wrapped.
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return seed;
}

}  // namespace

std::optional<SeedRange> parse_seed_range(std::string_view text, std::string& fault) {
  const size_t dash = text.find('-');
  // Without a dash this takes the whole text, so "5" gives 5 to 5. "3-" leaves an empty half and
  // "1-2-3" a second half of "2-3"; seed_of refuses both.
  const std::optional<unsigned> first = seed_of(text.substr(0, dash));
  const std::optional<unsigned> last =
      dash == std::string_view::npos ? first : seed_of(text.substr(dash + 1));
  if (!first || !last) {
    fault = "'" + std::string(text) +
            "' is no seed range: write FIRST-LAST or one seed, in decimal digits up to " +
            std::to_string(std::numeric_limits<unsigned>::max());
    return std::nullopt;
  }
  if (*first > *last) {
    fault = "'" + std::string(text) + "' is no seed range: its first seed lies after its last";
    return std::nullopt;
  }
  return SeedRange{*first, *last};
}

std::optional<SeedRange> seed_range_from_environment(const char* name, SeedRange fallback,
                                                     std::string& fault) {
  const char* value = std::getenv(name);
  // Only an unset variable gives the fallback; one set to an empty value goes to the parser and is
  // refused.
  if (value == nullptr) return fallback;
  std::optional<SeedRange> range = parse_seed_range(value, fault);
  if (!range) fault = std::string(name) + ": " + fault;
  return range;
}

}  // namespace vellora::test
