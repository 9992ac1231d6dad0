/*
 * Decodes structural chunk fields by byte positions that count from 1, and looks up texts in the
 * string table.
 */
#include "niff/niff_structure.h"

#include "base/checked_int.h"
#include "base/failure.h"
#include "niff/niff_file.h"
#include "niff/niff_numbers.h"

namespace vellora {

// The stave count follows the two offsets: byte 7 when they are 2 bytes wide, byte 11 when they
// are 4.
int niff_part_staves(const NiffChunk& part) {
  const int width = part.fixed_length == 10 ? 2 : 4;
  const int staves = niff_byte(part.body, 2 * width + 3);
  return staves == 0 ? 1 : staves;
}

std::string niff_string_at(std::string_view string_table, long long offset) {
  if (offset < 0 || offset >= static_cast<long long>(string_table.size()))
    fail(kFailureInvalidCall, "NIFF string offset outside the string table");
  size_t start = static_cast<size_t>(offset);
  // Only one zero byte is skipped, so a second one directly after it gives an empty text.
  if (string_table[start] == '\0') ++start;
  const size_t end = string_table.find('\0', start);
  if (end == std::string_view::npos) fail(kFailureInvalidCall, "NIFF string without its end");
  return std::string(string_table.substr(start, end - start));
}

NiffTimeSlice niff_time_slice(const NiffChunk& slice) {
  return {
      .type = niff_byte(slice.body, 1), .num = niff_int16(slice.body, 2), .den = niff_int16(slice.body, 4)};
}

// For example 3/8 gives 4 / 8 * 3 = 1.5 crotchets.
double niff_crotchets(int16_t num, int16_t den) { return checked_div(4.0, den) * num; }

}  // namespace vellora
