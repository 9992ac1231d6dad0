// The main frame's context and the contexts of its command groups.

#include "app/application.h"

namespace vellora {

// The first six entries are functions, not finished contexts: a file command builds just the
// context it needs, at the moment it needs it, from the application's state at that time. The
// entries are matched to the struct's members by position, so their order must follow its
// declaration.
FileCommandsContext Application::file_commands_context() {
  return FileCommandsContext{[this] { return score_file_context(); },
                             [this] { return braille_file_context(); },
                             [this] { return midi_import_context(); },
                             [this] { return niff_context(); },
                             [this] { return save_question_context(); },
                             [this] { return emboss_context(); },
                             braille_music,
                             dialogs};
}

EditCommandsContext Application::edit_commands_context() {
  return EditCommandsContext{[this] { return edit_context(); }, reg.Active_Editor, braille_window,
                             platform.clipboard, dialogs};
}

ViewCommandsContext Application::view_commands_context() {
  return ViewCommandsContext{settings,        score,          edit_ports, reg,   tool,         notation_draw,
                             notation_window, braille_window, doc,        Parts, window_ports, dialogs};
}

// Sheet printing is put together when the command calls for it, not when this context is made.
PrintCommandContext Application::print_command_context() {
  return PrintCommandContext{[this] { return sheet_printing(); }, platform.printers, settings,
                             reg.Current_Page, dialogs};
}

// Build_Braille_Page_Lyrics is filled by bind_braille_ports, which therefore has to run before
// this context is made and used.
TranslateCommandContext Application::translate_command_context() {
  return TranslateCommandContext{[this] { return braille_layout_context(); }, Build_Braille_Page_Lyrics,
                                 braille_window, notation_window, dialogs};
}

// Both functions build their context per call, so a MIDI device chosen in the settings in between
// is the one the next call gets.
PlaybackCommandsContext Application::playback_commands_context() {
  return PlaybackCommandsContext{midi_state, [this] { return midi_port_context(); },
                                 [this] { return playback_context(); }};
}

// Of the six-key part only its SixKeyOn switch is handed over.
OptionCommandsContext Application::option_commands_context() {
  return OptionCommandsContext{settings, six_key.SixKeyOn, edit_ports};
}

// The seven command groups' contexts at the end are built at once, each time this is called, but
// the functions inside them have not run yet. The edit context is passed as a function for the
// same reason as in those groups: it is built on use.
MainFrameContext Application::main_frame_context() {
  return MainFrameContext{doc,
                          tool,
                          reg.Current_Slot,
                          [this] { return edit_context(); },
                          notation_window,
                          braille_window,
                          settings_dialog,
                          Parts,
                          AboutVel,
                          Fingering,
                          LyricsFrm,
                          TupletRatio,
                          event_info_dialog,
                          Dynamics,
                          platform.help,
                          file_commands_context(),
                          edit_commands_context(),
                          view_commands_context(),
                          print_command_context(),
                          translate_command_context(),
                          playback_commands_context(),
                          option_commands_context()};
}

}  // namespace vellora
