#pragma once
// The notation side of the Edit menu: the block of the current bar inside the selection rectangle
// copied into Copy_Buffer and pasted into another bar, and Undo, which puts back the one-level
// snapshot of the page it was taken from.

namespace vellora {

struct EditContext;

// Copies the notes, rests, bar lines, overflow and chord notes, own-time notes, tuplet marks,
// texts, fingerings and mid-bar clefs of bar Current_Bar of stave Current_Stave on Current_Page
// that lie inside the selection rectangle into Copy_Buffer (entry 0's Kind holds their count),
// in slot order; Current_Slot becomes the slot of the last one copied. The rectangle is hidden
// but keeps its place, so that Cut can delete what it covers. Takes no snapshot and changes no
// event. Returns the number copied.
int Notation_Copy(const EditContext& ctx);

// Pastes Copy_Buffer into the current bar at the beats and ticks the events were copied from,
// leaving out every entry the bar already holds (same Kind, Beat, Ticks and Value); each pasted
// event gets a fresh id, and a text or fingering its own copy of its text. When the text table
// has no room for those copies, or the score would grow too large to save and load again, nothing
// is pasted and a message says so. The snapshot of the page
// is taken first (and put back when nothing was pasted); then the bar is re-ordered, the score
// rebuilt and the page drawn. Duration_Code is kept.
void Notation_Paste(const EditContext& ctx);

// Puts the undo snapshot back into the page it was taken from, and into every other page the edit
// reached, and shows the page it was taken from: every bar's events up to its count (none marked
// by the pointer); the event locator's entries of the events of those pages (an id issued since
// the snapshot, and an event of a page Undo leaves as it is, keep their own); and the texts. The
// bar records stay as they are: when a time or key was written since the snapshot, every bar is
// ordered and every stave rebuilt by them, and otherwise a stave whose clefs Undo put back or took
// out is rebuilt, as a load of the score gives its notes. Then, with Immediate Translation on,
// translates. Sets Score_Changed. Nothing when no snapshot was taken or putting it back would
// change nothing, and nothing but a message when the pages would make the score too large to save
// and load again (pages appended since the snapshot count with it). Returns whether it restored.
bool Notation_Undo(const EditContext& ctx);

}  // namespace vellora
