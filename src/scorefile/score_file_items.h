#pragma once
// The text form of a score file: comma-separated items on one line, texts in double quotes,
// numbers in plain decimal with "." whatever the locale. The writer builds the line item by item;
// the reader takes it back item by item and says exactly which item is missing or wrong.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace vellora {

// A file that cannot be taken as a score: the reason, as a sentence for the user (Windows-1252).
class ScoreFileError : public std::runtime_error {
 public:
  explicit ScoreFileError(const std::string& reason) : std::runtime_error(reason) {}
};

// The pieces a file is written and read in: the writer hands on its line a piece at a time, and a
// reader of a file lets go of what it has read once it has read a piece.
inline constexpr std::size_t kScoreFilePieceBytes = 64 * 1024;

class ItemWriter {
 public:
  ItemWriter() = default;
  // Hands the line to `sink` piece by piece as it grows, so that a long line is never held whole;
  // finish() then hands over the rest and returns nothing.
  explicit ItemWriter(std::function<void(std::string_view)> sink) : sink_(std::move(sink)) {}

  // A text in double quotes; double quotes inside it are left out, since nothing is escaped.
  void text(std::string_view text);
  // `count` empty texts, as text("") would write them one by one.
  void empty_texts(std::size_t count);
  template <std::integral Whole>
  void number(Whole value) {
    whole(static_cast<long long>(value));
  }
  // The shortest decimal that reads back as the same value, never with an exponent.
  void number(float value);
  void number(double value);
  // Ends the line: the last item is followed by carriage return and line feed.
  std::string finish();

 private:
  void separate();
  void whole(long long value);
  void pass_on();
  std::string out_;
  std::function<void(std::string_view)> sink_;
  // An item has been written, so the next one is preceded by a comma.
  bool started_ = false;
};

// Removes every double quote from a text.
std::string without_quotes(std::string_view text);

// Where an item belongs in the score, for the messages (counted from 1 as the user counts).
struct ItemPlace {
  const char* section = "";  // "bar record", "text", "lyric"... with `index`
  long long index = -1;
  int page = -1, stave = -1, bar = -1, slot = -1;
};

// An item as the messages name it: "item 90 (value, page 1, stave 1, bar 1, slot 4)".
std::string item_description(long long item, const char* what, const ItemPlace& place);
// The message that refuses an item: "Item 90 (value, page 1, stave 1, bar 1, slot 4) is out of
// range: 130."
std::string item_refusal_text(long long item, const char* what, const ItemPlace& place,
                              const std::string& problem);

class ItemReader {
 public:
  explicit ItemReader(std::string_view bytes) : bytes_(bytes), size_(bytes.size()) {}
  // Appends the next bytes of a file to its argument; none at the file's end.
  using Source = std::function<void(std::string& more)>;
  // Reads a file of `size` bytes as `more` hands it on, a piece at a time: what follows the last
  // item asked for is never read, beyond the piece that holds that item.
  ItemReader(Source more, std::uintmax_t size) : more_(std::move(more)), size_(size) {}

  // True when nothing but blanks and line ends is left.
  bool at_end();
  // False when the file stops right after its last item, without the line end that closes it:
  // the file was cut, perhaps inside that item.
  bool last_item_closed() const { return last_item_closed_; }
  // Bytes not yet read: every item takes at least one.
  std::uintmax_t remaining() const;
  // What the file holds after the line of the last item read: 0 when nothing but up to `spacing`
  // blanks and line ends follows, else every byte after that line.
  std::uintmax_t bytes_after(std::size_t spacing);

  // Sets where the next items belong, for the messages.
  void place(const ItemPlace& where) { place_ = where; }

  // A text item, quoted or not; double quotes inside an item without its own are left out, as
  // a text is written.
  std::string text(const char* what);
  // The same, into a string that keeps its storage.
  void text_into(std::string& text, const char* what);
  // The items of a run of empty texts, each written as the writer writes it ("" and a comma), taken
  // at once, at most `most` of them: how many. Whatever else follows is read item by item.
  std::size_t empty_texts(std::size_t most);
  // A whole number within [low, high]; an empty item is 0; a fraction rounds half to even.
  long long whole(const char* what, long long low, long long high);
  // A number of any size that fits the field; an empty item is 0.
  float single(const char* what);
  double real(const char* what);
  // A number, or nothing for an empty item.
  std::optional<double> number_or_empty(const char* what);

  // Refuses the item just read.
  [[noreturn]] void refuse(const char* what, const std::string& problem) const;

 private:
  struct Item {
    std::string_view text;
    bool quoted = false;
  };
  Item next(const char* what);
  // Takes the next item, as next() and whole() would take it, when it is what nearly every item of
  // a file is: a whole number of at most 15 digits, with or without a minus sign, within [low, high],
  // right before its comma, among the bytes held. False, and nothing taken, for any other item.
  bool take_plain_whole(long long low, long long high, long long& value);
  std::string_view numeral(const char* what, const Item& item);
  // The number of an item, or nothing for an empty one.
  std::optional<double> number_of(const char* what, const Item& item);
  // Whether the byte at `at` is there, the file read on as far as it takes. Asked for nearly every
  // byte of a file, and nearly always of one held already: that answer is given in place.
  bool has(std::size_t at) { return at < bytes_.size() || read_on_to(at); }
  // The file read on until the byte at `at` is held; false when it ends before.
  bool read_on_to(std::size_t at);
  // Passes over blanks and line ends, letting go of the bytes read.
  void skip_spacing();
  // Where the next double quote from `from` is, the file read on as far as it takes; npos when none.
  std::size_t quote_from(std::size_t from);

  // The bytes held: the whole file, or the pieces of it read since the last let go.
  std::string_view bytes_;
  std::string pieces_;
  Source more_;
  std::uintmax_t size_ = 0;
  // Bytes let go of before the first one held.
  std::uintmax_t let_go_ = 0;
  std::size_t pos_ = 0;
  long long item_ = 0;
  // A comma was read: an item follows, even an empty one at the end of the file.
  bool item_due_ = false;
  bool last_item_closed_ = true;
  ItemPlace place_;
};

}  // namespace vellora
