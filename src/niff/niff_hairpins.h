#pragma once
// Dynamics and hairpins of a NIFF file. A dynamic marking becomes an expression text at once; a
// hairpin, like a slur, is recorded by object ID from its two chunks, and after the whole file has
// been read every hairpin becomes the pair of linked markers the hairpin tool makes (kind 16
// crescendo or 17 decrescendo, value 129 at its start and 130 at its end, both holding in GlyphY
// the x of the hairpin's end), split in two when it runs past the end of its stave line.

#include <cstdint>
#include <string>

namespace vellora {

struct NiffContext;

// The word of a dynamic marking's code ("pppp" .. "diminuendo"); empty for a code of no word.
std::string niff_dynamic_word(int code);

// Records a point of hairpin `object_id` at (Current_Page, Current_Stave, Current_Bar,
// pending.Beat, pending.Ticks): its start, with its kind byte (1 decrescendo, 2 crescendo), the first
// time, its end every later time. An end in the very time slice of the start runs to the end of
// the bar (Time_Sig_Num). A negative ID is no hairpin: nothing is recorded.
void niff_record_hairpin(const NiffContext& ctx, int32_t object_id, int kind);

// Inserts the markers of every recorded hairpin, in ID order, under Batch_Link_Mode; a hairpin
// that runs past its stave line (two bars of one stave) is cut at the end of that line and goes on
// from the start of the line of its end. A hairpin without both ends, or of a kind other than 1
// and 2, inserts nothing. Empties the table.
void NIFFRead_Hairpins(const NiffContext& ctx);

}  // namespace vellora
