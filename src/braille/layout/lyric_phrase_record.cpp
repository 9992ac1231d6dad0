// The phrase records of Lyric_Stave_Line: written by the phrasing, read by the document layouts.

#include <array>
#include <charconv>

#include "braille/layout/layout_text.h"
#include "braille/layout/lyric_phrases.h"

namespace vellora {

namespace {

// A whole number with blanks around it, and nothing else.
std::optional<int32_t> whole_number(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  // A character other than a blank is known to exist here, so the search for the last one cannot
  // fail.
  text.remove_suffix(text.size() - (text.find_last_not_of(' ') + 1));
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" gives 12 without an error;
  // only the check of the end refuses it. A number too large for int32_t is refused through the
  // error.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The record and its length from the front of the line.
std::optional<std::pair<LyricPhraseRecord, size_t>> first_record(std::string_view line) {
  const size_t close = line.find('}');
  if (close == std::string_view::npos) return std::nullopt;
  // The search goes back from the closing brace, so the group starts at the nearest "{" before it.
  const size_t open = line.rfind('{', close);
  if (open == std::string_view::npos) return std::nullopt;
  std::array<int32_t, 4> numbers{};
  std::string_view group = line.substr(open + 1, close - open - 1);
  for (size_t i = 0; i < numbers.size(); ++i) {
    // The last number takes all that is left of the group, so a fifth number leaves a comma in it
    // and whole_number refuses the record.
    const size_t comma = i + 1 < numbers.size() ? group.find(',') : group.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<int32_t> number = whole_number(group.substr(0, comma));
    if (!number) return std::nullopt;
    numbers[i] = *number;
    // After the last number there is no comma to step over; the minimum keeps the removal inside
    // the group.
    group.remove_prefix(std::min(group.size(), comma + 1));
  }
  LyricPhraseRecord record{trimmed_left(std::string(line.substr(0, open))),
                           {numbers[0], numbers[1], numbers[2], numbers[3]}};
  // The length counts the closing brace: "abc{ 12, 1, 13, 4}" has it at index 17 and gives 18.
  return std::pair{std::move(record), close + 1};
}

}  // namespace

std::string Lyric_Phrase_Pos(const LyricPhrasePos& pos) {
  return "{ " + std::to_string(pos.Start_Measure) + ", " + std::to_string(pos.Start_Slot) + ", " +
         std::to_string(pos.End_Measure) + ", " + std::to_string(pos.End_Slot) + "}";
}

std::optional<LyricPhraseRecord> read_phrase_record(std::string_view line) {
  auto found = first_record(line);
  if (!found) return std::nullopt;
  return std::move(found->first);
}

std::optional<LyricPhraseRecord> take_phrase_record(std::string& line) {
  auto found = first_record(line);
  if (!found) return std::nullopt;
  // The record holds its own copy of the braille, so erasing the line it was read from leaves it
  // whole.
  line.erase(0, found->second);
  trim_right(line);
  return std::move(found->first);
}

}  // namespace vellora
