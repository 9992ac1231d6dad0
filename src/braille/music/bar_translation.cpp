#include "braille/music/bar_translation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/rounding.h"
#include "braille/music/braille_music_context.h"
#include "braille/music/braille_trans.h"
#include "braille/music/doubling_passes.h"
#include "braille/music/event_branches.h"
#include "braille/music/music_signs.h"
#include "braille/music/music_text.h"
#include "braille/music/time_key_tempo_signs.h"
#include "braille/music/value_signs.h"
#include "score/bar_geometry.h"
#include "score/pitch_spelling.h"
#include "ui/dialog_service.h"

namespace vellora {

using namespace music;

namespace {

bool is_note_not_chord_note(int kind) {
  return kind == EventKind::Note || kind == EventKind::Overflow || kind == EventKind::AddedNote;
}

// A value sign the whole bar takes: before the cell written at `slot`, in part `part`.
struct SlotSign {
  int16_t part = 0;
  int slot = 0;
  ValueSign sign = ValueSign::Larger;
};

// The value signs of a whole bar, and the parts written with each note of their tuplets its own
// value cell to take them.
struct WholeBarSigns {
  std::vector<SlotSign> signs;
  std::vector<int16_t> ungrouped_parts;
};

class BarTranslation {
 public:
  // `piece_signs`: for a bar translated in a slot range, the signs the whole bar takes, written at
  // the cells of the range.
  BarTranslation(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar,
                 FailureScope& scope, const std::vector<SlotSign>* piece_signs = nullptr)
      : ctx_(ctx),
        score_(ctx.score),
        reg_(ctx.reg),
        state_(ctx.braille_music),
        page_(page),
        stave_(stave),
        bar_(bar),
        scope_(scope),
        piece_signs_(piece_signs) {}

  // Returns whether the bar holds a rehearsal mark.
  bool run() {
    scope_.step([&] { entry(); });
    scope_.step([&] { signature_changes(); });
    scope_.step([&] { beats_ = checked_div(4.0, ctx_.layout.Time_Sig_Den) * ctx_.layout.Time_Sig_Num; });
    for (int part = first_part_;; part += part_step_) {
      reg_.Work_Part = static_cast<int16_t>(part);
      part_pass();
      if (part == last_part_) break;
    }
    reg_.Work_Part = static_cast<int16_t>(last_part_ + part_step_);
    in_accord_pending_ = false;
    scope_.step([&] {
      if (ctx_.settings.Show_Repeats) bar_text() = signature_text_ + repeat_text_;
      bar_text() += ' ';
    });
    scope_.step([&] { doubling(); });
    scope_.step([&] { replace_all(bar_text(), std::string_view(&kStaccatoHold, 1), "8"); });

    state_.Partial_First = 0;
    state_.Partial_Last = 0;
    state_.Retranslating = false;
    return rehearsal_;
  }

  // The parts to write again without braille groups in their tuplets: their groups leave values in
  // doubt that no value sign can tell.
  const std::vector<int16_t>& ungrouped_parts() const { return ungrouped_parts_; }

  // The value signs written, each at the cell it stands before (a whole bar's only).
  const std::vector<SlotSign>& signs_written() const { return signs_written_; }

 private:
  // The note and rest cells of the part in hand, each with where it stands in the bar's braille
  // and, with Show_Repeats, in its beat's.
  struct PlacedCell {
    ValueCell cell;
    int slot = 0;
    size_t at = 0;
    std::optional<std::pair<size_t, size_t>> in_beat;
  };

  // The bar's braille, looked up once: the translation writes its text, never the table's bounds.
  std::string& bar_text() {
    if (bar_text_ == nullptr) bar_text_ = &ctx_.score.Braille_Bars(page_, stave_, bar_);
    return *bar_text_;
  }

