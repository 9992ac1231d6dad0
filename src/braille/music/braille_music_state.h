#pragma once
// The state of the braille music translation that lives from one event, bar and stave to the next:
// the octave, chord, group, tuplet, fingering, dot-3 and span state of the event translation, the
// slot range and re-translation flags the document builders set, the signature signs, and the
// shared variables of the Translate command. One object, owned by the application.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/table.h"
#include "braille/music/span_event_index.h"
#include "braille/music/translated_bars.h"
#include "score/written_rows.h"

namespace vellora {

// Working values of the event translation that are kept for the whole run (the other values of
// one event's translation are locals of that translation).
struct BrailleTransState {
  std::string Interval_Sign;  // the interval sign last chosen
  // The line or space (octave × 7 + letter from C) of the interval written last in the chord in
  // hand; none at a note written with its own cell. Intervals are counted on the lines and spaces
  // the notes are written on, never in semitones: an octave is an octave whatever accidental
  // either note carries.
  std::optional<int> Chord_Reference;
  int16_t Beyond_Octave = 0;    // 1 when the last interval measured was more than an octave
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

struct BrailleMusicState {
  // The braille of the event in hand.
  std::string Braille_Event;
  // The event in hand's length (a duration code; a member of a braille group counts as an eighth)
  // and its entry x (a tuplet mark's member count is read from it): the translation's own copies,
  // so that neither the palette's tool nor the pointer moves while it translates.
  float Event_Duration = 0;
  float Event_Entry_X = 0;

  // Octave state: the pitch of the last note written with its own cell (negative: none, so the
  // next note takes an octave mark; key 0 is a note like any other), the one-shot requests for an
  // octave mark, and the request that the next bar begin with one.
  int16_t Note_Midi = -1;
  // The line or space that note is written on (octave × 7 + letter from C), when known: its
  // letter and octave decide the intervals and octave marks of the notes after it, as a reader
  // reckons them, also where the key names its key number by the letter above (C flat).
  std::optional<int> Note_Midi_Step;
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
  int16_t Force_Octave = 0;
  int16_t Octave_Needed = 0;
  int16_t Octave_Next_Bar = 0;

  // A sign was written that must be parted from the next note, rest or like sign by dot 3.
  bool Dot3_Pending = false;
  // The event translated last was a chord note.
  bool Chord_Flag = false;
  // 15 when the event translated last was a first or second ending.
  int16_t After_Ending = 0;
  // Events still to come in the tuplet last announced, and notes still to come in the braille
  // group found by the grouping look-ahead.
  int16_t Tuplet_Notes_Left = 0;
  int16_t Group_Notes_Left = 0;
  // Fingers still to be written (1 first finger ... 16 fifth, 32 thumb) and the bit being tested.
  int32_t Fingering_Mask = 0;
  int32_t Fingering_Bit = 0;

  BrailleTransState Braille_Trans_State;

  BarTieStarts Tie_Starts;

  // Per part (bit 2^part) the open spans and the span signs owed to the next note; see the span
  // signs of the event translation.
  std::array<uint8_t, 8> SpanOpen{};

  // Length of the bar's braille just before the cells of the most recent note.
  int32_t Last_Note_Pos = 0;

  // Set by the document builders before a bar is translated again; cleared by every bar translation.
  int16_t Partial_First = 0;  // first slot to translate (0: slot 1)
  int16_t Partial_Last = 0;   // last slot to translate (0: the bar's last event)
  bool Retranslating = false;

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
