#pragma once
// Everything of the program a command may read or leave behind, taken whole so that two moments
// can be compared: every value the application object owns (score, registers, settings, tool,
// layout and translation state...), every window's controls, menus, caption and visibility, the
// stave views' places and what is drawn in each, the braille window's text and document, the file
// open and the clipboard. What the user was told (the dialogs' records) and the program folder are
// not in it: the session keeps those apart.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "support/fuzz/program_parts.h"
#include "support/fuzz/stave_view_places.h"
#include "ui/recording_canvas.h"
#include "ui/window.h"

namespace vellora::fuzz {

class ProgramState {
 public:
  static std::unique_ptr<ProgramState> take(Application& app, const std::string& clipboard);
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  // The first part of the program (named) that does not stand as taken, or nothing.
  std::optional<std::string> difference(Application& app, const std::string& clipboard) const;
  // The parts a put-back sets in which this state and `other` differ. The controls count as one
  // part where any window's menus differ, or its controls in anything but what they hold;
  // controls that differ only in what they hold are listed by controls_unlike.
  ProgramParts parts_unlike(const ProgramState& other) const;
  // A control by its window's place in the program's windows and its own place in its window.
  struct ControlPlace {
    std::size_t window, control;
  };
  std::vector<ControlPlace> controls_unlike(const ProgramState& other) const;
  // Puts back what the controls at `places` held when this state was taken, running no handler.
  void put_back_controls(Application& app, const std::vector<ControlPlace>& places) const;
  // Puts back the values of `parts` as they were when this state was taken (not the controls).
  void put_back_values(Application& app, const ProgramParts& parts) const;

 private:
  explicit ProgramState(Application& app);

  ScoreTables score;
  Registers reg;
  LayoutRegisters layout;
  ToolState tool;
  RhythmToolState rhythm;
  SixKeyState six_key;
  WarningBatchState warnings;
  Settings settings;
  BrailleMusicState braille_music;
  NiffReadState niff;
  ScoreDocument doc;
  NotationRegisters notation_draw;
  PrintRegisters print_geometry;
  MidiState midi_state;
  BrailleDocument braille_document;
  ui::CommonDialog file_dialog;
  // The layout and the progress report hold ports: their copies stand among ports of their own.
  ui::PortSet copies_ports{};
  BrailleLayout braille_layout{copies_ports};
  ProgressReport progress{copies_ports};
  // A control by its name and place in its array: a view unloaded and made again is another
  // object holding the same. Its change stamp as taken tells a look that finds the same stamp
  // that nothing of it changed since, without comparing.
  struct ControlHolding {
    std::string name;
    int index;
    ui::Geometry geometry;
    ui::ControlState state;
    uint64_t change_stamp;
  };
  struct MenuHolding {
    std::string name;
    bool checked, enabled, visible;
    bool operator==(const MenuHolding&) const = default;
  };
  struct WindowHolding {
    std::string caption;
    bool visible;
    std::vector<ControlHolding> controls;
    std::vector<MenuHolding> menus;
  };
  static WindowHolding holding(const ui::Window& window);
  // Whether `window` holds what `held` took, compared as it is walked, each control's state in
  // place, without a copy.
  static bool holds(const ui::Window& window, const WindowHolding& held);
  std::vector<WindowHolding> windows;
  StaveViewPlaces stave_views;
  std::vector<std::vector<ui::DrawOp>> drawings;
  ui::RichText braille_text;
  std::string file_path;
  std::string clipboard;
};

}  // namespace vellora::fuzz
