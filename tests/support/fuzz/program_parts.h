#pragma once
// The parts of the program a put-back sets, one flag each: a put-back from a state proven equal to
// one taken, to another taken state, need set only the parts in which the two taken states differ.

#include <bitset>
#include <cstddef>

namespace vellora::fuzz {

enum class ProgramPart : std::size_t {
  Score,
  Registers,
  Layout,
  Tool,
  BrailleLayout,
  Rhythm,
  SixKey,
  Warnings,
  Settings,
  BrailleMusic,
  Niff,
  Document,
  Progress,
  NotationDraw,
  PrintGeometry,
  MidiState,
  // The controls and menus of every window (what the preferences are read into among them).
  Controls,
  Count,
};

class ProgramParts {
 public:
  static ProgramParts all() {
    ProgramParts parts;
    parts.flags_.set();
    return parts;
  }
  static ProgramParts none() { return ProgramParts(); }

  void add(ProgramPart part) { flags_.set(static_cast<std::size_t>(part)); }
  bool has(ProgramPart part) const { return flags_.test(static_cast<std::size_t>(part)); }
  bool operator==(const ProgramParts&) const = default;

 private:
  std::bitset<static_cast<std::size_t>(ProgramPart::Count)> flags_;
};

}  // namespace vellora::fuzz
