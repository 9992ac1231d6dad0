#pragma once
// The tables of score events: the score (page, stave, bar, slot) and the undo page (stave, bar,
// slot). They are reached like every other table (bounds-checked, any index outside is failure
// 9), but hold in memory only the slots that music has been written into: a bar's slots come in
// groups of four, and a group is made, cleared, when one of its slots is first handed out for
// writing. Reading a slot never written gives a cleared event without making anything, so a page
// appended to the score costs a pointer per group of slots until its bars are filled, and a bar
// costs what it holds.
//
// A slot handed out stays where it is until the bounds change, as in every table: a reference to
// one slot survives the writing of any other.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "base/table.h"
#include "score/score_event.h"
#include "score/written_rows.h"

namespace vellora {

template <std::size_t N>
class EventTable {
  static_assert(N >= 2 && N <= 4, "an event table has a slot dimension and one to three before it");

 public:
  using Bounds = std::array<int32_t, N>;
  static constexpr int kSlotsPerGroup = 4;

  EventTable() { upper_.fill(-1); }
  explicit EventTable(const Bounds& upper) : EventTable() { redim(upper); }

  // Re-creates the table with new upper bounds; every slot is cleared.
  void redim(const Bounds& upper) {
    Table<ScoreEvent, N>::check_bounds(upper);
    groups_.redim(group_bounds(upper));
    upper_ = upper;
    written_.lay_out(row_bounds(upper));
  }

  // Re-creates the table with new upper bounds keeping every slot that exists in both.
  void redim_preserve(const Bounds& upper) {
    Table<ScoreEvent, N>::check_bounds(upper);
    const int32_t last_slot = upper[N - 1];
    // Slots that leave the table are cleared, so that growing it again finds them cleared: those
    // of a group that stays in part are cleared here, whole groups leave with the grid's cells.
    if (last_slot < upper_[N - 1] && last_slot >= 0 && (last_slot + 1) % kSlotsPerGroup != 0) {
      Bounds rows = upper_;
      for (std::size_t d = 0; d + 1 < N; ++d) rows[d] = std::min(upper_[d], upper[d]);
      for_each_row(rows, [&](auto... row) {
        groups_(row..., last_slot / kSlotsPerGroup).clear_from(last_slot % kSlotsPerGroup + 1);
      });
    }
    groups_.redim_preserve(group_bounds(upper));
    // More slots in every row leave each row's slots as they were; anything else counts as a
    // write of every row.
    const bool rows_kept = row_bounds(upper) == row_bounds(upper_) && upper[N - 1] >= upper_[N - 1];
    upper_ = upper;
    if (!rows_kept) written_.lay_out(row_bounds(upper));
  }

  // Makes room for the table to grow up to `upper` without its slots moving, for a caller that
  // knows how far it will grow; only the grid of groups is laid out ahead, no slot is made.
  void reserve(const Bounds& upper) { groups_.reserve(group_bounds(upper)); }

  void clear() {
    groups_.clear();
    written_.note_all();
  }

  int32_t upper(std::size_t dim = 0) const { return upper_.at(dim); }
  const Bounds& bounds() const { return upper_; }
  bool empty() const { return groups_.empty(); }

  template <typename... I>
  bool contains(I... index) const {
    static_assert(sizeof...(I) == N, "wrong number of indices");
    return indices_within<N>({static_cast<long long>(index)...}, upper_);
  }

  // The slot for writing: its group is made when it does not exist yet.
  template <typename... I>
  ScoreEvent& operator()(I... index) {
    const std::array<long long, N> idx = checked({static_cast<long long>(index)...});
    ScoreEvent& slot = group_at(groups_, idx).write(static_cast<int>(idx[N - 1] % kSlotsPerGroup));
    typename WrittenRows<N - 1>::Row row;
    for (std::size_t d = 0; d + 1 < N; ++d) row[d] = static_cast<int32_t>(idx[d]);
    written_.note(row);
    return slot;
  }
  // The slot for reading: a slot never written reads as a cleared event.
  template <typename... I>
  const ScoreEvent& operator()(I... index) const {
    const std::array<long long, N> idx = checked({static_cast<long long>(index)...});
    return group_at(groups_, idx).read(static_cast<int>(idx[N - 1] % kSlotsPerGroup));
  }

