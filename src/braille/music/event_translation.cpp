#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "base/rounding.h"
#include "braille/music/braille_music_context.h"
#include "braille/music/braille_trans.h"
#include "braille/music/event_branches.h"
#include "braille/music/music_signs.h"
#include "score/pitch_spelling.h"
#include "ui/dialog_service.h"

namespace vellora {

using namespace music;

namespace music {

const std::string& event_text(const ScoreTables& score, int32_t index) {
  static const std::string kNoText;
  return score.Text_Strings.contains(index) ? score.Text_Strings(index) : kNoText;
}

void spell_draw_value(const BrailleMusicContext& ctx, int16_t page, int16_t bar, bool note) {
  Registers& reg = ctx.reg;
  // The written letter follows the bar's key and the event's own accidental.
  const int16_t requested = reg.Spell_Accidental;
  const int16_t own = reg.Spell_Event_Accidental;
  reg.Spell_Accidental = 0;
  reg.Spell_Event_Accidental = reg.drawn.Accidental;
  if (note)
    name_note(ctx, page, bar);
  else
    Notation_Midi_to_Note(ctx, page, bar);
  reg.Spell_Accidental = requested;
  reg.Spell_Event_Accidental = own;
}

}  // namespace music

namespace {

bool is_note_kind(int kind) {
  return kind == EventKind::Note || kind == EventKind::Overflow || kind == EventKind::ChordNote ||
         kind == EventKind::AddedNote;
}

// Everything one event's translation works with.
class EventTranslation {
 public:
  EventTranslation(const BrailleMusicContext& ctx, const ScoreEvent& event, const EventPlace& at,
                   FailureScope& scope)
      : ctx_(ctx),
        reg_(ctx.reg),
        state_(ctx.braille_music),
        ts_(state_.Braille_Trans_State),
        event_(event),
        at_(at),
        scope_(scope),
        kind_(event.Kind) {}

  void run() {
    state_.Braille_Event.clear();
    event_pitch_ = event_.Value;
    // The dot 3 an earlier sign owes is settled by this event; the one this event owes the next
    // (a clef, ending, hairpin or word sign) is not settled by the event itself.
    const bool owed_before = state_.Dot3_Pending;
    state_.Dot3_Pending = false;
    scope_.step([&] { dispatch(); });
    const bool owes = state_.Dot3_Pending;
    state_.Dot3_Pending = owed_before;
    scope_.step([&] { epilogue(); });
    if (owes) state_.Dot3_Pending = true;
  }

 private:
  void dispatch() {
    switch (kind_) {
      case EventKind::BarLine:
        return bar_line();
      case EventKind::Clef:
      case EventKind::ClefChange:
        return clef();
      case EventKind::TimeSig:
      case EventKind::KeySig:
        return;
      case EventKind::Tuplet:
        return tuplet();
      case EventKind::Volta:
        return ending();
      case EventKind::Crescendo:
      case EventKind::Decrescendo:
        return translate_hairpin(ctx_, event_, at_);
      case EventKind::Expression:
        return translate_expression(ctx_, event_, at_);
      case EventKind::Fingering:
        return fingering_set_up();
      case EventKind::TieSlurStart:
      case EventKind::TieSlurEnd:
        return translate_span_event(ctx_, event_, at_);
      case EventKind::SpanContinuation:
        state_.Braille_Event = "C";
        return common_path();
      case EventKind::PageMark:
      case EventKind::SystemMark:
        return print_mark();
      case EventKind::RehearsalMark:
        if (!state_.Retranslating) return translate_rehearsal(ctx_, event_);
        return common_path();
      default:
        return common_path();
    }
  }

  void bar_line() {
    bool sound_follows = false;
    const ScoreTables& score = ctx_.score;
    const int count = score.count(at_.page, at_.stave, at_.bar);
    for (int slot = at_.slot + 1; slot <= count; ++slot) {
      const int kind = score.event(at_.page, at_.stave, at_.bar, slot).kind_code();
      if (kind == EventKind::Rest || kind == EventKind::BarLine || is_note_kind(kind)) sound_follows = true;
    }
    state_.Braille_Event = Braille_Bar_Line_Sign(event_.Value, sound_follows);
    state_.Force_Octave = 1;
  }

