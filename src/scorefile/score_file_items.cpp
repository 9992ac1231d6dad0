#include "scorefile/score_file_items.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "base/failure.h"
#include "base/number_text.h"
#include "base/rounding.h"

namespace vellora {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal: an optional sign, digits with an optional point (a leading zero may be left
// out), an optional exponent. Nothing else: no "inf", "nan" or hexadecimal.
bool is_decimal(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == s.size();
}

// A whole number of at most 15 digits with an optional sign, or nothing for any other item. Such
// a number is exact as a double: its value is the one that reading the item as a real number and
// rounding it gives, without the conversion.
std::optional<long long> short_whole(std::string_view s) {
  std::size_t i = s.empty() || (s[0] != '-' && s[0] != '+') ? 0 : 1;
  const std::size_t digits = s.size() - i;
  if (digits == 0 || digits > 15) return std::nullopt;
  long long value = 0;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) return std::nullopt;
    value = value * 10 + (s[i] - '0');
  }
  return s[0] == '-' ? -value : value;
}

template <typename Real>
void append_fixed(std::string& out, Real value) {
  if (!std::isfinite(value)) fail(kFailureOverflow, "a number that cannot be written");
  if (value == 0) {  // also -0
    out += '0';
    return;
  }
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc{}) fail(kFailureOverflow, "a number that cannot be written");
  out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

}  // namespace

std::string without_quotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

void ItemWriter::separate() {
  if (started_) out_ += ',';
  started_ = true;
  if (sink_ && out_.size() >= kScoreFilePieceBytes) pass_on();
}

void ItemWriter::pass_on() {
  sink_(out_);
  out_.clear();
}

void ItemWriter::text(std::string_view text) {
  separate();
  out_ += '"';
  // The text goes between double quotes without the double quotes it holds: each run of
  // characters up to the next one is appended at once.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t quote = std::min(text.find('"', start), text.size());
    out_.append(text, start, quote - start);
    start = quote + 1;
  }
  out_ += '"';
}

void ItemWriter::empty_texts(std::size_t count) {
  if (count == 0) return;
  if (!started_) {
    text({});
    --count;
  }
  // Most of a score's thousand texts are empty: their items go in a piece at a time, the items
  // written so far copied after themselves.
  constexpr std::string_view kItem = ",\"\"";
  while (count > 0) {
    const std::size_t items = std::min(count, kScoreFilePieceBytes / kItem.size());
    const std::size_t at = out_.size();
    const std::size_t bytes = items * kItem.size();
    out_.resize(at + bytes);
    char* const piece = out_.data() + at;
    kItem.copy(piece, kItem.size());
    for (std::size_t done = kItem.size(); done < bytes; done *= 2)
      std::copy_n(piece, std::min(done, bytes - done), piece + done);
    count -= items;
    if (sink_ && out_.size() >= kScoreFilePieceBytes) pass_on();
  }
}

