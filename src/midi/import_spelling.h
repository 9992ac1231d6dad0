#pragma once
// Spelling an imported key number: the letter and sign the key of its bar and the signs written
// earlier in the bar call for.

#include <array>
#include <cstdint>

namespace vellora {

struct MidiImportContext;

// Spells the key number in drawn.Value for the key of bar Current_Bar of Current_Page (which the
// score's bar table must hold). Returns the AccidentalCode to write (0 none, 1 sharp, 2 flat,
// 3 natural, 4 sharp, 5 flat and 6 natural held from earlier in the bar) and leaves in drawn.Value
// the key number of the written letter: a sharp or flat, written or held, moves it to the letter's
// own key. `memory` holds per key number what has been written in the bar (0 nothing, 1 sharp,
// 2 flat, 3 natural) and is updated. Key numbers 128 and above (no note) get no sign. A failing step
// is skipped and reported at the end in the standard error box.
int16_t Midi_In_Key(const MidiImportContext& ctx, std::array<int16_t, 129>& memory);

// The sign of one imported note piece, for the two ways its bar is read. In print a sign holds for
// the later notes of its line or space in the bar whatever their part (`stave`); in braille the parts
// of a bar are written one after the other and a sign holds only within its own part (`part`).
// drawn.Value is spelled against both memories and the piece writes its sign when either reading
// needs it. A piece `tied` from the one before takes its pitch from the tie: it writes a sign only
// against another sign written on its line or space before it in the bar, and otherwise leaves both
// memories as they were (a later note of its key writes the sign again), returning the sign in
// force (4 sharp, 5 flat, 6 natural) or none. Returns the AccidentalCode and leaves the written
// letter's key number in drawn.Value, as Midi_In_Key does. `held` keeps, per written letter, the
// pitch (key less letter, plus 2) of a piece tied into the bar that wrote no sign: a piece that is
// not tied, on that letter but of another pitch, writes its sign whatever the memories say, so that
// a reader meeting both notes can tell which one the tie leads to.
int16_t Spell_Imported_Piece(const MidiImportContext& ctx, std::array<int16_t, 129>& stave,
                             std::array<int16_t, 129>& part, std::array<int16_t, 129>& held, bool tied);

// A piece tied from another (the event `tied_from`) is written on that piece's line or space. The
// key of its bar (page, bar) may name its key number `key` by another letter than the bar before
// did (A sharp held into F major, where the key number is B flat): it then takes the earlier
// piece's letter, with the sign the tie holds (none where its own key signature gives it), in
// `written` and `accidental`, and `held` keeps that letter in place of the other.
void Keep_Tied_Step(const MidiImportContext& ctx, std::array<int16_t, 129>& held, int32_t tied_from,
                    int16_t page, int16_t bar, int key, int16_t& written, int16_t& accidental);

}  // namespace vellora
