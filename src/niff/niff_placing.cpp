/*
 * Turns the slice time, duration fraction and staff step that the chunk handlers leave in
 * NiffReadState into values the score can store. Beat, ticks and MIDI number go to the pending
 * registers and the length code goes to the reader's own tool. NIFFRead_Add_Event comes last,
 * because it reads all of these, writes them to the next slot of the current bar and clears the
 * pending flags and partner. The grace-note hold, the per-stave bar-line offsets and the tuplet
 * countdowns outlive a single event, so the order in which chunks arrive affects where later
 * events land.
 */
#include "niff/niff_placing.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>

#include "base/checked_int.h"
#include "base/failure.h"
#include "base/rounding.h"
#include "editing/event_insertion.h"
#include "niff/niff_context.h"
#include "niff/niff_notation_chunks.h"
#include "niff/niff_score_shape.h"
#include "score/bar_geometry.h"
#include "score/clef_in_force.h"
#include "score/note_glyph.h"
#include "score/note_glyph_registers.h"
#include "score/pitch_spelling.h"

namespace vellora {

namespace {

// The beat unit of a bar of Time_Sig_Den, as a divisor of a whole note (4 a crotchet beat, 8/3 a
// dotted crotchet beat): the beat the score counts the bar in, so that an event stands where the
// notation and the braille count it (a bar of 3/64 is three beats of a sixty-fourth, not one of
// three).
double beat_unit(int den) { return den > 0 ? den / notes_per_beat(den) : den; }

// Tells the end of a hairpin from its beginning: StartBar stays 0 until a start is recorded. The
// table is asked for the id first, since a new hairpin may have no entry yet.
bool hairpin_has_start(const NiffReadState& niff) {
  const int32_t id = niff.tags.NIFF_Object_Id;
  return niff.NIFF_Hairpin_Table.contains(id) && niff.NIFF_Hairpin_Table(id).StartBar > 0;
}

struct DurationEntry {
  int num;
  int den;
  float code;
};

// Plain values are even codes, 2 apart for each doubling. One, two or three dots add 1, 1.5 or
// 1.75, so a crotchet is 10 and a double-dotted one, 7/16, is 11.5.
constexpr std::array<DurationEntry, 25> kDurations = {{
    {1, 64, 2},     {3, 128, 3},     {7, 256, 3.5},   {15, 512, 3.75}, {1, 32, 4},
    {3, 64, 5},     {7, 128, 5.5},   {15, 256, 5.75}, {1, 16, 6},      {3, 32, 7},
    {7, 64, 7.5},   {15, 128, 7.75}, {1, 8, 8},       {3, 16, 9},      {7, 32, 9.5},
    {15, 64, 9.75}, {1, 4, 10},      {3, 8, 11},      {7, 16, 11.5},   {15, 32, 11.75},
    {1, 2, 12},     {3, 4, 13},      {7, 8, 13.5},    {15, 16, 13.75}, {1, 1, 14},
}};

// Letters of the staff steps above (and below) the middle line under each clef, with the octave
// rule base + (steps + shift) / 7.
struct ClefLetters {
  const char* up;
  const char* down;
  int base;
  int shift;
};

// The rows put B, C, A and D on the middle line. The shift makes the rounded octave change between
// B and C: in the first row step 0 gives 5 - 4/7 = 4.43, so B4, and step 1 gives 5 - 3/7 = 4.57,
// so C5.
constexpr std::array<ClefLetters, 4> kClefLetters = {{
    {"BCDEFGA", "BAGFEDC", 5, -4},
    {"CDEFGAB", "CBAGFED", 4, -3},
    {"ABCDEFG", "AGFEDCB", 3, 2},
    {"DEFGABC", "DCBAGFE", 3, -2},
}};

// Decides whether NIFFRead_Add_Event looks for an implied natural, a chord and a note glyph. A
// kind not listed here counts as pitched, so a new kind without pitch has to be added.
bool kind_has_pitch(int kind) {
  switch (kind) {
    case EventKind::BarLine:
    case EventKind::Clef:
    case EventKind::Tuplet:
    case EventKind::Expression:
    case EventKind::ClefChange:
    case EventKind::PageMark:
    case EventKind::SystemMark:
      return false;
    default:
      return true;
  }
}

}  // namespace

void NIFFRead_Event_Position(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  Registers& reg = ctx.reg;
  const std::string& chunk = niff.chunk.id;
  const double unit = beat_unit(ctx.layout.Time_Sig_Den);
  niff.NIFF_Time_Work[0] = unit;
  // The bar starts at beat 1, not 0. With a beat unit of 4, slice 3/8 gives (64 + 3 * 32) / 64 =
  // 2.5, which is beat 2, tick 32.
  double t = (64 + niff.NIFF_Slice_Num * checked_div(64 * unit, niff.NIFF_Slice_Den)) / 64;

  // After a grace note the slice's own time is passed over for the held time plus 4 ticks (0.0625
  // of a beat). A hairpin follows the hold only at its end.
  if (niff.NIFF_Time_Held == -1 &&
      (chunk == "note" || chunk == "slur" || (chunk == "hrpn" && hairpin_has_start(niff))))
    t = niff.NIFF_Time_Work[1] + 0.0625;
  if (chunk == "tmsl" && niff.tags.NIFF_Grace == 0) niff.NIFF_Time_Held = 0;
  // Only a grace note moves the held time on. The notes of a chord after it therefore all get the
  // same time, 4 ticks past the last grace note.
  if (niff.tags.NIFF_Grace != 0) {
    niff.NIFF_Time_Held = -1;
    niff.NIFF_Time_Work[1] = t;
  }

  niff.Scratch_Time = t;
  reg.pending.Beat = to_i16(int_floor(t));
  reg.pending.Ticks = to_i32(round_half_even(64 * (t - reg.pending.Beat)));
  // A time just short of the next beat can round up to 64 ticks, which has to be carried because a
  // beat holds ticks 0 to 63.
  if (reg.pending.Ticks == 64) {
    reg.pending.Ticks = 0;
    reg.pending.Beat = add16(reg.pending.Beat, 1);
  }

  const size_t stave = niff_stave_index(reg);
  int32_t& offset_bar = niff.NIFF_Offset_Bar[stave];
  int32_t& offset_ticks = niff.NIFF_Offset_Ticks[stave];
  // The offset counts only in the bar it was recorded for. In any other bar it is dropped, and the
  // beat and ticks worked out above stand.
  if (offset_bar != niff.NIFF_Bar) {
    offset_bar = 0;
    offset_ticks = 0;
    return;
  }
  // The offset is counted from beat 0 while t already starts at beat 1, so one beat of 64 ticks
  // comes off. With an offset of 192 a slice at time 0 gives 64 + 192 - 64 = 192, beat 3. A repeat
  // chunk takes the offset itself as its place.
  const double p = chunk == "rept" ? offset_ticks : 64 * t + offset_ticks - 64;
  niff.NIFF_Time_Work[2] = p;
  niff_cursor_at(reg, p);
}

void NIFFRead_Duration_Code(const NiffContext& ctx) {
  const long long num = ctx.niff.NIFF_Dur_Num;
  const long long den = ctx.niff.NIFF_Dur_Den;
  if (den == 0) fail(kFailureDivisionByZero, "NIFF duration with denominator 0");
  for (const DurationEntry& entry : kDurations) {
    // Cross-multiplying matches fractions that are not in lowest terms, so 2/8 finds the entry for
    // 1/4.
    if (num * entry.den == den * entry.num) {
      ctx.niff.tool.length = entry.code;
      return;
    }
  }
  // A tuplet note: written as the plain value just longer than it sounds.
  const long long n = std::llabs(num);
  const long long d = std::llabs(den);
  if (num == 0 || (num < 0) != (den < 0) || n >= d) return;
  // Once the factors of two are gone, 1 is left for a plain fraction and an odd number above 1 for
  // a tuplet: 1/12 leaves 3.
  long long reduced = d / std::gcd(n, d);
  while (reduced % 2 == 0) reduced /= 2;
  if (reduced == 1) return;  // a plain fraction the table lacks (5/8): no single note value
  // Starts at a whole note and halves while the plain value is still at least as long as the note.
  // For 1/12 the values 1/2, 1/4 and 1/8 pass and 1/16 does not, so the code is 8, a quaver. It
  // stops at 2, a 64th.
  float code = 14;
  for (int plain_den = 2; plain_den <= 64 && n * plain_den <= d; plain_den *= 2) code -= 2;
  ctx.niff.tool.length = code;
}

void NIFFRead_Step_To_Pitch(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  Registers& reg = ctx.reg;
  ScoreTables& score = ctx.score;
  // The step was read as an unsigned byte, so 254 becomes -2, two steps below the bottom line.
  if (niff.NIFF_Staff_Step > 127) niff.NIFF_Staff_Step = sub16(niff.NIFF_Staff_Step, 256);
  niff.entry.y = static_cast<float>(900 - 50 * niff.NIFF_Staff_Step);
  reg.Stave_Mid_Y = static_cast<float>(reg.Pic_Scale_Height / 2.0);
  const int k = static_cast<int>(round_half_even((reg.Stave_Mid_Y - niff.entry.y) / 50.0));

  int16_t page = reg.Current_Page;
  int16_t bar = reg.Current_Bar;
  Notation_Get_Clef(score, reg, page, reg.Current_Stave, bar);
  if (reg.Clef_In_Force < 0 || reg.Clef_In_Force > 3) fail(kFailureSubscript, "clef outside the clef table");
  const ClefLetters& clef = kClefLetters[static_cast<size_t>(reg.Clef_In_Force)];
  const char* letters = k >= 0 ? clef.up : clef.down;
  reg.Note_Letter = std::string(1, letters[std::abs(k) % 7]);
  reg.Note_Octave = to_i16(round_half_even(clef.base + (k + clef.shift) / 7.0));

  const int32_t upper = score.Bar_Table.upper();
  // A bar past the end of the table takes the key of the last record.
  reg.Key_Sig = upper > 1 ? score.Bar_Table(std::min(niff.NIFF_Bar, upper)).Key : score.Bar_Table(1).Key;
  if (reg.Key_Sig != 0 && std::abs(reg.Key_Sig) < 8) Notation_Key_Adjust(ctx);

  const std::string octave = std::to_string(reg.Note_Octave);
  reg.Note_Name = reg.Note_Letter + octave.back();
  Notation_Note_to_Midi(ctx.pitch, ctx.reg);
  // A name the note-name table lacks (a note above G9) has no MIDI number, and no score holds
  // such a note: the file is damaged.
  if (reg.pending.Value == kNoPitch) fail(kFailureInvalidCall, "NIFF staff step beyond every pitch");

  // An open slur of the same part follows the height of each note placed. The table is asked
  // first, as the index may have no entry.
  if (niff.NIFF_Slur_Open != 0 && niff.NIFF_Slur_Table.contains(niff.NIFF_Slur_Index) &&
      niff.NIFF_Slur_Table(niff.NIFF_Slur_Index).Part == ctx.niff.tool.part)
    niff.NIFF_Slur_Y = to_i32(round_half_even(niff.entry.y));
}

void NIFFRead_Key_Accidental(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  Registers& reg = ctx.reg;
  // The 64 added lets steps below the bottom line index the table: step -2 reads entry 62. The
  // step must already have its sign from NIFFRead_Step_To_Pitch.
  const int16_t memory = niff.Accidental_Memory(niff.NIFF_Staff_Step + 64);
  if (memory == 0 || reg.Note_Name.empty()) return;
  if (!key_alters_letter(ctx.pitch, reg.Key_Sig, reg.Note_Name[0])) return;
  if (memory != AccidentalCode::Natural) return;
  // A flat key had lowered the note, so the natural raises it: B flat, 70, becomes 71. In a sharp
  // key it goes down by one instead.
  if (reg.Key_Sig < 0) {
    niff.Import_Accidental = AccidentalCode::ImpliedNatural;
    reg.pending.Value = add16(reg.pending.Value, 1);
  } else if (reg.Key_Sig > 0) {
    niff.Import_Accidental = AccidentalCode::ImpliedNatural;
    reg.pending.Value = sub16(reg.pending.Value, 1);
  }
}

void NIFFRead_Add_Event(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  Registers& reg = ctx.reg;
  EntryTool& tool = ctx.niff.tool;
  ScoreTables& score = ctx.score;
  const int page = reg.Current_Page;
  const int stave = reg.Current_Stave;
  const int bar = reg.Current_Bar;

  const int16_t n = add16(score.count(page, stave, bar), 1);
  // The room is checked before the table grows, so an oversized score ends as a failure and not as
  // a huge allocation. Pages count from 0, hence the 1 added.
  if (n > score.Max_Events_Per_Bar) {
    check_niff_score_room(ctx, score.Last_Page + 1LL, n);
    Grow_Event_Slots(score, n);
  }
  score.count(page, stave, bar) = n;
  if (tool.kind == EventKind::AddedNote) {
    // niff_tag_rule uses this slot to find a rest again when a tuplet description follows it.
    niff.NIFF_Last_Slot = n;
    if (reg.pending.Value == RestValue) niff.NIFF_Rest_Added = -1;
  }

  const bool pitched = kind_has_pitch(tool.kind);
  if (pitched) {
    niff.Import_Accidental = 0;
    NIFFRead_Key_Accidental(ctx);
  }

  const int32_t id = Issue_Event_Id(score);
  score.Event_Locator(id) =
      EventLocation{static_cast<int16_t>(page), static_cast<int16_t>(stave), static_cast<int16_t>(bar), n};
  // The reference is taken only after any growth of the slots, when the table has its final size
  // for this event.
  ScoreEvent& event = score.event(page, stave, bar, n);
  // Imported events have no entry click; their flags and glyph are settled below.
  event =
      pending_event(reg, entered_with(ctx.tool, tool), tool.kind, id, EventEntry{niff.Import_Accidental, 0});

  bool chord_note = false;
  if (pitched) {
    // A rest stands beside the notes of another voice; it never joins their chord.
    for (int i = 1; i < n && reg.pending.Value != RestValue; ++i) {
      const ScoreEvent& earlier = score.event(page, stave, bar, i);
      // Time and length must both match. A note of another length at the same time stays an event
      // of its own.
      if (earlier.Value >= 7 && earlier.Value <= 127 && earlier.Beat == reg.pending.Beat &&
          earlier.Ticks == reg.pending.Ticks && earlier.Duration == tool.length) {
        event.Kind = EventKind::ChordNote;
        chord_note = true;
      }
    }
    niff.entry.button = 1;
    // The glyph of the event in hand: its own length and part.
    const NoteCharContext glyph(ctx.score, ctx.reg, tool.length, tool.part, ctx.dialogs);
    Notation_Get_Note_Char(glyph, niff.entry);
    // The glyph is first made with button 1. A note of no part whose stem chunk asks for the other
    // direction at its height is flipped and made again with button 2.
    if (reg.Note_Name != "Rest" && tool.part == 0 &&
        ((niff.NIFF_Stem_Dir == 1 && reg.pending.StaffY < 700) ||
         (niff.NIFF_Stem_Dir == 2 && reg.pending.StaffY >= 700))) {
      reg.pending.Flags = with_stem_flip(reg.pending.Flags);
      niff.entry.button = 2;
      Notation_Get_Note_Char(glyph, niff.entry);
    }
    // The mask clears bit 0x10 and everything above bit 16 before the member flag is set. Chord
    // notes are flagged too, although the countdown below passes over them.
    if (tool.part >= 0 && tool.part <= 2 && niff.NIFF_Part_Tuplets[static_cast<size_t>(tool.part)].Count > 0)
      reg.pending.Flags = (reg.pending.Flags & 0x1FFEF) | EventFlags::TupletMember;
  }

  // The flags may have changed since the event was built from the pending registers, so they are
  // stored again.
  event.Flags = reg.pending.Flags;
  store_note_glyph(reg, event);

  reg.pending.Flags = 0;
  if (tool.part > 2 || tool.part < 0) tool.part = 0;
  NiffPartTuplet& group = niff.NIFF_Part_Tuplets[static_cast<size_t>(tool.part)];
  // A chord counts once, through its first note, while a rest counts like a note. When the count
  // reaches 0 the tuplet is made, with the part handed over in pending.Flags.
  if (group.Count > 0 && tool.kind == EventKind::AddedNote && !chord_note) {
    --group.Count;
    if (group.Count == 0) {
      reg.pending.Flags = tool.part;
      NIFFRead_Tuplet(ctx);
    }
  }
  reg.pending.PartnerId = 0;
}

size_t niff_stave_index(const Registers& reg) {
  // Current_Stave is -1 between a system header and its first staff header.
  if (reg.Current_Stave < 0 || reg.Current_Stave >= kNiffStaves)
    fail(kFailureSubscript, "NIFF stave outside the score");
  return static_cast<size_t>(reg.Current_Stave);
}

void niff_cursor_at(Registers& reg, double ticks) {
  // Rounding down keeps the ticks from going negative: 150 ticks give beat 2, tick 22, and -16
  // give beat -1, tick 48.
  const double beat = int_floor(ticks / 64);
  reg.pending.Beat = to_i16(beat);
  reg.pending.Ticks = to_i32(round_half_even(ticks - 64 * beat));
}

void NIFFRead_Add_Text_Event(const NiffContext& ctx, const std::string& text) {
  ScoreTables& score = ctx.score;
  // Entries are used from 1 up to kTextStringCount - 1; reaching kTextStringCount means the table
  // is full. The caller sets the tool's kind and the position beforehand.
  int slot = 1;
  while (slot < kTextStringCount && !score.Text_Strings(slot).empty()) ++slot;
  if (slot == kTextStringCount) fail(kFailureSubscript, "the text table is full");
  score.Text_Strings(slot) = text;
  ctx.reg.pending.GlyphChar = slot;
  NIFFRead_Add_Event(ctx);
}

}  // namespace vellora
