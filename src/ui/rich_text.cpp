#include "ui/rich_text.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vellora::ui {

int paragraph_of(std::string_view text, size_t position) {
  int paragraph = 0;
  const std::string_view before = text.substr(0, std::min(position, text.size()));
  for (size_t i = before.find("\r\n"); i != std::string_view::npos; i = before.find("\r\n", i + 2))
    ++paragraph;
  return paragraph;
}

void normalise(RichText& content) {
  const std::string& text = content.text;
  content.formats.resize(text.size());
  const Alignment last = content.alignments.empty() ? Alignment::Left : content.alignments.back();
  content.alignments.resize(static_cast<size_t>(paragraph_count(text)), last);
  // A line feed is never a carriage return, so no two pairs overlap and each is found on its own.
  for (size_t i = text.find("\r\n"); i != std::string::npos; i = text.find("\r\n", i + 2))
    content.formats[i + 1] = content.formats[i];
}

namespace {

// Replaces `removed` entries from `at` by `with`. The entries after are moved as one block (the
// formats are plain data), and the vector grows by an eighth when it has no room, so that a long
// content changed again and again is not copied entry by entry.
template <typename Entry>
void replace_entries(std::vector<Entry>& entries, size_t at, size_t removed, std::span<const Entry> with) {
  const size_t size = entries.size();
  const auto first = static_cast<std::ptrdiff_t>(at);
  if (with.size() > removed) {
    const size_t grown = size + with.size() - removed;
    if (entries.capacity() < grown) entries.reserve(std::max(grown, size + size / 8));
    entries.resize(grown);
    std::copy_backward(entries.begin() + first + static_cast<std::ptrdiff_t>(removed),
                       entries.begin() + static_cast<std::ptrdiff_t>(size), entries.end());
  } else if (with.size() < removed) {
    std::copy(entries.begin() + first + static_cast<std::ptrdiff_t>(removed), entries.end(),
              entries.begin() + first + static_cast<std::ptrdiff_t>(with.size()));
    entries.resize(size - (removed - with.size()));
  }
  std::copy(with.begin(), with.end(), entries.begin() + first);
}

}  // namespace

void replace_stretch(RichText& content, const StretchChange& change, std::string_view text,
                     std::span<const CharFormat> formats, std::span<const Alignment> alignments) {
  content.text.replace(change.from, change.removed, text);
  replace_entries(content.formats, change.from, change.removed, formats);
  replace_entries(content.alignments, change.paragraph, change.paragraphs_removed, alignments);
}

RichText plain_rich_text(std::string text, CharFormat format, Alignment alignment) {
  RichText content;
  content.formats.assign(text.size(), format);
  content.alignments.assign(static_cast<size_t>(paragraph_count(text)), alignment);
  content.text = std::move(text);
  return content;
}

}  // namespace vellora::ui
