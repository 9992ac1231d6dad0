#pragma once
// The rebuild of the whole score: everything the score caches for drawing is worked out again from
// the events' musical content.

#include <cstdint>
#include <vector>

namespace vellora {

struct EditContext;
struct Registers;

// Rebuilds staves Rebuild_First_Stave..Rebuild_Last_Stave (the last brought back to the score's
// last stave) of every page, pages outermost: for every bar the working time signature comes from
// its bar record, every note is spelled again and given its staff position and glyph under the
// clef in force, the chords at every position of the bar are ordered and, with Auto Beam on, the
// beams of every part rebuilt; at each page end the clef in force becomes the next page's opening
// clef. Bar_Number_Offset is worked out afresh from the multi-measure rests ("@n" texts) of
// stave 0, whatever the range. Enables the main frame, hides the settings dialog, releases the
// palette and clears Rebuild_Pending. The progress window MidiInfo shows the stave and bar in
// hand. Chord warnings are shown once each at the end.
//
// Current_Page, Current_Part and Duration_Code are restored and pending.Flags is 0 afterwards, and the
// progress window is hidden, also when a step fails; a failure then passes to the caller.
// Current_Stave, Current_Bar, pending.Beat, pending.Ticks, the working time signature and
// Mouse_Button are left as the loops leave them.
void Notation_Rebuild_Score(const EditContext& ctx);

// The Tools menu's "&Rebuild Score" and the end of loading a score file: rebuilds every stave.
void Rebuild_All_Staves(const EditContext& ctx);

// Widens the rebuild range (Rebuild_First_Stave..Rebuild_Last_Stave) to take in `stave`: an edit of
// that stave's clefs, or of notes whose heads follow them, needs the rebuild to reach it, so that
// the pages after it open with the clef in force and its notes stand under their clefs, as a load
// of the score gives them.
void take_stave_into_rebuild(Registers& reg, int16_t stave);

// Bar (page, stave, bar) rebuilt as the rebuild of the score on a load rebuilds it: every note
// spelled and placed under its clef with its own head, the chords ordered and, with Auto Beam, every
// part grouped. For an edit that moved notes of the bar to other times, whose heads were given for
// the times they left. The registers are left as they were; no warning is told.
void rebuild_bar_as_a_load_does(const EditContext& ctx, int16_t page, int16_t stave, int16_t bar);

// A note an edit moved in its bar: its slot now, and the time whose clef its head was placed under.
struct NoteMove {
  int16_t slot;
  int16_t beat;
  int32_t ticks;
};

// The notes of bar (page, stave, bar) that `moves` took to a time under another clef than the one
// their heads were placed under: each is spelled and placed again under the clef in force at its
// own time, as the rebuild places it. The registers of the event in hand and the cursor are left as
// they were.
void place_notes_moved_across_clefs(const EditContext& ctx, int16_t page, int16_t stave, int16_t bar,
                                    const std::vector<NoteMove>& moves);

}  // namespace vellora