  void entry() {
    state_.Dot3_Pending = false;
    state_.Tie_Starts.gathered = false;
    state_.Tie_Telling_Signs.gathered = false;
    state_.Step_Written_In_Bar = false;
    state_.Start_Step_Read = false;
    reg_.Note_Letter.clear();
    reg_.Note_Name.clear();
    if (state_.Partial_First == 0) state_.Partial_First = 1;
    if (state_.Partial_Last == 0) state_.Partial_Last = score_.count(page_, stave_, bar_);
    first_slot_ = state_.Partial_First;
    last_slot_ = state_.Partial_Last;
    bar_text().clear();
    reg_.Clef_In_Force = score_.event(0, stave_, 1, 1).Value;

    // Intervals are written downwards (treble and alto) from the highest part, upwards from the lowest.
    const auto& directions = ctx_.settings.Interval_Direction;
    const int direction =
        static_cast<size_t>(stave_) < directions.size() ? directions[static_cast<size_t>(stave_)] : 0;
    const int clef = reg_.Clef_In_Force;
    const bool upwards =
        direction == 2 || (direction == 0 && (clef == ClefCode::Tenor || clef == ClefCode::Bass));
    first_part_ = upwards ? 2 : 0;
    last_part_ = upwards ? 0 : 2;
    part_step_ = upwards ? -1 : 1;

    if (page_ == 0 && bar_ == 1) state_.Note_Midi = -1;
    if (state_.Octave_Next_Bar == -1) {
      state_.Octave_Next_Bar = 0;
      state_.Force_Octave = 1;
    }
    reg_.Key_Sig = 0;
  }

  // The key and time changes that take effect at this bar (never at the score's first bar: those
  // stand in the heading).
  void signature_changes() {
    const auto& bar_table = score_.Bar_Table;
    if (first_slot_ != 1 || bar_table.upper() < 2) return;
    const long long n = std::min<long long>(score_.absolute_bar(page_, bar_), bar_table.upper());
    const BarInfo& previous = bar_table(n == 1 ? 1 : n - 1);
    const BarInfo& here = bar_table(n);
    LayoutRegisters& layout = ctx_.layout;
    reg_.Key_Sig = previous.Key;
    load_time_signature(layout, previous.TimeSig);
    std::string signs;
    if (here.Key != reg_.Key_Sig) {
      if (here.Key == 0) {
        const int k = std::abs(reg_.Key_Sig);
        state_.Key_Sig_Braille =
            k < 4 ? std::string(static_cast<size_t>(k), '*') : "#" + upper_digits(k) + "*";
        reg_.Key_Sig = 0;
      } else {
        reg_.Key_Sig = here.Key;
        Braille_Key_Sig(ctx_, reg_.Key_Sig);
      }
      signs += state_.Key_Sig_Braille;
      state_.Force_Octave = 1;
    }
    if (here.TimeSig != previous.TimeSig) {
      load_time_signature(layout, here.TimeSig);
      Braille_Time_Sig(ctx_);
      if (here.TimeSig == CommonTime || here.TimeSig == AllaBreve) {
        state_.Time_Sig_Upper = here.TimeSig == CommonTime ? ".C" : "_C";
        state_.Time_Sig_Lower.clear();
      }
      signs += state_.Time_Sig_Upper + state_.Time_Sig_Lower;
      state_.Force_Octave = 1;
    }
    if (signs.empty()) return;
    signature_text_ = signs + ' ';
    bar_text() += signature_text_;
  }

  void part_pass() {
    const size_t beat_bound = static_cast<size_t>(std::max(0.0, round_half_even(beats_ + 1)));
    beat_text_.clear();
    beat_text_.resize(beat_bound + 1);
    note_placed_ = false;
    value_cells_.clear();
    // A part writes at most a cell a slot: the cells of every part go into one allocation.
    value_cells_.reserve(static_cast<size_t>(std::max(0, last_slot_ - first_slot_ + 1)));
    at_sight_ = {};
    tuplet_size_ = 0;
    tuplet_left_ = 0;
    scope_.step([&] { octave_from_previous_bar(); });
    if (ctx_.settings.Octave_Sign_Every_Measure && ctx_.settings.Braille_Format == 1) state_.Note_Midi = -1;
    for (int slot = first_slot_; slot <= last_slot_; ++slot) scope_.step([&] { translate_slot(slot); });
    if (part_has_notes_) {
      in_accord_pending_ = true;
      state_.Note_Midi = -1;
      part_has_notes_ = false;
    }
    scope_.step([&] { write_value_signs(); });
    if (ctx_.settings.Show_Repeats) scope_.step([&] { compress_repeats(); });
  }

