#include "niff/niff_chunk_lengths.h"

#include "niff/niff_numbers.h"

namespace vellora {

void NiffChunkLengths::NIFFRead_Chunk_Length_Table(std::string_view body) {
  lengths_.clear();
  // Entries are matched whole: an ID is never found across the boundary of two entries.
  for (size_t at = 0; at + 8 <= body.size(); at += 8)
    lengths_.emplace(std::string(body.substr(at, 4)), NIFFRead_Get_Long(body.substr(at + 4, 4)));
}

std::optional<int32_t> NiffChunkLengths::lookup(std::string_view id) const {
  const auto found = lengths_.find(id);
  if (found == lengths_.end()) return std::nullopt;
  return found->second;
}

}  // namespace vellora
