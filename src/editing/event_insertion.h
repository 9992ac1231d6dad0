#pragma once
// Every new event enters the score through one of two insertions: Insert mode, where a note's time
// follows from the durations already in its bar, and the insertion at a time of the event's own
// (Add mode and every other writer of events). Both take the event from the current-event
// registers, give it its id and locator entry, order the bar and its chords, rebuild its beams
// with Auto Beam on, ask for the redraw and offer the note to the sounding. An inserted event sets
// Score_Changed (a temporary span continuation of the braille translation excepted).

#include <cstdint>

#include "score/entry_point.h"
#include "score/entry_tool.h"
#include "score/event_place.h"
#include "score/score_event.h"

namespace vellora {

struct EditContext;
struct Registers;
struct ToolState;

// What an event carries beside the pending event: its accidental and the x of the click that
// entered it (an imported event had no click).
struct EventEntry {
  int16_t accidental = 0;
  int32_t entry_x = 0;
};

// The pending event (reg.pending) of kind `kind` with id `id`: Duration from Duration_Code,
// Accidental and EntryX from `entry`, every other field the pending event's own.
ScoreEvent pending_event(const Registers& reg, const ToolState& tool, int16_t kind, int32_t id,
                         const EventEntry& entry);

// The pending event of an entry at x `entry_x`: Accidental from pending.Accidental, EntryX `entry_x`
// rounded. Failure 6 when `entry_x` does not fit.
ScoreEvent pending_event(const Registers& reg, const ToolState& tool, int16_t kind, int32_t id,
                         float entry_x);

// Inserts one event of kind Tool_State (0: nothing) at the time of its own into bar
// (Current_Page, Current_Line mod Staves_Per_System, Current_Bar); the note tool inserts a note
// with its own time (kind 12) and is the note tool again afterwards, a rest is a rest of its own
// time, entered at `at` (its x the event's entry x, its y the height clicked, its button the stem
// turned). By kind: a bar line stands on the middle line, at the bar's end when clicked past tick 50
// of the last beat, a repeat start at the very start at beat 0 tick 52; a volta at y 100; a text
// at the click's height (a multi-measure rest on the middle line); fingering above or below the
// stave; rehearsal marks, clef changes and page and system marks in no part; hairpin markers and
// tie and slur ends as the caller set them; a time before the bar's start (a negative beat) is
// beat 0, tick 32, before the first beat. Notes and rests snap to the Quantise grid from the
// note area's left edge; a duplicate in Add mode is refused with a beep, and a note beside a
// unison of another part turns its stem the other way. An event without kind, value or beat is
// withdrawn. With Batch_Link_Mode the event is only written. Changes Current_Stave, Cur_Bar_Count,
// pending.Beat, pending.Ticks, pending.Value, pending.Accidental, Duration_Code, the pending glyph, and for
// some kinds Current_Part; a note or rest moves `at` to the grid, and a unison of another part or a
// rest changes its button. Failures are reported at the end.
void Notation_Over_Write_Note(const EditContext& ctx, EntryPoint& at);

// The length an event a procedure places on its own is sounded with: its own, or the palette's (the
// ends a tie or a hairpin places beside the user's notes sound as the palette's note would).
enum class SoundedWith { OwnLength, PaletteLength };

// Notation_Over_Write_Note for an event a procedure places on its own (a tie's or a hairpin's ends,
// an imported event, a bar's marks): of the kind, length and part of `tool`, at `at`. The palette's
// tool registers are not changed (a length above 16 sounded with the palette's length excepted,
// which the sounding makes 0); its edit mode, grid and bar-line and volta kinds are those in force.
// Returns the tool as the insertion left it (a length of 0 for the kinds without one).
EntryTool insert_own_event(const EditContext& ctx, const EntryTool& tool, EntryPoint& at,
                           SoundedWith sounded);

// insert_own_event at `place`: the event goes into bar (place.page, place.line mod
// Staves_Per_System, place.bar) at (place.beat, place.tick), and the cursor stands on it afterwards
// (Current_Page, Current_Line, Current_Bar, pending.Beat and pending.Ticks), as after an event the user
// enters there; the insertion may move the time as for any entry (a bar line at the bar's end).
EntryTool insert_own_event(const EditContext& ctx, const EntryTool& tool, const EventPlace& place,
                           EntryPoint& at, SoundedWith sounded);

// Inserts the pending event of kind Tool_State in Insert mode: a bar line as in Add mode, any
// other event fitted into the bar by Correct_Event_Position (a note or rest that does not fit
// becomes an overflow note). An event without kind, value or beat is withdrawn and the bar is left
// as it was. No duplicate test. Afterwards pending.Accidental is 0. The x of `at` is the event's entry x
// (moved to just before the note area when it lies left of it).
void Notation_AddNote(const EditContext& ctx, EntryPoint& at);

// Notation_AddNote for an event a procedure places on its own, of the kind, length and part of
// `tool`, sounded with its own length; the palette's tool registers are not changed. Returns the
// tool as the insertion left it.
EntryTool add_own_event(const EditContext& ctx, const EntryTool& tool, EntryPoint& at);

// The duplicate test of Add mode for the pending note at (pending.Beat, pending.Ticks, pending.Value):
// Duplicate_Found is 1 for a rest of the same part at that time, for a note of the same pitch in
// the same upper or lower part, and for a same-pitch note of no part that another same-pitch note
// follows directly among the notes of the bar. At a unison of another part the button of `at` turns
// the pending note's stem against the other note's, and its glyph is worked out again.
void Notation_Multi_Beat(const EditContext& ctx, EntryPoint& at);

}  // namespace vellora
