/*
 * Turns note and rest chunks into events, while a stem chunk only leaves a direction for the notes
 * after it. Each handler reads the chunk body and its tags, fills the pending registers and the
 * reader's tool, and hands over to NIFFRead_Add_Event. The part comes from the voice tag together
 * with the stem direction for notes, or the staff step for rests, so it can be chosen only once
 * the tags are read.
 */
#include "niff/niff_notes.h"

#include <algorithm>

#include "base/checked_int.h"
#include "niff/niff_bar_counting.h"
#include "niff/niff_context.h"
#include "niff/niff_numbers.h"
#include "niff/niff_placing.h"
#include "niff/niff_process_chunk.h"

namespace vellora {

namespace {

// The part a voice tag gives: no voice (or one above 2) is no part, nor is a voice alone in its
// bar; otherwise `voiced`.
int16_t part_of_voice(const NiffReadState& niff, NiffTagState& tags, int16_t voiced) {
  if (tags.NIFF_Voice > 2) tags.NIFF_Voice = 0;
  return tags.NIFF_Voice == 0 || !niff.bar_divided ? 0 : voiced;
}

// The part in pending.Flags, and the part of a slur whose start was just recorded.
void take_part(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  ctx.reg.pending.Flags = with_part(ctx.reg.pending.Flags, ctx.niff.tool.part);
  // The slur was recorded before its note's part was known, so the first note or rest to come
  // fills it in and clears the flag.
  if (niff.NIFF_Slur_Part_Pending == -1) {
    niff.NIFF_Slur_Part_Pending = 0;
    if (niff.NIFF_Slur_Table.contains(niff.NIFF_Slur_Index))
      niff.NIFF_Slur_Table(niff.NIFF_Slur_Index).Part = static_cast<uint8_t>(ctx.niff.tool.part);
  }
}

void read_duration(NiffReadState& niff) {
  niff.NIFF_Dur_Num = niff_int16(niff.chunk.body, 3);
  niff.NIFF_Dur_Den = niff_int16(niff.chunk.body, 5);
}

// Duration codes of the rest shapes (0: the shape names none); shapes 2 and 12 are whole rests.
float rest_shape_code(int shape) {
  // From shape 2 to 8 the code is 18 minus twice the shape, so shape 5 gives 8.
  switch (shape) {
    case 2:
    case 12:
      return 14;
    case 3:
      return 12;
    case 4:
      return 10;
    case 5:
      return 8;
    case 6:
      return 6;
    case 7:
      return 4;
    case 8:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

void niff_note(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  NiffTagState& tags = niff.tags;
  Registers& reg = ctx.reg;
  EntryTool& tool = ctx.niff.tool;
  niff.NIFF_Staff_Step = static_cast<int16_t>(niff_byte(niff.chunk.body, 2));
  read_duration(niff);
  niff_tag_rule(ctx);
  tool.part = part_of_voice(niff, tags, niff.NIFF_Stem_Dir);
  take_part(ctx);
  if (tags.NIFF_Tuplet_Flag == -1) {
    tags.NIFF_Tuplet_Flag = 0;
    // Groups are kept by part, and NIFFRead_Tuplet later looks up the group's ID here by the part
    // in hand.
    NiffPartTuplet& group = niff.NIFF_Part_Tuplets[static_cast<size_t>(tool.part)];
    group.Count = static_cast<uint8_t>(tags.NIFF_Tuplet_Count);
    group.TupletId = niff.NIFF_Tuplet_Id;
  }
  NIFFRead_Event_Position(ctx);
  NIFFRead_Step_To_Pitch(ctx);
  NIFFRead_Duration_Code(ctx);
  tool.kind = EventKind::AddedNote;
  if (tags.NIFF_Grace != 0) {
    const int flags = tags.NIFF_Flag_Count;
    // One flag gives 8, two give 6, three 4 and four 2; any other count gives 8. This follows
    // NIFFRead_Duration_Code so that the grace length is the one that stands.
    tool.length = flags >= 1 && flags <= 4 ? static_cast<float>(10 - 2 * flags) : 8;
    reg.pending.Flags |= EventFlags::Grace;
    reg.pending.PartnerId = 1;
  }
  tags.NIFF_Grace = 0;
  NIFFRead_Add_Event(ctx);
}

void niff_rest(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  NiffTagState& tags = niff.tags;
  Registers& reg = ctx.reg;
  EntryTool& tool = ctx.niff.tool;
  reg.Note_Name = "Rest";
  reg.pending.Value = RestValue;
  const int shape = niff_byte(niff.chunk.body, 1);
  int16_t step = static_cast<int16_t>(niff_byte(niff.chunk.body, 2));
  // The step is a signed byte: 253 becomes -3.
  if (step > 127) step = static_cast<int16_t>(step - 256);
  niff.NIFF_Staff_Step = step;
  if (const float code = rest_shape_code(shape); code != 0) tool.length = code;
  read_duration(niff);
  NIFFRead_Event_Position(ctx);
  NIFFRead_Duration_Code(ctx);
  const bool whole = shape == 2 || shape == 12;
  // A whole shape keeps 14 whatever the duration fields led to.
  if (whole) tool.length = 14;
  tool.kind = EventKind::AddedNote;
  // Cleared before the tags are read, so that a numeral from an earlier rest cannot count for this
  // one.
  tags.NIFF_Rest_Numeral = 0;
  niff_tag_rule(ctx);
  tool.part = part_of_voice(niff, tags, niff.NIFF_Staff_Step >= 4 ? 1 : 2);
  take_part(ctx);

  if (shape == 12 && tags.NIFF_Rest_Numeral > 1) {
    const int32_t first = niff.NIFF_Bar;
    // A numeral of 3 in bar 5 gives last = 7: bars 5, 6 and 7 each get a rest and NIFF_Bar ends at
    // 8.
    const int32_t last = add32(first, std::min<int>(tags.NIFF_Rest_Numeral, kNiffMaxRestBars) - 1);
    // NIFF_Bar itself is the loop variable because niff_bar_position places the event by it.
    for (niff.NIFF_Bar = first; niff.NIFF_Bar <= last; ++niff.NIFF_Bar) {
      niff_bar_table_growth(ctx);
      niff_bar_position(ctx);
      NIFFRead_Add_Event(ctx);
      tool.part = 0;
    }
    niff.NIFF_Bar = add32(last, 1);
    niff.NIFF_Multi_Rest_Done = -1;
    return;
  }
  NIFFRead_Add_Event(ctx);
}

void niff_stem(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  niff.NIFF_Rest_Added = 0;
  niff_tag_rule(ctx);
  // Any placement but "below" counts as 1. The value stays for all notes up to the next stem chunk
  // and becomes the part of those with a voice.
  niff.NIFF_Stem_Dir = niff.tags.NIFF_Placement == "below" ? 2 : 1;
}

}  // namespace vellora
