#pragma once
// The MIDI import's score work: a file read and checked becomes the score in place of the open
// one, made ready to edit, or the open one comes back whole with the reason why not.

#include <optional>
#include <string>

#include "base/failure_scope.h"
#include "midi/midi_file.h"

namespace vellora {

struct MidiImportContext;

// How an import ended. NotBegun: the open score could not even be kept, and nothing changed.
// PutBack: the import was refused and the open score, document and views are as they were.
// Imported: the score holds the file's music.
enum class MidiScoreOutcome { NotBegun, PutBack, Imported };

struct MidiScoreImport {
  MidiScoreOutcome outcome = MidiScoreOutcome::Imported;
  // Why the file was not taken: the message to show (empty when imported).
  std::string refusal;
};

// Imports the checked `file` from `path` (file-system encoding): the tools are released, a fresh
// score is made from the preferences and the style, the file is read into it and the score made
// ready (stave views, tuplets, rebuild, ties, every bar in order, cursor on the first bar) and
// checked that a score file could load it again. Failures of the readying steps collect in
// `scope`; those of reading the file, the preferences and the style are not reported, each having
// skipped only what it could not write. A refused import puts the open score back and shows it.
// The page is sized for the new score; drawing it, the braille and the captions are the caller's.
MidiScoreImport Midi_Import_Score(const MidiImportContext& app, MidiFile& file, const std::string& path,
                                  FailureScope& scope);

}  // namespace vellora
