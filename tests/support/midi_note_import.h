#pragma once
// Runs the note and rest handling of a MIDI import over a whole file, the way the import drives
// it (bar counting, tempo, time and key signatures, end of track), and reads back what it wrote.

#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "midi/midi_import_state.h"
#include "support/smf_builder.h"

namespace vellora::test {

// Reads the program's note-name file into the application.
void load_note_names(Application& app);

// Shapes the score for the file's tracks (one stave per track after the first, bars per page as
// the import gives them), then decodes every track. The import's record is returned for reading.
std::unique_ptr<Midi_Import_State> import_notes(Application& app, const SmfFile& smf);

// The imported notes and rests of a stave on every page, in time order, one line each:
// "bar 2 beat 1.32 note 65 code 10 acc 1 part 2 chord" (absolute bar, beat and 64ths; the sign,
// part and chord only when there is one), or "bar 1 beat 3.0 rest code 12".
std::vector<std::string> imported_events(const Application& app, int stave);

}  // namespace vellora::test
