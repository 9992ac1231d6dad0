#pragma once
// The working state of one NIFF import: every value the chunk handlers leave for each other while
// a file is read. The import starts it afresh for every file, so nothing of an earlier file (its
// tags, open slurs and tuplet groups, stem direction, bar counting) reaches the next one.

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "base/table.h"
#include "niff/niff_file.h"
#include "niff/niff_tags.h"
#include "score/entry_point.h"
#include "score/entry_tool.h"

namespace vellora {

// Staves the score can hold, and so the per-stave tables of the import.
inline constexpr int kNiffStaves = 16;

// One slur or tie, recorded by object ID while the file is read and linked afterwards.
struct NiffSpan {
  uint8_t Part = 0;
  int16_t StartPage = 0;
  int16_t StartBar = 0;  // 0: no start recorded yet
  int16_t StartStave = 0;
  int16_t StartBeat = 0;
  int16_t StartTick = 0;
  int32_t StartX = 0;
  int32_t StartY = 0;
  int16_t StartSlot = 0;
  int16_t EndPage = 0;
  int16_t EndBar = 0;
  int16_t EndStave = 0;
  int16_t EndBeat = 0;
  int16_t EndTick = 0;
  int32_t EndX = 0;
  int32_t EndY = 0;
  int16_t EndSlot = 0;
  bool operator==(const NiffSpan&) const = default;
};

// One hairpin, recorded by object ID while the file is read and made into markers afterwards.
struct NiffHairpin {
  uint8_t Kind = 0;  // 1 decrescendo, 2 crescendo, 0 entry not used
  int16_t StartPage = 0;
  int16_t StartStave = 0;
  int16_t StartBar = 0;  // 0: no start recorded yet
  int16_t StartBeat = 0;
  int16_t StartTick = 0;
  int16_t EndPage = 0;
  int16_t EndStave = 0;
  int16_t EndBar = 0;
  int16_t EndBeat = 0;
  int16_t EndTick = 0;
  bool operator==(const NiffHairpin&) const = default;
};

// The open tuplet group of one part (none, upper, lower).
struct NiffPartTuplet {
  uint8_t Count = 0;  // notes of the group still to come; 0: no group open
  int16_t TupletId = 0;
  bool operator==(const NiffPartTuplet&) const = default;
};

struct NiffReadState {
  // The chunk being handled; its size is the body's.
  NiffChunk chunk;
  NiffTagState tags;
  std::string NIFF_String_Table;

  // Structure and bar counting.
  int16_t NIFF_Staff_Count = 0;
  int32_t NIFF_Bar = 1;
  int16_t NIFF_Slice_Num = 0;
  int16_t NIFF_Slice_Den = 0;
  double NIFF_Event_Time = 0;
  double NIFF_Bar_Length = 0;
  double NIFF_Partial_Length = 0;
  int16_t NIFF_Carried_Length = 0;
  int16_t NIFF_Carry_Flag = 0;
  int16_t NIFF_Continue_Bar = 0;
  int16_t NIFF_Split_Pending = 0;
  int16_t NIFF_After_Barline = 0;
  int16_t NIFF_Single_Barline = 0;
  int16_t NIFF_Barline_Pending = 0;
  int16_t NIFF_Multi_Rest_Done = 0;
  int16_t NIFF_Page_No = 0;
  int16_t NIFF_System_No = 0;
  int16_t NIFF_First_System = 0;
  int32_t NIFF_System_Bar = 0;
  // Set by a staff header that set the score up again: the data is read again from its start.
  bool NIFF_Restart = false;
  // Bar lengths in crotchets by absolute bar (index as Bar_Table's), grown and copied with it.
  Table<double, 1> NIFF_Bar_Lengths{{1}};

  // Placing events. The reader enters its events at a point of its own on the stave picture: the
  // height of the last note or text placed, and the button its stem asked for.
  EntryPoint entry{.button = 1};
  // The kind, length and part of the event in hand: the reader's own tool, which the palette never
  // lends it.
  EntryTool tool;
  int16_t NIFF_Staff_Step = 0;
  int16_t NIFF_Dur_Num = 0;
  int16_t NIFF_Dur_Den = 0;
  int16_t NIFF_Time_Held = 0;
  std::array<double, 3> NIFF_Time_Work{};  // beat unit, held time (beats), shifted position (ticks)
  double Scratch_Time = 0;
  std::array<int32_t, kNiffStaves> NIFF_Offset_Bar{};
  std::array<int32_t, kNiffStaves> NIFF_Offset_Ticks{};
  int16_t NIFF_Last_Slot = 0;
  int16_t NIFF_Rest_Added = 0;
  int16_t NIFF_Stem_Dir = 0;
  // The note or rest in hand stands in a bar where two voices meet: a voice tag gives it the part
  // of its stem (a rest the part of its height). Elsewhere a voice tag gives no part.
  bool bar_divided = true;
  int16_t Import_Accidental = 0;
  // Accidentals written so far in the bar, by staff step + 64: 0 none, 1 sharp, 2 flat, 3 natural.
  Table<int16_t, 1> Accidental_Memory{{128}};

  // The time signatures read that the score cannot hold, none of them taken, as the file gives
  // them (bottom x 256 + top): the first of them, and each one once.
  int32_t first_untaken_time = 0;
  std::set<int32_t> untaken_times;

  // Clefs and bar lines.
  uint8_t NIFF_Clef_Code = 0;
  int16_t NIFF_Barline_Added = 0;
  int16_t NIFF_After_Repeat = 0;

  // Slurs, ties, hairpins and tuplets.
  Table<NiffSpan, 1> NIFF_Slur_Table{{0}};
  Table<NiffSpan, 1> NIFF_Tie_Table{{0}};
  Table<NiffHairpin, 1> NIFF_Hairpin_Table{{0}};
  int16_t NIFF_Slur_Open = 0;
  int16_t NIFF_Slur_Index = 0;
  int16_t NIFF_Slur_Part_Pending = 0;
  int32_t NIFF_Slur_Y = 0;
  std::array<NiffPartTuplet, 3> NIFF_Part_Tuplets{};
  int16_t NIFF_Tuplet_Id = 0;
  std::string NIFF_Text;  // the text of the text chunk being handled

  bool operator==(const NiffReadState&) const = default;
};

}  // namespace vellora
