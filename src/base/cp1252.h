#pragma once
// Text is held as Windows-1252 bytes, as every file of the program stores it, so file formats and
// in-text marks stay byte-exact. These conversions are for the Qt boundary and file names only.

#include <string>
#include <string_view>

namespace vellora {

// The Unicode code point of a byte; the five bytes Windows-1252 leaves undefined stand for the C1
// control of the same number.
char32_t cp1252_code_point(unsigned char byte);

std::string cp1252_to_utf8(std::string_view bytes);

// Characters with no Windows-1252 code become '?'; malformed UTF-8 bytes too.
std::string utf8_to_cp1252(std::string_view utf8);

}  // namespace vellora
