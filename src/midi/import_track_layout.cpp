#include "midi/import_track_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "base/failure_scope.h"
#include "midi/import_grid.h"
#include "midi/import_legato.h"
#include "midi/import_lengths.h"
#include "midi/import_parts.h"
#include "midi/import_placement.h"
#include "midi/midi_import_context.h"
#include "midi/midi_import_state.h"
#include "score/bar_ordering.h"

namespace vellora {

namespace {

constexpr int kParts = 3;
constexpr float kSemibreveCode = 14;

// The written lengths, longest first, as duration codes and crotchets.
struct WrittenLength {
  float code;
  double crotchets;
};
constexpr std::array<WrittenLength, 13> kLengths{{{14, 4},
                                                  {13, 3},
                                                  {12, 2},
                                                  {11, 1.5},
                                                  {10, 1},
                                                  {9, 0.75},
                                                  {8, 0.5},
                                                  {7, 0.375},
                                                  {6, 0.25},
                                                  {5, 0.1875},
                                                  {4, 0.125},
                                                  {3, 0.09375},
                                                  {2, 0.0625}}};

struct Piece {
  float code = 0;
  double ticks = 0;
};

// A stretch of `ticks` as written lengths, longest first. What no sixty-fourth reaches is left out.
std::vector<Piece> written_lengths(double ticks, double q) {
  std::vector<Piece> pieces;
  for (const WrittenLength& length : kLengths) {
    const double t = length.crotchets * q;
    while (ticks >= t - kTickEpsilon) {
      pieces.push_back({length.code, t});
      ticks -= t;
    }
  }
  return pieces;
}

// A note piece to be written: where, how long, which key and part, and the note it belongs to.
struct NotePiece {
  double at = 0;
  float code = 0;
  int key = 0;
  int part = 0;
  std::size_t note = 0;
};

struct Stretch {
  double from = 0;
  double to = 0;
};

class TrackLayout {
 public:
  TrackLayout(const MidiImportContext& ctx, Midi_Import_State& state)
      : ctx_(ctx),
        state_(state),
        q_(state.Ticks_Per_Beat),
        plain_(q_ / (ctx.settings.Shortest_Note > 0 ? ctx.settings.Shortest_Note : 16)),
        played_(legato_notes(state)),
        // Notes held past the piece's last bar are cut at its end.
        grid_(state, played_, plain_, std::min(state.Tempo_Map.last_bar(), piece_last_bar(state))) {}

  void run() {
    notes_on_grid();
    assign_parts(notes_, bar_lines());
    for (int part = 0; part < kParts; ++part) cut_part(part);
    write_notes();
    if (state_.Piece_Last_Tick > 0) write_rests();
    order_bars();
  }

 private:
  void notes_on_grid() {
    const double end = grid_.end();
    for (const HeldNote& held : played_) {
      // Shorter than the tolerance is no note; past the bar line by no more than it, the note ends
      // at the bar line.
      if (held.off - held.on < state_.Tick_Tolerance) continue;
      const ImportPosition end_at = Position_Of_Now(state_, held.off);
      const double bar_line = bar_start_tick(state_, end_at.Bar);
      const double on = grid_.snap(held.on);
      double off = held.off;
      if (held.off - bar_line <= state_.Tick_Tolerance && held.on < bar_line)
        off = bar_line;
      else if (!near_triplets(held.on) && !near_triplets(held.off))
        off = on + played_length(held.off - on);
      GridNote note{.key = held.key, .on = on, .off = grid_.snap(off)};
      if (note.off <= note.on + kTickEpsilon) note.off = grid_.next_division(note.on);
      if (note.on >= end - kTickEpsilon) continue;
      note.off = std::min(note.off, end);
      notes_.push_back(note);
    }
    // Notes are a chord as far as they sound together in the bar they begin in.
    for (GridNote& note : notes_)
      note.chord_off = std::min(note.off, bar_start_tick(state_, Position_Of_Now(state_, note.on).Bar + 1));
    // One key sounds once at a time: a note begins where the one before it of its key ends.
    std::stable_sort(notes_.begin(), notes_.end(), [](const GridNote& a, const GridNote& b) {
      return a.key != b.key ? a.key < b.key : a.on < b.on;
    });
    std::vector<GridNote> apart;
    for (GridNote note : notes_) {
      if (!apart.empty() && apart.back().key == note.key) note.on = std::max(note.on, apart.back().off);
      if (note.off > note.on + kTickEpsilon) apart.push_back(note);
    }
    notes_ = std::move(apart);
  }

