// The main frame's option toggles, the MIDI port and Play buttons with their menu entries, and the
// two editor buttons of the top bar.

#include <string>

#include "windows/braille/braille_window.h"
#include "windows/frame/main_frame.h"
#include "windows/notation/notation_window.h"

namespace vellora {

namespace {

// The top bar's buttons stand after the note-value indicator.
constexpr int32_t kTopButtonsLeft = 6600;  // right of the tempo box
constexpr int32_t kTopButtonWidth = 900;

enum class Editor { Notation, Braille };

// An editor's button: that editor alone and maximised when it shows already or the other one is
// hidden; otherwise both editors, tiled, the braille window shown last and so active. Tiled, a
// window is maximised no longer, as with View Both: View Score or Braille then fills the frame
// with its window again.
void show_editor(ui::Window& frame, ui::Window& notation, ui::Window& braille, Editor pressed) {
  ui::Window& editor = pressed == Editor::Notation ? notation : braille;
  ui::Window& other = pressed == Editor::Notation ? braille : notation;
  if (editor.visible() || !other.visible()) {
    other.hide();
    editor.set_window_state(ui::WindowState::Maximized);
    editor.show();
  } else {
    for (ui::Window* window : {&notation, &braille}) {
      window->set_window_state(ui::WindowState::Normal);
      window->show();
    }
    frame.arrange(ui::Arrangement::TileHorizontal);
  }
}

}  // namespace

void MainFrame::declare_option_commands() {
  // Each entry flips its flag and its check mark together.
  struct Toggle {
    const char* entry;
    bool* flag;
  };
  const Toggle toggles[] = {
      {"Autobeam", &ctx_.options.settings.Auto_Beam},
      {"StaveTrack", &ctx_.options.settings.Track_Mouse},
      {"partcolors", &ctx_.options.settings.Show_Parts},
      {"Imm_Trans", &ctx_.options.settings.Immediate_Translation},
      {"SixK", &ctx_.options.SixKeyOn},
      {"Combine_Staves", &ctx_.options.settings.Combine_Staves_On},
      {"Track_Playback", &ctx_.options.settings.Follow_Playback},
      {"clock", &ctx_.options.settings.Clock_Enabled},
  };
  for (const Toggle& toggle : toggles) {
    ui::MenuItem* item = find_menu(toggle.entry);
    if (item == nullptr) continue;
    const std::string entry = toggle.entry;
    bool* flag = toggle.flag;
    item->on_click = [this, item, flag, entry] {
      *flag = !*flag;
      item->set_checked(*flag);
      // Show Parts recolours the page at once; Immediate Translation translates when it comes on.
      if (entry == "partcolors") ctx_.options.ports.redraw_page();
      if (entry == "Imm_Trans" && *flag) Translate_Click();
    };
  }

  int32_t left = kTopButtonsLeft;
  struct TopButton {
    ui::CommandButton& button;
    const char* caption;
    const char* tooltip;
  };
  for (const TopButton& b : {TopButton{play_button, "Play", "Play Music"},
                             TopButton{midi_port_button, "midi", "Enable/Disable MIDI Port"},
                             TopButton{notation_editor_button, "Notation", "Notation Editor"},
                             TopButton{braille_editor_button, "Braille", "Braille Editor"}}) {
    b.button.set_geometry({left, 150, kTopButtonWidth, 375});
    b.button.set_caption(b.caption);
    b.button.set_tooltip(b.tooltip);
    left += kTopButtonWidth + 60;
  }
  midi_port_button.set_back_colour(kPortClosedColour);
  play_button.on_click = [this] { play_button_click(); };
  midi_port_button.on_click = [this] { midi_port_button_click(); };
  notation_editor_button.on_click = [this] { notation_editor_button_click(); };
  braille_editor_button.on_click = [this] { braille_editor_button_click(); };
  if (ui::MenuItem* item = find_menu("MidiOut")) item->on_click = [this] { midi_port_button.click(); };
  if (ui::MenuItem* item = find_menu("Play")) item->on_click = [this] { play_button.click(); };
}

void MainFrame::play_button_click() { Play_Click(ctx_.playback.playback()); }

void MainFrame::midi_port_button_click() {
  MidiState& state = ctx_.playback.midi_state;
  state.Midi_Enabled = static_cast<int16_t>(state.Midi_Enabled ^ 1);
  ui::MenuItem* entry = find_menu("MidiOut");
  const MidiPortContext port = ctx_.playback.midi_port();
  const bool on = state.Midi_Enabled == 1;
  if (on) {
    Midi_Midi_On(port);
    play_button.set_enabled(true);
  } else {
    Midi_Midi_Off(port);
  }
  // MIDI Out follows the button's press, whatever opening the port made of it; the menu shows it.
  ctx_.options.settings.devices.Midi_Out = on;
  if (entry != nullptr) entry->set_checked(on);
}

void MainFrame::notation_editor_button_click() {
  show_editor(*this, ctx_.notation_window, ctx_.braille_window, Editor::Notation);
}

void MainFrame::braille_editor_button_click() {
  show_editor(*this, ctx_.notation_window, ctx_.braille_window, Editor::Braille);
}

}  // namespace vellora
