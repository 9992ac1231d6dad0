#pragma once
// Appending a page to the score: what the new page holds.

namespace vellora {

struct ScoreTables;
struct Registers;

// Appends one page after the last and makes it the current page. Existing pages and lyrics keep
// their places; every bar's braille is cleared (it must be translated again). The new page's
// bar 1 holds the clef in force at the end of the page before and the key and time in force
// there. The event locator is untouched.
void append_score_page(ScoreTables& tables, Registers& regs);

// Keeps room in every table that grows page by page (the score, the braille bars, the lyrics and
// the bar table) for pages up to `last_page`, so that appending them moves no cell: for an
// operation that knows how many pages it will make. Nothing else changes.
void reserve_score_pages(ScoreTables& tables, int last_page);

}  // namespace vellora
