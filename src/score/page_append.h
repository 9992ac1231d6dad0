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

}  // namespace vellora
