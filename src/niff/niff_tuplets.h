#pragma once
// Tuplets of a NIFF file. A 'tupl' chunk before the notes of a group gives the group's object ID;
// its tuplet description gives the number of notes. The notes of the group's part that follow are
// flagged as members as they are added, and the note that completes the group calls for the
// group's tuplet mark (kind 14): at the first member's time, its span as a duration code, its
// number glyph above or below the notes.

#include <cstdint>
#include <optional>

namespace vellora {

struct NiffContext;

// What the tuplet mark of a finished group carries.
struct NiffTupletMark {
  int16_t beat = 0;
  int32_t tick = 0;
  float duration = 0;  // 8, 10 or 12: the time the group fills
  int16_t notes = 0;   // the group's number of notes, from its description
  int32_t glyph = 0;   // the number's character; in lower case when it stands above the notes
  int32_t glyph_y = 0;
  int32_t staff_y = 0;
};

// The mark of the group of part `part` (its object ID in NIFF_Part_Tuplets) whose last member is
// the bar's last event, in bar (Current_Page, Current_Stave, Current_Bar). Nothing when the group has no
// description or its notes are not all in this bar. A group of one note fills no span of its own: it gets the
// duration 10. Changes drawn.Value, Note_Name and Key_Sig (the pitches are spelled to find their height).
std::optional<NiffTupletMark> niff_tuplet_mark(const NiffContext& ctx, int part);

}  // namespace vellora
