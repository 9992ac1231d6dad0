#include "midi/import_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "midi/import_lengths.h"

namespace vellora {

namespace {

constexpr int kParts = 3;
constexpr int kUpper = 1;
constexpr int kLower = 2;

struct Held {
  double off = 0;
  int key = 0;
};

struct PartLine {
  double free_from = -std::numeric_limits<double>::infinity();
  // The chord written last: its start, chord end and highest key.
  double on = 0;
  double off = 0;
  int key = 0;
  bool written = false;
  // Its notes that still sound where its last note began, each with where it stops sounding.
  std::vector<Held> sounding;

  bool free_at(double tick) const { return free_from <= tick + kTickEpsilon; }
  bool holds_chord(const GridNote& n) const {
    return written && std::abs(on - n.on) < kTickEpsilon && std::abs(off - n.chord_off) < kTickEpsilon;
  }
  // Whether every note that sounds at the bar line where `n` is struck, before `bar_end`, is held
  // over it and stops sounding with `n` in that bar.
  bool held_over_with(const GridNote& n, double bar_end) {
    forget_ended_by(n.on);
    return !sounding.empty() && std::all_of(sounding.begin(), sounding.end(), [&](const Held& h) {
      return std::abs(std::min(h.off, bar_end) - n.chord_off) < kTickEpsilon;
    });
  }
  // Call before free_from takes the note in.
  void add(const GridNote& n) {
    if (free_at(n.on))
      sounding.clear();
    else
      forget_ended_by(n.on);
    sounding.push_back({n.off, n.key});
  }
  void forget_ended_by(double tick) {
    std::erase_if(sounding, [&](const Held& h) { return h.off <= tick + kTickEpsilon; });
  }
  // `n` makes a chord with the notes held over the bar line.
  void chord_with_held(const GridNote& n) {
    on = n.on;
    off = n.chord_off;
    key = n.key;
    for (const Held& h : sounding) key = std::max(key, h.key);
    written = true;
  }
};

// Where the bar that begins at `tick` ends, when a bar begins there.
std::optional<double> bar_from(const std::vector<double>& bar_lines, double tick) {
  const auto line = std::lower_bound(bar_lines.begin(), bar_lines.end(), tick - kTickEpsilon);
  if (line == bar_lines.end() || *line > tick + kTickEpsilon) return std::nullopt;
  return line + 1 == bar_lines.end() ? std::numeric_limits<double>::infinity() : *(line + 1);
}

}  // namespace

void assign_parts(std::vector<GridNote>& notes, const std::vector<double>& bar_lines) {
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
    if (const std::optional<double> bar_end = part < 0 ? bar_from(bar_lines, note.on) : std::nullopt) {
      for (int p = 0; p < kParts && part < 0; ++p) {
        PartLine& line = lines[static_cast<std::size_t>(p)];
        if (!line.held_over_with(note, *bar_end)) continue;
        line.chord_with_held(note);
        part = p;
      }
    }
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
    line.add(note);
    line.free_from = std::max(line.free_from, note.off);
    note.part = part;
  }
}

}  // namespace vellora
