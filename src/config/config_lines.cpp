#include "config/config_lines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/failure.h"
#include "base/file_bytes.h"
#include "base/flag_text.h"
#include "base/rounding.h"

namespace vellora {

std::string read_config_file(const std::filesystem::path& path) {
  FileText file = read_file_text(path, {.max_bytes = kMaxConfigFileBytes});
  if (file.refusal != FileRefusal::None) fail(kFailureFileNotFound, file_refusal_text(file.refusal));
  return std::move(file.text);
}

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  // Room for every line a line feed ends, so that the lines are not moved as the list grows.
  std::size_t feeds = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ++feeds;
  lines.reserve(feeds + 1);
  // The next carriage return and the next line feed are each looked for by the library's search
  // of memory, and again only once passed: a file read at every start is split in a few passes
  // over its bytes, not a test of each.
  std::size_t start = 0;
  std::size_t next_return = text.find('\r');
  std::size_t next_feed = text.find('\n');
  while (start < text.size()) {
    if (next_return < start) next_return = text.find('\r', start);
    if (next_feed < start) next_feed = text.find('\n', start);
    std::size_t end = std::min(next_return, next_feed);
    if (end == std::string_view::npos) break;
    lines.emplace_back(text.substr(start, end - start));
    if (end == next_return && end + 1 == next_feed) ++end;
    start = end + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

const std::string& LineReader::next() {
  if (at_end()) fail(kFailurePastEndOfFile, "input past end of file");
  return lines_[next_++];
}

std::string LineReader::line_value(std::string_view line) {
  // The text from the second character after the first "=": the key's "= " is passed over.
  const std::size_t equals = line.find('=');
  const std::size_t start = equals == std::string_view::npos ? 1 : equals + 2;
  return start < line.size() ? std::string(line.substr(start)) : std::string();
}

double config_number(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && value[i] == ' ') ++i;
  bool negative = false;
  if (i < value.size() && value[i] == '-') {
    negative = true;
    ++i;
  }
  double number = 0;
  bool digits = false;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    number = number * 10 + (value[i] - '0');
    digits = true;
  }
  if (i < value.size() && value[i] == '.') {
    double scale = 0.1;
    for (++i; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, scale /= 10) {
      number += (value[i] - '0') * scale;
      digits = true;
    }
  }
  if (!digits) return 0;
  return negative ? -number : number;
}

int32_t config_whole_number(std::string_view value, int32_t min, int32_t max) {
  const double rounded = round_half_even(config_number(value));
  if (!(rounded >= min && rounded <= max)) fail(kFailureOverflow, "value out of range");
  return static_cast<int32_t>(rounded);
}

void LineWriter::line(std::string_view text) {
  text_.append(text);
  text_.append("\r\n");
}

void LineWriter::entry(std::string_view key, std::string_view value) {
  text_.append(key);
  text_.append(" = ");
  line(value);
}

void LineWriter::flag(std::string_view key, bool value) { entry(key, flag_text(value)); }

void LineWriter::number(std::string_view key_with_equals, long long value) {
  text_.append(key_with_equals);
  text_.push_back(' ');
  line(std::to_string(value));
}

}  // namespace vellora
