#pragma once
// The accessible interfaces the front end gives where Qt's own would mislead a screen reader: an
// option button whose group the program keeps (not Qt) is still a radio button, a list is named by
// its label, its value being spoken as its value, a spin button is one spin box, and a window's
// status area is its status bar, and a list that shows a model of its own (a folder's files) has
// the items it shows, and a dialog is a dialog.

class QWidget;

namespace vellora::qt {

// Installs the interfaces for the application.
void install_accessible_widgets();

// A top-level window that a screen reader is to meet as a dialog, not as a frame of the program.
void present_as_dialog(QWidget& window);

}  // namespace vellora::qt