  // The last note of this part in the bar before is the reference of the first note's octave.
  void octave_from_previous_bar() {
    int page = page_;
    int bar = bar_ - 1;
    if (bar < 1) {
      if (page == 0) return;
      --page;
      bar = score_.Bars_Per_Page();
    }
    if (!previous_bar_) previous_bar_ = last_notes_of_parts(page, bar);
    const auto part = static_cast<size_t>(reg_.Work_Part & EventFlags::Part);
    if (previous_bar_->clef_after[part] && ctx_.settings.Show_Clef_Signs) state_.Force_Octave = 1;
    // After a part that wrote notes, the next note of the bar follows the in-accord sign with an
    // octave mark whatever it is reckoned from. A reference taken here would serve only a part that
    // writes nothing, and would outlast the bar: the next bar's first note, of a part this bar does
    // not hold, would be reckoned from a note two bars back rather than from the last one written.
    if (in_accord_pending_) return;
    const int slot = previous_bar_->last_note[part];
    if (slot == 0) return;
    // A chord's notes stand before its last note; the first of them was written in full.
    int first = slot;
    while (first > 1 && score_.event(page, stave_, bar, first - 1).kind_code() == EventKind::ChordNote)
      --first;
    const ScoreEvent& written = score_.event(page, stave_, bar, first);
    state_.Note_Midi = written.Value;
    state_.write_note_step(written_step(ctx_, page, bar, written.Value, written.Accidental));
  }

  // The slot of the last note, not a rest, of each part of bar (page, bar), 0 for none, and whether
  // a clef change stands after it; read once, from the bar's end, for the passes of all the parts.
  struct LastNotes {
    std::array<int, 4> last_note{};
    std::array<bool, 4> clef_after{};
  };
  LastNotes last_notes_of_parts(int page, int bar) const {
    LastNotes found;
    bool clef_seen = false;
    int parts_left = 3;
    for (int slot = score_.count(page, stave_, bar); slot >= 1 && parts_left > 0; --slot) {
      const ScoreEvent& e = score_.event(page, stave_, bar, slot);
      const int kind = e.kind_code();
      if (kind == EventKind::ClefChange) {
        clef_seen = true;
        continue;
      }
      const auto part = static_cast<size_t>(e.part());
      if (!is_note_not_chord_note(kind) || e.Value == RestValue || found.last_note[part] != 0) continue;
      found.last_note[part] = slot;
      found.clef_after[part] = clef_seen;
      if (part < 3) --parts_left;
    }
    for (size_t part = 0; part < found.last_note.size(); ++part)
      if (found.last_note[part] == 0) found.clef_after[part] = clef_seen;
    return found;
  }

  // The event in hand becomes the drawn event of the registers, of its kind without the highlight,
  // whose value the pitch naming reads; the translation keeps its length and entry x to change.
  void load_event(const ScoreEvent& e) {
    reg_.drawn = e;
    reg_.drawn.Kind = e.kind_code();
    state_.Event_Duration = e.Duration;
    state_.Event_Entry_X = static_cast<float>(e.EntryX);
    // The translation reads the tick at 16 bits: a larger one (a damaged score) fails the slot.
    reg_.drawn.Ticks = to_i16(static_cast<long long>(e.Ticks));
  }

  // The events written in the first part's pass, whatever their part.
  static bool is_attribute(int kind) {
    return kind == EventKind::Clef || kind == EventKind::TimeSig || kind == EventKind::KeySig;
  }

