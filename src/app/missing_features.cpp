// The ports whose subsystems the program does not have yet, bound in this one place to nothing.
// Each names the feature that will bind it; the README lists the same features as not done yet.

#include "app/application.h"

namespace vellora {

void Application::bind_missing_features() {
  // MIDI output and playback: no device is opened and no note sounds.
  edit_ports.Midi_Midi_Sound_Note = [] {};
  edit_ports.Midi_Open = [] {};
  edit_ports.Midi_Close = [] {};
  edit_ports.Midi_Midi_On = [] {};
  edit_ports.Midi_Midi_Off = [] {};
  // Braille and notation links: Goto Page and Goto Bar leave the braille caret where it is.
  window_ports.LinkBtoN = [] {};
  // Event dialogs: the Event Info, articulation, lyric, dynamics, fingering and page marking
  // dialogs do not open from the stave views, so none is ever open.
  stave_view_ports.show_event_info = [](const EventInfoFill&) {};
  stave_view_ports.show_articulation = [] {};
  stave_view_ports.show_lyrics = [](int16_t, int16_t, const std::string&) {};
  stave_view_ports.show_dynamics = [] {};
  stave_view_ports.show_fingering = [] {};
  stave_view_ports.show_page_marking = [] {};
  stave_view_ports.entry_dialog_open = [] { return false; };
  stave_view_ports.fingering_open = [] { return false; };
  // Playback: there is no stop window to hide.
  stave_view_ports.hide_stop_window = [] {};
  // Braille and notation links: a click in the notation does not move the braille caret.
  stave_view_ports.LinkBtoN = [] {};
  // The main frame's status area: the position under the mouse is not shown.
  stave_view_ports.show_notation_captions = [] {};
  stave_view_ports.show_position = [](const PositionStatus&) {};
}

}  // namespace vellora
