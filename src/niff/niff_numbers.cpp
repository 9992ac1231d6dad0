/*
 * Reads big-endian numbers out of chunk bytes. Positions count from 1, and a field that does not
 * fit in its chunk ends in fail instead of a read past the end.
 */
#include "niff/niff_numbers.h"

#include "base/failure.h"

namespace vellora {

int32_t NIFFRead_Get_Number(std::string_view bytes) {
  // An empty field would also make the shift below 32 bits wide, which is undefined.
  if (bytes.empty() || bytes.size() > 4) fail(kFailureInvalidCall, "NIFF number of unusual width");
  uint32_t value = 0;
  for (char c : bytes) value = (value << 8) | static_cast<unsigned char>(c);
  // Sign-extend from the field's own width.
  const unsigned shift = 32 - 8 * static_cast<unsigned>(bytes.size());
  // Bytes FF FE give 0xFFFE, shifted up by 16 and back down to -2.
  return static_cast<int32_t>(value << shift) >> shift;
}

int32_t NIFFRead_Get_Long(std::string_view four_bytes) {
  if (four_bytes.size() != 4) fail(kFailureInvalidCall, "NIFF long needs four bytes");
  return NIFFRead_Get_Number(four_bytes);
}

int32_t niff_field(std::string_view body, long long pos, int width) {
  if (pos < 1 || width < 1 || pos - 1 + width > static_cast<long long>(body.size()))
    fail(kFailureInvalidCall, "NIFF field past the end of its chunk");
  return NIFFRead_Get_Number(body.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(width)));
}

int niff_byte(std::string_view body, long long pos) {
  if (pos < 1 || pos > static_cast<long long>(body.size()))
    fail(kFailureInvalidCall, "NIFF field past the end of its chunk");
  // Unsigned, 0 to 255: byte FF is 255 here but -1 from niff_field with width 1.
  return static_cast<unsigned char>(body[static_cast<size_t>(pos - 1)]);
}

}  // namespace vellora
