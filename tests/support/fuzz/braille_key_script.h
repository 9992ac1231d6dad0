#pragma once
// The keys the braille file target edits a loaded file with, read from the file's own bytes: those
// after its last line end (all of them when it has none). The file stays the file it is, and one
// that ends with a line end, as the window saves every file, is only loaded. Each step is a click
// at a place, a tap of a key, or a change of the window's page settings in the settings dialog.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"

namespace vellora::fuzz {

struct BrailleKeyStep {
  enum class Kind { Click, Key, LineWidth, PageLength, Numbering };
  Kind kind = Kind::Key;
  // Click: a line (from 0) and a column (from 0) of it, each taken modulo what the text holds when
  // the click is made.
  int line = 0;
  int column = 0;
  // Key: the key code tapped.
  int key_code = 0;
  // LineWidth (1..60) and PageLength (1..40): the value typed into the box; Numbering flips the
  // check box.
  int value = 0;
};

// At most this many steps are read: every step is checked against the whole text.
inline constexpr std::size_t kMostBrailleKeySteps = 64;

// The steps the file's bytes after its last line end give, byte by byte: a byte's value modulo 15
// names the step (a click, Return, Backspace, Delete, a letter, Space, End, Home, the four arrows,
// the line width, the page length, the page numbering); a click takes three bytes more (the line
// in two, the column in one), a letter (modulo 26), the line width and the page length one more. A
// step whose bytes are cut short is left out.
std::vector<BrailleKeyStep> braille_key_steps(std::string_view file);

// The steps as a transcriber would read them ("click line 3 column 7, Return, width 12"), for a
// finding's message.
std::string describe_braille_key_steps(const std::vector<BrailleKeyStep>& steps);

// The step played on the braille window of the program: a click at its place (clamped to the text
// as it now stands), a key tapped in the braille box, or the settings dialog's box changed as the
// transcriber types into it.
void play_braille_key_step(Application& app, const BrailleKeyStep& step);

}  // namespace vellora::fuzz
