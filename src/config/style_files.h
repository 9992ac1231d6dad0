#pragma once
// The five braille style files in the program folder: each with its entry in the Braille tab's
// style list and in the Styles menu.

#include <array>

namespace vellora {

struct StyleInfo {
  const char* file;       // the style file, also Style_Name while the style is current
  const char* list_text;  // its entry in settings_dialog.style_box (entries in this order)
  const char* menu_item;  // its entry of the Styles menu
};

inline constexpr std::array<StyleInfo, 5> kStyles{{
    {"Keyboard.sty", "Keyboard", "Kbd_Style"},
    {"Instrumental.sty", "Instrumental", "Inst_Style"},
    {"Lyrics.sty", "Lyrics", "Lyr_Style"},
    {"Single Line.sty", "Single Line", "Sngl_Line"},
    {"User.sty", "User", "Usr"},
}};

}  // namespace vellora
