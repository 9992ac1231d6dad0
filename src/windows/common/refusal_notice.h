#pragma once
// A refusal given by a handler that runs at every key release, shown once while it stands. The
// release of the key that closes the message box comes to that same handler, which would otherwise
// show the box again at once, and again at every close.

#include <string>

#include "ui/dialog_service.h"

namespace vellora {

class RefusalNotice {
 public:
  // Shows the refusal unless it is the one shown last. An empty refusal (the handler took what it
  // asked for) lets the next one show again.
  void show(ui::DialogService& dialogs, const std::string& refusal);

 private:
  std::string shown_;
};

}  // namespace vellora
