#pragma once
// Bounds-checked tables of one to four dimensions. Every dimension runs from 0 to its upper bound
// inclusive (an upper bound of -1 makes the table empty); any index outside is failure 9, so data
// read from files or typed by the user can never reach memory outside the table.
//
// A table grows in amortised constant time per step along any dimension: the storage keeps room
// beyond the upper bounds of the inner dimensions (cells there are always cleared, and no index
// reaches them), and a table whose cells are all still cleared is re-created without clearing.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/failure.h"

namespace vellora {

// Whether an index lies within 0 .. `upper` (an upper bound of -1 holds none): one comparison.
inline bool within_bound(long long index, int32_t upper) {
  return static_cast<unsigned long long>(index) <
         static_cast<unsigned long long>(static_cast<long long>(upper) + 1);
}

// Whether each index lies within 0 .. the upper bound of its dimension: the bounds test of every
// table.
template <std::size_t N>
bool indices_within(const std::array<long long, N>& index, const std::array<int32_t, N>& upper) {
  for (std::size_t d = 0; d < N; ++d)
    if (!within_bound(index[d], upper[d])) return false;
  return true;
}

template <typename T, std::size_t N>
class Table {
  static_assert(N >= 1 && N <= 4, "tables have one to four dimensions");

 public:
  using Bounds = std::array<int32_t, N>;

  Table() {
    upper_.fill(-1);
    room_.fill(-1);
  }
  explicit Table(const Bounds& upper) : Table() { redim(upper); }

  // Re-creates the table with new upper bounds; every cell is cleared.
  void redim(const Bounds& upper) {
    check_bounds(upper);
    upper_ = upper;
    room_ = upper;
    // Cells never handed out for writing are all still cleared: only the storage changes size.
    if (pristine_) {
      cells_.resize(cell_count(room_));
      return;
    }
    cells_.assign(cell_count(room_), T{});
    pristine_ = true;
  }

  // Re-creates the table with new upper bounds keeping every cell that exists in both.
  void redim_preserve(const Bounds& upper) {
    check_bounds(upper);
    if (pristine_) {
      // Every cell is still cleared, so the storage may be laid out afresh: only its size
      // changes, and room kept for the inner bounds stays.
      Bounds room = upper;
      for (std::size_t d = 1; d < N; ++d) room[d] = std::max(room_[d], upper[d]);
      if (!within_limit(room)) room = upper;
      upper_ = upper;
      room_ = room;
      cells_.resize(cell_count(room_));
      return;
    }
    bool fits = true;
    for (std::size_t d = 1; d < N; ++d) fits = fits && upper[d] <= room_[d];
    if (fits) {
      // The cells that leave the table are cleared, so that growing again finds them cleared; the
      // first (slowest) bound only moves the end of the storage.
      bool inner_shrinks = false;
      for (std::size_t d = 1; d < N; ++d) inner_shrinks = inner_shrinks || upper[d] < upper_[d];
      if (inner_shrinks) {
        for_each_index(upper_, [&](const std::array<long long, N>& idx) {
          for (std::size_t d = 1; d < N; ++d)
            if (idx[d] > upper[d]) {
              cells_[storage_offset(idx)] = T{};
              return;
            }
        });
      }
      upper_ = upper;
      room_[0] = upper[0];
      cells_.resize(cell_count(room_));
      return;
    }
    // An inner dimension outgrows its room: new storage with room to grow by half again.
    Bounds room = upper;
    for (std::size_t d = 1; d < N; ++d)
      room[d] = upper[d] > room_[d] ? std::max(upper[d], room_[d] + room_[d] / 2 + 1) : room_[d];
    if (!within_limit(room)) room = upper;
    relayout(upper, room, upper[0]);
  }

  // Makes room for the table to grow up to `upper` (bound by bound) without its cells moving
  // again, for a caller that knows how far it will grow: an import that knows its page count. The
  // bounds and cells stay as they are. Room the table could never be given is not kept.
  void reserve(const Bounds& upper) {
    Bounds room = room_;
    for (std::size_t d = 0; d < N; ++d) room[d] = std::max(room_[d], upper[d]);
    if (!within_limit(room)) return;
    bool inner_grows = false;
    for (std::size_t d = 1; d < N; ++d) inner_grows = inner_grows || room[d] > room_[d];
    room[0] = upper_[0];
    if (inner_grows && !pristine_) {
      relayout(upper_, room, upper[0]);
      return;
    }
    room_ = room;
    Bounds reach = room;
    reach[0] = std::max(upper_[0], upper[0]);
    cells_.reserve(cell_count(reach));
    cells_.resize(cell_count(room_));
  }

  void clear() {
    if (pristine_) return;
    std::fill(cells_.begin(), cells_.end(), T{});
    pristine_ = true;
  }

  // Tables come from file sizes too: whether a table of these bounds stays within the size any
  // score could need.
  static bool within_limit(const Bounds& upper) {
    long long count = 1;
    for (int32_t u : upper) {
      count *= (static_cast<long long>(u) + 1);
      if (count > (1LL << 28)) return false;
    }
    return true;
  }
  // Fails as redim would for bounds no table is given: failure 9 for a bound below -1, 7 beyond
  // the size limit.
  static void check_bounds(const Bounds& upper) {
    for (int32_t u : upper)
      if (u < -1) fail(kFailureSubscript, "negative table bound");
    if (!within_limit(upper)) fail(kFailureOutOfMemory, "table too large");
  }

