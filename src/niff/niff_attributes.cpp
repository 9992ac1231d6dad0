#include "niff/niff_attributes.h"

#include <array>
#include <string>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/rounding.h"
#include "niff/niff_bar_counting.h"
#include "niff/niff_context.h"
#include "niff/niff_numbers.h"
#include "niff/niff_placing.h"
#include "niff/niff_process_chunk.h"
#include "niff/niff_score_shape.h"
#include "niff/niff_structure.h"
#include "score/bar_geometry.h"
#include "score/clef_in_force.h"
#include "score/note_glyph_registers.h"

namespace vellora {

namespace {

struct ClefGlyph {
  int32_t glyph;
  int32_t staff_y;
  int32_t glyph_y;
};

// The pending clef's music-font character and heights, by clef code.
constexpr std::array<ClefGlyph, 4> kClefGlyphs = {{
    {'t', 750, 280},
    {'a', 700, 140},
    {'a', 600, 40},
    {'b', 590, 80},
}};

// Moves the cursor `ticks` earlier.
void cursor_earlier(Registers& reg, int ticks) {
  niff_cursor_at(reg, reg.pending.Beat * 64.0 + reg.pending.Ticks - ticks);
}

// A clef at the very start of a page goes straight into the score: on page 0 it replaces the
// score's first clef; on a later page it ends the page before (true).
bool clef_at_page_start(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  Registers& reg = ctx.reg;
  ScoreTables& score = ctx.score;
  int page = reg.Current_Page;
  int bar = 1;
  int slot = 1;
  const int stave = reg.Current_Stave;
  if (reg.Current_Page > 0) {
    page = reg.Current_Page - 1;
    bar = score.Bars_Per_Page();
    ctx.niff.tool.kind = EventKind::ClefChange;
    slot = score.count(page, stave, bar) + 1;
    // The bar is not grown for it: a full bar cannot take the clef.
    if (slot > score.Max_Events_Per_Bar) fail(kFailureSubscript, "no room for the clef at the page end");
    score.count(page, stave, bar) = static_cast<int16_t>(slot);
    reg.pending.Beat = to_i16(round_half_even(niff.NIFF_Bar_Length));
    reg.pending.Ticks = 63;
  }
  const int32_t id = Issue_Event_Id(score);
  score.Event_Locator(id) = EventLocation{static_cast<int16_t>(page), static_cast<int16_t>(stave),
                                          static_cast<int16_t>(bar), static_cast<int16_t>(slot)};
  ScoreEvent& clef = score.event(page, stave, bar, slot);
  clef.Kind = ctx.niff.tool.kind;
  clef.Value = niff.NIFF_Clef_Code;
  store_note_glyph(reg, clef);
  clef.Beat = reg.pending.Beat;
  clef.Ticks = reg.pending.Ticks;
  clef.EventId = id;
  return page != reg.Current_Page;
}

}  // namespace

void niff_clef(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  Registers& reg = ctx.reg;
  EntryTool& tool = ctx.niff.tool;
  ScoreTables& score = ctx.score;
  niff_tag_rule(ctx);
  const int shape = niff_byte(niff.chunk.body, 1);
  niff.NIFF_Staff_Step = static_cast<int16_t>(niff_byte(niff.chunk.body, 2));
  if (shape == 1) niff.NIFF_Clef_Code = ClefCode::Treble;
  if (shape == 2) niff.NIFF_Clef_Code = ClefCode::Bass;
  if (shape == 3 && niff.NIFF_Staff_Step == 4) niff.NIFF_Clef_Code = ClefCode::Alto;
  if (shape == 3 && niff.NIFF_Staff_Step == 6) niff.NIFF_Clef_Code = ClefCode::Tenor;
  niff_bar_position(ctx);

  const size_t stave = niff_stave_index(reg);
  int16_t page = reg.Current_Page;
  int16_t bar = reg.Current_Bar;
  Notation_Get_Clef(score, reg, page, reg.Current_Stave, bar);
  if (niff.NIFF_Clef_Code == reg.Stave_Clef[stave]) return;

  const bool tagged = niff.tags.NIFF_Clef_Flag == -1;
  tool.kind = EventKind::ClefChange;
  if (reg.pending.Beat <= 1 && !tagged) {
    reg.pending.Beat = 0;
    reg.pending.Ticks = 18;
    if (reg.Current_Bar % 2 == 1) tool.kind = EventKind::Clef;
  }
  if (niff.NIFF_Bar_Length >= 2 && reg.pending.Beat <= 1 && tagged) {
    reg.pending.Beat = 0;
    reg.pending.Ticks = 58;
  }
  const ClefGlyph& glyph = kClefGlyphs[niff.NIFF_Clef_Code];  // codes 0..3 only
  reg.pending.GlyphChar = glyph.glyph;
  reg.pending.StaffY = glyph.staff_y;
  reg.pending.GlyphY = glyph.glyph_y;
  reg.pending.Value = niff.NIFF_Clef_Code;

  // The pages after it open with the new clef. A clef that ended the page before stands for this
  // page's opening clef too, so that its notes are read in it.
  int first_opening = reg.Current_Page + 1;
  if (reg.pending.Beat <= 1 && tagged && reg.Current_Page == 0) {
    NIFFRead_Add_Event(ctx);
  } else {
    if (reg.pending.Beat > 1 && tagged) cursor_earlier(reg, 4);
    if (niff.NIFF_Bar_Length < 2 && tagged) cursor_earlier(reg, 4);
    if (reg.Current_Bar == 1 && (reg.pending.Beat < 1 || (reg.pending.Beat == 1 && reg.pending.Ticks == 0))) {
      if (clef_at_page_start(ctx)) first_opening = reg.Current_Page;
    } else {
      NIFFRead_Add_Event(ctx);
    }
  }
  for (int later = first_opening; later <= score.Last_Page; ++later)
    score.event(later, reg.Current_Stave, 1, 1).Value = niff.NIFF_Clef_Code;
}

void niff_key_signature(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  Registers& reg = ctx.reg;
  const int code = niff_byte(niff.chunk.body, 1);
  if (code <= 7)
    reg.Key_Sig = static_cast<int16_t>(code);
  else if (code <= 14)
    reg.Key_Sig = static_cast<int16_t>(7 - code);
  ctx.score.Bar_Table(niff.NIFF_Bar).Key = reg.Key_Sig;
  niff_copy_later_bar_records(ctx);
}

void niff_time_signature(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  LayoutRegisters& layout = ctx.layout;
  ScoreTables& score = ctx.score;
  int top = niff_byte(niff.chunk.body, 1);
  int bottom = niff_byte(niff.chunk.body, 2);
  const int32_t given = time_sig_word(top, bottom);
  int32_t word = given;
  if (top == 255 && bottom == 255) {
    word = CommonTime;
    top = bottom = 4;
  } else if (top == 254 && bottom == 255) {
    word = AllaBreve;
    top = bottom = 2;
  }
  // A bottom number of 0 is no time at all: the file cannot be read.
  const double bar_length = checked_div(4.0, bottom) * top;
  // A top number of 0 gives a bar no beats, and the score's 16-bit time words hold no bottom number
  // of 128 or more but those of common time and alla breve. For such a time the bar records and the
  // bar lengths the bars are counted in stay those of the time before, so that the score measures
  // every bar in the time its notes were placed in.
  const bool named = word == CommonTime || word == AllaBreve;
  if (!named && (bottom >= 128 || !time_word_measures_bars(word))) {
    if (niff.untaken_times.empty()) niff.first_untaken_time = given;
    niff.untaken_times.insert(given);
    return;
  }
  if (niff.NIFF_Split_Pending == -1 && score.Bar_Table(niff.NIFF_Bar).TimeSig != word) {
    // A measure cut short by a double bar, then a new time: the rest is a bar of its own.
    const int32_t old_bar = niff.NIFF_Bar;
    niff.NIFF_Bar = add32(old_bar, 1);
    niff_bar_position(ctx);
    if (score.Bar_Table.upper() < niff.NIFF_Bar && ctx.reg.Current_Stave == 0)
      niff_extend_bar_records(ctx, niff.NIFF_Bar);
    niff.NIFF_Split_Pending = 0;
    if (niff.NIFF_Partial_Length > 0) niff.NIFF_Bar_Lengths(old_bar) = niff.NIFF_Partial_Length;
    niff.NIFF_Partial_Length = 0;
    niff.NIFF_Carry_Flag = 0;
  }
  score.Bar_Table(niff.NIFF_Bar).TimeSig = word;
  layout.Time_Sig_Num = static_cast<int16_t>(top);
  layout.Time_Sig_Den = static_cast<int16_t>(bottom);
  niff.NIFF_Bar_Length = bar_length;
  if (niff.NIFF_Bar_Lengths.upper() < niff.NIFF_Bar) niff_extend_bar_records(ctx, niff.NIFF_Bar);
  niff.NIFF_Bar_Lengths(niff.NIFF_Bar) = niff.NIFF_Bar_Length;
  niff_copy_later_bar_records(ctx);
  NIFFRead_Event_Position(ctx);
}

std::string untaken_times_text(const NiffReadState& niff) {
  if (niff.untaken_times.empty()) return {};
  const int32_t first = niff.first_untaken_time;
  const std::string time = std::to_string(first & 255) + "/" + std::to_string(first >> 8);
  const std::size_t others = niff.untaken_times.size() - 1;
  if (others == 0)
    return "The file's time signature " + time +
           " was not taken: no bar can be measured in it, and its bars are in the time before it.";
  return "The file's time signature " + time + " and " + std::to_string(others) +
         (others == 1 ? " other" : " others") +
         " were not taken: no bar can be measured in them, and their bars are in the time before them.";
}

void niff_tempo(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  Registers& reg = ctx.reg;
  EntryTool& tool = ctx.niff.tool;
  const std::string& body = niff.chunk.body;
  niff_tag_rule(ctx);
  const int width = niff.chunk.fixed_length == 8 ? 2 : 4;
  const int32_t offset = niff_field(body, 1, width);
  if (offset != -1) {
    const std::string text = niff_string_at(niff.NIFF_String_Table, offset);
    // The text found, a failure while its event is added is passed over.
    skip_failure([&] {
      niff.entry.y = niff.tags.NIFF_Tag_Y > 0 ? 1200 : 200;
      tool.kind = EventKind::Expression;
      reg.pending.Value = 0;
      reg.pending.StaffY = static_cast<int32_t>(niff.entry.y);
      reg.pending.GlyphY = reg.pending.StaffY;
      tool.length = 0;
      NIFFRead_Event_Position(ctx);
      NIFFRead_Add_Text_Event(ctx, text);
    });
    return;
  }
  const int num = niff_int16(body, width + 1);
  const int den = niff_int16(body, width + 3);
  const int bpm = niff_field(body, width + 5, 2);
  const double tempo = round_half_even(bpm * 4.0 * checked_div(num, den));
  ctx.score.Bar_Table(niff.NIFF_Bar).Tempo = to_i16(tempo);
  // As a MIDI file's tempo events do, the mark gives the score its tempo: the one the tempo box
  // shows, the braille tempo sign writes and the score file keeps.
  ctx.settings.Score_Tempo = to_i16(tempo);
}

void niff_bar_line(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  Registers& reg = ctx.reg;
  EntryTool& tool = ctx.niff.tool;
  ScoreTables& score = ctx.score;
  niff.NIFF_After_Barline = -1;
  const int type = niff_byte(niff.chunk.body, 1);
  niff_tag_rule(ctx);
  niff.NIFF_Barline_Added = 0;
  if (niff.NIFF_Barline_Pending != -1) {
    if (niff.NIFF_After_Repeat == 0) niff.NIFF_Barline_Pending = -1;
    niff.NIFF_After_Repeat = 0;
    return;
  }
  niff.NIFF_Barline_Pending = 0;
  const int count = score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar);
  if (score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, count).kind_code() ==
      EventKind::BarLine)
    return;
  // A thin second line makes a double bar, a thick one a final bar; any other line a double bar.
  reg.pending.Value = type == 2 ? EndBar : DblBar;
  tool.kind = EventKind::BarLine;
  tool.length = 0;
  reg.pending.StaffY = static_cast<int32_t>(round_half_even(reg.Stave_Mid_Y));
  const size_t stave = niff_stave_index(reg);
  int32_t& offset_ticks = niff.NIFF_Offset_Ticks[stave];
  if (offset_ticks == 0 && reg.pending.Beat == 1 && reg.pending.Ticks == 0) {
    reg.pending.Beat = 0;
    reg.pending.Ticks = 52;
  } else if (reg.pending.Beat <= ctx.layout.Time_Sig_Num) {
    if (offset_ticks == 0) {
      offset_ticks = reg.pending.Beat * 64 + reg.pending.Ticks;
      niff.NIFF_Offset_Bar[stave] = niff.NIFF_Bar;
    }
    niff_cursor_at(reg, offset_ticks - 4);
  }
  NIFFRead_Add_Event(ctx);
  niff.NIFF_Barline_Added = -1;
}

}  // namespace vellora