  void translate_slot(int slot) {
    const ScoreEvent& stored = score_.event(page_, stave_, bar_, slot);
    const int kind = stored.kind_code();
    if (!is_attribute(kind) && kind != EventKind::BarLine && stored.part() != reg_.Work_Part) {
      // Another part's slot, passed over without being loaded, but as a loaded slot would be: each
      // pass leaves the bar's last event in hand, and a tick the translation cannot read fails the
      // slot in every pass.
      if (slot == last_slot_) {
        load_event(stored);
      } else {
        to_i16(static_cast<long long>(stored.Ticks));
      }
      if (kind == EventKind::RehearsalMark) rehearsal_ = true;
      return;
    }
    const ScoreEvent e = stored;
    load_event(e);
    if (kind == EventKind::RehearsalMark) rehearsal_ = true;
    // The bar line that closes a bar closes all its parts: it is written after the last of them.
    const int pass = is_attribute(kind) ? first_part_ : closes_bar(kind, slot) ? last_part_ : e.part();
    if (pass != reg_.Work_Part) return;

    // A part of a bar is its rests as much as its notes: a part that only rests is still one of the
    // bar's parts, parted from the others by the in-accord sign.
    if (is_note_not_chord_note(kind) || kind == EventKind::Rest) part_has_notes_ = true;
    // No note before a bar-line sign to reckon the next octave from (0 would be the key of C-1).
    if (kind == EventKind::BarLine) state_.Note_Midi = -1;
    spell_draw_value(ctx_, page_, bar_, has_key_number(kind));
    reg_.Note_Letter = reg_.Note_Name.substr(0, 1);
    reg_.Note_Octave = note_name_octave(reg_.Note_Name);
    // The event as the naming left it (a negative value named, and translated, as 0). Nothing the
    // translation calls writes the event in hand, so it stays as it is handed over.
    const ScoreEvent& event = reg_.drawn;

    std::string in_accord;
    if (in_accord_pending_) {
      state_.Note_Midi = -1;
      in_accord = state_.Dot3_Pending ? kDot3 + std::string(kInAccordSign) : std::string(kInAccordSign);
    }
    const bool interval_next = state_.Chord_Flag;
    Braille_Trans(ctx_, event, page_, stave_, bar_, static_cast<int16_t>(slot));
    std::string& braille = state_.Braille_Event;
    size_t lead = 0;
    if (in_accord_pending_ && takes_in_accord(kind)) {
      in_accord_pending_ = false;
      state_.Octave_Next_Bar = -1;
      braille.insert(0, in_accord);
      lead = in_accord.size();
    }
    // The dot 3 that parts the note from a sign before it stays before its value sign.
    if (lead < braille.size() && braille[lead] == kDot3) ++lead;
    if (kind == EventKind::Tuplet) tuplet_size_ = tuplet_left_ = state_.Tuplet_Notes_Left;
    std::string& bar = bar_text();
    std::optional<PlacedCell> cell = written_cell(e, kind, interval_next);
    if (cell) {
      cell->slot = slot;
      cell->at = bar.size() + lead;
    }
    if (ctx_.settings.Show_Repeats && e.Beat >= 0 && static_cast<size_t>(e.Beat) < beat_text_.size()) {
      std::string& beat_text = beat_text_[static_cast<size_t>(e.Beat)];
      if (cell) cell->in_beat = {static_cast<size_t>(e.Beat), beat_text.size() + lead};
      beat_text += braille;
    }
    if (cell) {
      at_sight_.add(cell->cell.written, cell->cell.tuplet);
      value_cells_.push_back(*cell);
    }
    place(kind, braille, bar);
  }

  // The note or rest cell the event in hand wrote, with the value it stands for: none for an
  // interval of a chord (`interval`), a grace note or any other event.
  std::optional<PlacedCell> written_cell(const ScoreEvent& e, int kind, bool interval) {
    const bool sounding =
        is_note_not_chord_note(kind) || kind == EventKind::ChordNote || kind == EventKind::Rest;
    if (!sounding || interval || (e.Flags & EventFlags::Grace) != 0) return std::nullopt;
    const std::optional<CodeCell> written = code_cell(state_.Event_Duration);
    if (!written) return std::nullopt;
    PlacedCell placed;
    ValueCell& cell = placed.cell;
    cell.form = written->form;
    cell.dots = written->dots;
    cell.rest = reg_.Note_Letter.empty() ||
                std::string_view("CDEFGAB").find(reg_.Note_Letter[0]) == std::string_view::npos;
    // A short note written with an eighth cell carries on its braille group.
    cell.written = e.Duration < 8 && !written->smaller ? ValueRead::CarriesOnGroup
                   : written->smaller                  ? ValueRead::Smaller
                                                       : ValueRead::Larger;
    if (tuplet_left_ > 0) {
      cell.tuplet = tuplet_size_;
      cell.tuplet_first = tuplet_left_ == tuplet_size_;
      --tuplet_left_;
    }
    return placed;
  }