  void clef() {
    const Settings& settings = ctx_.settings;
    const bool considered = !(at_.bar == 1 && settings.Braille_Format == 0) &&
                            (settings.Braille_Format != 1 || kind_ == EventKind::ClefChange);
    if (!considered || !settings.Show_Clef_Signs || !(at_.page == 0 || at_.bar > 1)) return;
    const std::string_view sign = Braille_Clef_Sign(event_.Value);
    if (sign.empty()) return;
    state_.Braille_Event = sign;
    state_.Force_Octave = 1;
    state_.Dot3_Pending = true;
  }

  void tuplet() {
    const long long members = static_cast<long long>(round_half_even(state_.Event_Entry_X)) - event_.Value;
    state_.Braille_Event =
        members == 3 ? std::string(1, kTripletSign) : kTupletSignOpen + lower_digits(members) + kDot3;
    state_.Tuplet_Notes_Left = to_i16(members);
  }

  void ending() {
    const int number = 255 - event_.Value;
    if (number == 1) state_.Braille_Event = "#1";
    if (number == 2) state_.Braille_Event = "#2";
    state_.Force_Octave = 1;
    state_.Dot3_Pending = true;
  }

  void fingering_set_up() {
    const double mask = round_half_even(leading_number(event_text(ctx_.score, event_.GlyphChar)));
    // Six fingers: any other bit belongs to a damaged event, which sets no fingering.
    state_.Fingering_Mask = mask >= 1 && mask <= 63 ? static_cast<int32_t>(mask) : 0;
    state_.Fingering_Bit = 32;
  }

  void print_mark() {
    const long long bar = ctx_.score.absolute_bar(at_.page, at_.bar);
    auto& table = state_.PrintMarkTable;
    if (!table.contains(bar)) return;  // a bar the command has not dimensioned the table for
    if (kind_ == EventKind::PageMark)
      table(bar).Page = event_.Value;
    else
      table(bar).System = event_.Value;
  }

  // A tuplet's notes of a part whose groups left the bar in doubt are written each in its own
  // cell; groups outside tuplets, which fill a beat of plain values, stay as readers know them.
  bool ungrouped_tuplet_member() const {
    return (event_.Flags & EventFlags::TupletMember) != 0 &&
           std::ranges::find(state_.Ungrouped_Parts, reg_.Work_Part) != state_.Ungrouped_Parts.end();
  }

  void common_path() {
    float& duration = state_.Event_Duration;
    scope_.step([&] { chord_interval(); });
    scope_.step([&] {
      if (--state_.Tuplet_Notes_Left < 0) state_.Tuplet_Notes_Left = 0;
    });
    scope_.step([&] {
      if (duration < 8 && state_.Group_Notes_Left > 0) {
        duration = std::fmod(duration / 2, 1.0) == 0 ? 8.0f : 9.0f;
        if (--state_.Group_Notes_Left < 0) state_.Group_Notes_Left = 0;
      }
    });
    scope_.step([&] {
      if (is_grouping_point() && duration < 8 && state_.Group_Notes_Left == 0 &&
          (event_.Flags & EventFlags::Grace) == 0 && !ungrouped_tuplet_member())
        Braille_Check_Grouping(ctx_, event_, at_.page, at_.stave, at_.bar, at_.slot);
    });
    if (!state_.Chord_Flag) {
      // A continuation event writes no cell of its own: its slur sign stands alone.
      if (kind_ != EventKind::SpanContinuation) {
        scope_.step([&] { note_cell(); });
        scope_.step([&] { dots(); });
      }
      scope_.step([&] { octave(); });
    }
    scope_.step([&] { fingering(); });
    scope_.step([&] { translate_note_tail(ctx_, event_, at_); });
  }

  void chord_interval() {
    if (!state_.Chord_Flag) return;
    // The interval written before this one in the chord, if any.
    const std::optional<int> previous = ts_.Chord_Reference;
    interval_step(state_.Note_Midi, previous);
    const std::optional<int> step = written_step_in_hand();
    ts_.Chord_Reference = kind_ == EventKind::ChordNote ? step : std::nullopt;
    // Two intervals of one letter in a row (an octave apart) would write the same sign twice, which
    // reads as a doubled interval: the second takes its octave mark, as intervals an octave or
    // more apart do.
    if (previous && step && (*step - *previous) % 7 == 0) ts_.Beyond_Octave = 1;
    if (ts_.Interval_Number == 0) {
      // A unison: the octave interval with the note's octave mark.
      state_.Braille_Event = Braille_Interval_Sign(8);
      ts_.Beyond_Octave = 1;
    } else {
      state_.Braille_Event = ts_.Interval_Sign;
    }
    if (ts_.Beyond_Octave > 0) {
      state_.Octave_Needed = 1;
      octave_mark();
      ts_.Beyond_Octave = 0;
      state_.Octave_Needed = 0;
    }
  }

