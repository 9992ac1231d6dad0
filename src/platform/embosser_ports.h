#pragma once
// The embosser settings a transcriber can choose: four ports of their own, or an installed printer.

#include <array>
#include <string_view>

namespace vellora::platform {

inline constexpr std::array<std::string_view, 4> kEmbosserPortNames{"LPT1:", "LPT2:", "COM1:", "COM2:"};
// The embosser as an installed printer.
inline constexpr std::string_view kEmbosserPrinterSetting = "WINDEV";

constexpr bool is_embosser_port_name(std::string_view name) {
  for (std::string_view port : kEmbosserPortNames)
    if (name == port) return true;
  return false;
}

}  // namespace vellora::platform
