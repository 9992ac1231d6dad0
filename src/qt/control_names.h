#pragma once
// What a screen reader calls each control of a window: its caption, its tooltip, or the label
// beside it; never its value, which the reader speaks on its own, nor a sign or the window's
// caption.

#include <QString>
#include <map>
#include <vector>

#include "ui/text_box.h"
#include "ui/window.h"

namespace vellora::qt {

struct ControlName {
  QString name;
  // The label the name comes from, whose mnemonic moves the focus to the control; null for none.
  const ui::Control* label = nullptr;
  // What the reader says after the name: what a picture box says of itself, or the tooltip, or a
  // value the caption shows when that is no name, or the hint a label gives.
  QString description;
  // The label whose caption is that hint, for a box that its tooltip names; null for none.
  const ui::Control* hint = nullptr;
};

// The names of the window's controls. A check box or option button without a caption is named by
// the label standing at its right, where its caption would stand, or else at its left; any other
// control by the label at its left on the same row, or else by the label before it in the tab
// order that names nothing else, or else by the caption of the frame it stands in; boxes a label
// caption would name alike are told apart by the check box or option button heading each. A spin button
// is named with the box it steps, its buddy. A label that shows a value is named by its caption
// label and its value together ("Page: 3", "Beat: blank" while it shows none). A caption drawn in the music
// font is a picture, and a caption without a letter a value or a sign ("1:1", "..."): the tooltip names such
// a control; a box its tooltip names is described by the label before it in the tab order that names
// nothing else (a hint on what to type). A picture box draws no caption: the one the program gives it
// describes what it shows now (a stave view tells where its cursor stands). A control left without a name
// takes the window's caption, and a window without one the program's title.
std::map<const ui::Control*, ControlName> control_names(const ui::Window& window);

// The window's controls in their tab order.
std::vector<ui::Control*> controls_in_tab_order(const ui::Window& window);

// The window's name: its caption, or the program's title for a window without one.
QString window_name(const ui::Window& window);

// Whether a screen reader meets the window as a dialog: a window of its own with a border, as every
// one the menus, keys and buttons open is; not the main frame or a document window, nor the
// borderless splash and stop window.
bool is_dialog(const ui::Window& window);

// What a control's caption shows as a reader says it: the caption, or for one in the music font
// the words of its note values.
QString spoken_caption(const ui::Control& control);

// What a text box holds as a reader says it: its text, or for a box in the music font the words of
// the signs it draws (a symbol, note values), where they have words.
QString spoken_text(const ui::TextBox& box);

// The box a spin button steps, its buddy: the text box standing just before it on its row; null
// for a spin without one.
ui::Control* spin_buddy(const ui::Control& spin);
// The label standing just before a spin button without a buddy that shows the value it steps (a
// caption without a letter, "100%"); null for none.
ui::Control* spin_value_label(const ui::Control& spin);

}  // namespace vellora::qt
