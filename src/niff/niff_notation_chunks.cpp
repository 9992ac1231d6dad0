#include "niff/niff_notation_chunks.h"

#include <functional>
#include <map>
#include <string>

#include "base/checked_int.h"
#include "niff/niff_bar_counting.h"
#include "niff/niff_context.h"
#include "niff/niff_hairpins.h"
#include "niff/niff_note_signs.h"
#include "niff/niff_numbers.h"
#include "niff/niff_placing.h"
#include "niff/niff_process_chunk.h"
#include "niff/niff_spans.h"
#include "niff/niff_tuplets.h"
#include "niff/niff_words.h"
#include "score/bar_geometry.h"

namespace vellora {
namespace {

// Where a repeat sign at the very start of a bar stands: after the clef, key and time, before the
// first beat.
constexpr int16_t kBeforeFirstBeatTick = 52;

const std::string& body(const NiffContext& ctx) { return ctx.niff.chunk.body; }

// The event in hand becomes an expression text above the stave, or below it when the placement
// tag's y is positive.
void expression_above_or_below(const NiffContext& ctx) {
  Registers& reg = ctx.reg;
  ctx.niff.entry.y = ctx.niff.tags.NIFF_Tag_Y > 0 ? 1200.0f : 200.0f;
  ctx.niff.tool.kind = EventKind::Expression;
  reg.pending.Value = 0;
  reg.pending.StaffY = static_cast<int32_t>(ctx.niff.entry.y);
  reg.pending.GlyphY = reg.pending.StaffY;
  ctx.niff.tool.length = 0;
}

// Tags, then the chunk's place: its bar and, from the time slice, its beat and tick.
void span_point(const NiffContext& ctx) {
  niff_tag_rule(ctx);
  niff_bar_position(ctx);
  NIFFRead_Event_Position(ctx);
}

void slur(const NiffContext& ctx) {
  span_point(ctx);
  niff_record_slur(ctx, ctx.niff.tags.NIFF_Object_Id);
}

void tie(const NiffContext& ctx) {
  span_point(ctx);
  niff_record_tie(ctx, ctx.niff.tags.NIFF_Object_Id);
}

void hairpin(const NiffContext& ctx) {
  const int kind = niff_byte(body(ctx), 1);
  span_point(ctx);
  niff_record_hairpin(ctx, ctx.niff.tags.NIFF_Object_Id, kind);
}

void dynamic(const NiffContext& ctx) {
  const std::string word = niff_dynamic_word(niff_byte(body(ctx), 1));
  niff_tag_rule(ctx);
  expression_above_or_below(ctx);
  NIFFRead_Event_Position(ctx);
  NIFFRead_Add_Text_Event(ctx, word);
}

void tuplet(const NiffContext& ctx) {
  niff_tag_rule(ctx);
  ctx.niff.NIFF_Tuplet_Id = static_cast<int16_t>(ctx.niff.tags.NIFF_Object_Id);
}

void accidental(const NiffContext& ctx) {
  const int16_t code = niff_accidental_code(niff_byte(body(ctx), 1));
  if (ScoreEvent* note = niff_note_just_read(ctx)) niff_write_accidental(ctx, *note, code);
  niff_tag_rule(ctx);
}

void articulation(const NiffContext& ctx) {
  const int32_t fixed = ctx.niff.chunk.fixed_length;
  niff_tag_rule(ctx);
  const int value = niff_field(body(ctx), 1, fixed);
  ScoreEvent* note = niff_note_just_read(ctx);
  if (note == nullptr) return;
  if (value != kNiffArticulationSymbol) {
    note->Flags = niff_articulated_flags(note->Flags, value);
    return;
  }
  // A symbol beside the note, on the side away from the middle line.
  Registers& reg = ctx.reg;
  ctx.niff.tool.kind = EventKind::Expression;
  reg.pending.Value = 0;
  const bool low = note->StaffY >= 700;
  reg.pending.StaffY = add32(note->StaffY, low ? 200 : -200);
  ctx.niff.tool.length = 0;
  NIFFRead_Add_Text_Event(ctx, low ? "|)" : "|(");
}

void ornament(const NiffContext& ctx) {
  const std::string text = niff_ornament_text(niff_int16(body(ctx), 1));
  niff_tag_rule(ctx);
  expression_above_or_below(ctx);
  NIFFRead_Add_Text_Event(ctx, text);
}

void tremolo(const NiffContext& ctx) {
  const std::string text = niff_tremolo_text(niff_byte(body(ctx), 1));
  ctx.niff.tool.kind = EventKind::Expression;
  ctx.reg.pending.Value = 0;
  ctx.niff.tool.length = 0;
  NIFFRead_Add_Text_Event(ctx, text);
}

void lyric(const NiffContext& ctx) {
  const int width = ctx.niff.chunk.fixed_length == 3 ? 2 : 4;
  // A syllable that does not end inside the string table is skipped.
  if (auto syllable = niff_ended_string(ctx.niff.NIFF_String_Table, niff_field(body(ctx), 1, width)))
    niff_add_lyric(ctx, std::move(*syllable));
}

void text(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  const auto found =
      niff_ended_string(niff.NIFF_String_Table, niff_field(body(ctx), 1, niff.chunk.fixed_length));
  if (!found || found->empty()) return;
  niff.NIFF_Text = *found;
  // Texts that carry a program's parameters are not the music's.
  if (niff.NIFF_Text.find("param") != std::string::npos) return;
  niff.tags.NIFF_Staff_Name_Flag = 0;
  niff_tag_rule(ctx);
  if (niff.tags.NIFF_Staff_Name_Flag != 0) return;
  expression_above_or_below(ctx);
  if (niff.NIFF_Slice_Den < 1 || niff.NIFF_Slice_Num < 1) {
    ctx.reg.pending.Beat = 1;
    ctx.reg.pending.Ticks = 0;
  } else {
    NIFFRead_Event_Position(ctx);
  }
  NIFFRead_Add_Text_Event(ctx, niff.NIFF_Text);
}

// Beats in a bar of Time_Sig_Num / Time_Sig_Den, as the repeat sign counts them: as the score
// counts them, so that the sign's place and the events' agree.
double repeat_beats(const LayoutRegisters& layout) {
  const int den = layout.Time_Sig_Den;
  return den > 0 ? layout.Time_Sig_Num / notes_per_beat(den) : layout.Time_Sig_Num;
}

// A repeat start at the end of a bar opens the next bar: a double bar just added to close this one
// gives way to it.
void repeat_start_in_next_bar(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  Registers& reg = ctx.reg;
  int16_t& count = ctx.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar);
  if (count >= 1 &&
      ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, count).Value == DblBar)
    --count;
  const int32_t bar = niff.NIFF_Bar;
  niff.NIFF_Bar = add32(bar, 1);
  niff_bar_position(ctx);
  niff.NIFF_Bar = bar;
  reg.pending.Beat = 0;
  reg.pending.Ticks = kBeforeFirstBeatTick;
  niff.NIFF_Barline_Added = 0;
  const size_t stave = static_cast<size_t>(reg.Current_Stave);
  niff.NIFF_Offset_Ticks.at(stave) = 0;
  niff.NIFF_Offset_Bar.at(stave) = 0;
}

