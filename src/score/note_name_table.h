#pragma once
// The names of the MIDI numbers, one entry each, and the search for the first entry holding a
// name, which every pointer move over a stave makes: the answers are kept until an entry may have
// changed, so that a name asked for again is not searched for through every entry again.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/table.h"

namespace vellora {

class NoteNameTable {
 public:
  using Bounds = Table<std::string, 1>::Bounds;

  explicit NoteNameTable(const Bounds& upper) : names_(upper) {}

  template <typename I>
  const std::string& operator()(I n) const {
    return names_(n);
  }
  // A writable entry: the answers kept so far are dropped, since the entry may change.
  template <typename I>
  std::string& operator()(I n) {
    found_.clear();
    return names_(n);
  }
  void clear() {
    names_.clear();
    found_.clear();
  }
  std::span<const std::string> span() const { return names_.span(); }
  bool operator==(const NoteNameTable& other) const { return names_ == other.names_; }

  // The first entry that is not empty and holds `name`, if any does.
  std::optional<int> first_holding(std::string_view name) const;

 private:
  // The answers kept: few names are asked for, but a file being read may ask for any.
  static constexpr std::size_t kMostKept = 512;

  Table<std::string, 1> names_;
  mutable std::unordered_map<std::string, std::optional<int>> found_;
};

}  // namespace vellora
