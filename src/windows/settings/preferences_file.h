#pragma once
// The preferences file read and written for the running program: the settings model is read and
// written by config/preferences_file.h, and the windows that show the preferences (the settings
// dialog's boxes, the main frame's menu checks and size label, the splash window) follow each value
// the reading or the built-in defaults set, the moment it is set.

#include <string>

#include "config/preferences_file.h"
#include "windows/settings/settings_context.h"

namespace vellora {

// The preferences file's context for the running program, its windows showing what changes.
PreferencesFileContext preferences_file_context(const PreferencesContext& ctx);

// config/preferences_file.h's procedures with the windows following.
std::string preferences_text(const PreferencesContext& ctx);
void Defaults_Write_Config(const PreferencesContext& ctx, const std::string& name);
void Defaults_Read_Config(const PreferencesContext& ctx, const std::string& name);
void Defaults_Set_Default_Config(const PreferencesContext& ctx);

}  // namespace vellora
