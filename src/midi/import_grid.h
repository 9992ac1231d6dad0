#pragma once
// The grid a MIDI track's notes are written on. Played times fall anywhere; written notes stand on
// the beat's divisions. Each beat of the score divides plainly, into the import's shortest note
// (Q / Shortest_Note), or into triplets: in simple time three quavers to the crotchet, three
// semiquavers to each half of it, or three crotchets over two beats; in x/8 three semiquavers to a
// quaver, or three quavers to two quavers from the beat or its second quaver. Triplets are told by
// where notes are struck: a stretch takes them when the notes struck inside it begin nearer to the
// triplet's divisions than to the finest plain ones (sixty-fourths), by no more than half of one of
// those, and only triplets no shorter than the shortest note, so that a coarser shortest note never
// makes triplets of notes the finest grid would write plainly. How long the notes sound does not
// undo them: a staccato triplet is a triplet, its notes ending on its divisions. Where notes are
// let go tells triplets only in a crotchet beat of simple time where no note is struck (a triplet
// quaver held into it), and chooses the finer of two triplets that fit where notes are struck (a
// semiquaver triplet's note and rest); semiquaver triplets only where a note is struck on one of
// their divisions. Every time is moved to the nearest division of its beat.

#include <vector>

#include "midi/import_lengths.h"

namespace vellora {

struct Midi_Import_State;

// A note of a track as it was played, in file ticks.
struct HeldNote {
  int key = 0;
  double on = 0;
  double off = 0;
};

// A stretch of triplets: `unit` ticks a note, three of them from `start`, each written with the
// duration code `code` (the import's triplet classes: quaver triplets 7, semiquaver triplets 5,
// crotchet triplets 9), which the tuplet marking turns into a triplet.
struct TripletSpan {
  double start = 0;
  double unit = 0;
  float code = 0;
  double end() const { return start + 3 * unit; }
};

class ImportGrid {
 public:
  // The grid of the bars 1 .. `last_bar` of the import's bar table for the notes of one track, with
  // plain divisions of `plain_ticks`.
  ImportGrid(const Midi_Import_State& state, const std::vector<HeldNote>& notes, double plain_ticks,
             int last_bar);

  // The division of its beat nearest to `tick` (a time half-way between two goes to the later);
  // times beyond the last bar stay as they are.
  double snap(double tick) const;

  // The division after the one at `tick`: a note that the grid would make of no length lasts to
  // it. Beyond the last bar, one plain division on.
  double next_division(double tick) const;

  // Where the last bar ends.
  double end() const { return beats_.empty() ? 0 : beats_.back().end; }

  // The triplet stretches, in time order.
  const std::vector<TripletSpan>& triplets() const { return triplets_; }

 private:
  enum class Division { Plain, QuaverTriplets, SemiquaverTriplets, CrotchetTriplets };
  struct Beat {
    double start = 0;
    double end = 0;
    bool may_divide_in_three = false;  // a whole crotchet beat of simple time
    bool compound = false;             // a beat of x/8, whole or not, of quavers
    bool last_of_bar = false;
    bool played_at_start = false;  // a note begins or ends where the beat begins
    bool second_of_pair = false;   // the second beat of three crotchets over two beats
    double pair_start = 0;         // where the first of those two beats begins
    Division division = Division::Plain;
    std::vector<TripletSpan> spans;  // a plain beat's stretches in triplets, in time order
    std::vector<double> points;      // played times inside the beat
    std::vector<double> onsets;      // those of them where a note is struck
    std::vector<double> ends;        // and those where one is let go
  };

  // The division of the beat nearest to `tick`.
  double nearest(const Beat& beat, double tick) const;
  void choose_division(Beat& beat) const;
  // Semiquaver triplets over either half of a crotchet beat of simple time that takes none over
  // the whole, where a note is struck on their divisions.
  void choose_half_spans(Beat& beat) const;
  void pair_crotchet_triplets();
  void choose_compound_spans(Beat& beat) const;
  // Whether a stretch of a beat takes triplets of `unit`: the times struck inside it (with the
  // times let go there that lie on the triplet's divisions) lie on them, nearer than to the finest
  // plain divisions and no further than half of one. With `ends_alone`, a stretch where no note is
  // struck is judged by where notes are let go.
  bool fits_triplets(const Beat& beat, double start, double end, double unit, bool ends_alone) const;
  // Whether every time played inside a stretch lies on the divisions of `fine`, nearer than to
  // those of `coarse`.
  bool finer_by_all_times(const Beat& beat, double start, double end, double fine, double coarse) const;
  const Beat* beat_of(double tick) const;
  // The stretch of a compound beat in triplets that holds `tick`, if any.
  static const TripletSpan* span_of(const Beat& beat, double tick);

  double plain_ticks_;
  // The finest plain division, against which triplets are judged, and how far from a triplet's
  // division a time may lie to be on it: half of one.
  double finest_ticks_;
  double reach_;
  double quaver_ticks_;
  std::vector<Beat> beats_;
  std::vector<TripletSpan> triplets_;
};

}  // namespace vellora
