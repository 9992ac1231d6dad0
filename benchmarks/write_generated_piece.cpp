// vellora-generated-piece TRACKS BARS OUT.mid: writes the benchmarks' generated piece to a file, so
// that the braille made of it can be compared between two builds (tools/compare_generated_braille.sh).

#include <charconv>
#include <iostream>
#include <string_view>

#include "generated_piece.h"

namespace {

// A whole positive number, or nothing.
bool read_count(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value > 0;
}

}  // namespace

int main(int argc, char** argv) {
  int tracks = 0;
  int bars = 0;
  if (argc != 4 || !read_count(argv[1], tracks) || !read_count(argv[2], bars) || tracks > 16) {
    std::cerr << "usage: vellora-generated-piece TRACKS(1-16) BARS OUT.mid\n";
    return 2;
  }
  if (!vellora::bench::write_generated_piece(argv[3], tracks, bars)) {
    std::cerr << "vellora-generated-piece: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
