#pragma once
// What the main frame's commands work with: the score model and document, the translation's
// state, the windows its menus open, and the contexts of the subsystems its file commands and the
// Translate command run. The main frame is made before the other windows, so it takes each
// subsystem's context when a command runs, from the application object.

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
class ProgressWindow;
class SettingsDialog;
struct PreferencesContext;

struct MainFrameContext {
  ScoreDocument& doc;
  ToolState& tool;
  Registers& reg;
  ui::DialogService& dialogs;
  platform::Help& help;
  NotationWindow& Form1;
  BrailleWindow& Form2;
  SettingsDialog& Form3;
  PartsWindow& Parts;
  AboutWindow& AboutVel;
  ProgressWindow& MidiInfo;
  std::function<EditContext()> edit;
  std::function<BrailleLayoutContext()> braille_layout;
  std::function<ScoreFileContext()> score_file;
  std::function<BrailleFileContext()> braille_file;
  std::function<MidiImportContext()> midi_import;
  std::function<NiffContext()> niff;
  std::function<SaveQuestionContext()> save_question;
  std::function<EmbossContext()> emboss;
  // The braille layout of the translated bars into the braille window (replaceable in tests).
  std::function<void()>& Build_Braille_Page_Lyrics;
  // How many stave pictures the notation window holds; the text clipboard; the braille caret link.
  NotationRegisters& notation_draw;
  platform::Clipboard& clipboard;
  WindowPorts& window_ports;
  // The event dialogs the Tools menu opens.
  FingeringDialog& Fingering;
  LyricsWindow& LyricsFrm;
  TupletRatioDialog& TupletRatio;
  EventInfoDialog& Form4;
  DynamicsDialog& Dynamics;
  // The option flags, the MIDI output and playback.
  Settings& settings;
  bool& SixKeyOn;
  MidiState& midi_state;
  std::function<MidiPortContext()> midi_port;
  std::function<PlaybackContext()> playback;
  // The installed printers and PDF files, and what printing a page of the score needs.
  platform::Printers& printers;
  std::function<SheetPrinting()> sheet_printing;
};

}  // namespace vellora
