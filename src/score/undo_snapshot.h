#pragma once
// The undo snapshot of the current page: taken before an edit, dropped, and compared with the
// score to tell whether Undo would change anything.

namespace vellora {

struct Registers;
struct ScoreTables;

// Takes the undo snapshot of Current_Page before an edit. A failure passes to the caller, which
// reports it under its own name.
void Notation_Save_Undo(ScoreTables& score, const Registers& reg);

// Drops the undo snapshot: Undo has nothing to put back. A score just read has no edit to undo,
// whatever snapshot its reading took on the way.
void forget_undo_snapshot(ScoreTables& score);

// Whether Undo puts back the events of `page`: the page the snapshot was taken of, or another page
// the edit reached, while the score has it. The locator entries the snapshot holds for events of
// any other page are not Undo's to write: an entry (a dialog's) that reached that page since
// without a snapshot moved its events, and they stay where they are.
bool undo_puts_back_page(const ScoreTables& score, int page);

// Whether putting the undo snapshot back would change the score: a snapshot was taken of a page
// the score still has, and that page's events or those of another page the edit reached (up to
// each bar's count, whether an event is marked not counting), the locator entries the snapshot
// holds for those pages or the texts differ from it. A score the
// comparison cannot walk counts as changed.
bool undo_would_change_score(const ScoreTables& score);

}  // namespace vellora
