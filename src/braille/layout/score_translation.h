#pragma once
// The whole score into braille music: every bar translated and the braille document laid out from
// them, with the temporary span events the translation adds gone from the score afterwards. The
// Translate command runs it and then shows the braille window; a test runs it on the model alone.

#include <functional>

#include "braille/layout/braille_layout_context.h"

namespace vellora {

// Whether a translation may start: not while a braille layout runs (and lets the window system
// work) or the style list is being changed, since the score then holds the temporary events of that
// run.
bool translation_may_start(const BrailleLayoutContext& ctx);

// Prepares the slurs, sizes the print-mark table, translates the bars of every page and stave, has
// `build_page_lyrics` lay the braille document out (and whoever shows it take it), and removes the
// temporary events. Whatever
// happens, the run ends with the temporary events removed, the translation idle, the translated
// bars' record finished and the current position and duration as they were; a failure passes on.
// Returns false, and does nothing, when no translation may start.
bool translate_score(const BrailleLayoutContext& ctx, const std::function<void()>& build_page_lyrics);

}  // namespace vellora
