#include "ui/rich_text.h"

#include <utility>

namespace vellora::ui {

int paragraph_of(std::string_view text, size_t position) {
  int paragraph = 0;
  for (size_t i = 0; i + 2 <= position && i + 1 < text.size(); ++i)
    if (text[i] == '\r' && text[i + 1] == '\n') {
      ++paragraph;
      ++i;
    }
  return paragraph;
}

void normalise(RichText& content) {
  const std::string& text = content.text;
  content.formats.resize(text.size());
  const Alignment last = content.alignments.empty() ? Alignment::Left : content.alignments.back();
  content.alignments.resize(static_cast<size_t>(paragraph_count(text)), last);
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\r' && text[i + 1] == '\n') content.formats[i + 1] = content.formats[i];
}

RichText plain_rich_text(std::string text, CharFormat format, Alignment alignment) {
  RichText content;
  content.formats.assign(text.size(), format);
  content.alignments.assign(static_cast<size_t>(paragraph_count(text)), alignment);
  content.text = std::move(text);
  return content;
}

}  // namespace vellora::ui
