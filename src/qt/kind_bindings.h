/*
 * Declares the factories that join a model control to a Qt widget and return the ControlBinding
 * between them. In the list, combo, line and progress bar factories the binding is a plain `new`
 * around a widget just created, and it holds a reference to the model, so the model has to outlive
 * it.
 */
#pragma once
// The binding of each kind of control: each makes its widget as a child of `parent`.

#include <QWidget>

#include "qt/control_binding.h"
#include "ui/buttons.h"
#include "ui/line.h"
#include "ui/list_box.h"
#include "ui/picture_box.h"
#include "ui/progress_bar.h"
#include "ui/rich_text_box.h"
#include "ui/scroll_bar.h"
#include "ui/spin_button.h"
#include "ui/tab_strip.h"
#include "ui/text_box.h"
#include "ui/timer.h"
#include "ui/toolbar.h"

namespace vellora::qt {

ControlBinding* bind_label(WindowBinder& window, ui::Label& label, QWidget& parent);
ControlBinding* bind_frame(WindowBinder& window, ui::Frame& frame, QWidget& parent);
ControlBinding* bind_command_button(WindowBinder& window, ui::CommandButton& button, QWidget& parent);
ControlBinding* bind_check_box(WindowBinder& window, ui::CheckBox& box, QWidget& parent);
ControlBinding* bind_option_button(WindowBinder& window, ui::OptionButton& button, QWidget& parent);
ControlBinding* bind_text_box(WindowBinder& window, ui::TextBox& box, QWidget& parent);
ControlBinding* bind_rich_text_box(WindowBinder& window, ui::RichTextBox& box, QWidget& parent);
ControlBinding* bind_list_box(WindowBinder& window, ui::ListBox& list, QWidget& parent);
// Whether the box can be typed in is read from the combo's style once, at binding; a later change
// of style does not reach the widget.
ControlBinding* bind_combo_box(WindowBinder& window, ui::ComboBox& combo, QWidget& parent);
ControlBinding* bind_scroll_bar(WindowBinder& window, ui::ScrollBar& bar, QWidget& parent);
ControlBinding* bind_picture_box(WindowBinder& window, ui::PictureBox& picture, QWidget& parent);
// A timer has no widget and runs whether or not its window has any: `owner` owns the binding.
ControlBinding* bind_timer(WindowBinder& window, ui::Timer& timer, QObject& owner);
ControlBinding* bind_tab_strip(WindowBinder& window, ui::TabStrip& strip, QWidget& parent);
ControlBinding* bind_spin_button(WindowBinder& window, ui::SpinButton& spin, QWidget& parent);
// `parent` should be the picture's widget: the overlay takes its whole rectangle and follows its
// resizes.
ControlBinding* bind_line(WindowBinder& window, ui::Line& line, QWidget& parent);
// The widget counts in hundredths, so a value of 0.25 becomes step 25.
ControlBinding* bind_progress_bar(WindowBinder& window, ui::ProgressBar& bar, QWidget& parent);
ControlBinding* bind_toolbar(WindowBinder& window, ui::Toolbar& toolbar, QWidget& parent);

}  // namespace vellora::qt
