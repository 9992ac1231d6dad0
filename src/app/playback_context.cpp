// The MIDI output's, the entered note's and playback's contexts, and the ports they call.

#include "app/application.h"

namespace vellora {

// The two functions let the MIDI code show its state on the main frame without knowing the frame.
MidiPortContext Application::midi_port_context() {
  return MidiPortContext{platform.midi,
                         midi_state,
                         settings.Midi_Device_Id,
                         [this](ui::Colour colour) { main_frame.midi_port_button.set_back_colour(colour); },
                         [this](bool on) {
                           // The setting and the menu's check mark change together, so the menu
                           // shows what the settings hold.
                           settings.devices.Midi_Out = on;
                           main_frame.find_menu("MidiOut")->set_checked(on);
                         },
                         dialogs};
}

// The last two functions start and stop the timer that ends an entered note; when it fires,
// Midi_Note_Off_Due runs with a context made the same way.
SoundNoteContext Application::sound_note_context() {
  return SoundNoteContext{model_context(),
                          doc.Stave_Table,
                          notation_draw.Drag_Transpose,
                          platform.midi,
                          midi_state,
                          [this](int milliseconds) {
                            // The interval is set before the timer is switched on, so that it runs
                            // for this note's length and not for the one before.
                            stop_window.NoteOffTimer.set_interval_ms(milliseconds);
                            stop_window.NoteOffTimer.set_enabled(true);
                          },
                          [this] { stop_window.NoteOffTimer.set_enabled(false); }};
}

PlaybackContext Application::playback_context() {
  return PlaybackContext{notation_context(), doc.Stave_Table, platform.midi,
                         platform.clock,     midi_state,      playback_ports};
}

// The MIDI port's context is passed as a function, so it is built only when the stop window needs
// it.
StopWindowContext Application::stop_window_context() {
  return StopWindowContext{midi_state,
                           main_frame,
                           main_frame.play_button,
                           notation_window.playback_cursors,
                           notation_draw.Stave_Pictures,
                           [this] { return midi_port_context(); }};
}

// Fills the MIDI entries of edit_ports and the ports playback calls. The MIDI calls build their
// context each time, so Midi_Device_Id is read from the settings anew.
void Application::bind_playback_ports() {
  EditPorts& p = edit_ports;
  p.Midi_Open = [this] { vellora::Midi_Open(midi_port_context()); };
  p.Midi_Close = [this] { vellora::Midi_Close(midi_port_context()); };
  p.Midi_Midi_On = [this] { vellora::Midi_Midi_On(midi_port_context()); };
  p.Midi_Midi_Off = [this] { vellora::Midi_Midi_Off(midi_port_context()); };
  // The length is passed on by reference, so a change made while sounding the note reaches the
  // caller's own variable.
  p.Midi_Midi_Sound_Note = [this](float& length) {
    vellora::Midi_Midi_Sound_Note(sound_note_context(), length);
  };
  stop_window.NoteOffTimer.on_timer = [this] { Midi_Note_Off_Due(sound_note_context()); };
  // Headless there is no window system to let run; the front end puts its own here.
  playback_ports.yield = [] {};
  // count is a point on the platform's clock, not a length of time.
  playback_ports.wait_until = [this](int64_t count) { platform.clock.sleep_until(count); };
  // A visible braille window takes the focus, and the notation window is then not activated at
  // all.
  playback_ports.give_focus = [this] {
    if (braille_window.visible()) {
      braille_window.activate();
      braille_window.braille_box.set_focus();
      return;
    }
    notation_window.activate();
    // If Current_Line is 3 and view 3 is not loaded, line becomes 0. If view 0 is not loaded
    // either, the window is activated but no view gets the focus.
    const int line = notation_window.stave_views.loaded(reg.Current_Line) ? reg.Current_Line : 0;
    if (notation_window.stave_views.loaded(line)) notation_window.stave_views(line).set_focus();
  };
  playback_ports.enable_frame = [this](bool enabled) { main_frame.set_enabled(enabled); };
  playback_ports.enable_play = [this](bool enabled) { main_frame.play_button.set_enabled(enabled); };
  playback_ports.enable_stop = [this](bool enabled) { stop_window.stop_button.set_enabled(enabled); };
  playback_ports.show_stop_window = [this] { stop_window.show(); };
  playback_ports.hide_stop_window = [this] { stop_window.hide(); };
  playback_ports.show_clock = [this](const std::string& time) { stop_window.clock_label.set_caption(time); };
  // This goes through frame_ports, so bind_frame_ports must have run before playback shows a
  // tempo.
  playback_ports.show_tempo = [this](const std::string& tempo) { frame_ports.show_tempo(tempo); };
  playback_ports.ink_staves_black = [this] {
    notation_window.stave_views.for_each(
        [](int, ui::PictureBox& picture) { picture.graphics().ForeColor = ui::kBlack; });
  };
  playback_ports.show_cursor = [this](int line, double x) { notation_window.show_playback_cursor(line, x); };
  playback_ports.hide_cursor = [this](int line) { notation_window.hide_playback_cursor(line); };
  // The height of view 0 stands for all the staves, so that view has to be loaded when this is
  // called.
  playback_ports.stave_picture_height = [this] {
    return static_cast<double>(notation_window.stave_views(0).geometry().height);
  };
  playback_ports.scroll_max = [this] { return notation_window.vertical_scroll_bar.max(); };
  // set_range takes both ends, so the present minimum is passed back in and only the maximum
  // changes.
  playback_ports.set_scroll_max = [this](int max) {
    notation_window.vertical_scroll_bar.set_range(notation_window.vertical_scroll_bar.min(), max);
  };
  playback_ports.scroll_to = [this](int value) { notation_window.vertical_scroll_bar.set_value(value); };
  // The top is the bar's own minimum, which need not be 0.
  playback_ports.scroll_to_top = [this] {
    notation_window.vertical_scroll_bar.set_value(notation_window.vertical_scroll_bar.min());
  };
  playback_ports.show_line_half = [this](bool second_half) { notation_window.show_line_half(second_half); };
}

}  // namespace vellora
