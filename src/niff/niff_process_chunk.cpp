#include "niff/niff_process_chunk.h"

#include "base/checked_int.h"
#include "base/failure.h"
#include "base/rounding.h"
#include "niff/niff_attributes.h"
#include "niff/niff_bar_counting.h"
#include "niff/niff_context.h"
#include "niff/niff_dispatch.h"
#include "niff/niff_notation_chunks.h"
#include "niff/niff_notes.h"
#include "niff/niff_placing.h"
#include "niff/niff_score_shape.h"
#include "niff/niff_structure.h"

namespace vellora {

namespace {

void clear_accidentals(NiffReadState& niff) { niff.Accidental_Memory.clear(); }

// The page and system marks: an event at beat 0, tick 48 of stave 0 in the bar NIFF_Bar names.
void add_mark(const NiffContext& ctx, int16_t kind, int16_t value) {
  Registers& reg = ctx.reg;
  EntryTool& tool = ctx.niff.tool;
  tool.kind = kind;
  niff_bar_position(ctx);
  reg.pending.Value = value;
  reg.Current_Stave = 0;
  reg.pending.Beat = 0;
  reg.pending.Ticks = 48;
  tool.part = 0;
  tool.length = 0;
  reg.pending.GlyphChar = 0;
  reg.pending.StaffY = 40;
  NIFFRead_Add_Event(ctx);
}

void clear_bar_states(NiffReadState& niff) {
  niff.NIFF_Continue_Bar = 0;
  niff.NIFF_Split_Pending = 0;
  niff.NIFF_After_Barline = 0;
}

void page_header(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  clear_bar_states(niff);
  niff_tag_rule(ctx);
  niff.NIFF_System_No = 1;
  niff.NIFF_Page_No = add16(niff.NIFF_Page_No, 1);
  add_mark(ctx, EventKind::PageMark, niff.NIFF_Page_No);
}

void system_header(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  niff.NIFF_First_System = niff.NIFF_First_System == 0 ? 1 : -1;
  niff.NIFF_System_Bar = niff.NIFF_Bar;
  clear_bar_states(niff);
  niff.NIFF_Carry_Flag = 0;
  if (niff.NIFF_Partial_Length > 0) {
    niff.NIFF_Carry_Flag = -1;
    niff.NIFF_Carried_Length = to_i16(round_half_even(niff.NIFF_Partial_Length));
  }
  niff_tag_rule(ctx);
  clear_accidentals(niff);
  add_mark(ctx, EventKind::SystemMark, niff.NIFF_System_No);
  niff.NIFF_System_No = add16(niff.NIFF_System_No, 1);
  ctx.reg.Current_Stave = -1;
}

void staff_header(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  Registers& reg = ctx.reg;
  clear_bar_states(niff);
  if (niff.NIFF_Carry_Flag == -1) {
    niff.NIFF_Continue_Bar = -1;
    niff.NIFF_Split_Pending = -1;
    niff.NIFF_Partial_Length = niff.NIFF_Carried_Length;
  }
  reg.Current_Stave = add16(reg.Current_Stave, 1);
  if (reg.Current_Stave >= niff.NIFF_Staff_Count) {
    // A system with more staves than the score: set up again with this one more and read the
    // data again. The score holds 16 at most; a system with more cannot be read.
    if (reg.Current_Stave >= kNiffStaves) fail(kFailureSubscript, "more than 16 staves in a system");
    niff.NIFF_Staff_Count = add16(reg.Current_Stave, 1);
    reg.Current_Page = 0;
    NIFFRead_Setup_Staves(ctx);
    niff.NIFF_Restart = true;
    reg.Current_Stave = 0;
    niff.NIFF_Bar = 1;
    return;
  }
  niff.NIFF_Bar = niff.NIFF_First_System == 1 ? 1 : niff.NIFF_System_Bar;
  niff_bar_position(ctx);
  clear_accidentals(niff);
  niff_tag_rule(ctx);
}

// The bar whose end lies at (or after) `start` crotchets from the start of the piece, counting the
// bar lengths in order; one past the last bar when they end before it.
int32_t bar_ending_at(const NiffReadState& niff, double start) {
  double sum = 0;
  const int32_t upper = niff.NIFF_Bar_Lengths.upper();
  for (int32_t i = 1; i <= upper; ++i) {
    sum += niff.NIFF_Bar_Lengths(i);
    if (sum >= start) return i;
  }
  return upper + 1;
}

void time_slice(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  const NiffChunk& chunk = niff.chunk;
  niff.NIFF_Rest_Added = 0;
  const NiffTimeSlice slice = niff_time_slice(chunk);
  // A time before its measure's start would place events on a negative beat, which no score
  // file holds.
  if (niff_crotchets(slice.num, slice.den) < 0)
    fail(kFailureInvalidCall, "NIFF time slice before its measure");
  niff.NIFF_Slice_Num = slice.num;
  niff.NIFF_Slice_Den = slice.den;
  if (slice.type == kNiffMeasureStart) {
    const double start = niff_crotchets(slice.num, slice.den);
    const int32_t i = bar_ending_at(niff, start);
    if (start == 0) {
      niff.NIFF_Bar = 1;
    } else if (niff.NIFF_Continue_Bar == -1) {
      niff.NIFF_Continue_Bar = 0;
      niff.NIFF_Bar = i;
    } else {
      niff.NIFF_Bar = add32(i, 1);
      niff.NIFF_Split_Pending = 0;
      niff.NIFF_Partial_Length = 0;
    }
    niff.NIFF_Slice_Den = 1;
    niff.NIFF_Slice_Num = 0;
    NIFFRead_Event_Position(ctx);
    clear_accidentals(niff);
    niff_bar_table_growth(ctx);
    // The bar that ended at the single bar line just read is as long as the slice that held it.
    if (niff.NIFF_Event_Time > 0 && niff.NIFF_Single_Barline == -1 && niff.NIFF_Multi_Rest_Done == 0 &&
        niff.NIFF_Bar_Lengths.contains(i))
      niff.NIFF_Bar_Lengths(i) = niff.NIFF_Event_Time;
    niff.NIFF_Multi_Rest_Done = 0;
    niff_bar_position(ctx);
  } else if (slice.type == kNiffEventSlice) {
    niff.NIFF_Event_Time = niff_crotchets(slice.num, slice.den);
    NIFFRead_Event_Position(ctx);
  }
  niff_tag_rule(ctx);
}

}  // namespace

void niff_tag_rule(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  Registers& reg = ctx.reg;
  const int part = ctx.niff.tool.part;
  const NiffTagContext context{
      .rest_added = niff.NIFF_Rest_Added != 0,
      .part_group_open =
          part >= 0 && part <= 2 && niff.NIFF_Part_Tuplets[static_cast<size_t>(part)].Count != 0};
  const NiffTagEffects effects = read_chunk_tags(niff.chunk, niff.tags, context);
  if (effects.names_stave) {
    std::vector<std::string>& names = ctx.doc.Stave_Names;
    const int stave = reg.Current_Stave;
    if (stave < 0 || stave >= static_cast<int>(names.size()))
      fail(kFailureSubscript, "stave name for no stave");
    names[static_cast<std::size_t>(stave)] = niff.NIFF_Text;
    ctx.ports.show_document();
  }
  if (effects.rest_joins_tuplet) {
    ScoreEvent& rest =
        ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, niff.NIFF_Last_Slot);
    rest.Flags = (rest.Flags & 0x1FFEF) | EventFlags::TupletMember;
  }
}

