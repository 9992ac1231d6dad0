#pragma once
// The program's start-up and end: what runs when the main frame loads, once it is on the screen,
// when it is asked to close and when it closes.

namespace vellora {

class Application;
class FailureScope;

// The start-up of the program, run when the main frame loads.
void MDIForm_Load(Application& app);

// MDIForm_Load in its two parts, run one after the other in one scope: what reads no preferences
// (the splash, the fonts, the note-name and six-key tables, the editing state and the tools at
// their start); then the preferences and all they make (the empty score, the stave views and the
// first page, the braille window, the undo snapshot), which ends by reporting the failures of both.
void start_up_before_preferences(Application& app, FailureScope& scope);
void start_up_from_preferences(Application& app, FailureScope& scope);

// The rest of the start-up, run once the main frame is on the screen, so that the window does not
// wait for it: the printer and the embosser are chosen from the installed printers, the MIDI
// output devices are listed and the chosen one opened when MIDI output is on (the built-in
// synthesizer takes a while to start, and its button stays red until it has), then the file named
// on the command line is opened.
void finish_start_up(Application& app);

// Gives the current tool its starting values: the crotchet note tool, no edit action.
void Set_Start_Tools(Application& app);

// Closing the main frame: asks to save unsaved work first. Sets `cancel` when the frame stays
// open: the question was cancelled, or a save did not save.
void MDIForm_QueryUnload(Application& app, bool& cancel);

// The end of the program: the fonts removed, the MIDI output closed, the end sound played to its
// end; then the process ends.
void MDIForm_Unload(Application& app);

}  // namespace vellora
