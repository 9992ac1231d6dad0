/*
 * Links port sets into a tree by pointers that own nothing, so a dying set must unlink itself from
 * its parent and its children.
 */
#include "ui/port.h"

#include <vector>

namespace vellora::ui {

PortSet::PortSet(std::string name) : name_(std::move(name)) {}

PortSet::PortSet(PortSet& parent, std::string name) : name_(std::move(name)) { parent.include(*this); }

PortSet::~PortSet() {
  leave_parent();
  // The sets within this one may outlive it: they stand alone from now on.
  for (PortSet* set : sets_) set->parent_ = nullptr;
}

void PortSet::include(PortSet& set) {
  if (set.parent_ == this) return;
  // A set has one parent at most; otherwise the old parent's walk would still reach it.
  set.leave_parent();
  set.parent_ = this;
  sets_.push_back(&set);
}

void PortSet::leave_parent() {
  if (parent_ == nullptr) return;
  std::erase(parent_->sets_, this);
  parent_ = nullptr;
}

void PortSet::remove_port(const void* port) {
  std::erase_if(ports_, [port](const PortEntry& entry) { return entry.port == port; });
}

void PortSet::each_port(const Visit& visit) const { each_port(visit, {}); }

void PortSet::each_port(const Visit& visit, const std::string& prefix) const {
  // An unnamed set adds nothing, not even a dot: under "A.", the name "B" gives "A.B." and an
  // empty one "A.".
  const std::string here = name_.empty() ? prefix : prefix + name_ + ".";
  for (const PortEntry& port : ports_) visit(here + *port.name, port.bound(port.port));
  for (const PortSet* set : sets_) set->each_port(visit, here);
}

}  // namespace vellora::ui