  // Writes the value signs the part in hand needs to be read one way only. A piece of the bar (a
  // slot range) is not read against the bar on its own: it takes the signs the whole bar takes at
  // its cells, so that the pieces, read one after the other, read as the bar does. A part that
  // reads one way at sight takes none, its readings uncounted.
  void write_value_signs() {
    const int denominator = ctx_.layout.Time_Sig_Den;
    if (value_cells_.empty() || denominator <= 0) return;
    if (first_slot_ != 1 || last_slot_ != score_.count(page_, stave_, bar_)) {
      write_piece_signs();
      return;
    }
    if (at_sight_.one_way()) return;
    std::vector<ValueCell> cells;
    cells.reserve(value_cells_.size());
    for (const PlacedCell& placed : value_cells_) cells.push_back(placed.cell);
    // A bar of quavers or shorter is read in beats of three of them, any other in crotchets.
    const double beat = denominator >= 8 ? 12.0 / denominator : 1.0;
    std::optional<std::vector<ValueSign>> chosen = choose_value_signs(cells, beats_, beat);
    if (!chosen) {
      ungrouped_parts_.push_back(reg_.Work_Part);
      // No signs give the part one reading; those that stand however it reads still stand.
      chosen = required_value_signs(cells);
    }
    const std::vector<ValueSign>& signs = *chosen;
    for (size_t i = signs.size(); i-- > 0;) {
      if (signs[i] == ValueSign::None) continue;
      insert_sign(i, signs[i]);
      signs_written_.push_back({reg_.Work_Part, value_cells_[i].slot, signs[i]});
    }
  }

  void write_piece_signs() {
    if (piece_signs_ == nullptr) return;
    for (size_t i = value_cells_.size(); i-- > 0;)
      for (const SlotSign& s : *piece_signs_)
        if (s.part == reg_.Work_Part && s.slot == value_cells_[i].slot) insert_sign(i, s.sign);
  }

  // Writes `value_sign` before cell `i` of the part in hand.
  void insert_sign(size_t i, ValueSign value_sign) {
    const std::string_view sign = value_sign == ValueSign::Larger ? kLargerValuesSign : kSmallerValuesSign;
    const PlacedCell& placed = value_cells_[i];
    const std::optional<std::pair<size_t, size_t>> in_beat = placed.in_beat;
    insert_into_bar(placed.at, sign);
    if (in_beat) beat_text_[in_beat->first].insert(in_beat->second, sign);
  }

  // Inserts text into the bar's braille, moving the places kept in it that stand at or after it.
  void insert_into_bar(size_t at, std::string_view text) {
    bar_text().insert(at, text);
    for (PlacedCell& placed : value_cells_)
      if (placed.at >= at) placed.at += text.size();
    if (static_cast<size_t>(state_.Last_Note_Pos) >= at)
      state_.Last_Note_Pos =
          to_i32(static_cast<long long>(static_cast<size_t>(state_.Last_Note_Pos) + text.size()));
  }

  // A bar line with no note, rest or chord note after it in the bar.
  bool closes_bar(int kind, int slot) const {
    if (kind != EventKind::BarLine) return false;
    for (int later = slot + 1; later <= last_slot_; ++later) {
      const int other = score_.event(page_, stave_, bar_, later).kind_code();
      if (is_note_not_chord_note(other) || other == EventKind::ChordNote || other == EventKind::Rest)
        return false;
    }
    return true;
  }

  // The events that may open a part: a rest opening one stands after the sign, in its own part.
  static bool takes_in_accord(int kind) {
    return is_note_not_chord_note(kind) || kind == EventKind::Rest || kind == EventKind::ChordNote ||
           kind == EventKind::Tuplet || kind == EventKind::Crescendo || kind == EventKind::Decrescendo ||
           kind == EventKind::Expression || kind == EventKind::TieSlurStart || kind == EventKind::TieSlurEnd;
  }

