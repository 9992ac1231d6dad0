#pragma once
// The upward calls ("ports") that a context or a window declares and the application object
// binds. A port is made inside the set that holds it and enters that set as it is made, as a
// control enters its window: no list of ports is kept by hand, so a walk over the sets meets every
// port there is, and one left unbound cannot hide from it.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vellora::ui {

// What a set knows of each port it holds: the port, its name and how to ask whether it is bound.
struct PortEntry {
  const void* port;
  const std::string* name;
  bool (*bound)(const void* port);
};

// The ports of a window, of a context, or of the application as a whole. A set may stand within
// another, and a walk over a set goes through the sets within it.
class PortSet {
 public:
  // A set that stands alone until another takes it in (a window, the application's own).
  explicit PortSet(std::string name = {});
  // A set within `parent` from the start.
  PortSet(PortSet& parent, std::string name);
  ~PortSet();
  PortSet(const PortSet&) = delete;
  PortSet& operator=(const PortSet&) = delete;

  // Takes `set` in: the walk over this set goes through it too, for as long as it lives.
  void include(PortSet& set);

  using Visit = std::function<void(const std::string& name, bool bound)>;
  // Calls `visit` for every port of this set and of the sets within it, each port named after the
  // sets it stands in ("Form7.show_status").
  void each_port(const Visit& visit) const;

  // Called by Port; not for other use.
  void add_port(const PortEntry& port) { ports_.push_back(port); }
  void remove_port(const void* port);

 private:
  void each_port(const Visit& visit, const std::string& prefix) const;
  void leave_parent();

  std::string name_;
  PortSet* parent_ = nullptr;
  std::vector<PortEntry> ports_;
  std::vector<PortSet*> sets_;
};

// The ports of a context: a set that always stands within another, so whoever holds the context's
// ports must hand them to a parent, and the parent's walk reaches them.
class PortGroup : public PortSet {
 public:
  PortGroup(PortSet& parent, std::string name) : PortSet(parent, std::move(name)) {}
  PortGroup(const PortGroup&) = delete;
  // A group copied over another keeps its own name, its place and its ports: they are wiring, not
  // part of the value that holds the group (see Port's copy assignment).
  PortGroup& operator=(const PortGroup&) { return *this; }
  // For the same reason two groups compare equal: the values that hold them are compared.
  bool operator==(const PortGroup&) const { return true; }
};

template <typename Signature>
class Port;

// A port is called and bound as a std::function is; it is made with the set that holds it (`this`
// of the window or the group it is declared in) and its name there.
template <typename R, typename... Args>
class Port<R(Args...)> : public std::function<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  Port(PortSet* owner, std::string name) : name_(std::move(name)), owner_(*owner) {
    owner_.add_port(PortEntry{this, &name_, [](const void* port) {
                                return static_cast<bool>(
                                    *static_cast<const Function*>(static_cast<const Port*>(port)));
                              }});
  }
  ~Port() { owner_.remove_port(this); }
  Port(const Port&) = delete;
  // A port copied over another keeps its own binding: a binding is wiring that the application
  // object makes, not part of the value that holds the port, so a value put back from a copy (a
  // saved state) still calls what the program bound. To bind a port as another is bound, assign
  // the other's binding().
  Port& operator=(const Port&) { return *this; }
  // Nor is a binding compared: two values holding ports are equal when their values are.
  bool operator==(const Port&) const { return true; }

  // What the port is bound to now, to be kept or wrapped by a new binding.
  const Function& binding() const { return *this; }

  // Binds the port (or unbinds it, with nullptr); another port is copied as above, never bound.
  template <typename F>
  requires(!std::is_base_of_v<Port, std::remove_cvref_t<F>>) Port& operator=(F&& f) {
    Function::operator=(std::forward<F>(f));
    return *this;
  }

 private:
  std::string name_;
  PortSet& owner_;
};

// Binds a port to a stand-in for as long as it lives, then gives the port back its own binding.
template <typename Signature>
class ScopedBinding {
 public:
  template <typename F>
  ScopedBinding(Port<Signature>& port, F&& stand_in) : port_(port), kept_(port.binding()) {
    port_ = std::forward<F>(stand_in);
  }
  ~ScopedBinding() { port_ = std::move(kept_); }
  ScopedBinding(const ScopedBinding&) = delete;
  ScopedBinding& operator=(const ScopedBinding&) = delete;

 private:
  Port<Signature>& port_;
  std::function<Signature> kept_;
};

}  // namespace vellora::ui
