#include "braille/layout/colour_marks.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "braille/layout/braille_marks.h"

namespace vellora {

namespace {

// Keeps the characters not flagged for deletion, with their formats. The kept characters move
// down in place a run at a time (the marks are few and far between): a document's text and
// formats are not copied into storage of their own once for every kind of mark.
void erase_flagged(ui::RichText& content, const std::vector<bool>& erase) {
  std::string& text = content.text;
  std::vector<ui::CharFormat>& formats = content.formats;
  const size_t size = text.size();
  size_t kept = 0;
  for (size_t from = 0; from < size;) {
    while (from < size && erase[from]) ++from;
    size_t to = from;
    while (to < size && !erase[to]) ++to;
    if (kept != from) {
      std::copy(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(to),
                text.begin() + static_cast<std::ptrdiff_t>(kept));
      std::copy(formats.begin() + static_cast<std::ptrdiff_t>(from),
                formats.begin() + static_cast<std::ptrdiff_t>(to),
                formats.begin() + static_cast<std::ptrdiff_t>(kept));
    }
    kept += to - from;
    from = to;
  }
  text.resize(kept);
  formats.resize(kept);
  ui::normalise(content);
}

std::vector<size_t> find_marks(const std::string& text, char letter) {
  // Counted first, then listed in storage of their size: a document holds its marks by the
  // handful, and a list grown mark by mark would take storage afresh for each of the first few.
  const auto each_mark = [&](auto visit) {
    for (size_t i = text.find(kEscape); i != std::string::npos && i + 1 < text.size();
         i = text.find(kEscape, i + 1))
      if (text[i + 1] == letter) visit(i);
  };
  size_t count = 0;
  each_mark([&](size_t) { ++count; });
  std::vector<size_t> found;
  if (count == 0) return found;
  found.reserve(count);
  each_mark([&](size_t at) { found.push_back(at); });
  return found;
}

void resolve(ui::RichText& content, const ColourMark& mark) {
  ui::normalise(content);
  const std::vector<size_t> opens = find_marks(content.text, mark.letter);
  const std::vector<size_t> closes = find_marks(content.text, mark_close(mark)[1]);
  if (opens.empty() && closes.empty()) return;
  std::vector<bool> erase(content.text.size(), false);
  auto drop = [&](size_t at) { erase[at] = erase[at + 1] = true; };
  size_t next_close = 0;
  for (const size_t open : opens) {
    while (next_close < closes.size() && closes[next_close] < open) drop(closes[next_close++]);
    drop(open);
    if (next_close == closes.size()) continue;
    const size_t close = closes[next_close++];
    for (size_t i = open + 2; i < close; ++i) content.formats[i].colour = mark_colour(mark);
    drop(close);
  }
  while (next_close < closes.size()) drop(closes[next_close++]);
  erase_flagged(content, erase);
}

}  // namespace

ui::Colour mark_colour(const ColourMark& mark) {
  return static_cast<ui::Colour>(mark.red) | static_cast<ui::Colour>(mark.green) << 8 |
         static_cast<ui::Colour>(mark.blue) << 16;
}

void remove_barbar_marks(ui::RichText& content) {
  ui::normalise(content);
  const std::vector<size_t> marks = find_marks(content.text, kBarBarLetter);
  if (marks.empty()) return;
  std::vector<bool> erase(content.text.size(), false);
  for (const size_t at : marks) erase[at] = erase[at + 1] = true;
  erase_flagged(content, erase);
}

void resolve_colour_marks(ui::RichText& content) {
  for (const ColourMark& mark : Braille_Colour_Marks) resolve(content, mark);
}

}  // namespace vellora