  // Puts the event's braille into the bar's braille `bar`: a turn in front of the note it follows, a
  // fermata in front of the tie and slur signs that end the bar so far, anything else at the end.
  void place(int kind, const std::string& braille, std::string& bar) {
    const bool turn = kind == EventKind::Expression && braille.ends_with("4") && !braille.ends_with(",4");
    if (turn) {
      // Only a note of this part in this bar gives the turn its place; before any, it stays put.
      if (note_placed_) {
        const size_t at = std::min<size_t>(static_cast<size_t>(state_.Last_Note_Pos), bar.size());
        insert_into_bar(at, braille);
      } else {
        bar += braille;
      }
      state_.Last_Note_Pos = 0;
      return;
    }
    if (bar.size() > 2 && kind == EventKind::Expression && braille == "<L") {
      insert_into_bar(bar.size() - trailing_span_signs(bar), braille);
      return;
    }
    if (is_note_not_chord_note(kind) || kind == EventKind::ChordNote) {
      state_.Last_Note_Pos = to_i32(static_cast<long long>(bar.size()));
      note_placed_ = true;
    }
    bar += braille;
  }

  // The number of characters of tie and slur signs at the end of the bar's braille.
  static size_t trailing_span_signs(const std::string& bar) {
    const size_t length = bar.size();
    size_t t = 0;
    while (t + 1 < length) {
      const std::string_view two = std::string_view(bar).substr(length - t - 2, 2);
      if (two == kTieSign || two == kChordTieSign || two == kBracketSlurClose) {
        t += 2;
      } else if (bar[length - t - 1] == kSlurSign[0]) {
        t += 1;
      } else {
        break;
      }
    }
    return t;
  }

  // Writes a beat or half bar that repeats the one before it, cell for cell, as "7".
  void compress_repeats() {
    const double beats = beats_;
    auto entry = [&](long long b) -> std::string& { return beat_text_.at(static_cast<size_t>(b)); };
    auto joined = [&](long long from, long long to) {
      std::string text;
      for (long long b = from; b <= to; ++b) text += entry(b);
      return text;
    };
    bool half_bar = false;
    if (beats >= 2 && std::fmod(beats, 2.0) == 0) {
      const auto half = static_cast<long long>(beats / 2);
      const std::string first = joined(1, half);
      const std::string second = joined(half + 1, 2 * half);
      if (first.size() > 1 && first == second) {
        entry(half + 1) = "7";
        for (long long b = half + 2; b <= 2 * half; ++b) entry(b).clear();
        half_bar = true;
      }
    }
    if (!half_bar) {
      // Only whole beats are compared, each with the beat before it.
      for (auto b = static_cast<long long>(std::floor(beats)); b >= 2; --b)
        if (entry(b).size() > 1 && entry(b) == entry(b - 1)) entry(b) = "7";
    }
    for (const std::string& text : beat_text_) repeat_text_ += text;
  }

  void doubling() {
    std::string& bar = bar_text();
    Braille_Double_Intervals(bar);
    Braille_Double_Sign(bar, "_8", "@^.;,\"");
    Braille_Double_Sign(bar, ";8", "@^_.,\"");
    Braille_Double_Sign(bar, "\"8", "@^_.;,");
    Braille_Double_Sign(bar, ",8", "@^_.;\"");
    Braille_Double_Sign(bar, ".8", "@^_;,\"");
    Braille_Double_Staccato(bar);
  }

  BrailleMusicContext ctx_;
  // The bar's events are only read: a bar translated leaves its events unwritten for the records.
  const ScoreTables& score_;
  Registers& reg_;
  BrailleMusicState& state_;
  const int16_t page_;
  const int16_t stave_;
  const int16_t bar_;
  FailureScope& scope_;

