#pragma once
// The tags of a NIFF chunk: short items after the chunk's fixed part (an ID byte, a length byte,
// the data padded to an even length) that add attributes to it. The import keeps a few of them in
// NiffTagState for the chunk handlers; every other tag is stepped over.

#include <cstdint>
#include <string>

#include "base/table.h"

namespace vellora {

struct NiffChunk;

// The tag values in force. One per import: nothing carries over from a file read before. Each value
// stays in force across chunks until a later tag or a handler changes it.
struct NiffTagState {
  int32_t NIFF_Tag_Y = 0;      // placement y: its sign puts a mark above or below
  int16_t NIFF_Grace = 0;      // -1: grace note
  int32_t NIFF_Object_Id = 0;  // links the chunks of one slur, tie, hairpin or tuplet
  std::string NIFF_Placement;  // "default", "above", "below", "stem side", "note side", "centred"
  uint8_t NIFF_Flag_Count = 0;
  int16_t NIFF_Rest_Numeral = 0;     // bars of a multi-measure rest
  int16_t NIFF_Clef_Flag = 0;        // -1: tag 0x26 was in the last tag list read; cleared by each list
  int16_t NIFF_Staff_Name_Flag = 0;  // -1: the text chunk named its stave
  int16_t NIFF_Tuplet_Count = 0;     // tuplet notes still to come
  Table<int16_t, 1> NIFF_Tuplet_Table{{0}};  // notes of each tuplet, by object ID
  int16_t NIFF_Tuplet_Flag = 0;              // -1: a new tuplet was described
  int16_t NIFF_Voice = 0;
  bool operator==(const NiffTagState&) const = default;
};

// What the score side of the import must know while the tags are read.
struct NiffTagContext {
  bool rest_added = false;       // the last event added to the score was a rest
  bool part_group_open = false;  // the current part has a tuplet group open
};

// What the tags ask of the score side.
struct NiffTagEffects {
  bool names_stave = false;        // the current stave takes the text chunk's text as its name
  bool rest_joins_tuplet = false;  // the rest just added is a member of the tuplet described
};

// Reads the tags that follow the fixed part of chunk. A tag whose values run past the end of the
// body, a lone tag ID byte at the end, or a tuplet under a negative object ID is a failure, which
// ends the reading of the file.
NiffTagEffects NIFFRead_Tags(const NiffChunk& chunk, NiffTagState& state, const NiffTagContext& context);

// The one step every handler that reads tags takes: the tags are read only when the chunk type has
// tags (fixed length not -1) and the chunk is longer than its fixed part.
NiffTagEffects read_chunk_tags(const NiffChunk& chunk, NiffTagState& state, const NiffTagContext& context);

}  // namespace vellora
