#pragma once
// Naming pitches: the key signature applied to a letter, a note name turned into its MIDI number,
// and a MIDI number spelled for the key of its bar.

#include <concepts>
#include <cstdint>
#include <optional>

#include "score/pitch_tables.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "ui/dialog_service.h"

namespace vellora {

// What a holder must have to make a PitchNamingContext: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept PitchNamingHolder = requires(const Holder& c) {
  { c.reg } -> std::convertible_to<Registers&>;
  { c.pitch } -> std::convertible_to<const PitchTables&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
};

// What applying the key to a letter works on: the registers of the note (the letter written), the
// note-name tables, and the error box. Made from any context holding these.
struct PitchNamingContext {
  Registers& reg;
  const PitchTables& pitch;
  ui::DialogService& dialogs;

  PitchNamingContext(Registers& r, const PitchTables& p, ui::DialogService& d)
      : reg(r), pitch(p), dialogs(d) {}
  template <PitchNamingHolder Holder>
  PitchNamingContext(const Holder& c) : PitchNamingContext(c.reg, c.pitch, c.dialogs) {}
};

// What a holder must have to make a PitchSpellingContext: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept PitchSpellingHolder = requires(const Holder& c) {
  { c.score } -> std::convertible_to<const ScoreTables&>;
  { c.reg } -> std::convertible_to<Registers&>;
  { c.pitch } -> std::convertible_to<const PitchTables&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
};

// What spelling a MIDI number works on: the bar records that give the key, the registers of the
// note (the name and the key written), the note-name tables, and the error box. Made from any
// context holding these.
struct PitchSpellingContext {
  const ScoreTables& score;
  Registers& reg;
  const PitchTables& pitch;
  ui::DialogService& dialogs;

  PitchSpellingContext(const ScoreTables& s, Registers& r, const PitchTables& p, ui::DialogService& d)
      : score(s), reg(r), pitch(p), dialogs(d) {}
  template <PitchSpellingHolder Holder>
  PitchSpellingContext(const Holder& c) : PitchSpellingContext(c.score, c.reg, c.pitch, c.dialogs) {}
};

// pending.Value of a note name that no entry of Note_Names holds. It lies below 1, so an insertion
// withdraws the note, also after the hit test has moved it by one for the key.
inline constexpr int16_t kNoPitch = -1;

// Applies the key signature Key_Sig to the plain letter in Note_Letter: "F" becomes "F#" in a key
// of one sharp or more, "B" becomes "Bb" in a key of one flat or more, and so on. A key outside
// -7..+7 is a failure (the letter stays), reported in the standard error box.
void Notation_Key_Adjust(const PitchNamingContext& ctx);

// pending.Value = the first MIDI number whose entry of Note_Names contains Note_Name (either
// spelling), or kNoPitch when none does. An empty name gives 0.
void Notation_Note_to_Midi(const PitchTables& pitch, Registers& reg);

// Note_Name = the name of MIDI number drawn.Value spelled for the key of bar `bar` of page `page`
// (a bar beyond the bar table takes the last record), with Key_Sig set to that key. Black keys the
// key flats are spelled with flats, E and B become Fb and Cb in keys of seven and six or more flats
// unless Spell_Event_Accidental names the event's own accidental; Spell_Accidental asks for a flat,
// double-flat or natural spelling. A negative drawn.Value becomes 0; 0..6 and above 128 leave
// Note_Name (and Key_Sig) as they are. An entry without "|" or a key outside -7..+7 fails: the
// error box is shown and Note_Name keeps the whole entry or its first spelling.
void Notation_Midi_to_Note(const PitchSpellingContext& ctx, int16_t page, int16_t bar);

// The same for MIDI number `value` in place of drawn.Value, which is neither read nor written: for
// a caller whose note is not the event being drawn (a value below 7 names nothing).
void spell_midi_number(const PitchSpellingContext& ctx, int16_t page, int16_t bar, int32_t value);

// The octave of a note name: the digit at its end, below 0 after a minus ("C#-1"); 0 for a name
// that ends in no digit.
int16_t note_name_octave(const std::string& name);

// Notation_Midi_to_Note for a caller that holds a note, whose Value is a key number whatever it is:
// the key numbers 0..6 are named too, each by its own entry of Note_Names. (Any other event's Value
// of 0..6, a clef, a key or an event id, names nothing, so Notation_Midi_to_Note leaves them.)
void name_note(const PitchSpellingContext& ctx, int16_t page, int16_t bar);

// The same for key number `value` in place of drawn.Value, which is neither read nor written (a
// negative value is named as 0): for a caller whose note is not the event in hand, or that holds
// the event in hand and must find it as it was.
void name_key_number(const PitchSpellingContext& ctx, int16_t page, int16_t bar, int32_t value);

// A line or space of the staves: octave × 7 + the letter's place from C (C4, middle C, is 28).
// The written step of a note of bar (page, bar): its key number `value` with its accidental
// spelled as Notation_Midi_to_Note spells it for that bar's key, the letter and octave of the name
// read as a step. None for a value that is no key number (below 0, above 127) or a name that is no
// note. The registers are as they were afterwards.
std::optional<int> written_step(const PitchSpellingContext& ctx, int16_t page, int16_t bar, int value,
                                int16_t accidental);

// The octave of a step (below C0 too) and the letter of its line or space.
int octave_of_step(int step);
char letter_of_step(int step);

// The key number of the natural note on a step.
int natural_key_of_step(int step);

// Key_Sig = the key of an absolute bar's record (a bar beyond the table takes the last record).
// A key outside -7..+7 is still loaded, then fails (5) so that nothing spells by it.
void load_bar_key(const ScoreTables& score, Registers& reg, long long absolute_bar);

// Whether the key signature `key` alters the letter; a key outside -7..+7 fails (5).
bool key_alters_letter(const PitchTables& tables, int key, char letter);

}  // namespace vellora
