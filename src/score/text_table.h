#pragma once
// A table of texts (the score's texts and their undo copy), reached like every other table
// (bounds-checked, any index outside is failure 9), which notes the entries handed out for writing
// since a reader last caught up (see WrittenRows), so that a reader who kept what the texts held
// looks again at those entries only. Which reader caught up last is the readers' own record: the
// rows since a catch-up are the changes from what a reader saw only when no other caught up since.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/table.h"
#include "score/written_rows.h"

namespace vellora {

class TextTable {
 public:
  using Bounds = Table<std::string, 1>::Bounds;

  TextTable() = default;
  explicit TextTable(const Bounds& upper) : texts_(upper) { written_.lay_out(upper); }
  // A copy, or a table moved into, counts as written everywhere.
  TextTable(const TextTable& other) : texts_(other.texts_) { written_.lay_out(texts_.bounds()); }
  TextTable& operator=(const TextTable& other) {
    if (this != &other) {
      texts_ = other.texts_;
      written_everywhere();
    }
    return *this;
  }
  TextTable(TextTable&& other) noexcept : texts_(std::move(other.texts_)) {
    written_.lay_out(texts_.bounds());
    other.written_everywhere();
  }
  TextTable& operator=(TextTable&& other) noexcept {
    if (this != &other) {
      texts_ = std::move(other.texts_);
      written_everywhere();
      other.written_everywhere();
    }
    return *this;
  }
  ~TextTable() = default;

  // Exchanges two tables whole, what was written since a catch-up included: a table exchanged
  // away and back stands as it did.
  void swap(TextTable& other) noexcept {
    std::swap(texts_, other.texts_);
    written_.swap(other.written_);
  }

  // Re-creates the table with new upper bounds; every text is empty.
  void redim(const Bounds& upper) {
    texts_.redim(upper);
    written_everywhere();
  }
  void clear() {
    texts_.clear();
    written_.note_all();
  }

  int32_t upper() const { return texts_.upper(); }
  const Bounds& bounds() const { return texts_.bounds(); }
  bool empty() const { return texts_.empty(); }
  template <typename I>
  bool contains(I index) const {
    return texts_.contains(index);
  }

  // The text for writing: its entry counts as written.
  template <typename I>
  std::string& operator()(I index) {
    std::string& text = texts_(index);
    if (!written_.all()) written_.note({static_cast<int32_t>(index)});
    return text;
  }
  template <typename I>
  const std::string& operator()(I index) const {
    return texts_(index);
  }

  // The texts in index order for writing: every entry counts as written.
  std::span<std::string> span() {
    written_.note_all();
    return texts_.span();
  }
  std::span<const std::string> span() const { return texts_.span(); }

  // Makes this table equal to `from`, writing (and noting) only the texts that differ.
  void copy_differing(const TextTable& from) {
    if (bounds() != from.bounds()) {
      *this = from;
      return;
    }
    const std::span<const std::string> source = from.texts_.span();
    const std::span<const std::string> target = std::as_const(texts_).span();
    for (std::size_t i = 0; i < source.size(); ++i)
      if (target[i] != source[i]) (*this)(i) = source[i];
  }

  const WrittenRows<1>& written_rows() const { return written_; }
  // A reader has caught up with every write so far.
  void forget_written_rows() { written_.forget(); }

  bool operator==(const TextTable& other) const { return texts_ == other.texts_; }

 private:
  void written_everywhere() { written_.lay_out(texts_.bounds()); }

  Table<std::string, 1> texts_;
  WrittenRows<1> written_;
};

}  // namespace vellora
