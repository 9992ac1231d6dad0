#pragma once

#include <functional>

#include "ui/dialog_service.h"

namespace vellora {

// What the question works with: the message box, and the save commands of the score file and of
// the braille music file (bound by the application object).
struct SaveQuestionContext {
  ui::DialogService& dialogs;
  std::function<void()> Save_Score_File;
  std::function<void()> Save_Braille_File;
};

// The question before work is replaced or emptied: "Save Current Work?" with Yes, No and Cancel.
// Yes runs the save commands of the score and of the braille. Returns false for Cancel.
bool ask_to_save_current_work(const SaveQuestionContext& ctx);

}  // namespace vellora
