#pragma once
// How the note, rest or clef in hand is drawn: the height of its head on the stave picture, the
// music-font character that draws it (the stem direction is part of a note's character) and the
// height at which that character is printed. Callers copy the results into the event's cached
// layout fields (StaffY, GlyphChar, GlyphY) through store_note_glyph.

#include <concepts>
#include <cstdint>
#include <string>

#include "score/entry_point.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "score/tool_state.h"
#include "ui/dialog_service.h"

namespace vellora {

// What a holder must have to make a NoteCharContext: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept NoteCharHolder = requires(const Holder& c) {
  { c.score } -> std::convertible_to<const ScoreTables&>;
  { c.reg } -> std::convertible_to<Registers&>;
  { c.tool } -> std::convertible_to<const ToolState&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
};

// What choosing the character reads and writes: the clef of the stave headers, the registers of
// the event in hand, its length (a Duration_Code) and part, and the error box. Made from any
// context holding these, the length and part its tool's; work that draws a note of its own gives
// the note's.
struct NoteCharContext {
  const ScoreTables& score;
  Registers& reg;
  float length;
  int16_t part;
  ui::DialogService& dialogs;

  NoteCharContext(const ScoreTables& s, Registers& r, float l, int16_t p, ui::DialogService& d)
      : score(s), reg(r), length(l), part(p), dialogs(d) {}
  template <NoteCharHolder Holder>
  NoteCharContext(const Holder& c)
      : NoteCharContext(c.score, c.reg, c.tool.Duration_Code, c.tool.Current_Part, c.dialogs) {}
};

// Whether the duration code has characters of its own (a plain code from 2 to 14 and its dotted
// forms): a note of any other length keeps the character it has, whatever its stem.
bool duration_has_characters(float code);

// Whether a note or rest of the length can be drawn: a code with characters of its own, or 1 (the
// resolution mark). A note of any other length would stand in its bar with no character.
bool length_has_character(float code);

// Staff position of the head of the note named `note_name` (letter first, octave digit last)
// under the clef `clef`, the middle line at `mid`: 50 per staff step, 350 per octave, larger y
// lower. An empty name is failure 5, a clef outside 0..3 failure 9.
double note_staff_y(int16_t clef, const std::string& note_name, double mid);

// From Note_Name ("Rest", "Clef", or a note: letter first, octave digit last), Duration_Code,
// the button of `at`, pending.Flags (grace), Current_Part and the clef of the current page's stave
// header, sets pending.StaffY, pending.GlyphChar and pending.GlyphY (and Note_Octave for a note); a rest of a
// part stands at the height of `at`. A rest entered with the right button gets EventFlags::AltMark,
// and the button of `at` is 1 after any rest. An empty name changes nothing. The codes of no duration (0,
// 0.5) choose no character and keep pending.GlyphChar; a code of no known duration is a failure; failures are
// reported in the standard error box.
void Notation_Get_Note_Char(const NoteCharContext& ctx, EntryPoint& at);

}  // namespace vellora
