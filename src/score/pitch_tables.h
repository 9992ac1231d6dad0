#pragma once
// The two start-up tables that name pitches: the names of every MIDI number, read from the
// program's data file, and the letters each key signature alters. Both are read-only once
// start-up has filled them.

#include <filesystem>
#include <string>

#include "base/table.h"
#include "score/note_name_table.h"

namespace vellora {

// The note-name file beside the program (`NoteNameFile`).
inline constexpr const char* kNoteNameFile = "midinote.tbl";

inline constexpr int kNoteNameCount = 129;  // MIDI numbers 0..127 and 128 for the rest

struct PitchTables {
  // Entry n: the spellings of MIDI number n, "sharp-or-plain|flat-or-enharmonic" ("C#4|Db4"),
  // each a letter, an optional "#" or "b" and the octave digit last (middle C is C4); entry 128
  // names the rest.
  NoteNameTable Note_Names{{kNoteNameCount - 1}};
  // Entry key + 8 for the keys -7..+7: the letters the key signature alters (entry 0 unused).
  Table<std::string, 1> Key_Letters = built_in_key_letters();

  static Table<std::string, 1> built_in_key_letters();
};

// Reads the note-name file into Note_Names: 129 items in MIDI order, separated by commas or line
// breaks, each optionally in double quotes, blanks around an item dropped; items after the 129th
// are ignored. A missing file is failure 53 and leaves every entry empty; a file with fewer items
// is failure 62 and leaves the entries it lacks empty.
void read_note_name_file(PitchTables& tables, const std::filesystem::path& path);

}  // namespace vellora