void repeat_sign(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  Registers& reg = ctx.reg;
  niff.NIFF_After_Repeat = -1;
  niff.NIFF_Barline_Pending = 0;
  if (niff_byte(body(ctx), 1) != 0) return;
  const int sign = niff_byte(body(ctx), 3);
  if (sign != 1 && sign != 2) return;
  reg.pending.Value = sign == 1 ? RptSBar : RptEBar;
  ctx.niff.tool.kind = EventKind::BarLine;
  ctx.niff.tool.length = 0;
  reg.pending.StaffY = to_i32(static_cast<double>(reg.Stave_Mid_Y));
  NIFFRead_Event_Position(ctx);

  const size_t stave = static_cast<size_t>(reg.Current_Stave);
  int32_t& offset_ticks = niff.NIFF_Offset_Ticks.at(stave);
  if (offset_ticks == 0 && reg.pending.Beat == 1 && reg.pending.Ticks == 0) {
    reg.pending.Beat = 0;
    reg.pending.Ticks = kBeforeFirstBeatTick;
  } else if (reg.pending.Beat <= repeat_beats(ctx.layout)) {
    if (offset_ticks == 0 && reg.pending.Beat > 1) {
      offset_ticks = reg.pending.Beat * 64 + reg.pending.Ticks;
      niff.NIFF_Offset_Bar.at(stave) = niff.NIFF_Bar;
    }
    // 4 ticks before the bar line's place; never before the bar's first beat's sign place.
    const int32_t q = offset_ticks - 4;
    if (q < 0) {
      reg.pending.Beat = 0;
      reg.pending.Ticks = kBeforeFirstBeatTick;
    } else {
      niff_cursor_at(reg, q);
    }
  } else if (reg.pending.Value == RptSBar) {
    repeat_start_in_next_bar(ctx);
  }

  // The bar line just added becomes the repeat sign.
  const int count = ctx.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar);
  if (niff.NIFF_Barline_Added == -1 && count >= 1) {
    ScoreEvent& last = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, count);
    if (last.kind_code() == EventKind::BarLine) {
      niff.NIFF_Barline_Added = 0;
      last.Value = reg.pending.Value;
      return;
    }
  }
  NIFFRead_Add_Event(ctx);
}

