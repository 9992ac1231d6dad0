#pragma once
// What the other windows ask of the main frame: its palette and edit-action strip, its commands,
// menus, labels and top-bar boxes. The frame stands above every other window, so they reach it
// through these ports, which the application object binds to the frame.

#include <string>

#include "ui/port.h"
#include "ui/window_snapshot.h"

namespace vellora {

namespace ui {
class Label;
class MenuItem;
}  // namespace ui

struct FramePorts : ui::PortGroup {
  using PortGroup::PortGroup;

  // Palette button `n` goes down and its tool, named by Tool2_Key and Tool2_Index, is applied
  // (apply_palette_tool).
  ui::Port<void(int n)> press_palette_button{this, "press_palette_button"};
  // Switch the palette off, and the edit actions off; the edit mode is kept.
  ui::Port<void()> Clear_Buttons{this, "Clear_Buttons"};
  ui::Port<void()> Clear_Tools{this, "Clear_Tools"};
  // Translates the whole score into braille and lays the braille document out.
  ui::Port<void()> Translate_Click{this, "Translate_Click"};
  // True when a translation may replace the braille window's text (asking first when it holds
  // edits saved nowhere).
  ui::Port<bool()> may_replace_braille{this, "may_replace_braille"};
  // Presses the frame's hidden emboss_button.
  ui::Port<void()> emboss{this, "emboss"};
  // A menu entry of the frame by its name, nullptr when it has none.
  ui::Port<ui::MenuItem*(const std::string& name)> find_menu{this, "find_menu"};
  // Enables or disables the entry named `name` in every one of the frame's menus that has it.
  ui::Port<void(const std::string& name, bool enabled)> enable_menu_command{this, "enable_menu_command"};
  // The frame's quantise_indicator: the note of the quantise step in the colour of the current
  // part, or "*" while the pointer places events freely.
  ui::Port<ui::Label&()> status_label{this, "status_label"};
  // The zoom step shown on the top bar (size_label, "100%").
  ui::Port<ui::Label&()> size_label{this, "size_label"};
  // The tempo_box shows `tempo`.
  ui::Port<void(const std::string& tempo)> show_tempo{this, "show_tempo"};
  // The tuplet_button under the palette shows `caption`.
  ui::Port<void(const std::string& caption)> show_tuplet_caption{this, "show_tuplet_caption"};
  // Stops the timer that closes the splash window.
  ui::Port<void()> stop_splash_timer{this, "stop_splash_timer"};
  // The status area: the three captions that change with the window that has the focus, and the
  // values beside them.
  ui::Port<void(const std::string&, const std::string&, const std::string&)> show_status_captions{
      this, "show_status_captions"};
  ui::Port<void(const std::string&, const std::string&, const std::string&)> show_status_values{
      this, "show_status_values"};
  // The frame as a whole: enabled or not while a modal dialog is open, and its controls and menu
  // entries kept and put back when the dialog's changes are given up.
  ui::Port<void(bool enabled)> set_enabled{this, "set_enabled"};
  ui::Port<ui::WindowSnapshot()> take_snapshot{this, "take_snapshot"};
  ui::Port<void(const ui::WindowSnapshot&)> restore_snapshot{this, "restore_snapshot"};
};

}  // namespace vellora
