#pragma once
// The chunk-length table of a NIFF file (its 'clt ' chunk): for each chunk type the file uses, the
// length of that type's fixed part. A chunk type the table does not list is not handled, and a
// length of -1 means its chunks carry no tags to read.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vellora {

class NiffChunkLengths {
 public:
  // Replaces the table by the one in a 'clt ' body: 8-byte entries, a four-character chunk ID
  // followed by its fixed length as a signed 32-bit number. Only whole entries count, and an ID
  // listed twice keeps its first length.
  void NIFFRead_Chunk_Length_Table(std::string_view body);

  std::optional<int32_t> lookup(std::string_view id) const;
  bool empty() const { return lengths_.empty(); }

 private:
  std::map<std::string, int32_t, std::less<>> lengths_;
};

}  // namespace vellora