using Handler = void (*)(const NiffContext&);

const std::map<std::string, Handler, std::less<>>& handlers() {
  static const std::map<std::string, Handler, std::less<>> table = {
      {"slur", slur},
      {"tie ", tie},
      {"hrpn", hairpin},
      {"dynm", dynamic},
      {"tupl", tuplet},
      {"acdl", accidental},
      {"artc", articulation},
      {"ornm", ornament},
      {"tmlo", tremolo},
      {"lyrc", lyric},
      {"text", text},
      {"rept", repeat_sign},
      // Recognised, not imported: only their tags are read.
      {"altg", niff_tag_rule},
      {"arpg", niff_tag_rule},
  };
  return table;
}

}  // namespace

void NIFFRead_Notation_Chunk(const NiffContext& ctx) {
  // Fingering, figured bass, pedal marks, octave signs and the rest are passed over whole.
  const auto found = handlers().find(ctx.niff.chunk.id);
  if (found != handlers().end()) found->second(ctx);
}

void NIFFRead_Tuplet(const NiffContext& ctx) {
  Registers& reg = ctx.reg;
  const int16_t part = ctx.niff.tool.part;
  ctx.niff.NIFF_Tuplet_Id = ctx.niff.NIFF_Part_Tuplets.at(static_cast<size_t>(part)).TupletId;
  const auto mark = niff_tuplet_mark(ctx, part);
  if (!mark) return;
  ctx.niff.tool.kind = EventKind::Tuplet;
  reg.pending.Beat = mark->beat;
  reg.pending.Ticks = mark->tick;
  ctx.niff.tool.length = mark->duration;
  reg.pending.PartnerId = 0;
  reg.pending.Value = 0;
  reg.pending.GlyphY = mark->glyph_y;
  reg.pending.GlyphChar = mark->glyph;
  reg.pending.StaffY = mark->staff_y;
  NIFFRead_Add_Event(ctx);
  // The mark holds the group's number of notes where a note holds its entry x.
  ctx.score
      .event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar,
             ctx.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar))
      .EntryX = mark->notes;
}

}  // namespace vellora
