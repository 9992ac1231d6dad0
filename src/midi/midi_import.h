#pragma once
// The MIDI import: a Standard MIDI File of format 1 becomes the score. The conductor track gives
// tempo, time and key signatures and the bar structure; every further track becomes one stave.

#include <optional>
#include <string>

#include "midi/midi_file.h"

namespace vellora {

struct MidiImportContext;

// Reads and checks the whole file at `path` (file-system encoding) before anything of the open
// score is replaced: header, format 1, division, track chunks, lengths, events and the number of
// bars. A file that cannot be imported gives its message and nothing.
std::optional<MidiFile> read_midi_for_import(const MidiImportContext& ctx, const std::string& path);

// Imports the checked file into the score (doc.File_Path names it): the score's shape, bar
// table, stave names, title page text, channels and programs, and every stave's clef, key and
// time. Shows the progress report and leaves it shown. A failing step is skipped.
void Midi_Midi_Load(const MidiImportContext& ctx, const MidiFile& file);

}  // namespace vellora
