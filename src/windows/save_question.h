#pragma once

namespace vellora {

class Application;

// The question before work is replaced or emptied: "Save Current Work?" with Yes, No and Cancel.
// Yes runs the save commands of the score and of the braille. Returns false for Cancel.
bool ask_to_save_current_work(Application& app);

}  // namespace vellora
