#include "midi/import_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "midi/import_lengths.h"

namespace vellora {

namespace {

constexpr int kParts = 3;
constexpr int kUpper = 1;
constexpr int kLower = 2;

struct PartLine {
  double free_from = -std::numeric_limits<double>::infinity();
  // The chord written last: its start, chord end and highest key.
  double on = 0;
  double off = 0;
  int key = 0;
  bool written = false;

  bool free_at(double tick) const { return free_from <= tick + kTickEpsilon; }
  bool holds_chord(const GridNote& n) const {
    return written && std::abs(on - n.on) < kTickEpsilon && std::abs(off - n.chord_off) < kTickEpsilon;
  }
};

}  // namespace

void assign_parts(std::vector<GridNote>& notes) {
  std::stable_sort(notes.begin(), notes.end(), [](const GridNote& a, const GridNote& b) {
    if (std::abs(a.on - b.on) >= kTickEpsilon) return a.on < b.on;
    const double la = a.chord_off - a.on;
    const double lb = b.chord_off - b.on;
    if (std::abs(la - lb) >= kTickEpsilon) return la < lb;
    return a.key > b.key;
  });
  std::array<PartLine, kParts> lines{};
  for (GridNote& note : notes) {
    int part = -1;
    for (int p = 0; p < kParts && part < 0; ++p)
      if (lines[static_cast<std::size_t>(p)].holds_chord(note)) part = p;
    if (part < 0 && lines[0].free_at(note.on)) part = 0;
    if (part < 0) {
      const int preferred = note.key > lines[0].key ? kUpper : kLower;
      const int other = kUpper + kLower - preferred;
      if (lines[static_cast<std::size_t>(preferred)].free_at(note.on))
        part = preferred;
      else if (lines[static_cast<std::size_t>(other)].free_at(note.on))
        part = other;
    }
    if (part < 0) {
      part = 0;
      for (int p = 1; p < kParts; ++p)
        if (lines[static_cast<std::size_t>(p)].free_from < lines[static_cast<std::size_t>(part)].free_from)
          part = p;
    }
    PartLine& line = lines[static_cast<std::size_t>(part)];
    if (!line.holds_chord(note)) {
      line.on = note.on;
      line.off = note.chord_off;
      line.key = note.key;
      line.written = true;
    }
    line.free_from = std::max(line.free_from, note.off);
    note.part = part;
  }
}

}  // namespace vellora
