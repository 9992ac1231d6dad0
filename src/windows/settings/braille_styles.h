#pragma once
// The five braille styles: named sets of the braille format options, each kept in a style file of
// 20 lines in the program folder, chosen from the Styles menu or the Braille tab's style list.

#include <string_view>

#include "config/style_file.h"
#include "config/style_files.h"
#include "windows/settings/settings_context.h"

namespace vellora {

// The style file's reading (config/style_file.h) for the running program, the Braille tab's
// controls following each value it sets.
StyleFileContext style_file_context(const PreferencesContext& ctx);

// Loads the style file named by Style_Name into the settings and the Braille tab's controls,
// with what the style asks besides (Single Line sets Single_Line_Style; Lyrics and Single Line
// disable the measures-per-section box), so that a reload after File New keeps the style whole.
// With no style current it only clears Single_Line_Style and enables the measures-per-section
// box. Returns false when the file is missing, unreadable or shorter than 20 lines: then nothing
// is changed and the user is told.
bool Defaults_Read_Style(const PreferencesContext& ctx);

// Writes the options in force into the file of the current style and confirms it; says so when
// the file cannot be written. Does nothing while no style is current.
void Defaults_Write_Style(const PreferencesContext& ctx);

// One Styles command: makes style `index` current, loads it, selects it in the dialog's list,
// checks its menu entry and translates. Returns false when the load failed; the style in force
// then stays, under its own name.
bool run_style_command(const PreferencesContext& ctx, int index);

}  // namespace vellora
