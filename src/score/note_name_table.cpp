/*
 * Answers a name search from a map of earlier results and scans the table from entry 0 only on a
 * miss.
 */
#include "score/note_name_table.h"

namespace vellora {

std::optional<int> NoteNameTable::first_holding(std::string_view name) const {
  std::string key(name);
  if (const auto kept = found_.find(key); kept != found_.end()) return kept->second;
  std::optional<int> answer;
  const std::span<const std::string> names = names_.span();
  for (std::size_t n = 0; n < names.size(); ++n) {
    const std::string_view entry = names[n];
    if (!entry.empty() && entry.find(name) != std::string_view::npos) {
      answer = static_cast<int>(n);
      break;
    }
  }
  if (found_.size() >= kMostKept) found_.clear();
  // An empty answer is kept too, so an unknown name is not scanned for again.
  found_.emplace(std::move(key), answer);
  return answer;
}

}  // namespace vellora