  bool is_grouping_point() const {
    const float duration = state_.Event_Duration;
    switch (event_.Ticks) {
      case 0:
        return true;
      case 16:
      case 48:
        return duration < 4;
      case 21:
      case 43:
        return ctx_.layout.Time_Sig_Den >= 8 && duration < 7;
      case 32:
        return duration < 6 || state_.Tuplet_Notes_Left > 0;
      default:
        return false;
    }
  }

  char note_letter() const { return reg_.Note_Letter.empty() ? '\0' : reg_.Note_Letter[0]; }

  void note_cell() {
    const std::string cell = Braille_Note_Cell(note_letter(), state_.Event_Duration);
    if (cell.empty()) return;  // a duration of no value group has no cell
    state_.Braille_Event = cell;
    if (cell == "M") whole_rest_seen_ = true;
    const bool rest = std::string_view("CDEFGAB").find(note_letter()) == std::string_view::npos;
    if (rest && (event_.Flags & EventFlags::AltMark) != 0) state_.Braille_Event.insert(0, 1, kDot5);
  }

  void dots() {
    if (reg_.Note_Letter.empty()) return;
    const double half = state_.Event_Duration / 2.0;
    const double f = half - std::floor(half);
    if (f >= 0.5) state_.Braille_Event += kDot3;
    if (f >= 0.75) state_.Braille_Event += kDot3;
    if (f == 0.875) state_.Braille_Event += kDot3;
  }

  void octave() {
    // A note written with its own cell: the intervals of its chord are yet to come.
    ts_.Chord_Reference.reset();
    event_pitch_ = event_.Value;
    if (event_pitch_ == RestValue || !(kind_ == EventKind::Rest || is_note_kind(kind_))) return;
    if (state_.Note_Midi >= 0) octave_test();
    if (state_.Note_Midi < 0) state_.Octave_Needed = 1;
    state_.Note_Midi = to_i16(static_cast<long long>(event_pitch_));
    state_.write_note_step(written_step_in_hand());
    if (state_.Octave_Needed == 1 || state_.Force_Octave == 1) octave_mark();
  }

  // Whether the note in hand lies too far from the last note for its octave to be known.
  void octave_test() {
    if (reg_.Note_Letter != "R" && is_note_kind(kind_)) {
      state_.Octave_Needed = 0;
      interval_step(state_.Note_Midi, std::nullopt);
      const int n = ts_.Interval_Number;
      if (n >= 6) state_.Octave_Needed = 1;
      // A fourth or fifth keeps its octave only within one written octave (C to B).
      const std::optional<int> step = written_step_in_hand();
      const bool other_octave = step && state_.read_note_step()
                                    ? octave_of_step(*step) != octave_of_step(*state_.Note_Midi_Step)
                                    : event_pitch_ / 12 != state_.Note_Midi / 12;
      if ((n == 4 || n == 5) && other_octave) state_.Octave_Needed = 1;
    }
    if (ts_.Beyond_Octave > 0) state_.Octave_Needed = 1;
  }

  void octave_mark() {
    if (reg_.Note_Letter.empty()) return;
    if (state_.Octave_Needed != 1 && state_.Force_Octave != 1) return;
    state_.Braille_Event.insert(0, Braille_Octave_Mark(reg_.Note_Octave));
    state_.Octave_Needed = 0;
    state_.Force_Octave = 0;
  }

  // Measures the interval from `other` (the last note written, Note_Midi) to the note in hand:
  // Interval_Number, Interval_Sign and Beyond_Octave, which says whether the note lies more than
  // an octave beyond `before_in_chord` (the interval written before it in its chord), or else
  // beyond `other`. Both are counted by the lines and spaces the notes are written on, as a reader
  // counts them: the letters of the notes as spelt and their octaves, whatever accidental either
  // carries.
  void interval_step(int other, std::optional<int> before_in_chord) {
    ts_.Interval_Number = 0;
    ts_.Beyond_Octave = 0;
    const std::optional<int> from = other_step(other);
    const std::optional<int> to = written_step_in_hand();
    if (!from || !to) return;
    const int distance = std::abs(*to - *from);
    ts_.Beyond_Octave = std::abs(*to - before_in_chord.value_or(*from)) > 7 ? 1 : 0;
    // A unison leaves 0; the octave and its multiples are eighths.
    const int n = distance == 0 ? 0 : (distance - 1) % 7 + 2;
    ts_.Interval_Number = static_cast<int16_t>(n);
    if (n >= 2) ts_.Interval_Sign = Braille_Interval_Sign(n);
  }

