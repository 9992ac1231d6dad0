#pragma once
// What a screen reader calls each control of a window: its caption, its tooltip, or the label
// beside it; never its value, which the reader speaks on its own.

#include <QString>
#include <map>
#include <vector>

#include "ui/window.h"

namespace vellora::qt {

struct ControlName {
  QString name;
  // The label the name comes from, whose mnemonic moves the focus to the control; null for none.
  const ui::Control* label = nullptr;
};

// The names of the window's controls. A check box or option button without a caption is named by
// the label standing at its right, where its caption would stand, or else at its left; any other
// control by the label
// at its left on the same row, or else by the label before it in the tab order that names nothing
// else. A label that shows a value is named by its caption label and its value together ("Page: 3").
// A caption drawn in the music font is a picture: its tooltip names it. A control left without
// a name takes the window's caption, and a window without one the program's title.
std::map<const ui::Control*, ControlName> control_names(const ui::Window& window);

// The window's controls in their tab order.
std::vector<ui::Control*> controls_in_tab_order(const ui::Window& window);

// The window's name: its caption, or the program's title for a window without one.
QString window_name(const ui::Window& window);

}  // namespace vellora::qt
