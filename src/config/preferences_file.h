#pragma once
// The preferences file "Vellora.INI" and its snapshot "Defaults.TMP": one format, read by position
// within five sections, read into and written from the settings model. Reading it makes the empty
// score of the stave count and bars per page it names; a file that cannot be read is replaced by
// the built-in defaults.

#include <functional>
#include <string>

#include "config/braille_option_keys.h"
#include "score/layout_registers.h"
#include "score/registers.h"
#include "score/score_document.h"
#include "score/score_tables.h"
#include "score/settings.h"
#include "score/tool_state.h"
#include "ui/dialog_service.h"

namespace vellora {

// The values a reading or the built-in defaults have just set, for the windows that show them.
enum class PreferenceShown {
  ReadingStarts,  // a reading begins: the windows that show the preferences are made ready
  Tempo,
  StaveCount,  // every section read: the stave count, before bar 1 gets its key and time
  AutoBeam,
  TrackMouse,
  ShowParts,
  SizeMarksCleared,  // the Start Size line read: no size is marked
  SizeChosen,        // ... and it named a size of the table: Start_Size
  MidiOut,
  CombineStaves,
  FollowPlayback,
  Clock,
  BrailleFormat,
  StartingMeasureNumber,
  MusicIndent,
  LyricIndent,
  LyricRunoverIndent,
  MeasuresPerSection,
  EmbosserPort,
  LineWidth,
  PageLength,
  EmbosserSectionRead,
  PrinterResolution,
};

// What the windows are told as the preferences change; each may be left empty (no window shows
// the preferences). A failure a window raises ends the reading as a damaged file would.
struct PreferencesShowing {
  std::function<void(PreferenceShown)> shown;
  std::function<void(const BrailleFlagKey&)> braille_flag_shown;
  // Before the message that the defaults are used, which nothing may hide.
  std::function<void()> clear_the_screen;
};

// The settings model, the score made afresh with the working time signature and key, the tie and
// slur tool whose pending points the new score drops, the document's first measure number, and the
// message boxes.
struct PreferencesFileContext {
  Settings& settings;
  ScoreTables& score;
  LayoutRegisters& layout;
  Registers& reg;
  ToolState& tool;
  ScoreDocument& doc;
  ui::DialogService& dialogs;
  PreferencesShowing showing;
};

// The file's text from the settings in force, lines ended by CR LF.
std::string preferences_text(const PreferencesFileContext& ctx);

// Writes the settings in force to the program folder's file `name` ("Vellora.INI" or
// "Defaults.TMP"), replacing it whole. A failure (failure 75) leaves the old file and passes on.
void Defaults_Write_Config(const PreferencesFileContext& ctx, const std::string& name);

// Reads the program folder's file `name` into the settings and makes the score tables afresh and
// empty with each stave's clef, key and time signature in bar 1 of the current page. A file that
// is missing, short or holds a value out of range gets the built-in defaults with a message: for
// "Vellora.INI" the damaged file is kept as "Vellora.INI.bad", the defaults are written and read
// once more (a failure of that passes on), or, where the copy cannot be made, read as they are with
// the damaged file left in its place; for the snapshot the defaults are read as they are and no
// file is written. What a damaged file set before its fault stays wherever the defaults do not
// set it.
void Defaults_Read_Config(const PreferencesFileContext& ctx, const std::string& name);

// The built-in defaults, after the message saying they are used.
void Defaults_Set_Default_Config(const PreferencesFileContext& ctx);

}  // namespace vellora
