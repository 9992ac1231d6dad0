#pragma once
// The accessible interfaces the front end gives where Qt's own would mislead a screen reader: an
// option button whose group the program keeps (not Qt) is still a radio button, a list is named by
// its label, its value being spoken as its value, and a spin button is one spin box.

namespace vellora::qt {

// Installs the interfaces for the application.
void install_accessible_widgets();

}  // namespace vellora::qt