  // The length of a note outside triplets: within the tick tolerance of a written length, that
  // length, the difference being the player's, not the music's (a crotchet held for four fifths of
  // its time is a dotted quaver and a rest, not a dotted quaver tied to a sixty-fourth; one held a
  // little over its time ends where the next begins); any other length as played, for the grid to
  // round.
  double played_length(double ticks) const {
    if (ticks <= 0) return ticks;
    double nearest = ticks;
    double miss = state_.Tick_Tolerance + kTickEpsilon;
    for (const WrittenLength& length : kLengths) {
      const double written = length.crotchets * q_;
      if (std::abs(ticks - written) < miss) {
        nearest = written;
        miss = std::abs(ticks - written);
      }
    }
    return nearest;
  }

  // Whether a played time lies in a triplet or within the tick tolerance of one: a note that
  // begins or ends there takes its length from the triplet's divisions.
  bool near_triplets(double tick) const {
    const double tolerance = state_.Tick_Tolerance;
    return triplet_at(tick) != nullptr || triplet_at(tick - tolerance) != nullptr ||
           triplet_at(tick + tolerance) != nullptr;
  }

  // The triplet that holds `tick`, if any.
  const TripletSpan* triplet_at(double tick) const {
    const auto& spans = grid_.triplets();
    const auto after = std::upper_bound(spans.begin(), spans.end(), tick + kTickEpsilon,
                                        [](double t, const TripletSpan& s) { return t < s.start; });
    if (after == spans.begin()) return nullptr;
    const TripletSpan& span = *(after - 1);
    return tick < span.end() - kTickEpsilon ? &span : nullptr;
  }

  // The ticks where the bars of the table begin, and where the last ends.
  std::vector<double> bar_lines() const {
    std::vector<double> lines;
    const int last = state_.Tempo_Map.last_bar();
    for (int bar = 1; bar <= last + 1; ++bar) lines.push_back(bar_start_tick(state_, bar));
    return lines;
  }

  // Every tick where a part must be cut whatever its notes: bar lines and the thirds of triplets.
  std::vector<double> fixed_cuts() const {
    std::vector<double> cuts = bar_lines();
    for (const TripletSpan& span : grid_.triplets())
      for (int k = 0; k <= 3; ++k) cuts.push_back(span.start + k * span.unit);
    return cuts;
  }

