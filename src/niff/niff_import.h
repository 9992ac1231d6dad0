#pragma once
// The NIFF import: a NIFF file read into the score in place of the open one, and the notation
// window made ready for it.

#include <functional>

namespace vellora {

struct NiffContext;

// Imports the NIFF file doc.File_Path. A file that is not NIFF ("Not a Valid NIF file"), is
// damaged or holds what the score cannot take ("Unable to read this NIFF File. ") is refused and
// the open score, settings and windows stay as they were; `prepare` runs only for a file that was
// read whole, before the score is replaced. After an import the score holds what the file gives,
// bars ordered, spans linked and the score rebuilt, page 0 drawn, translated with Immediate
// Translation on; the notation window is titled "Notation - Untitled". Time signatures the score
// cannot hold (niff_time_signature) were not taken, and a message says so (untaken_times_text).
// The MIDI output is switched on again at the end in every case. Returns whether the file was
// imported.
bool NIFFRead_Import(const NiffContext& ctx, const std::function<void()>& prepare = {});

}  // namespace vellora