void NIFFRead_Process_Chunk(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  const std::string& id = niff.chunk.id;
  const bool bar_line = id == "barl";
  niff.NIFF_Single_Barline = 0;
  if (bar_line && niff.NIFF_After_Barline == -1) {
    // A second bar line straight after the first: a double bar, inside the measure or at its end.
    niff.NIFF_After_Barline = 0;
    const double reached = niff.NIFF_Partial_Length + niff.NIFF_Event_Time;
    if (reached < niff.NIFF_Bar_Length && reached > 0) {
      niff.NIFF_Partial_Length = niff.NIFF_Event_Time;
      niff.NIFF_Continue_Bar = -1;
      niff.NIFF_Split_Pending = -1;
    }
  }
  if (!bar_line && niff.NIFF_After_Barline == -1) {
    if (niff.NIFF_Split_Pending == 0) niff.NIFF_Single_Barline = -1;
    niff.NIFF_After_Barline = 0;
  }
  if (!bar_line && niff.NIFF_Barline_Pending == -1) niff.NIFF_Barline_Pending = 0;

  switch (niff_chunk_handler(id)) {
    case NiffHandler::None:
    case NiffHandler::ChunkLengthTable:  // taken in by the reader
    case NiffHandler::Information:       // the title page is taken from the reader
      break;
    case NiffHandler::TagsOnly:
      niff_tag_rule(ctx);
      break;
    case NiffHandler::Part:
      niff.NIFF_Staff_Count = add16(niff.NIFF_Staff_Count, niff_part_staves(niff.chunk));
      niff_tag_rule(ctx);
      break;
    case NiffHandler::StringTable:
      niff.NIFF_String_Table = niff.chunk.body;
      niff_tag_rule(ctx);
      break;
    case NiffHandler::PageHeader:
      page_header(ctx);
      break;
    case NiffHandler::SystemHeader:
      system_header(ctx);
      break;
    case NiffHandler::StaffHeader:
      staff_header(ctx);
      break;
    case NiffHandler::TimeSlice:
      time_slice(ctx);
      break;
    case NiffHandler::Note:
      niff_note(ctx);
      break;
    case NiffHandler::Rest:
      niff_rest(ctx);
      break;
    case NiffHandler::Stem:
      niff_stem(ctx);
      break;
    case NiffHandler::Clef:
      niff_clef(ctx);
      break;
    case NiffHandler::KeySignature:
      niff_key_signature(ctx);
      break;
    case NiffHandler::TimeSignature:
      niff_time_signature(ctx);
      break;
    case NiffHandler::Tempo:
      niff_tempo(ctx);
      break;
    case NiffHandler::BarLine:
      niff_bar_line(ctx);
      break;
    case NiffHandler::Notation:
      NIFFRead_Notation_Chunk(ctx);
      break;
  }
}

}  // namespace vellora
