/*
 * Keeps the content, selection and insertion format of a rich-text box in step through each edit.
 * An edit changes content_, content_changed() raises the revision, and changed() then fits the
 * selection to the new text, notifies and runs on_change; formatting the selection stops at
 * notify(). Code that indexes the formats or alignments relies on one format per byte and one
 * alignment per paragraph.
 */
#include "ui/rich_text_box.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/rtf_codec.h"

namespace vellora::ui {

RichTextBox::RichTextBox(Window* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::RichTextBox, index) {}

void RichTextBox::set_text(const std::string& text) {
  if (text == content_.text) return;
  content_ = plain_rich_text(text, {}, content_.alignments.back());
  content_changed();
  // Needed because select(), called from changed(), leaves the insertion format alone when the
  // selection still fits.
  insertion_format_ = {};
  changed();
}

void RichTextBox::set_content(RichText content) {
  // Without this, a content with too few formats or alignments would be indexed past its end by
  // select() or sel_alignment().
  normalise(content);
  content_ = std::move(content);
  content_changed();
  changed();
}

// The offsets serve for both contents, since the bytes before the stretch are the same in each.
// Turning "a\r\nb\r\nc" into "a\r\nxy\r\nc" has from 3, removed 3, inserted 4 and paragraph 1,
// with one paragraph out and one in. No normalise() follows, so the given content must already be
// whole.
void RichTextBox::set_content_stretch(const RichText& content, const StretchChange& change) {
  const auto from = static_cast<std::ptrdiff_t>(change.from);
  const auto inserted = static_cast<std::ptrdiff_t>(change.inserted);
  const auto paragraph = static_cast<std::ptrdiff_t>(change.paragraph);
  replace_stretch(content_, change, std::string_view(content.text).substr(change.from, change.inserted),
                  std::span(content.formats.begin() + from, content.formats.begin() + from + inserted),
                  std::span(content.alignments.begin() + paragraph,
                            content.alignments.begin() + paragraph +
                                static_cast<std::ptrdiff_t>(change.paragraphs_inserted)));
  content_changed(change);
  changed();
}

std::string RichTextBox::text_rtf() const { return write_rtf(content_, font()); }

void RichTextBox::set_text_rtf(std::string_view rtf) { set_content(read_rtf(rtf)); }

void RichTextBox::set_sel_start(int position) { select(position, 0); }

void RichTextBox::set_sel_length(int length) { select(sel_start_, length); }

std::string RichTextBox::sel_text() const {
  return content_.text.substr(static_cast<size_t>(sel_start_), static_cast<size_t>(sel_length_));
}

void RichTextBox::set_sel_text(std::string_view text) {
  replace(static_cast<size_t>(sel_start_), static_cast<size_t>(sel_length_), text, insertion_format_);
  const int caret = sel_start_ + static_cast<int>(text.size());
  // After an insertion the caret moves, so select() takes the insertion format from the last byte
  // put in; with empty text it finds nothing changed and returns.
  sel_length_ = 0;
  select(caret, 0);
  changed();
}

std::optional<Colour> RichTextBox::sel_colour() const {
  return selection_format<Colour>([](const CharFormat& f) -> Colour { return f.colour; });
}

void RichTextBox::set_sel_colour(Colour colour) {
  format_selection([colour](CharFormat& format) { format.colour = colour; });
}

std::optional<bool> RichTextBox::sel_underline() const {
  return selection_format<bool>([](const CharFormat& f) -> bool { return f.underline; });
}

void RichTextBox::set_sel_underline(bool underline) {
  format_selection([underline](CharFormat& format) { format.underline = underline; });
}

std::optional<Alignment> RichTextBox::sel_alignment() const {
  const auto [first, last] = selected_paragraphs();
  const Alignment alignment = content_.alignments[static_cast<size_t>(first)];
  for (int p = first; p <= last; ++p)
    if (content_.alignments[static_cast<size_t>(p)] != alignment) return std::nullopt;
  return alignment;
}

// Whole paragraphs change even when the selection covers only part of them; on_change is not run.
void RichTextBox::set_sel_alignment(Alignment alignment) {
  const auto [first, last] = selected_paragraphs();
  for (int p = first; p <= last; ++p) content_.alignments[static_cast<size_t>(p)] = alignment;
  content_changed();
  notify();
}

int RichTextBox::line_from_char(int position) const {
  const int size = static_cast<int>(content_.text.size());
  return paragraph_of(content_.text, static_cast<size_t>(std::clamp(position, 0, size)));
}

int RichTextBox::line_index(int line) const {
  if (line < 0) return -1;
  const std::string& text = content_.text;
  size_t position = 0;
  for (int found = 0; found < line; ++found) {
    const size_t end = text.find("\r\n", position);
    if (end == std::string::npos) return -1;
    position = end + 2;
  }
  return static_cast<int>(position);
}

void RichTextBox::scroll_to_line(int line) {
  top_line_ = std::clamp(line, 0, std::max(0, line_count() - 1));
  ++scroll_count_;
  notify();
}

void RichTextBox::show_position(int position) {
  shown_position_ = std::clamp(position, 0, static_cast<int>(content_.text.size()));
  ++show_count_;
  notify();
}

void RichTextBox::replace(size_t position, size_t length, std::string_view text, CharFormat format) {
  std::string& old_text = content_.text;
  // Alignment per position (the end included), so that a paragraph split by the edit keeps its
  // alignment on both sides and paragraphs joined by it take the one whose end survives.
  std::vector<Alignment> by_position;
  by_position.reserve(old_text.size() + text.size() + 1);
  size_t paragraph = 0;
  for (size_t k = 0; k <= old_text.size(); ++k) {
    if (k >= 2 && old_text[k - 2] == '\r' && old_text[k - 1] == '\n') ++paragraph;
    by_position.push_back(content_.alignments[paragraph]);
  }
  // The position after the removed bytes decides for the new text. It exists even when the edit
  // reaches the end, as by_position has one entry more than the text.
  const Alignment inserted = by_position[position + length];
  by_position.erase(by_position.begin() + static_cast<long>(position),
                    by_position.begin() + static_cast<long>(position + length));
  by_position.insert(by_position.begin() + static_cast<long>(position), text.size(), inserted);

  old_text.replace(position, length, text);
  auto& formats = content_.formats;
  formats.erase(formats.begin() + static_cast<long>(position),
                formats.begin() + static_cast<long>(position + length));
  formats.insert(formats.begin() + static_cast<long>(position), text.size(), format);

  const std::string& new_text = content_.text;
  content_.alignments.assign(static_cast<size_t>(paragraph_count(new_text)), Alignment::Left);
  paragraph = 0;
  for (size_t k = 0; k <= new_text.size(); ++k) {
    if (k >= 2 && new_text[k - 2] == '\r' && new_text[k - 1] == '\n') ++paragraph;
    // Later positions overwrite earlier ones, so the alignment at a paragraph's end wins: with
    // "ab" left and "cd" right, deleting the CR LF between them leaves L L R R R, and "abcd"
    // becomes right.
    content_.alignments[paragraph] = by_position[k];
  }
  normalise(content_);
  content_changed();
}

void RichTextBox::select(int start, int length) {
  const int size = static_cast<int>(content_.text.size());
  start = std::clamp(start, 0, size);
  length = std::clamp(length, 0, size - start);
  // Also keeps a colour or underline set on an empty selection, which changed() would otherwise
  // overwrite by selecting the same place again.
  if (start == sel_start_ && length == sel_length_) return;
  sel_start_ = start;
  sel_length_ = length;
  if (start > 0)
    insertion_format_ = content_.formats[static_cast<size_t>(start - 1)];
  else if (size > 0)
    insertion_format_ = content_.formats.front();
  insertion_format_.paging = false;
  notify();
  if (on_sel_change) on_sel_change();
}

std::pair<int, int> RichTextBox::selected_paragraphs() const {
  const auto start = static_cast<size_t>(sel_start_);
  // The last selected byte counts, not the position after it: selecting the 4 bytes "ab\r\n" of
  // "ab\r\ncd" touches paragraph 0 alone.
  const size_t last = sel_length_ > 0 ? start + static_cast<size_t>(sel_length_) - 1 : start;
  return {paragraph_of(content_.text, start), paragraph_of(content_.text, last)};
}

template <typename Value>
std::optional<Value> RichTextBox::selection_format(Value (*property)(const CharFormat&)) const {
  if (sel_length_ == 0) return property(insertion_format_);
  const auto first = content_.formats.begin() + sel_start_;
  const Value value = property(*first);
  if (std::all_of(first, first + sel_length_, [&](const CharFormat& f) { return property(f) == value; }))
    return value;
  return std::nullopt;
}

template <typename Apply>
void RichTextBox::format_selection(Apply apply) {
  if (sel_length_ == 0) {
    apply(insertion_format_);
  } else {
    const auto first = content_.formats.begin() + sel_start_;
    std::for_each(first, first + sel_length_, apply);
    // A selection may cut through a CR LF pair; the line feed then goes back to the format of its
    // carriage return.
    normalise(content_);
    content_changed();
  }
  notify();
}

void RichTextBox::content_changed(std::optional<StretchChange> stretch) {
  ++content_revision_;
  last_stretch_ = stretch;
}

void RichTextBox::changed() {
  // Comes first so that on_change finds the selection inside a text that may have become shorter.
  select(sel_start_, sel_length_);
  notify();
  if (on_change) on_change();
}

}  // namespace vellora::ui
