#pragma once
// The six-key table: the braille character that six-key entry types for each dot pattern, read at
// start-up from the table file beside the program.

#include <cstdint>
#include <filesystem>

#include "base/table.h"

namespace vellora {

inline constexpr const char* BrailleKeyFile = "brlkey.tbl";

struct SixKeyState {
  // Entry i is the character code typed for dot pattern i: bit 0 stands for dot 1 … bit 5 for dot 6.
  Table<int16_t, 1> SixKeyTable{{63}};
  // Six-key entry is on: the braille window's keys F, D, S, J, K and L act as dots 1 to 6.
  bool SixKeyOn = false;

  bool operator==(const SixKeyState&) const = default;
};

// Fills SixKeyTable from the first line of the file: character i + 1 of the line is the character
// for pattern i; characters after the 64th are ignored. Entries that the line does not reach are 0,
// and then the table is reported incomplete: a missing file fails with 53, a line shorter than 64
// characters with 62, each with a message naming the file.
void read_six_key_table(const std::filesystem::path& file, SixKeyState& keys);

}  // namespace vellora
