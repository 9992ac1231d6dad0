#pragma once
// The tables of score events: the score (page, stave, bar, slot) and the undo page (stave, bar,
// slot). They are reached like every other table (bounds-checked, any index outside is failure
// 9), but hold in memory only the slots that music has been written into: a row's slots (all
// indices but the last fixed) come in groups, made, cleared, when one of their slots is first
// handed out for writing. Reading a slot never written gives a cleared event without making
// anything, so a page appended to the score costs a pointer per group of slots until its bars are
// filled, and a bar costs what it holds.
//
// Slot 0 of a row is a group of its own and the slots after it come four to a group (1-4, 5-8,
// ...): slot 0 is a header (a bar's event count, a stave's clef, key and time), written in every
// row of a score, while bar 0 of a stave holds nothing else; a four-slot group there would be
// three quarters empty in every stave of every page.
//
// A slot handed out stays where it is until the bounds change, as in every table: a reference to
// one slot survives the writing of any other.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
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
  // Slots of a group after a row's first.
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
    if (last_slot < upper_[N - 1] && last_slot > 0 && last_slot % kSlotsPerGroup != 0) {
      Bounds rows = upper_;
      for (std::size_t d = 0; d + 1 < N; ++d) rows[d] = std::min(upper_[d], upper[d]);
      const auto group = group_of(static_cast<uint32_t>(last_slot));
      const int32_t group_end =
          std::min<int32_t>(static_cast<int32_t>(group) * kSlotsPerGroup, upper_[N - 1]);
      for_each_row(rows, [&](auto... row) {
        SlotGroup& stays = groups_(row..., group);
        for (int32_t slot = last_slot + 1; slot <= group_end; ++slot)
          stays.clear(place_in_group(static_cast<uint32_t>(slot)));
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
    const auto slot = static_cast<uint32_t>(idx[N - 1]);
    const uint32_t group = group_of(slot);
    ScoreEvent& event = group_at(groups_, idx, group).write(place_in_group(slot), group);
    // While every row counts as written (a fresh import, a load) there is no row to note.
    if (!written_.all()) [[unlikely]]
      note_written(idx);
    return event;
  }
  // The slot for reading: a slot never written reads as a cleared event.
  template <typename... I>
  const ScoreEvent& operator()(I... index) const {
    const std::array<long long, N> idx = checked({static_cast<long long>(index)...});
    const auto slot = static_cast<uint32_t>(idx[N - 1]);
    return group_at(groups_, idx, group_of(slot)).read(place_in_group(slot));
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
  // Kept out of the writing access, which an import calls millions of times with nothing to note.
  [[gnu::noinline]] void note_written(const std::array<long long, N>& idx) {
    typename WrittenRows<N - 1>::Row row;
    for (std::size_t d = 0; d + 1 < N; ++d) row[d] = static_cast<int32_t>(idx[d]);
    written_.note(row);
  }

  // A row's first slot, or four slots after it, made on first writing; slots past the table's last
  // slot are always cleared. The slots are one block with their count in front, so that a group
  // is one pointer in the grid and reading a slot is one step from it.
  class SlotGroup {
   public:
    SlotGroup() = default;
    SlotGroup(const SlotGroup& other) : slots_(other.slots_ ? copy_of(other.slots_) : nullptr) {}
    // A score put back over a copy of itself (undo, a reset) finds most groups made on both sides:
    // their slots are copied in place rather than made again.
    SlotGroup& operator=(const SlotGroup& other) {
      if (this == &other) return *this;
      if (other.slots_ && slots_ && count_of(other.slots_) == count_of(slots_)) {
        std::copy(other.slots_, other.slots_ + count_of(other.slots_), slots_);
      } else {
        ScoreEvent* copy = other.slots_ ? copy_of(other.slots_) : nullptr;
        release(std::exchange(slots_, copy));
      }
      return *this;
    }
    SlotGroup(SlotGroup&& other) noexcept : slots_(std::exchange(other.slots_, nullptr)) {}
    SlotGroup& operator=(SlotGroup&& other) noexcept {
      if (this != &other) release(std::exchange(slots_, std::exchange(other.slots_, nullptr)));
      return *this;
    }
    ~SlotGroup() { release(slots_); }

    // `group` is the group's place in its row, which gives the number of slots it holds.
    ScoreEvent& write(uint32_t place, uint32_t group) {
      if (!slots_) [[unlikely]]
        make_for(group);
      return slots_[place];
    }
    const ScoreEvent& read(uint32_t place) const {
      static const ScoreEvent kCleared{};
      return slots_ ? slots_[place] : kCleared;
    }
    void clear(uint32_t place) {
      if (slots_) slots_[place] = ScoreEvent{};
    }
    // A group never made equals one whose slots are all cleared.
    bool operator==(const SlotGroup& other) const {
      if (slots_ && other.slots_)
        return count_of(slots_) == count_of(other.slots_) &&
               std::equal(slots_, slots_ + count_of(slots_), other.slots_);
      const ScoreEvent* made = slots_ ? slots_ : other.slots_;
      return !made ||
             std::all_of(made, made + count_of(made), [](const ScoreEvent& e) { return e == ScoreEvent{}; });
    }

   private:
    // The count goes in front of the slots, kept to their alignment.
    static constexpr std::size_t kHead = std::max(sizeof(int32_t), alignof(ScoreEvent));

    // Kept out of the path that finds a slot already made, the path nearly every access takes.
    [[gnu::noinline]] void make_for(uint32_t group) { slots_ = make(group == 0 ? 1 : kSlotsPerGroup); }

    static ScoreEvent* make(int count) {
      auto* block = static_cast<std::byte*>(
          ::operator new(kHead + sizeof(ScoreEvent) * static_cast<std::size_t>(count)));
      ::new (block) int32_t(count);
      auto* first = reinterpret_cast<ScoreEvent*>(block + kHead);
      std::uninitialized_value_construct_n(first, count);
      return std::launder(first);
    }
    static std::byte* block_of(const ScoreEvent* first) {
      return const_cast<std::byte*>(reinterpret_cast<const std::byte*>(first)) - kHead;
    }
    static int count_of(const ScoreEvent* first) {
      return *std::launder(reinterpret_cast<int32_t*>(block_of(first)));
    }
    static ScoreEvent* copy_of(const ScoreEvent* first) {
      const int count = count_of(first);
      ScoreEvent* copy = make(count);
      std::copy(first, first + count, copy);
      return copy;
    }
    static void release(ScoreEvent* first) {
      if (first) ::operator delete(block_of(first));
    }

    ScoreEvent* slots_ = nullptr;
  };

  static typename WrittenRows<N - 1>::Row row_bounds(const Bounds& upper) {
    typename WrittenRows<N - 1>::Row rows;
    for (std::size_t d = 0; d + 1 < N; ++d) rows[d] = upper[d];
    return rows;
  }

  // The group of a slot and its place there: slot 0 alone, then 1-4, 5-8, ... The places of a
  // four-slot group run backwards (slot 4 first), which lets one expression serve both kinds.
  static constexpr uint32_t group_of(uint32_t slot) { return (slot + kSlotsPerGroup - 1) / kSlotsPerGroup; }
  static constexpr uint32_t place_in_group(uint32_t slot) { return (0U - slot) % kSlotsPerGroup; }

  static typename Table<SlotGroup, N>::Bounds group_bounds(const Bounds& upper) {
    typename Table<SlotGroup, N>::Bounds groups = upper;
    groups[N - 1] =
        upper[N - 1] < 0 ? -1 : static_cast<int32_t>(group_of(static_cast<uint32_t>(upper[N - 1])));
    return groups;
  }

  // The slot index is tested here; the others are the group table's own, which tests them.
  std::array<long long, N> checked(const std::array<long long, N>& idx) const {
    if (!within_bound(idx[N - 1], upper_[N - 1])) fail(kFailureSubscript, "subscript out of range");
    return idx;
  }

  template <typename Groups>
  static auto& group_at(Groups& groups, const std::array<long long, N>& idx, uint32_t group) {
    return [&]<std::size_t... D>(std::index_sequence<D...>)->auto& { return groups(idx[D]..., group); }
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
