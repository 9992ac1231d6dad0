#pragma once
// The whole content of a file read from outside (MIDI, NIFF), as bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace vellora {

// Reads every byte of the file at path (file-system encoding). A file that cannot be opened or
// read is failure 53.
std::vector<uint8_t> read_file_bytes(const std::string& path);

}  // namespace vellora