void ItemWriter::whole(long long value) {
  // Most items of a file are whole numbers: the comma and the digits go in with one append. They
  // are made from the last, one test a digit, where most of them have one or two.
  if (sink_ && out_.size() >= kScoreFilePieceBytes) pass_on();
  char buffer[24];
  char* const end = buffer + sizeof buffer;
  char* first = end;
  unsigned long long rest = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
  do {
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (value < 0) *--first = '-';
  if (started_) *--first = ',';
  started_ = true;
  // By length: the overload for a range of characters makes a string of them first.
  out_.append(first, static_cast<std::size_t>(end - first));
}

void ItemWriter::number(float value) {
  separate();
  append_fixed(out_, value);
}

void ItemWriter::number(double value) {
  separate();
  append_fixed(out_, value);
}

std::string ItemWriter::finish() {
  out_ += "\r\n";
  if (!sink_) return std::move(out_);
  pass_on();
  return {};
}

bool ItemReader::read_on_to(std::size_t at) {
  while (at >= bytes_.size()) {
    if (!more_) return false;
    const std::size_t held = pieces_.size();
    more_(pieces_);
    // Even a read that brings nothing may have moved the pieces' storage.
    bytes_ = pieces_;
    if (pieces_.size() == held) return false;
  }
  return true;
}

void ItemReader::skip_spacing() {
  for (;;) {
    while (pos_ < bytes_.size() && (is_blank(bytes_[pos_]) || is_line_end(bytes_[pos_]))) ++pos_;
    // No item is being read: what has been read is let go of, so that a long file never stays
    // whole in memory.
    if (more_ && pos_ >= kScoreFilePieceBytes) {
      pieces_.erase(0, pos_);
      let_go_ += pos_;
      pos_ = 0;
      bytes_ = pieces_;
    }
    if (pos_ < bytes_.size() || !has(pos_)) return;
  }
}

std::size_t ItemReader::quote_from(std::size_t from) {
  for (;;) {
    const std::size_t quote = bytes_.find('"', from);
    if (quote != std::string_view::npos) return quote;
    from = bytes_.size();
    if (!has(from)) return std::string_view::npos;
  }
}

std::uintmax_t ItemReader::remaining() const {
  const std::uintmax_t read = let_go_ + pos_;
  return size_ > read ? size_ - read : 0;
}

bool ItemReader::at_end() {
  if (item_due_) return false;
  skip_spacing();
  return !has(pos_);
}

std::uintmax_t ItemReader::bytes_after(std::size_t spacing) {
  // The line end that closes the last item's line is the file's own.
  if (has(pos_) && bytes_[pos_] == '\r') ++pos_;
  if (has(pos_) && bytes_[pos_] == '\n') ++pos_;
  const std::uintmax_t after = remaining();
  for (std::size_t passed = 0; passed < spacing && has(pos_); ++passed, ++pos_)
    if (!is_blank(bytes_[pos_]) && !is_line_end(bytes_[pos_])) return after;
  return has(pos_) ? after : 0;
}

std::string item_description(long long item, const char* what, const ItemPlace& place) {
  std::string text = "item " + std::to_string(item) + " (" + what;
  if (*place.section) text += std::string(", ") + place.section + " " + std::to_string(place.index);
  const std::pair<const char*, int> parts[] = {
      {"page", place.page}, {"stave", place.stave}, {"bar", place.bar}, {"slot", place.slot}};
  for (const auto& [name, value] : parts)
    if (value >= 0) text += std::string(", ") + name + " " + std::to_string(value);
  return text + ")";
}

std::string item_refusal_text(long long item, const char* what, const ItemPlace& place,
                              const std::string& problem) {
  std::string text = item_description(item, what, place);
  text[0] = 'I';
  return text + " " + problem + ".";
}

void ItemReader::refuse(const char* what, const std::string& problem) const {
  throw ScoreFileError(item_refusal_text(item_, what, place_, problem));
}

ItemReader::Item ItemReader::next(const char* what) {
  ++item_;
  // A line may end after a comma: lines are one sequence of items.
  skip_spacing();
  const bool due = item_due_;
  item_due_ = false;
  // The item's place among the bytes held: reading on may move them.
  std::size_t start = pos_;
  std::size_t end = pos_;
  bool quoted = false;
  if (has(pos_) && bytes_[pos_] == '"') {
    const std::size_t close = quote_from(pos_ + 1);
    if (close == std::string_view::npos)
      throw ScoreFileError("The file ends early, inside " + item_description(item_, what, place_) + ".");
    start = pos_ + 1;
    end = close;
    quoted = true;
    pos_ = close + 1;
    while (has(pos_) && is_blank(bytes_[pos_])) ++pos_;
  } else {
    if (!has(pos_) && !due)
      throw ScoreFileError("The file ends early: " + item_description(item_, what, place_) + " is missing.");
    while (has(pos_) && bytes_[pos_] != ',' && !is_line_end(bytes_[pos_])) ++pos_;
    end = pos_;
    while (end > start && is_blank(bytes_[end - 1])) --end;
  }
  last_item_closed_ = has(pos_);
  if (last_item_closed_) {
    if (bytes_[pos_] == ',') {
      ++pos_;
      item_due_ = true;
    } else if (!is_line_end(bytes_[pos_])) {
      refuse(what, "is not followed by a comma");
    }
    // The line end, and the blanks and line ends after it, are passed over by what reads on.
  }
  return Item{.text = bytes_.substr(start, end - start), .quoted = quoted};
}

std::size_t ItemReader::empty_texts(std::size_t most) {
  // Each is the item that next() would read, with the comma after it: another item is due. Most
  // of a score's thousand texts are empty: their bytes are compared eight items at a time first.
  constexpr std::string_view kEightItems = "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",";
  skip_spacing();
  std::size_t taken = 0;
  while (most - taken >= 8 && has(pos_ + kEightItems.size() - 1) &&
         bytes_.substr(pos_, kEightItems.size()) == kEightItems) {
    pos_ += kEightItems.size();
    taken += 8;
  }
  while (taken < most && has(pos_ + 2) && bytes_[pos_] == '"' && bytes_[pos_ + 1] == '"' &&
         bytes_[pos_ + 2] == ',') {
    pos_ += 3;
    ++taken;
  }
  if (taken > 0) {
    item_ += static_cast<long long>(taken);
    item_due_ = true;
    last_item_closed_ = true;
  }
  return taken;
}

std::string ItemReader::text(const char* what) {
  std::string text;
  text_into(text, what);
  return text;
}

void ItemReader::text_into(std::string& text, const char* what) {
  const Item item = next(what);
  // Most texts of a file are empty, and most strings they go into are empty already.
  if (item.text.empty())
    text.clear();
  else if (!item.quoted && item.text.find('"') != std::string_view::npos)
    // A text written without its double quotes may hold some; it reads as a save writes it back,
    // without them, so that what loads once loads the same again.
    text = without_quotes(item.text);
  else
    text.assign(item.text);
}

std::string_view ItemReader::numeral(const char* what, const Item& item) {
  if (item.quoted) refuse(what, "is a text where a number belongs");
  if (!item.text.empty() && !is_decimal(item.text)) {
    const std::string shown(item.text.substr(0, 20));
    refuse(what, "is not a number: \"" + shown + (item.text.size() > 20 ? "..." : "") + "\"");
  }
  // from_chars takes no plus sign.
  return !item.text.empty() && item.text[0] == '+' ? item.text.substr(1) : item.text;
}

namespace {

template <typename Real>
std::optional<Real> parse_real(std::string_view text) {
  Real value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> ItemReader::number_of(const char* what, const Item& item) {
  const std::string_view text = numeral(what, item);
  if (text.empty()) return std::nullopt;
  const std::optional<double> value = parse_real<double>(text);
  if (!value) refuse(what, "is out of range");
  return value;
}

std::optional<double> ItemReader::number_or_empty(const char* what) { return number_of(what, next(what)); }

bool ItemReader::take_plain_whole(long long low, long long high, long long& value) {
  // The bytes read are let go of first, as next() lets go of them.
  if (more_ && pos_ >= kScoreFilePieceBytes) return false;
  const std::size_t held = bytes_.size();
  std::size_t at = pos_;
  const bool negative = at < held && bytes_[at] == '-';
  if (negative) ++at;
  const std::size_t first = at;
  const std::size_t last = std::min(held, first + 15);
  unsigned long long magnitude = 0;
  for (; at < last; ++at) {
    const unsigned digit = static_cast<unsigned char>(bytes_[at]) - unsigned{'0'};
    if (digit > 9) break;
    magnitude = magnitude * 10 + digit;
  }
  if (at == first || at >= held || bytes_[at] != ',') return false;
  const long long taken = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  if (taken < low || taken > high) return false;
  ++item_;
  pos_ = at + 1;
  item_due_ = true;
  last_item_closed_ = true;
  value = taken;
  return true;
}

long long ItemReader::whole(const char* what, long long low, long long high) {
  long long plain_value = 0;
  if (take_plain_whole(low, high, plain_value)) return plain_value;
  const Item item = next(what);
  // Nearly every item of a file is a short whole number, taken as it stands; any other, and one
  // out of range, is read as a real number as the refusal shows it.
  if (!item.quoted) {
    const std::optional<long long> plain = item.text.empty() ? 0 : short_whole(item.text);
    if (plain && *plain >= low && *plain <= high) return *plain;
  }
  const double value = round_half_even(number_of(what, item).value_or(0));
  if (!(value >= static_cast<double>(low) && value <= static_cast<double>(high)))
    refuse(what, "is out of range: " + vellora::number_text(value));
  return static_cast<long long>(value);
}

float ItemReader::single(const char* what) {
  const Item item = next(what);
  const std::string_view text = numeral(what, item);
  if (text.empty()) return 0;
  const std::optional<float> value = parse_real<float>(text);
  if (!value) refuse(what, "is out of range");
  return *value;
}

double ItemReader::real(const char* what) { return number_or_empty(what).value_or(0); }

}  // namespace vellora
