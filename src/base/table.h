#pragma once
// Bounds-checked tables of one to four dimensions. Every dimension runs from 0 to its upper bound
// inclusive (an upper bound of -1 makes the table empty); any index outside is failure 9, so data
// read from files or typed by the user can never reach memory outside the table.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/failure.h"

namespace vellora {

template <typename T, std::size_t N>
class Table {
  static_assert(N >= 1 && N <= 4, "tables have one to four dimensions");

 public:
  using Bounds = std::array<int32_t, N>;

  Table() { upper_.fill(-1); }
  explicit Table(const Bounds& upper) { redim(upper); }

  // Re-creates the table with new upper bounds; every cell is cleared.
  void redim(const Bounds& upper) {
    check_bounds(upper);
    upper_ = upper;
    cells_.assign(cell_count(upper_), T{});
  }

  // Re-creates the table with new upper bounds keeping every cell that exists in both.
  void redim_preserve(const Bounds& upper) {
    check_bounds(upper);
    // Only the first (slowest) bound changes: every kept cell stays where it is, and the cells
    // grow at the end, so a table grown one step at a time is not copied at every step.
    if (!cells_.empty() && std::equal(upper.begin() + 1, upper.end(), upper_.begin() + 1)) {
      upper_ = upper;
      cells_.resize(cell_count(upper_));
      return;
    }
    Table grown;
    grown.redim(upper);
    if (!cells_.empty() && !grown.cells_.empty()) {
      Bounds common;
      for (std::size_t d = 0; d < N; ++d) common[d] = std::min(upper_[d], upper[d]);
      copy_region(*this, grown, common);
    }
    *this = std::move(grown);
  }

  void clear() { std::fill(cells_.begin(), cells_.end(), T{}); }

  int32_t upper(std::size_t dim = 0) const { return upper_.at(dim); }
  const Bounds& bounds() const { return upper_; }
  bool empty() const { return cells_.empty(); }

  template <typename... I>
  bool contains(I... index) const {
    static_assert(sizeof...(I) == N, "wrong number of indices");
    const std::array<long long, N> idx{static_cast<long long>(index)...};
    for (std::size_t d = 0; d < N; ++d)
      if (idx[d] < 0 || idx[d] > upper_[d]) return false;
    return true;
  }

  template <typename... I>
  T& operator()(I... index) {
    return cells_[offset(std::array<long long, N>{static_cast<long long>(index)...})];
  }
  template <typename... I>
  const T& operator()(I... index) const {
    return cells_[offset(std::array<long long, N>{static_cast<long long>(index)...})];
  }

  // The cells in storage order (last index fastest), for whole-table comparisons and copies.
  const std::vector<T>& cells() const { return cells_; }

  bool operator==(const Table& other) const = default;

 private:
  static void check_bounds(const Bounds& upper) {
    long long count = 1;
    for (int32_t u : upper) {
      if (u < -1) fail(kFailureSubscript, "negative table bound");
      count *= (static_cast<long long>(u) + 1);
      // Tables come from file sizes too; refuse anything no score could need.
      if (count > (1LL << 28)) fail(kFailureOutOfMemory, "table too large");
    }
  }
  static std::size_t cell_count(const Bounds& upper) {
    std::size_t count = 1;
    for (int32_t u : upper) count *= static_cast<std::size_t>(u + 1);
    return count;
  }

  std::size_t offset(const std::array<long long, N>& idx) const {
    std::size_t pos = 0;
    for (std::size_t d = 0; d < N; ++d) {
      if (idx[d] < 0 || idx[d] > upper_[d]) fail(kFailureSubscript, "subscript out of range");
      pos = pos * static_cast<std::size_t>(upper_[d] + 1) + static_cast<std::size_t>(idx[d]);
    }
    return pos;
  }

  static void copy_region(const Table& from, Table& to, const Bounds& common) {
    std::array<long long, N> idx{};
    for (;;) {
      to.cells_[to.offset(idx)] = from.cells_[from.offset(idx)];
      std::size_t d = N;
      while (d > 0) {
        --d;
        if (idx[d] < common[d]) {
          ++idx[d];
          break;
        }
        idx[d] = 0;
        if (d == 0) return;
      }
    }
  }

  Bounds upper_{};
  std::vector<T> cells_;
};

}  // namespace vellora
