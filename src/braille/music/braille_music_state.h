#pragma once
// The state of the braille music translation that lives from one event, bar and stave to the next:
// the octave, chord, group, tuplet, fingering, dot-3 and span state of the event translation, the
// slot range and re-translation flags the document builders set, the signature signs, and the
// shared variables of the Translate command. One object, owned by the application.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/table.h"
#include "braille/music/bar_start_state.h"
#include "braille/music/span_event_index.h"
#include "braille/music/translated_bars.h"
#include "score/written_rows.h"

namespace vellora {

// Working values of the event translation that are kept for the whole run (the other values of
// one event's translation are locals of that translation). Those a bar leaves to the next are in
// BarStartTrans.
struct BrailleTransState : BarStartTrans {
  std::string Interval_Sign;    // the interval sign last chosen
  int16_t Interval_Number = 0;  // 0, or 2..8: the last interval measured
  bool operator==(const BrailleTransState&) const = default;
};

// The print page and print system numbers marked in one absolute bar (0 = none).
struct PrintMark {
  int16_t Page = 0;
  int16_t System = 0;
  bool operator==(const PrintMark&) const = default;
};

// The notes of the bar in hand that ties starting in that bar name, gathered in one pass over the
// bar when its first note asks, so that each note of the bar asks this short list rather than
// reading the whole bar again. A bar translation begins with it empty and ungathered.
struct BarTieStarts {
  bool gathered = false;
  int16_t page = 0;
  int16_t stave = 0;
  int16_t bar = 0;
  std::vector<int32_t> note_ids;
  bool operator==(const BarTieStarts&) const = default;
};

// The notes of the bar in hand that write a sign the score does not give them, to tell apart two
// notes of one line tied into one chord (see tie_telling_signs.h): each note's id and the
// alteration its sign writes, gathered in one pass over the bar when its first note asks. A bar
// translation begins with it ungathered.
struct BarTieTellingSigns {
  bool gathered = false;
  int16_t page = 0;
  int16_t stave = 0;
  int16_t bar = 0;
  std::vector<std::pair<int32_t, int>> notes;
  bool operator==(const BarTieTellingSigns&) const = default;
};

// The values a bar leaves to the next (the octave, chord, tuplet, group, fingering and span state,
// and the re-translation flags) are in BarStartMusic, which the bar start state takes whole.
struct BrailleMusicState : BarStartMusic {
  // The braille of the event in hand.
  std::string Braille_Event;
  // The event in hand's length (a duration code; a member of a braille group counts as an eighth)
  // and its entry x (a tuplet mark's member count is read from it): the translation's own copies,
  // so that neither the palette's tool nor the pointer moves while it translates.
  float Event_Duration = 0;
  float Event_Entry_X = 0;

  // Whether the bar in hand has written a step since it began, and whether it read the step it
  // began with before that: a bar that did not was translated alike from any step.
  bool Step_Written_In_Bar = false;
  bool Start_Step_Read = false;
  const std::optional<int>& read_note_step() {
    if (!Step_Written_In_Bar) Start_Step_Read = true;
    return Note_Midi_Step;
  }
  void write_note_step(std::optional<int> step) {
    Note_Midi_Step = step;
    Step_Written_In_Bar = true;
  }

  // A sign was written that must be parted from the next note, rest or like sign by dot 3.
  bool Dot3_Pending = false;

  BrailleTransState Braille_Trans_State;

  BarTieStarts Tie_Starts;
  BarTieTellingSigns Tie_Telling_Signs;

  // The parts of the bar in hand whose tuplets are written without braille groups: the groups
  // left values in doubt that no value sign could tell, as a sign before a cell of a group ends
  // the group.
  std::vector<int16_t> Ungrouped_Parts;
  // Length of the bar's braille just before the cells of the most recent note.
  int32_t Last_Note_Pos = 0;

  // Signature signs written by the time, key and tempo converters.
  std::string Key_Sig_Braille;
  std::string Time_Sig_Upper;
  std::string Time_Sig_Lower;
  std::string Tempo_Braille;

  // What the translation of the whole score made of each bar.
  TranslatedBars Translated_Bars;

  // The bars written between the two last times the translation of the bars began (or the whole
  // score): with the bars written since, they hold every temporary continuation event a removal
  // has not yet taken out, since the removal before took out all there were.
  struct WrittenBars {
    bool all = true;
    std::vector<WrittenRows<3>::Row> bars;  // (page, stave, bar)
    bool operator==(const WrittenBars&) const = default;
  };
  WrittenBars Written_Before_Translation;

  // Where the score's tie and slur events stand, for the slur preparation.
  SpanEventIndex Span_Events;

  // Translate command: the print page and system marks by absolute bar, false while it runs, and
  // the width of the stave-name margin of the bar-over-bar layout.
  Table<PrintMark, 1> PrintMarkTable{{0}};
  bool Translation_Idle = true;
  int16_t Stave_Name_Width = 0;

  bool operator==(const BrailleMusicState&) const = default;
};

}  // namespace vellora
