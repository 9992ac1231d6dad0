#pragma once
// Which handler a NIFF chunk goes to, by its four-character ID.

#include <string_view>

namespace vellora {

enum class NiffHandler {
  None,              // no handler: the chunk only passes through the bar-line bookkeeping
  ChunkLengthTable,  // 'clt ': taken in as the file is read; nothing more, no tags
  TagsOnly,          // only its tags are read; nothing of its fixed part is kept
  Part,              // 'part'
  StringTable,       // 'stbl'
  PageHeader,        // 'pghd'
  SystemHeader,      // 'syhd'
  StaffHeader,       // 'sthd'
  TimeSlice,         // 'tmsl'
  Note,              // 'note'
  Rest,              // 'rest'
  Stem,              // 'stem'
  Clef,              // 'clef'
  KeySignature,      // 'keys'
  TimeSignature,     // 'time'
  Tempo,             // 'tmpo'
  BarLine,           // 'barl'
  Notation,          // slurs, ties, dynamics, hairpins, tuplets, articulations, lyrics, texts...:
                     // each by its own ID
  Information,       // 'IARL' .. 'ITCH': taken into the title page as the file is read
};

NiffHandler niff_chunk_handler(std::string_view id);

}  // namespace vellora
