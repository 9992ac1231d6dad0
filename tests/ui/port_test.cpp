#include "ui/port.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vellora::ui {
namespace {

// A value that holds a port beside its state, as a context's ports or a report do.
struct Holder : PortGroup {
  using PortGroup::PortGroup;
  int value = 0;
  Port<std::string()> call{this, "call"};
};

std::vector<std::pair<std::string, bool>> walk(const PortSet& set) {
  std::vector<std::pair<std::string, bool>> ports;
  set.each_port([&](const std::string& name, bool bound) { ports.emplace_back(name, bound); });
  return ports;
}

// A value copied over another takes its state but keeps its own ports, bound or not, where they
// stand: a saved state put back still calls what the program bound.
TEST(Port, AValueCopiedOverAnotherKeepsItsOwnPortsAndTheirBindings) {
  for (const bool target_bound : {true, false}) {
    SCOPED_TRACE(target_bound ? "bound" : "unbound");
    PortSet program("program");
    PortSet copies("copies");
    Holder live(program, "live");
    Holder saved(copies, "saved");
    if (target_bound) live.call = [] { return std::string("program"); };
    saved.call = [] { return std::string("copy"); };
    saved.value = 7;

    live = saved;

    EXPECT_EQ(live.value, 7);
    EXPECT_EQ(static_cast<bool>(live.call), target_bound);
    if (target_bound) {
      EXPECT_EQ(live.call(), "program");
    }
    EXPECT_EQ(saved.call(), "copy");
    EXPECT_EQ(walk(program),
              (std::vector<std::pair<std::string, bool>>{{"program.live.call", target_bound}}));
    EXPECT_EQ(walk(copies), (std::vector<std::pair<std::string, bool>>{{"copies.saved.call", true}}));
  }
}

// Binding one port as another is bound goes through its binding.
TEST(Port, APortIsBoundAsAnotherThroughItsBinding) {
  PortSet set;
  Holder first(set, "first");
  Holder second(set, "second");
  first.call = [] { return std::string("first"); };
  second.call = first.call.binding();
  EXPECT_EQ(second.call(), "first");
}

}  // namespace
}  // namespace vellora::ui
