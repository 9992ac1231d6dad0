#pragma once
// The numbers of the braille and embosser settings that a preferences or style file holds, with
// the ranges the settings dialog keeps them in. A file's value out of its range is not taken: the
// setting gets its default, and the user is told which value was replaced.

#include <string>

#include "ui/dialog_service.h"

namespace vellora {

// The value as read when it is in the range of the setting named by key ("Line Width", "Lyric
// Indent", ...); otherwise the setting's default, after a warning naming the file. A key with no
// range keeps its value.
std::string checked_setting(ui::DialogService& dialogs, const std::string& file, const std::string& key,
                            const std::string& value);

}  // namespace vellora
