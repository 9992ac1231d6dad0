#pragma once
// The repeat options dialog RptOption: simple or complex repeat search in the braille.

#include "score/settings.h"
#include "ui/buttons.h"
#include "ui/window.h"

namespace vellora {

class RepeatOptionsDialog : public ui::Window {
 public:
  explicit RepeatOptionsDialog(Settings& settings);

  ui::OptionButton simple_repeats_option{this, "Option1", "Repeats"};
  ui::OptionButton complex_repeats_option{this, "Option2", "Repeats"};
  ui::CommandButton ok_button{this, "Command1"};

  // The other choice: the simple search, which is what runs while Complex_Repeats is off.
  bool Simple_Repeats = false;

 private:
  Settings& settings_;
};

}  // namespace vellora
