#pragma once
// The MIDI import: a Standard MIDI File of format 1 becomes the score. The conductor track gives
// tempo, time and key signatures and the bar structure; every further track becomes one stave.

#include <optional>
#include <stdexcept>
#include <string>

#include "midi/midi_file.h"

namespace vellora {

struct MidiImportContext;

// The bars each stave has on a page of a score imported onto `staves` staves (1 to 16).
int import_bars_per_page(int staves);

// Reads and checks the whole file at `path` (file-system encoding) before anything of the open
// score is replaced: header, format 1, division, track chunks, lengths, events and the number of
// bars. A file that cannot be imported gives its message and nothing.
std::optional<MidiFile> read_midi_for_import(const MidiImportContext& ctx, const std::string& path);

// Ends an import whose score would be larger than a score file can load: a bar needs more slots
// than Loadable_Slots. It is no Failure, so that no step of the import passes over it.
class MidiScoreTooLarge : public std::runtime_error {
 public:
  MidiScoreTooLarge() : std::runtime_error("the imported score would be too large to save and load again") {}
};

// Imports the checked file into the score (doc.File_Path names it): the score's shape, bar
// table, stave names, title page text, channels and programs, and every stave's clef, key and
// time. Each track's bytes and events are released once the track has been read: the file is
// spent afterwards. Shows the progress report and leaves it shown. A failing step is skipped; a bar that
// would make the score too large to load throws MidiScoreTooLarge, and want of memory
// std::bad_alloc, leaving the score half made for the caller to put the open one back. Returns the
// length of the last note or rest placed (nothing when none was). The palette's tool registers are
// not changed.
std::optional<float> Midi_Midi_Load(const MidiImportContext& ctx, MidiFile& file);

}  // namespace vellora