  // The slots in index order (last index fastest), for whole-table comparisons and copies.
  std::vector<ScoreEvent> cells() const {
    std::vector<ScoreEvent> in_order;
    Bounds rows = upper_;
    rows[N - 1] = 0;
    for_each_row(rows, [&](auto... row) {
      for (int32_t slot = 0; slot <= upper_[N - 1]; ++slot) in_order.push_back((*this)(row..., slot));
    });
    return in_order;
  }

  // The rows handed out for writing since the last forget_written_rows() (see WrittenRows): a
  // reader that kept what the rows held looks again only at these.
  const WrittenRows<N - 1>& written_rows() const { return written_; }
  void forget_written_rows() { written_.forget(); }

  bool operator==(const EventTable& other) const {
    return upper_ == other.upper_ && groups_ == other.groups_;
  }

 private:
  // Four slots, made on first writing; slots past the table's last slot are always cleared.
  class SlotGroup {
   public:
    SlotGroup() = default;
    SlotGroup(const SlotGroup& other)
        : slots_(other.slots_ ? std::make_unique<Slots>(*other.slots_) : nullptr) {}
    SlotGroup& operator=(const SlotGroup& other) {
      if (this != &other) slots_ = other.slots_ ? std::make_unique<Slots>(*other.slots_) : nullptr;
      return *this;
    }
    SlotGroup(SlotGroup&&) noexcept = default;
    SlotGroup& operator=(SlotGroup&&) noexcept = default;
    ~SlotGroup() = default;

    ScoreEvent& write(int i) {
      if (!slots_) slots_ = std::make_unique<Slots>();
      return (*slots_)[static_cast<std::size_t>(i)];
    }
    const ScoreEvent& read(int i) const {
      static const ScoreEvent kCleared{};
      return slots_ ? (*slots_)[static_cast<std::size_t>(i)] : kCleared;
    }
    void clear_from(int first) {
      if (!slots_) return;
      for (int i = first; i < kSlotsPerGroup; ++i) (*slots_)[static_cast<std::size_t>(i)] = ScoreEvent{};
    }
    // A group never made equals one whose slots are all cleared.
    bool operator==(const SlotGroup& other) const {
      if (slots_ && other.slots_) return *slots_ == *other.slots_;
      const SlotGroup& made = slots_ ? *this : other;
      return !made.slots_ || *made.slots_ == Slots{};
    }

   private:
    using Slots = std::array<ScoreEvent, kSlotsPerGroup>;
    std::unique_ptr<Slots> slots_;
  };

  static typename WrittenRows<N - 1>::Row row_bounds(const Bounds& upper) {
    typename WrittenRows<N - 1>::Row rows;
    for (std::size_t d = 0; d + 1 < N; ++d) rows[d] = upper[d];
    return rows;
  }

  static typename Table<SlotGroup, N>::Bounds group_bounds(const Bounds& upper) {
    typename Table<SlotGroup, N>::Bounds groups = upper;
    groups[N - 1] = upper[N - 1] < 0 ? -1 : upper[N - 1] / kSlotsPerGroup;
    return groups;
  }

  // The slot index is tested here; the others are the group table's own, which tests them.
  std::array<long long, N> checked(const std::array<long long, N>& idx) const {
    if (!within_bound(idx[N - 1], upper_[N - 1])) fail(kFailureSubscript, "subscript out of range");
    return idx;
  }

  template <typename Groups>
  static auto& group_at(Groups& groups, const std::array<long long, N>& idx) {
    return [&]<std::size_t... D>(std::index_sequence<D...>)->auto& {
      return groups(idx[D]..., idx[N - 1] / kSlotsPerGroup);
    }
    (std::make_index_sequence<N - 1>{});
  }

  // Calls visit(i0, ..., i(N-2)) for every row (every index but the slot) within `region`.
  template <typename Visit>
  static void for_each_row(const Bounds& region, Visit visit) {
    for (std::size_t d = 0; d + 1 < N; ++d)
      if (region[d] < 0) return;
    if constexpr (N == 2) {
      for (int32_t a = 0; a <= region[0]; ++a) visit(a);
    } else if constexpr (N == 3) {
      for (int32_t a = 0; a <= region[0]; ++a)
        for (int32_t b = 0; b <= region[1]; ++b) visit(a, b);
    } else {
      for (int32_t a = 0; a <= region[0]; ++a)
        for (int32_t b = 0; b <= region[1]; ++b)
          for (int32_t c = 0; c <= region[2]; ++c) visit(a, b, c);
    }
  }

  Bounds upper_;
  Table<SlotGroup, N> groups_;
  WrittenRows<N - 1> written_;
};

}  // namespace vellora
