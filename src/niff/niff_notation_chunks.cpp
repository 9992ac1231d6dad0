#include "niff/niff_notation_chunks.h"

#include <functional>
#include <map>
#include <string>

#include "app/application.h"
#include "base/checked_int.h"
#include "niff/niff_bar_counting.h"
#include "niff/niff_hairpins.h"
#include "niff/niff_note_signs.h"
#include "niff/niff_numbers.h"
#include "niff/niff_placing.h"
#include "niff/niff_process_chunk.h"
#include "niff/niff_spans.h"
#include "niff/niff_tuplets.h"
#include "niff/niff_words.h"

namespace vellora {
namespace {

// Where a repeat sign at the very start of a bar stands: after the clef, key and time, before the
// first beat.
constexpr int16_t kBeforeFirstBeatTick = 52;

const std::string& body(const Application& app) { return app.niff.chunk.body; }

// The event in hand becomes an expression text above the stave, or below it when the placement
// tag's y is positive.
void expression_above_or_below(Application& app) {
  Registers& reg = app.reg;
  reg.Mouse_Y = app.niff.tags.NIFF_Tag_Y > 0 ? 1200.0f : 200.0f;
  app.tool.Tool_State = EventKind::Expression;
  reg.Cur_Value = 0;
  reg.Cur_Staff_Y = static_cast<int32_t>(reg.Mouse_Y);
  reg.Cur_Glyph_Y = reg.Cur_Staff_Y;
  app.tool.Duration_Code = 0;
}

// Tags, then the chunk's place: its bar and, from the time slice, its beat and tick.
void span_point(Application& app) {
  niff_tag_rule(app);
  niff_bar_position(app);
  NIFFRead_Event_Position(app);
}

void slur(Application& app) {
  span_point(app);
  niff_record_slur(app, app.niff.tags.NIFF_Object_Id);
}

void tie(Application& app) {
  span_point(app);
  niff_record_tie(app, app.niff.tags.NIFF_Object_Id);
}

void hairpin(Application& app) {
  const int kind = niff_byte(body(app), 1);
  span_point(app);
  niff_record_hairpin(app, app.niff.tags.NIFF_Object_Id, kind);
}

void dynamic(Application& app) {
  const std::string word = niff_dynamic_word(niff_byte(body(app), 1));
  niff_tag_rule(app);
  expression_above_or_below(app);
  NIFFRead_Event_Position(app);
  NIFFRead_Add_Text_Event(app, word);
}

void tuplet(Application& app) {
  niff_tag_rule(app);
  app.niff.NIFF_Tuplet_Id = static_cast<int16_t>(app.niff.tags.NIFF_Object_Id);
}

void accidental(Application& app) {
  const int16_t code = niff_accidental_code(niff_byte(body(app), 1));
  if (ScoreEvent* note = niff_note_just_read(app)) niff_write_accidental(app, *note, code);
  niff_tag_rule(app);
}

void articulation(Application& app) {
  const int32_t fixed = app.niff.chunk.fixed_length;
  niff_tag_rule(app);
  const int value = niff_field(body(app), 1, fixed);
  ScoreEvent* note = niff_note_just_read(app);
  if (note == nullptr) return;
  if (value != kNiffArticulationSymbol) {
    note->Flags = niff_articulated_flags(note->Flags, value);
    return;
  }
  // A symbol beside the note, on the side away from the middle line.
  Registers& reg = app.reg;
  app.tool.Tool_State = EventKind::Expression;
  reg.Cur_Value = 0;
  const bool low = note->StaffY >= 700;
  reg.Cur_Staff_Y = add32(note->StaffY, low ? 200 : -200);
  app.tool.Duration_Code = 0;
  NIFFRead_Add_Text_Event(app, low ? "|)" : "|(");
}

void ornament(Application& app) {
  const std::string text = niff_ornament_text(niff_int16(body(app), 1));
  niff_tag_rule(app);
  expression_above_or_below(app);
  NIFFRead_Add_Text_Event(app, text);
}

void tremolo(Application& app) {
  const std::string text = niff_tremolo_text(niff_byte(body(app), 1));
  app.tool.Tool_State = EventKind::Expression;
  app.reg.Cur_Value = 0;
  app.tool.Duration_Code = 0;
  NIFFRead_Add_Text_Event(app, text);
}

void lyric(Application& app) {
  const int width = app.niff.chunk.fixed_length == 3 ? 2 : 4;
  // A syllable that does not end inside the string table is skipped.
  if (auto syllable = niff_ended_string(app.niff.NIFF_String_Table, niff_field(body(app), 1, width)))
    niff_add_lyric(app, std::move(*syllable));
}

void text(Application& app) {
  NiffReadState& niff = app.niff;
  const auto found = niff_ended_string(niff.NIFF_String_Table, niff_field(body(app), 1, niff.chunk.fixed_length));
  if (!found || found->empty()) return;
  niff.NIFF_Text = *found;
  // Texts that carry a program's parameters are not the music's.
  if (niff.NIFF_Text.find("param") != std::string::npos) return;
  niff.tags.NIFF_Staff_Name_Flag = 0;
  niff_tag_rule(app);
  if (niff.tags.NIFF_Staff_Name_Flag != 0) return;
  expression_above_or_below(app);
  if (niff.NIFF_Slice_Den < 1 || niff.NIFF_Slice_Num < 1) {
    app.reg.Cursor_Beat = 1;
    app.reg.Cursor_Tick = 0;
  } else {
    NIFFRead_Event_Position(app);
  }
  NIFFRead_Add_Text_Event(app, niff.NIFF_Text);
}

// Beats in a bar of Time_Sig_Num / Time_Sig_Den, as the repeat sign counts them.
double repeat_beats(const LayoutRegisters& layout) {
  const int den = layout.Time_Sig_Den;
  if (den == 32) return layout.Time_Sig_Num / 6.0;
  if (den >= 8) return layout.Time_Sig_Num / 3.0;
  if (den == 2) return layout.Time_Sig_Num * 2.0;
  return layout.Time_Sig_Num;
}

// A repeat start at the end of a bar opens the next bar: a double bar just added to close this one
// gives way to it.
void repeat_start_in_next_bar(Application& app) {
  NiffReadState& niff = app.niff;
  Registers& reg = app.reg;
  int16_t& count = app.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar);
  if (count >= 1 && app.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, count).Value == DblBar)
    --count;
  const int32_t bar = niff.NIFF_Bar;
  niff.NIFF_Bar = add32(bar, 1);
  niff_bar_position(app);
  niff.NIFF_Bar = bar;
  reg.Cursor_Beat = 0;
  reg.Cursor_Tick = kBeforeFirstBeatTick;
  niff.NIFF_Barline_Added = 0;
  const size_t stave = static_cast<size_t>(reg.Current_Stave);
  niff.NIFF_Offset_Ticks.at(stave) = 0;
  niff.NIFF_Offset_Bar.at(stave) = 0;
}

