#pragma once
// Keys played on a rich-text box as the desktop delivers them: key-down (whose handler may cancel
// the key or stand another key in for it), key-press for a key that types a character, the box's
// own editing, and key-up when the key is released. The box's editing is the desktop's: typed
// characters replace the selection, Enter makes a line end, Backspace and Delete remove a line end
// as one, the arrows, Home and End move the caret (Up and Down keep the column where they can; with
// Ctrl, Home and End go to the start and the end of the text). With Shift they move one end of the
// selection and keep the other, its anchor, where it is; without Shift, Left and Right take the caret
// to the start and the end of a selection, the others move it from the selection's moving end.

#include <cstdint>
#include <string_view>

#include "ui/rich_text_box.h"

namespace vellora::test {

// Key codes of the keys the scripts use.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyDelete = 46;
// Any punctuation key (it types the character it is given).
inline constexpr int kKeyPunctuation = 192;

class KeyScript {
 public:
  explicit KeyScript(ui::RichTextBox& box) : box_(box) {}

  // A key goes down (or repeats while held); `typed` is the character it types, 0 for none.
  void down(int key_code, int shift = 0, int typed = -1);
  void up(int key_code, int shift = 0);
  void tap(int key_code, int shift = 0, int typed = -1);
  // Taps the key of each character in turn (letters unshifted, as the keyboard gives them).
  void type(std::string_view text);

 private:
  // What the box does for a key that types no character.
  void act(int key_code, int shift);
  // Where a cursor key takes the caret from `from`.
  int moved(int key_code, int shift, int from) const;
  // A cursor key on the caret or the selection.
  void move(int key_code, int shift);
  // What the box does with a typed character.
  void type_character(int character);
  void remove(int from, int to);

  ui::RichTextBox& box_;
  // The box keeps a selection as its start and length only: the end that stays put while Shift
  // and a cursor key move the other is the script's, for the selection the script last made. A
  // selection that is not that one (set from code, or gone with a change of the text) starts anew
  // from its start.
  struct Selection {
    int start = 0;
    int length = 0;
    uint64_t revision = 0;
    bool operator==(const Selection&) const = default;
  };
  Selection made_;
  int anchor_ = 0;
};

// The character a key types by default: letters lower case, Space, Enter and Backspace their
// codes; the cursor keys and Delete none.
int default_character(int key_code);

}  // namespace vellora::test