  int first_slot_ = 1;
  int last_slot_ = 0;
  int first_part_ = 0;
  int last_part_ = 2;
  int part_step_ = 1;
  double beats_ = 0;
  std::string signature_text_;
  std::string repeat_text_;
  std::vector<std::string> beat_text_;
  std::vector<PlacedCell> value_cells_;
  ValueReadsAtSight at_sight_;
  std::string* bar_text_ = nullptr;
  // The last notes of the bar before, read at the first part's pass.
  std::optional<LastNotes> previous_bar_;
  // The tuplet the next note or rest cells of the part belong to: its members, and those to come.
  int tuplet_size_ = 0;
  int tuplet_left_ = 0;
  std::vector<int16_t> ungrouped_parts_;
  const std::vector<SlotSign>* piece_signs_;
  std::vector<SlotSign> signs_written_;
  bool part_has_notes_ = false;
  bool in_accord_pending_ = false;
  bool note_placed_ = false;
  bool rehearsal_ = false;
};

// Answers every question unasked: a translation made only to be read asks nothing of the user.
class UnaskedDialogs : public ui::DialogService {
 public:
  ui::MsgAnswer message_box(const std::string&, ui::MsgButtons, ui::MsgIcon, const std::string&) override {
    return ui::MsgAnswer::Ok;
  }
  std::string input_box(const std::string&, const std::string&, const std::string& default_text) override {
    return default_text;
  }
  std::optional<std::string> open_file(const ui::FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> save_file(const ui::FileDialogRequest&) override { return std::nullopt; }
  std::optional<ui::PrinterAnswer> choose_printer(const ui::PrinterRequest&) override { return std::nullopt; }
  void beep() override {}
};

// What a translation of the bar gave: whether it holds a rehearsal mark, and the value signs it wrote
// (a whole bar's only).
struct TranslatedOnce {
  bool rehearsal = false;
  std::vector<SlotSign> signs;
};

// Translates the bar from `start`, the translation state in hand. A part that fills the bar in more
// ways than one whatever value signs it takes is written again from the same start with each note
// of its tuplets its own value cell, which the signs can tell; `ungrouped` names the parts so
// written, given (a piece of a bar takes those of the whole bar) or found here.
TranslatedOnce translate_bar_from(const BrailleMusicContext& ctx, const BarStartState& start, int16_t page,
                                  int16_t stave, int16_t bar, FailureScope& scope,
                                  std::vector<int16_t>& ungrouped, const std::vector<SlotSign>* piece_signs) {
  BrailleMusicState& state = ctx.braille_music;
  state.Ungrouped_Parts = ungrouped;
  BarTranslation translation(ctx, page, stave, bar, scope, piece_signs);
  TranslatedOnce made{translation.run(), translation.signs_written()};
  if (ungrouped.empty() && !translation.ungrouped_parts().empty()) {
    restore_bar_start(start, state, ctx.layout);
    state.Ungrouped_Parts = ungrouped = translation.ungrouped_parts();
    BarTranslation again(ctx, page, stave, bar, scope, piece_signs);
    made = {again.run(), again.signs_written()};
  }
  state.Ungrouped_Parts.clear();
  return made;
}

// The value signs the whole of the bar takes, read from its translation from `start` as a whole
// bar; the translation state and the bar's braille are left as they were.
WholeBarSigns whole_bar_signs(const BrailleMusicContext& ctx, const BarStartState& start, int16_t page,
                              int16_t stave, int16_t bar) {
  BrailleMusicState& state = ctx.braille_music;
  const std::string braille = ctx.score.Braille_Bars(page, stave, bar);
  BarStartState whole_start = start;
  whole_start.Partial_First = 0;
  whole_start.Partial_Last = 0;
  restore_bar_start(whole_start, state, ctx.layout);
  // What fails here fails again, and is told, in the piece's own translation.
  UnaskedDialogs unasked;
  FailureScope untold("Build_Braille_Bar");
  WholeBarSigns whole;
  whole.signs = translate_bar_from(with_dialogs(ctx, unasked), whole_start, page, stave, bar, untold,
                                   whole.ungrouped_parts, nullptr)
                    .signs;
  restore_bar_start(start, state, ctx.layout);
  ctx.score.Braille_Bars(page, stave, bar) = braille;
  return whole;
}

}  // namespace

bool translate_bar(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar) {
  FailureScope scope("Build_Braille_Bar");
  BrailleMusicState& state = ctx.braille_music;
  const BarStartState start = capture_bar_start(state, ctx.layout);
  const bool piece = state.Partial_First > 1 ||
                     (state.Partial_Last != 0 && state.Partial_Last < ctx.score.count(page, stave, bar));
  std::optional<WholeBarSigns> whole;
  if (piece) whole = whole_bar_signs(ctx, start, page, stave, bar);
  std::vector<int16_t> ungrouped = whole ? whole->ungrouped_parts : std::vector<int16_t>{};
  const bool rehearsal =
      translate_bar_from(ctx, start, page, stave, bar, scope, ungrouped, whole ? &whole->signs : nullptr)
          .rehearsal;
  ui::report_failures(ctx.dialogs, scope);
  return rehearsal;
}

void Build_Braille_Bar(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar) {
  translate_bar(ctx, page, stave, bar);
}

}  // namespace vellora
