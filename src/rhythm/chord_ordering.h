#pragma once
// Chords: the notes of one part (none, upper, lower) that stand at one beat and tick of a bar.
// The chord tool adds notes to a note as chord notes; ordering then sorts each chord by pitch,
// puts its notes in the stave's interval direction (downwards: highest first; upwards: lowest
// first) with the base note last, and gives every note the head that draws the chord on one stem.

#include <concepts>
#include <string>

#include "platform/platform.h"
#include "score/pitch_tables.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "score/settings.h"
#include "score/time_in_bar.h"
#include "score/tool_state.h"
#include "score/warning_batch.h"
#include "ui/dialog_service.h"

namespace vellora {

class ClefWalk;

// What a holder must have to make a ChordOrderContext: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept ChordOrderHolder = requires(const Holder& c) {
  { c.score } -> std::convertible_to<ScoreTables&>;
  { c.reg } -> std::convertible_to<Registers&>;
  { c.tool } -> std::convertible_to<ToolState&>;
  { c.pitch } -> std::convertible_to<const PitchTables&>;
  { c.settings } -> std::convertible_to<const Settings&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
  { c.warnings } -> std::convertible_to<WarningBatchState&>;
  { c.help } -> std::convertible_to<platform::Help&>;
};

// What ordering chords works on: what the chord heads work on (the bar's events, the registers,
// the duration and part they lend, the note-name tables, the error box), the stave's interval
// direction in the settings, and the warnings with the help their Help button opens. Made from any
// context holding these; the clef walk, when given, is the heads' (see RhythmContext).
struct ChordOrderContext {
  ScoreTables& score;
  Registers& reg;
  ToolState& tool;
  const PitchTables& pitch;
  const Settings& settings;
  ui::DialogService& dialogs;
  WarningBatchState& warnings;
  platform::Help& help;
  ClefWalk* clef_walk = nullptr;

  ChordOrderContext(ScoreTables& s, Registers& r, ToolState& t, const PitchTables& p, const Settings& st,
                    ui::DialogService& d, WarningBatchState& w, platform::Help& h)
      : score(s), reg(r), tool(t), pitch(p), settings(st), dialogs(d), warnings(w), help(h) {}
  template <ChordOrderHolder Holder>
  ChordOrderContext(const Holder& c)
      : ChordOrderContext(c.score, c.reg, c.tool, c.pitch, c.settings, c.dialogs, c.warnings, c.help) {
    if constexpr (requires { c.clef_walk; }) clef_walk = c.clef_walk;
  }

  operator WarningSink() const { return {warnings, dialogs, help}; }
};

// The chord warnings: critical message boxes with OK and Help, opening help topic 13. The box of
// notes not chorded ends with where they stand: "At page 1, stave 2, bar 3." (bars counted through
// the score), and a batch that holds it names the other places by their number.
inline constexpr int kChordHelpTopic = 13;
extern const std::string kOverflowInChordText;
extern const std::string kNotChordedText;
extern const std::string kMixedValuesText;

// Orders the chords of every part at (pending.Beat, pending.Ticks) of bar Current_Bar of stave
// Current_Stave on Current_Page. A part is ordered when a chord note stands there; its notes are
// sorted by pitch (equal pitches keep their slot order) and written back into the slots they held,
// in the stave's Interval_Direction (0: downwards under a treble or alto opening clef, upwards
// under a tenor or bass one), the last of them the base note (Note, or AddedNote when the part's
// notes there are added notes; a part without either takes the kind of its last such note in the
// bar, or Note). No other event is overwritten and every moved note's locator entry follows it.
// Warns of an overflow note, of notes not chorded, and of a Note and an AddedNote of different
// values (which ends the ordering). The chord is the one an entry at the cursor made: in Event
// Info mode the part of Current_Part takes Duration_Code and leaves its base note's slot in
// Info_Slot and its MIDI number in Info_Midi_Text. The tool and cursor registers are only read.
// Draws nothing.
void Notation_Order_Chord(const ChordOrderContext& ctx);

// Orders the chords of every part at the time `at` of the current bar as Notation_Order_Chord
// does, where no entry was made: every note keeps its length, whatever the edit mode (a deletion,
// a change of the stave's interval direction). The cursor registers are not read.
void order_chords_at(const ChordOrderContext& ctx, TimeInBar at);

// Orders the chords at every time position of the current bar at which a note stands, every note
// keeping its length. The cursor registers are not read or written.
void order_chords_in_bar(const ChordOrderContext& ctx);

}  // namespace vellora
