#pragma once
// The preferences file "Vellora.INI" and its snapshot "Defaults.TMP": one format, read by position
// within five sections. Reading it makes the empty score of the stave count and bars per page it
// names; a file that cannot be read is replaced by the built-in defaults.

#include <string>

#include "windows/settings/settings_context.h"

namespace vellora {

// The file's text from the settings in force, lines ended by CR LF.
std::string preferences_text(const PreferencesContext& ctx);

// Writes the settings in force to the program folder's file `name` ("Vellora.INI" or
// "Defaults.TMP"), replacing it whole. A failure (failure 75) leaves the old file and passes on.
void Defaults_Write_Config(const PreferencesContext& ctx, const std::string& name);

// Reads the program folder's file `name` into the settings, the menu checks and the settings
// dialog's controls, and makes the score tables afresh and empty with each stave's clef, key and
// time signature in bar 1 of the current page. A file that is missing, short or holds a value
// out of range gets the built-in defaults with a message: for "Vellora.INI" the damaged file is
// kept as "Vellora.INI.bad", the defaults are written and read once more (a failure of that
// passes on); for the snapshot the defaults are read as they are and no file is written.
void Defaults_Read_Config(const PreferencesContext& ctx, const std::string& name);

// The built-in defaults, after the message saying they are used.
void Defaults_Set_Default_Config(const PreferencesContext& ctx);

}  // namespace vellora