  void cut_part(int part) {
    std::vector<std::size_t> members;
    std::vector<double> cuts = fixed_cuts();
    for (std::size_t i = 0; i < notes_.size(); ++i) {
      if (notes_[i].part != part) continue;
      members.push_back(i);
      cuts.push_back(notes_[i].on);
      cuts.push_back(notes_[i].off);
    }
    if (members.empty()) return;
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return b - a < kTickEpsilon; }),
               cuts.end());
    std::vector<Stretch>& covered = covered_[static_cast<std::size_t>(part)];
    std::size_t next = 0;  // the next member to begin
    std::vector<std::size_t> sounding;
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
      const double from = cuts[c];
      const double to = cuts[c + 1];
      std::erase_if(sounding, [&](std::size_t i) { return notes_[i].off <= from + kTickEpsilon; });
      while (next < members.size() && notes_[members[next]].on <= from + kTickEpsilon)
        sounding.push_back(members[next++]);
      if (sounding.empty()) continue;
      if (!covered.empty() && std::abs(covered.back().to - from) < kTickEpsilon)
        covered.back().to = to;
      else
        covered.push_back({from, to});
      std::vector<Piece> lengths;
      if (const TripletSpan* span = triplet_at(from))
        lengths.push_back({span->code, to - from});
      else
        lengths = written_lengths(to - from, q_);
      double at = from;
      for (const Piece& length : lengths) {
        for (std::size_t i : sounding)
          pieces_.push_back({.at = at, .code = length.code, .key = notes_[i].key, .part = part, .note = i});
        at += length.ticks;
      }
    }
  }

  void write_notes() {
    // In the order the bar keeps its notes (time, then the lower part before the upper and both
    // before the notes of no part), so that each sign is chosen where a reader meets it; at one
    // moment the pieces tied from before come first, so that a note struck there on the letter of
    // one of them knows it.
    auto continued = [this](const NotePiece& p) { return p.at > notes_[p.note].on + kTickEpsilon; };
    std::stable_sort(pieces_.begin(), pieces_.end(), [&](const NotePiece& a, const NotePiece& b) {
      if (std::abs(a.at - b.at) >= kTickEpsilon) return a.at < b.at;
      if (continued(a) != continued(b)) return continued(a);
      if (a.part != b.part) return a.part > b.part;
      return a.key > b.key;
    });
    std::vector<int32_t> last_piece(notes_.size(), 0);
    int bar_in_hand = 0;
    for (const NotePiece& piece : pieces_) {
      const ImportPosition at = Position_Of_Now(state_, piece.at);
      if (at.Bar > state_.Tempo_Map.last_bar()) break;
      // The signs written in a bar hold until its end.
      if (at.Bar != bar_in_hand) {
        state_.Accidental_Memory = {};
        state_.Part_Accidental_Memory = {};
        state_.Tied_Letters = {};
      }
      bar_in_hand = at.Bar;
      state_.Pitch_Sum += piece.key;
      state_.Note_Count += 1;
      int32_t& before = last_piece[piece.note];
      const int32_t id = Place_Imported_Note(ctx_, state_, piece.key, at, piece.code, piece.part, before);
      if (before != 0 && id != 0) {
        const ScoreEvent* placed = locate_event(ctx_.score, id);
        state_.Tied_Pieces.push_back({before, id, placed != nullptr ? placed->Accidental : int16_t{0}});
      }
      before = id;
    }
  }

  void write_rests() {
    const int last = std::min(piece_last_bar(state_), state_.Tempo_Map.last_bar());
    std::array<std::size_t, kParts> next{};  // per part, the first stretch not yet behind the bar
    for (int bar = 1; bar <= last; ++bar) {
      const double start = bar_start_tick(state_, bar);
      const double end = bar_start_tick(state_, bar + 1);
      bool any = false;
      for (int part = 0; part < kParts; ++part) {
        const std::vector<Stretch>& covered = covered_[static_cast<std::size_t>(part)];
        std::size_t& k = next[static_cast<std::size_t>(part)];
        while (k < covered.size() && covered[k].to <= start + kTickEpsilon) ++k;
        // The part's stretches that reach into the bar, and the silences between them.
        std::vector<Stretch> silences;
        double reached = start;
        bool holds = false;
        for (std::size_t j = k; j < covered.size() && covered[j].from < end - kTickEpsilon; ++j) {
          holds = true;
          if (covered[j].from > reached + kTickEpsilon) silences.push_back({reached, covered[j].from});
          reached = std::max(reached, covered[j].to);
        }
        if (!holds) continue;
        any = true;
        if (reached < end - kTickEpsilon) silences.push_back({reached, end});
        for (const Stretch& silence : silences) skip_failure([&] { write_silence(bar, silence, part); });
      }
      if (!any) skip_failure([&] { write_whole_bar_rest(bar); });
    }
  }

  void write_whole_bar_rest(int bar) {
    const ImportMetre metre = metre_of_bar(state_, bar);
    float code = kSemibreveCode;
    for (const WrittenLength& length : kLengths)
      if (std::abs(length.crotchets * q_ - metre.bar_ticks) < kTickEpsilon) code = length.code;
    Place_Imported_Rest(ctx_, state_, bar, 1, code, 0);
  }

  void rest(int bar, double at, const Piece& piece, int part) {
    const ImportMetre metre = metre_of_bar(state_, bar);
    const double position = (at - bar_start_tick(state_, bar)) / metre.beat_ticks + 1;
    Place_Imported_Rest(ctx_, state_, bar, position, piece.code, part);
  }

  void write_silence(int bar, const Stretch& silence, int part) {
    const auto& spans = grid_.triplets();
    double at = silence.from;
    while (at < silence.to - kTickEpsilon) {
      if (const TripletSpan* span = triplet_at(at)) {
        const double third =
            span->start + (std::floor((at - span->start) / span->unit + kTickEpsilon) + 1) * span->unit;
        const double to = std::min(third, silence.to);
        rest(bar, at, {span->code, to - at}, part);
        at = to;
        continue;
      }
      // Up to the next triplet, written plainly.
      const auto later = std::upper_bound(spans.begin(), spans.end(), at + kTickEpsilon,
                                          [](double t, const TripletSpan& s) { return t < s.start; });
      const double to = later != spans.end() ? std::min(later->start, silence.to) : silence.to;
      plain_silence(bar, at, to, part);
      at = to;
    }
  }

  // A silence without triplets. Off the beat, a rest as long as the part of the beat already gone
  // (reaching no further than the beat's end), again while the silence is off the beat, so that a
  // beat begun is filled as its divisions fall (from a quarter of the beat: a quarter, then a half);
  // on the beat, its whole beats; then what is left. Each piece in the longest written lengths.
  void plain_silence(int bar, double from, double to, int part) {
    const ImportMetre metre = metre_of_bar(state_, bar);
    const double start = bar_start_tick(state_, bar);
    const double beat = metre.beat_ticks;
    double at = from;
    while (at < to - kTickEpsilon) {
      const double beats = (at - start) / beat;
      const double within = beats - std::floor(beats + kTickEpsilon);
      double until = to;
      if (within > kTickEpsilon) {
        const double beat_end = start + std::ceil(beats - kTickEpsilon) * beat;
        const double lead = std::min(within * beat, beat_end - at);
        if (to - at > lead + kTickEpsilon) until = at + lead;
      } else {
        const double whole = std::floor((to - at) / beat + kTickEpsilon) * beat;
        if (whole > kTickEpsilon) until = at + whole;
      }
      const std::vector<Piece> lengths = written_lengths(until - at, q_);
      if (lengths.empty()) return;  // less than a sixty-fourth: nothing can be written
      for (const Piece& length : lengths) {
        rest(bar, at, length, part);
        at += length.ticks;
      }
      at = std::max(at, until);
    }
  }

  // Notes and rests were appended part by part: every bar of the stave is put in time order, as
  // the tuplet marking that follows the import needs.
  void order_bars() {
    ScoreTables& score = ctx_.score;
    const auto stave = static_cast<int16_t>(state_.Event_Stave - 1);
    const int16_t page = ctx_.reg.Current_Page;
    for (int p = 0; p <= score.Last_Page; ++p) {
      ctx_.reg.Current_Page = static_cast<int16_t>(p);
      for (int bar = 1; bar <= score.Bars_Per_Page(); ++bar)
        if (score.count(p, stave, bar) > 0) Notation_ReOrder(ctx_, stave, static_cast<int16_t>(bar));
    }
    ctx_.reg.Current_Page = page;
  }

  const MidiImportContext& ctx_;
  Midi_Import_State& state_;
  double q_;
  double plain_;
  std::vector<HeldNote> played_;
  ImportGrid grid_;
  std::vector<GridNote> notes_;
  std::vector<NotePiece> pieces_;
  std::array<std::vector<Stretch>, kParts> covered_;
};

}  // namespace

void write_track_notes(const MidiImportContext& ctx, Midi_Import_State& state) {
  if (state.Event_Stave > 0 && state.Event_Stave < state.Track_Count && state.Ticks_Per_Beat > 0)
    TrackLayout(ctx, state).run();
  state.Held_Notes.clear();
}

}  // namespace vellora
