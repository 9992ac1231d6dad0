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

RichText plain_rich_text(std::string text, CharFormat format, Alignment alignment) {
  RichText content;
  content.formats.assign(text.size(), format);
  content.alignments.assign(static_cast<size_t>(paragraph_count(text)), alignment);
  content.text = std::move(text);
  return content;
}

}  // namespace vellora::ui
