#pragma once
// Editing a braille text that knows nothing of pages: lines of cells, a caret and a selection, and
// what each key does to them as a desktop text box does it, with the braille window's one rule of
// its own that is not about pages, the re-flow of the caret's line after a key. A test holds the
// braille window, whose page-end marks, filling blanks and number lines come and go as it edits, to
// this editing of its music alone.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vellora::test {

// A place in the lines: a line and a column of its cells, both from 0.
struct TextPlace {
  size_t line = 0;
  size_t column = 0;
  auto operator<=>(const TextPlace&) const = default;
};

struct UnpagedText {
  std::vector<std::string> lines{std::string()};
  TextPlace caret;
  // The selection's other end: the caret itself when nothing is selected.
  TextPlace anchor;

  bool selected() const { return caret != anchor; }

  // A typed character replaces the selection, or goes in at the caret.
  void type(char character);
  // Return breaks the line at the caret, after taking out the selection.
  void split();
  // Backspace and Delete take out the selection, or else the character or the line end before or
  // after the caret.
  void backspace();
  void delete_forward();
  // After a key with nothing selected, the caret's line, when it is longer than the width, is broken
  // once where the window breaks a line (find_line_break), the rest going on a new line indented by
  // the music indent; the caret stays with the character before it.
  void reflow(int32_t line_width, int32_t music_indent);

  // The lines as a reader compares them: without trailing blanks, and without the empty lines that
  // end the text.
  std::vector<std::string> compared_lines() const;

 private:
  void remove(TextPlace from, TextPlace to);
  void remove_selection();
};

}  // namespace vellora::test