void repeat_sign(Application& app) {
  NiffReadState& niff = app.niff;
  Registers& reg = app.reg;
  niff.NIFF_After_Repeat = -1;
  niff.NIFF_Barline_Pending = 0;
  if (niff_byte(body(app), 1) != 0) return;
  const int sign = niff_byte(body(app), 3);
  if (sign != 1 && sign != 2) return;
  reg.Cur_Value = sign == 1 ? RptSBar : RptEBar;
  app.tool.Tool_State = EventKind::BarLine;
  app.tool.Duration_Code = 0;
  reg.Cur_Staff_Y = to_i32(static_cast<double>(reg.Stave_Mid_Y));
  NIFFRead_Event_Position(app);

  const size_t stave = static_cast<size_t>(reg.Current_Stave);
  int32_t& offset_ticks = niff.NIFF_Offset_Ticks.at(stave);
  if (offset_ticks == 0 && reg.Cursor_Beat == 1 && reg.Cursor_Tick == 0) {
    reg.Cursor_Beat = 0;
    reg.Cursor_Tick = kBeforeFirstBeatTick;
  } else if (reg.Cursor_Beat <= repeat_beats(app.layout)) {
    if (offset_ticks == 0 && reg.Cursor_Beat > 1) {
      offset_ticks = reg.Cursor_Beat * 64 + reg.Cursor_Tick;
      niff.NIFF_Offset_Bar.at(stave) = niff.NIFF_Bar;
    }
    // 4 ticks before the bar line's place; never before the bar's first beat's sign place.
    const int32_t q = offset_ticks - 4;
    if (q < 0) {
      reg.Cursor_Beat = 0;
      reg.Cursor_Tick = kBeforeFirstBeatTick;
    } else {
      niff_cursor_at(reg, q);
    }
  } else if (reg.Cur_Value == RptSBar) {
    repeat_start_in_next_bar(app);
  }

  // The bar line just added becomes the repeat sign.
  const int count = app.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar);
  if (niff.NIFF_Barline_Added == -1 && count >= 1) {
    ScoreEvent& last = app.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, count);
    if (last.kind_code() == EventKind::BarLine) {
      niff.NIFF_Barline_Added = 0;
      last.Value = reg.Cur_Value;
      return;
    }
  }
  NIFFRead_Add_Event(app);
}

using Handler = void (*)(Application&);

const std::map<std::string, Handler, std::less<>>& handlers() {
  static const std::map<std::string, Handler, std::less<>> table = {
      {"slur", slur},         {"tie ", tie},         {"hrpn", hairpin},     {"dynm", dynamic},
      {"tupl", tuplet},       {"acdl", accidental},  {"artc", articulation}, {"ornm", ornament},
      {"tmlo", tremolo},      {"lyrc", lyric},       {"text", text},        {"rept", repeat_sign},
      // Recognised, not imported: only their tags are read.
      {"altg", niff_tag_rule}, {"arpg", niff_tag_rule},
  };
  return table;
}

}  // namespace

void NIFFRead_Notation_Chunk(Application& app) {
  // Fingering, figured bass, pedal marks, octave signs and the rest are passed over whole.
  const auto found = handlers().find(app.niff.chunk.id);
  if (found != handlers().end()) found->second(app);
}

void NIFFRead_Tuplet(Application& app) {
  Registers& reg = app.reg;
  const int16_t part = app.tool.Current_Part;
  app.niff.NIFF_Tuplet_Id = app.niff.NIFF_Part_Tuplets.at(static_cast<size_t>(part)).TupletId;
  const auto mark = niff_tuplet_mark(app, part);
  if (!mark) return;
  app.tool.Tool_State = EventKind::Tuplet;
  reg.Cursor_Beat = mark->beat;
  reg.Cursor_Tick = mark->tick;
  app.tool.Duration_Code = mark->duration;
  reg.Cur_Partner = 0;
  reg.Cur_Value = 0;
  reg.Cur_Glyph_Y = mark->glyph_y;
  reg.Cur_Glyph = mark->glyph;
  reg.Cur_Staff_Y = mark->staff_y;
  NIFFRead_Add_Event(app);
  // The mark holds the group's number of notes where a note holds its entry x.
  app.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar,
                  app.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar))
      .EntryX = mark->notes;
}

}  // namespace vellora
