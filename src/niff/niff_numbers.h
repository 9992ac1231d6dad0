#pragma once
// Numbers inside NIFF files: big-endian, signed unless a field is named as a single unsigned byte.
// Field positions count from 1, as the chunk layouts number their bytes; a field that runs past the
// end of its body is failure 5, which ends the reading of the file.

#include <cstdint>
#include <string_view>

namespace vellora {

// Four bytes, most significant first, as a signed 32-bit value (FF FF FF FF is -1).
int32_t NIFFRead_Get_Long(std::string_view four_bytes);

// One to four bytes, most significant first, as a signed value of that width (FF is -1, 00 FF is
// 255, FF FE is -2).
int32_t NIFFRead_Get_Number(std::string_view bytes);

// The unsigned byte at position pos (from 1) of body.
int niff_byte(std::string_view body, long long pos);

// The signed field of width bytes starting at position pos (from 1) of body.
int32_t niff_field(std::string_view body, long long pos, int width);

// The signed 16-bit field at position pos (from 1) of body.
inline int16_t niff_int16(std::string_view body, long long pos) {
  return static_cast<int16_t>(niff_field(body, pos, 2));
}

}  // namespace vellora
