#pragma once
// What the main frame works with: for itself, the windows it arranges and opens and the tool state
// its palette sets; for each group of its commands, a context holding just the subsystems and
// windows that group drives. The main frame is made before the other windows, so a command takes
// its subsystem's context when it runs, from the application object.

#include <functional>

#include "braille/layout/braille_layout_context.h"
#include "braille/text/braille_file_context.h"
#include "editing/edit_context.h"
#include "emboss/emboss_context.h"
#include "midi/midi_import_context.h"
#include "niff/niff_context.h"
#include "notation/notation_context.h"
#include "platform/platform.h"
#include "playback/midi_port.h"
#include "playback/score_playback.h"
#include "print/sheet_printing.h"
#include "scorefile/score_file_context.h"
#include "windows/common/save_question.h"
#include "windows/common/window_ports.h"

namespace vellora {

class AboutWindow;
class DynamicsDialog;
class EventInfoDialog;
class FingeringDialog;
class LyricsWindow;
class TupletRatioDialog;
class BrailleWindow;
class NotationWindow;
class PartsWindow;
class SettingsDialog;

// The File menu: the score, braille, MIDI and NIFF files, embossing and the preferences file. A
// MIDI import replaces the score, so the braille marks of the score before go (braille_music).
struct FileCommandsContext {
  std::function<ScoreFileContext()> score_file;
  std::function<BrailleFileContext()> braille_file;
  std::function<MidiImportContext()> midi_import;
  std::function<NiffContext()> niff;
  std::function<SaveQuestionContext()> save_question;
  std::function<EmbossContext()> emboss;
  BrailleMusicState& braille_music;
  ui::DialogService& dialogs;
};

// The Edit menu and Tools Rebuild Score: the notation block and undo through the edit context, the
// braille window's selection through the text clipboard.
struct EditCommandsContext {
  std::function<EditContext()> edit;
  const int16_t& Active_Editor;
  BrailleWindow& braille_window;
  platform::Clipboard& clipboard;
  ui::DialogService& dialogs;
};

// The sizes, the Goto commands, the quantise spin and the tempo box: the picture size and tempo
// settings, the score's bars, the current page and bar, the page redrawn, the stave pictures of
// the notation window and the braille window's font, the score's first bar number, and the
// braille caret link after a Goto.
struct ViewCommandsContext {
  Settings& settings;
  ScoreTables& score;
  EditPorts& ports;
  Registers& reg;
  ToolState& tool;
  NotationRegisters& notation_draw;
  NotationWindow& notation_window;
  BrailleWindow& braille_window;
  // The score's first measure number, which Goto Bar counts from (the settings dialog's "Start Bar
  // Number" edits it).
  const ScoreDocument& doc;
  PartsWindow& Parts;
  WindowPorts& window_ports;
  ui::DialogService& dialogs;
};

// File Print: the installed printers and PDF files, the settings that hold the list of printers
// and the printers chosen on the Printer and Embosser tabs, the page printed and what printing a
// page of the score needs.
struct PrintCommandContext {
  std::function<SheetPrinting()> sheet_printing;
  platform::Printers& printers;
  Settings& settings;
  int16_t& Current_Page;
  ui::DialogService& dialogs;
};

// Translate: the braille translation and layout, and the braille window it fills (the notation
// window gives way to it).
struct TranslateCommandContext {
  std::function<BrailleLayoutContext()> braille_layout;
  // The braille layout of the translated bars into the braille window (replaceable in tests).
  std::function<void()>& Build_Braille_Page_Lyrics;
  BrailleWindow& braille_window;
  NotationWindow& notation_window;
  ui::DialogService& dialogs;
};

// Play and the MIDI port button.
struct PlaybackCommandsContext {
  MidiState& midi_state;
  std::function<MidiPortContext()> midi_port;
  std::function<PlaybackContext()> playback;
};

// The option toggles of the View, Options and MIDI menus; Show Parts redraws the page.
struct OptionCommandsContext {
  Settings& settings;
  bool& SixKeyOn;
  EditPorts& ports;
};

struct MainFrameContext {
  // The path of the current file and the program's arguments.
  ScoreDocument& doc;
  // What the palette, the edit-action strip and the part buttons set, the current slot they clear,
  // the stave pictures' mouse pointers, the part colours, and a part assigned to a selected block.
  ToolState& tool;
  int16_t& Current_Slot;
  std::function<EditContext()> edit;
  // The document windows the frame arranges.
  NotationWindow& notation_window;
  BrailleWindow& braille_window;
  // The windows its menus open: the settings dialog (on a tab, with the preferences, styles and the
  // title page), the parts, the about box, the event dialogs, and the help.
  SettingsDialog& settings_dialog;
  PartsWindow& Parts;
  AboutWindow& AboutVel;
  FingeringDialog& Fingering;
  LyricsWindow& LyricsFrm;
  TupletRatioDialog& TupletRatio;
  EventInfoDialog& event_info_dialog;
  DynamicsDialog& Dynamics;
  platform::Help& help;

  FileCommandsContext file;
  EditCommandsContext editing;
  ViewCommandsContext view;
  PrintCommandContext print;
  TranslateCommandContext translate;
  PlaybackCommandsContext playback;
  OptionCommandsContext options;
};

}  // namespace vellora