  int32_t upper(std::size_t dim = 0) const { return upper_.at(dim); }
  const Bounds& bounds() const { return upper_; }
  bool empty() const { return cells_.empty(); }

  template <typename... I>
  bool contains(I... index) const {
    static_assert(sizeof...(I) == N, "wrong number of indices");
    return indices_within<N>({static_cast<long long>(index)...}, upper_);
  }

  template <typename... I>
  T& operator()(I... index) {
    T& cell = cells_[offset(std::array<long long, N>{static_cast<long long>(index)...})];
    pristine_ = false;
    return cell;
  }
  template <typename... I>
  const T& operator()(I... index) const {
    return cells_[offset(std::array<long long, N>{static_cast<long long>(index)...})];
  }

  // The cells of a table of one dimension in index order, for going through all of them without
  // a bounds test each (a one-dimensional table keeps no room beyond its upper bound).
  std::span<T> span() requires(N == 1) {
    pristine_ = false;
    return cells_;
  }
  std::span<const T> span() const requires(N == 1) { return cells_; }

  // The cells in index order (last index fastest), for whole-table comparisons and copies.
  std::vector<T> cells() const {
    if (room_ == upper_) return cells_;
    std::vector<T> in_order;
    in_order.reserve(cell_count(upper_));
    for_each_index(upper_, [&](const std::array<long long, N>& idx) {
      in_order.push_back(cells_[storage_offset(idx)]);
    });
    return in_order;
  }

  bool operator==(const Table& other) const {
    if (upper_ != other.upper_) return false;
    if (room_ == other.room_) return cells_ == other.cells_;
    bool equal = true;
    for_each_index(upper_, [&](const std::array<long long, N>& idx) {
      equal = equal && cells_[storage_offset(idx)] == other.cells_[other.storage_offset(idx)];
    });
    return equal;
  }

 private:
  static std::size_t cell_count(const Bounds& upper) {
    std::size_t count = 1;
    for (int32_t u : upper) count *= static_cast<std::size_t>(u + 1);
    return count;
  }

  // Calls visit(index) for every index of the region 0..region[d] in every dimension, last index
  // fastest.
  template <typename Visit>
  static void for_each_index(const Bounds& region, Visit visit) {
    for (int32_t u : region)
      if (u < 0) return;
    std::array<long long, N> idx{};
    for (;;) {
      visit(idx);
      std::size_t d = N;
      while (d > 0) {
        --d;
        if (idx[d] < region[d]) {
          ++idx[d];
          break;
        }
        idx[d] = 0;
        if (d == 0) return;
      }
    }
  }

  // Moves the cells that exist in both the table and `upper` into new storage laid out for `room`,
  // with space kept for the first bound to reach `first_reach`; cells beyond are cleared.
  void relayout(const Bounds& upper, const Bounds& room, int32_t first_reach) {
    Table grown;
    grown.upper_ = upper;
    grown.room_ = room;
    Bounds reach = room;
    reach[0] = std::max(room[0], first_reach);
    grown.cells_.reserve(cell_count(reach));
    grown.cells_.resize(cell_count(room));
    grown.pristine_ = false;
    Bounds common;
    for (std::size_t d = 0; d < N; ++d) common[d] = std::min(upper_[d], upper[d]);
    for_each_index(common, [&](const std::array<long long, N>& idx) {
      grown.cells_[grown.storage_offset(idx)] = std::move(cells_[storage_offset(idx)]);
    });
    *this = std::move(grown);
  }

  std::size_t storage_offset(const std::array<long long, N>& idx) const {
    std::size_t pos = 0;
    for (std::size_t d = 0; d < N; ++d)
      pos = pos * static_cast<std::size_t>(room_[d] + 1) + static_cast<std::size_t>(idx[d]);
    return pos;
  }

  // The bounds test and the storage offset in one pass over the indices, unrolled. The test is one
  // comparison for all of them: an index below 0 has its top bit set, and one above its bound
  // makes the bound less the index negative, so the union of both words of every dimension has
  // its top bit set exactly when an index lies outside. (Every cell read passes here: a test and
  // branch for each dimension were most of what a read cost.)
  std::size_t offset(const std::array<long long, N>& idx) const {
    std::size_t pos = 0;
    std::uint64_t outside = 0;
    [&]<std::size_t... D>(std::index_sequence<D...>) {
      ((outside |=
        (static_cast<std::uint64_t>(static_cast<long long>(upper_[D])) - static_cast<std::uint64_t>(idx[D])) |
        static_cast<std::uint64_t>(idx[D]),
        pos = pos * static_cast<std::size_t>(room_[D] + 1) + static_cast<std::size_t>(idx[D])),
       ...);
    }
    (std::make_index_sequence<N>{});
    if (outside >> 63 != 0) fail(kFailureSubscript, "subscript out of range");
    return pos;
  }

  Bounds upper_{};
  // The bounds the storage is laid out for: room_[0] is always upper_[0]; every inner room is at
  // least its upper bound.
  Bounds room_{};
  std::vector<T> cells_;
  // No cell has been handed out for writing since the table was last made or cleared.
  bool pristine_ = true;
};

}  // namespace vellora
