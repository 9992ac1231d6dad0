#include "braille/text/six_key_table.h"

#include <fstream>
#include <string>

#include "base/failure.h"

namespace vellora {

void read_six_key_table(const std::filesystem::path& file, SixKeyState& keys) {
  Table<int16_t, 1>& table = keys.SixKeyTable;
  table.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) fail(kFailureFileNotFound, "the six-key table " + file.string() + " was not found");

  // Only the first line counts; it ends at the first carriage return or line feed.
  int count = 0;
  char c;
  while (count <= table.upper() && in.get(c) && c != '\r' && c != '\n') {
    table(count) = static_cast<unsigned char>(c);
    ++count;
  }
  if (count <= table.upper()) {
    fail(kFailurePastEndOfFile, "the six-key table " + file.string() + " holds " + std::to_string(count) +
                                    " of its " + std::to_string(table.upper() + 1) + " characters");
  }
}

}  // namespace vellora
