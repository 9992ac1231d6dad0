#pragma once
// The line forms shared by the preferences file and the style files: plain Windows-1252 text,
// one item per line, each line ended by CR LF, read by position and never by key.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vellora {

// The largest preferences or style file read: they hold a few hundred short lines.
inline constexpr std::uintmax_t kMaxConfigFileBytes = 1 << 20;

// The whole text of a preferences or style file; failure 53, saying why, when it is no regular
// file, is larger than kMaxConfigFileBytes or cannot be opened or read.
std::string read_config_file(const std::filesystem::path& path);

// Lines of a file's text. CR LF ends a line; a lone CR or LF is taken as a line end too.
std::vector<std::string> split_lines(std::string_view text);

// Reads the lines of a file in order; reading past the last one is failure 62.
class LineReader {
 public:
  explicit LineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool at_end() const { return next_ >= lines_.size(); }
  const std::string& next();
  // The value of the next line (see line_value).
  std::string next_value() { return line_value(next()); }
  static std::string line_value(std::string_view line);

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// A number at the start of a value, after any leading blanks: an optional minus sign, digits and
// an optional decimal fraction; the rest of the text is ignored, and no number at all is 0.
double config_number(std::string_view value);
// The same rounded to a whole number (halves to even); failure 6 beyond the range given.
int32_t config_whole_number(std::string_view value, int32_t min, int32_t max);

// Collects lines, each ended by CR LF.
class LineWriter {
 public:
  // Room for a whole preferences or style file from the start: the preferences are written out
  // (and compared) often, and their text should not grow a line at a time.
  LineWriter() { text_.reserve(2048); }
  void line(std::string_view text);
  // "key = value".
  void entry(std::string_view key, std::string_view value);
  // "key = True" or "key = False".
  void flag(std::string_view key, bool value);
  // "key =" followed by a blank and the number ("Key = -3").
  void number(std::string_view key_with_equals, long long value);
  const std::string& text() const { return text_; }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace vellora
