#pragma once
// Which rows of an event table (a row: every index but the slot) have been handed out for writing
// since a reader last said it had caught up, so that the reader looks again at those rows only.
// A row counts as written when any of its slots is reached through the writing access, whether or
// not the slot then changes; a table re-created, cleared, copied or moved into counts as written
// everywhere, which no list of rows stands for.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vellora {

template <std::size_t Rank>
class WrittenRows {
 public:
  using Row = std::array<int32_t, Rank>;

  WrittenRows() { upper_.fill(-1); }
  // A copy stands for another table's writes, not for the table it is copied into.
  WrittenRows(const WrittenRows& other) : WrittenRows() { lay_out(other.upper_); }
  WrittenRows& operator=(const WrittenRows& other) {
    if (this != &other) lay_out(other.upper_);
    return *this;
  }
  WrittenRows(WrittenRows&& other) noexcept : WrittenRows() { lay_out(other.upper_); }
  WrittenRows& operator=(WrittenRows&& other) noexcept {
    if (this != &other) lay_out(other.upper_);
    return *this;
  }
  ~WrittenRows() = default;

  // The table's rows are now those within `upper`, and every one of them counts as written.
  // The stamps are laid out again only when a reader next catches up: a table that grows a page
  // at a time (an import) lays out its rows once a page, and its copies (undo) are never read.
  void lay_out(const Row& upper) {
    upper_ = upper;
    stamps_.clear();
    rows_.clear();
    all_ = true;
  }

  // Row `row` (within the bounds; the table has checked them) is handed out for writing.
  void note(const Row& row) {
    // Every row already counts; the stamps of this epoch are never read, as forget() starts another.
    if (all_) return;
    std::size_t at = 0;
    for (std::size_t d = 0; d < Rank; ++d)
      at = at * static_cast<std::size_t>(upper_[d] + 1) + static_cast<std::size_t>(row[d]);
    if (stamps_[at] == epoch_) return;
    stamps_[at] = epoch_;
    rows_.push_back(row);
  }

  // Every row counts as written (the cells changed in a way no row list records).
  void note_all() {
    all_ = true;
    rows_.clear();
  }

  bool all() const { return all_; }
  // The rows written since forget(), each once, in the order first written; meaningful only when
  // not all().
  const std::vector<Row>& rows() const { return rows_; }

  // Exchanges the records of two tables exchanged whole.
  void swap(WrittenRows& other) noexcept {
    std::swap(upper_, other.upper_);
    stamps_.swap(other.stamps_);
    std::swap(epoch_, other.epoch_);
    rows_.swap(other.rows_);
    std::swap(all_, other.all_);
  }

  // The reader has caught up with every write so far.
  void forget() {
    rows_.clear();
    all_ = false;
    const std::size_t rows = row_count();
    if (stamps_.size() != rows || ++epoch_ == 0) {
      stamps_.assign(rows, 0);
      epoch_ = 1;
    }
  }

 private:
  std::size_t row_count() const {
    std::size_t rows = 1;
    for (const int32_t bound : upper_) rows *= static_cast<std::size_t>(bound < 0 ? 0 : bound + 1);
    return rows;
  }

  Row upper_;
  std::vector<uint32_t> stamps_;
  uint32_t epoch_ = 1;
  std::vector<Row> rows_;
  bool all_ = true;
};

}  // namespace vellora
