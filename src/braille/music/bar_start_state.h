#pragma once
// The translation state a bar's translation starts from: every value of the braille music state
// and of the working time signature that a bar reads before it writes it. Two bars of the same
// events started from equal states are translated alike, so a bar whose start state is known can
// be resumed from, or its translation taken again, without translating the bars before it.
//
// Each state holds these values in a struct of their own that it is made from (BrailleMusicState
// from BarStartMusic, BrailleTransState from BarStartTrans, LayoutRegisters from
// WorkingTimeSignature), and the start state is those structs taken whole: a value added to one
// of them is kept, put back and compared with the rest, and none is copied by name.
//
// Left out, since a bar writes them before it reads them: the braille of the event in hand, the
// dot 3 owed (cleared as a bar begins), the interval sign and number (measured before each use),
// the signature signs (written by the converters before each use), the tie starts of the bar in
// hand, and the print marks, which the translation only writes.

#include <array>
#include <cstdint>
#include <optional>

#include "score/layout_registers.h"

namespace vellora {

struct BrailleMusicState;

// The values of the braille music state that one bar leaves to the next.
struct BarStartMusic {
  // Octave state: the pitch of the last note written with its own cell (negative: none, so the
  // next note takes an octave mark; key 0 is a note like any other), the one-shot requests for an
  // octave mark, and the request that the next bar begin with one.
  int16_t Note_Midi = -1;
  // The line or space that note is written on (octave × 7 + letter from C), when known: its
  // letter and octave decide the intervals and octave marks of the notes after it, as a reader
  // reckons them, also where the key names its key number by the letter above (C flat).
  std::optional<int> Note_Midi_Step;
  int16_t Force_Octave = 0;
  int16_t Octave_Needed = 0;
  int16_t Octave_Next_Bar = 0;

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

  // Per part (bit 2^part) the open spans and the span signs owed to the next note; see the span
  // signs of the event translation.
  std::array<uint8_t, 8> SpanOpen{};

  // Set by the document builders before a bar is translated again; cleared by every bar translation.
  int16_t Partial_First = 0;  // first slot to translate (0: slot 1)
  int16_t Partial_Last = 0;   // last slot to translate (0: the bar's last event)
  bool Retranslating = false;

  bool operator==(const BarStartMusic&) const = default;
};

// The working values of the event translation that one bar leaves to the next.
struct BarStartTrans {
  // The line or space (octave × 7 + letter from C) of the interval written last in the chord in
  // hand; none at a note written with its own cell. Intervals are counted on the lines and spaces
  // the notes are written on, never in semitones: an octave is an octave whatever accidental
  // either note carries.
  std::optional<int> Chord_Reference;
  int16_t Beyond_Octave = 0;  // 1 when the last interval measured was more than an octave

  bool operator==(const BarStartTrans&) const = default;
};

struct BarStartState : BarStartMusic, BarStartTrans, WorkingTimeSignature {
  bool operator==(const BarStartState&) const = default;
};

// The start state as the translation state holds it now.
BarStartState capture_bar_start(const BrailleMusicState& state, const LayoutRegisters& layout);

// Puts a start state back into the translation state.
void restore_bar_start(const BarStartState& start, BrailleMusicState& state, LayoutRegisters& layout);

}  // namespace vellora
