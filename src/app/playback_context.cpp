// The MIDI output's, the entered note's and playback's contexts, and the ports they call.

#include "app/application.h"

namespace vellora {

MidiPortContext Application::midi_port_context() {
  return MidiPortContext{platform.midi,
                         midi_state,
                         settings.Midi_Device_Id,
                         [this](ui::Colour colour) { MDIForm1.Command6.set_back_colour(colour); },
                         [this](bool on) {
                           settings.devices.Midi_Out = on;
                           MDIForm1.find_menu("MidiOut")->set_checked(on);
                         },
                         dialogs};
}

SoundNoteContext Application::sound_note_context() {
  return SoundNoteContext{model_context(),
                          doc.Stave_Table,
                          notation_draw.Drag_Transpose,
                          platform.midi,
                          midi_state,
                          [this](int milliseconds) {
                            Form5.NoteOffTimer.set_interval_ms(milliseconds);
                            Form5.NoteOffTimer.set_enabled(true);
                          },
                          [this] { Form5.NoteOffTimer.set_enabled(false); }};
}

PlaybackContext Application::playback_context() {
  return PlaybackContext{notation_context(), doc.Stave_Table, platform.midi,
                         platform.clock,     midi_state,      playback_ports};
}

StopWindowContext Application::stop_window_context() {
  return StopWindowContext{
      midi_state, MDIForm1, MDIForm1.Command5, Form1.Line1, notation_draw.Stave_Pictures, [this] {
        return midi_port_context();
      }};
}

void Application::bind_playback_ports() {
  EditPorts& p = edit_ports;
  p.Midi_Open = [this] { vellora::Midi_Open(midi_port_context()); };
  p.Midi_Close = [this] { vellora::Midi_Close(midi_port_context()); };
  p.Midi_Midi_On = [this] { vellora::Midi_Midi_On(midi_port_context()); };
  p.Midi_Midi_Off = [this] { vellora::Midi_Midi_Off(midi_port_context()); };
  p.Midi_Midi_Sound_Note = [this](float& length) {
    vellora::Midi_Midi_Sound_Note(sound_note_context(), length);
  };
  Form5.NoteOffTimer.on_timer = [this] { Midi_Note_Off_Due(sound_note_context()); };
  // Headless there is no window system to let run; the front end puts its own here.
  playback_ports.yield = [] {};
  playback_ports.wait_until = [this](int64_t count) { platform.clock.sleep_until(count); };
  playback_ports.give_focus = [this] {
    if (Form2.visible()) {
      Form2.activate();
      Form2.Text1.set_focus();
      return;
    }
    Form1.activate();
    const int line = Form1.Picture1.loaded(reg.Current_Line) ? reg.Current_Line : 0;
    if (Form1.Picture1.loaded(line)) Form1.Picture1(line).set_focus();
  };
  playback_ports.enable_frame = [this](bool enabled) { MDIForm1.set_enabled(enabled); };
  playback_ports.enable_play = [this](bool enabled) { MDIForm1.Command5.set_enabled(enabled); };
  playback_ports.enable_stop = [this](bool enabled) { Form5.Command1.set_enabled(enabled); };
  playback_ports.show_stop_window = [this] { Form5.show(); };
  playback_ports.hide_stop_window = [this] { Form5.hide(); };
  playback_ports.show_clock = [this](const std::string& time) { Form5.Label1.set_caption(time); };
  playback_ports.show_tempo = [this](const std::string& tempo) { frame_ports.show_tempo(tempo); };
  playback_ports.ink_staves_black = [this] {
    Form1.Picture1.for_each([](int, ui::PictureBox& picture) { picture.graphics().ForeColor = ui::kBlack; });
  };
  playback_ports.show_cursor = [this](int line, double x) { Form1.show_playback_cursor(line, x); };
  playback_ports.hide_cursor = [this](int line) { Form1.hide_playback_cursor(line); };
  playback_ports.stave_picture_height = [this] {
    return static_cast<double>(Form1.Picture1(0).geometry().height);
  };
  playback_ports.scroll_max = [this] { return Form1.VScroll1.max(); };
  playback_ports.set_scroll_max = [this](int max) { Form1.VScroll1.set_range(Form1.VScroll1.min(), max); };
  playback_ports.scroll_to = [this](int value) { Form1.VScroll1.set_value(value); };
  playback_ports.scroll_to_top = [this] { Form1.VScroll1.set_value(Form1.VScroll1.min()); };
  playback_ports.show_line_half = [this](bool second_half) { Form1.show_line_half(second_half); };
}

}  // namespace vellora
