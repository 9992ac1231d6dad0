#pragma once
// A rich-text box: text with a colour and underline per character and an alignment per
// paragraph, with no word wrap. Positions count bytes from 0, a paragraph end (CR LF) being two.
// Typed or inserted text takes the insertion format: the format of the character before the
// caret, or the one set on an empty selection.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/control.h"
#include "ui/rich_text.h"

namespace vellora::ui {

class RichTextBox : public Control {
 public:
  RichTextBox(Window* owner, std::string name, int index = -1);

  const RichText& content() const { return content_; }
  const std::string& text() const { return content_.text; }
  // Plain text: every character black and not underlined, every paragraph with the alignment the
  // last paragraph had. Runs the change handler unless the box already holds this text.
  void set_text(const std::string& text);
  // The whole rich content; runs the change handler.
  void set_content(RichText content);
  // Takes the changed stretch of a content that differs from the box's own only there (the box held
  // it as it stood before the change), as set_content would take the whole; runs the change
  // handler.
  void set_content_stretch(const RichText& content, const StretchChange& change);
  // Counts the changes of the content, so that a viewer knows whether it shows the latest one.
  uint64_t content_revision() const { return content_revision_; }
  // The stretch whose replacement made the content from the one before; nothing when the latest
  // change was another.
  const std::optional<StretchChange>& last_stretch() const { return last_stretch_; }

  // The RTF form (see rtf_codec.h).
  std::string text_rtf() const;
  void set_text_rtf(std::string_view rtf);

  // Caret and selection, kept inside the text. Setting the start empties the selection.
  int sel_start() const { return sel_start_; }
  void set_sel_start(int position);
  int sel_length() const { return sel_length_; }
  void set_sel_length(int length);
  std::string sel_text() const;
  // Replaces the selection by text in the insertion format, the caret after it (typing, pasting).
  void set_sel_text(std::string_view text);

  // Formatting of the selection; nothing when it is mixed. On an empty selection the colour and
  // underline are those of the insertion format, the alignment that of the caret's paragraph.
  std::optional<Colour> sel_colour() const;
  void set_sel_colour(Colour colour);
  std::optional<bool> sel_underline() const;
  void set_sel_underline(bool underline);
  std::optional<Alignment> sel_alignment() const;
  void set_sel_alignment(Alignment alignment);

  // The line (from 0) that holds a character position.
  int line_from_char(int position) const;
  // The position of the first character of a line (from 0), -1 when there is no such line; the
  // lines are one more than the line ends, so a text ending with CR LF has an empty last line.
  int line_index(int line) const;
  int line_count() const { return paragraph_count(content_.text); }
  // The line (from 0) shown at the top of the box; scrolling brings a line there, as far as the
  // text below it allows.
  int top_line() const { return top_line_; }
  void scroll_to_line(int line);
  // Counts the scrolls asked for, so that the view scrolls again to a line it has left.
  int scroll_count() const { return scroll_count_; }
  // Scrolls the view as little as it takes to show the line of a position (kept inside the text),
  // and then the caret's line, which always shows: a position some lines below the caret brings
  // those lines into view with it. The caret does not move.
  void show_position(int position);
  int shown_position() const { return shown_position_; }
  // Counts the positions asked for, so that the view shows one again after it has scrolled away.
  int show_count() const { return show_count_; }

  std::function<void()> on_change;
  std::function<void()> on_sel_change;
  std::function<void()> on_click;
  // The handler may change the key: 0 cancels it (it types and moves nothing), another code
  // stands in for it (8 makes it a Backspace).
  std::function<void(int& key_code, int& shift)> on_key_down;
  // The key's character code; the handler may change it, 0 swallows the key.
  std::function<void(int& key_ascii)> on_key_press;
  std::function<void(int key_code, int shift)> on_key_up;
  // Text the user pastes or drops into the box by the widget's own means (a paste key other than
  // the ones the key handlers take, the context menu, the middle mouse button, a drop). When set,
  // the handler puts in what it takes of the text, and the widget inserts nothing itself.
  std::function<void(const std::string& pasted)> on_paste;

 private:
  void replace(size_t position, size_t length, std::string_view text, CharFormat format);
  void select(int start, int length);
  // The selected paragraphs, first and last.
  std::pair<int, int> selected_paragraphs() const;
  // One property of the selection's format; nothing when it is mixed.
  template <typename Value>
  std::optional<Value> selection_format(Value (*property)(const CharFormat&)) const;
  template <typename Apply>
  void format_selection(Apply apply);
  void changed();
  void content_changed(std::optional<StretchChange> stretch = std::nullopt);

  RichText content_;
  uint64_t content_revision_ = 0;
  std::optional<StretchChange> last_stretch_;
  int sel_start_ = 0;
  int sel_length_ = 0;
  CharFormat insertion_format_;
  int top_line_ = 0;
  int scroll_count_ = 0;
  int shown_position_ = 0;
  int show_count_ = 0;
};

}  // namespace vellora::ui