  // The line or space of the note measured from: the last note written, as it was written.
  std::optional<int> other_step(int other) {
    if (other == state_.Note_Midi && state_.read_note_step()) return state_.Note_Midi_Step;
    return written_step(ctx_, at_.page, at_.bar, other, AccidentalCode::NoAccidental);
  }

  // The line or space of the note in hand, from the letter and octave its cell is written with.
  std::optional<int> written_step_in_hand() const {
    const size_t letter = kStepRow.find(note_letter());
    if (letter == std::string_view::npos || note_letter() == '\0') return std::nullopt;
    return reg_.Note_Octave * 7 + static_cast<int>(letter);
  }

  static constexpr std::string_view kStepRow = "CDEFGAB";

  void fingering() {
    if (!is_note_kind(kind_)) return;
    int32_t& mask = state_.Fingering_Mask;
    int32_t& bit = state_.Fingering_Bit;
    while (bit > 0) {
      if ((mask & bit) != 0) {
        state_.Braille_Event += Braille_Finger_Sign(bit);
        mask &= ~bit;
        return;
      }
      bit /= 2;
      if (mask <= 0) return;
    }
  }

  void epilogue() {
    state_.Chord_Flag = kind_ == EventKind::ChordNote;
    // An event that writes no cell (a clef not shown as a sign, a fingering, a page mark) stands
    // between no two signs: the dot 3 owed before it, and the one an ending owes whatever sign comes
    // next, go on to the next event that writes a cell. Taken here, the ending's number ran into the
    // triplet sign or rest after it ("#12", ending 12).
    const bool writes_cells = !state_.Braille_Event.empty();
    const int sign_class = separation_class();
    if (writes_cells &&
        (sign_class == 1 || sign_class == 2 || sign_class == 9 || sign_class == 12 || sign_class == 14 ||
         sign_class == 255) &&
        state_.Dot3_Pending) {
      state_.Dot3_Pending = false;
      std::string& braille = state_.Braille_Event;
      if (std::string_view("@\",^.;_ ").find(braille[0]) == std::string_view::npos)
        braille.insert(0, 1, kDot3);
    }
    if (writes_cells || kind_ == EventKind::Volta)
      state_.After_Ending = sign_class == EventKind::Volta ? 15 : 0;
    if (whole_rest_seen_) state_.Force_Octave = 1;
  }

  // The event's class for the dot-3 separation: its kind, or 255 for the signs a following note
  // or sign must be parted from.
  int separation_class() const {
    if (kind_ == EventKind::BarLine || state_.Braille_Event == kBracketSlurOpen || state_.After_Ending == 15)
      return 255;
    if (kind_ == EventKind::Expression) {
      const std::string& text = event_text(ctx_.score, event_.GlyphChar);
      static constexpr std::string_view kWords = "tr. < # * V U";
      if (!text.empty() && (kWords.find(text) != std::string_view::npos ||
                            kWords.find(text[0]) != std::string_view::npos || text[0] == '>' ||
                            (text.size() >= 2 && std::string_view("|- |+ |#").find(text.substr(0, 2)) !=
                                                     std::string_view::npos) ||
                            text == "|&" || text == "|p" || text == "|="))
        return 255;
    }
    return kind_;
  }

  BrailleMusicContext ctx_;
  Registers& reg_;
  BrailleMusicState& state_;
  BrailleTransState& ts_;
  // The event in hand: the drawn event of the registers, whose value the pitch naming may have
  // moved into the range it names.
  const ScoreEvent& event_;
  const EventPlace at_;
  FailureScope& scope_;
  const int kind_;
  int event_pitch_ = 0;
  bool whole_rest_seen_ = false;
};

}  // namespace

void Braille_Trans(const BrailleMusicContext& ctx, const ScoreEvent& event, int16_t page, int16_t stave,
                   int16_t bar, int16_t slot) {
  FailureScope scope("Braille_Trans");
  EventTranslation(ctx, event, EventPlace{page, stave, bar, slot}, scope).run();
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
