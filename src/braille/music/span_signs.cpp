// The event translation of tie and slur events, and the signs around a note: span signs after it;
// accidental, articulations, staccato placeholder and grace sign before it.

#include <array>
#include <string>
#include <string_view>

#include "braille/music/braille_music_context.h"
#include "braille/music/event_branches.h"
#include "braille/music/music_signs.h"
#include "braille/music/slur_preparation.h"
#include "braille/music/tie_telling_signs.h"
#include "braille/music/tied_notes.h"

namespace vellora::music {

namespace {

using namespace span_kind;

// The meaning of the eight SpanOpen sets.
enum SpanSet : size_t {
  kDoubledOwed = 0,
  kShortOpen = 1,
  kBracketCloseOwed = 2,
  kTieOwed = 3,
  kChordTieSet = 4,
  kDoubledFramed = 5,
  kShortFramed = 6,
  kBracketCloseFramed = 7,
};

// The sets of one part.
class PartSpans {
 public:
  // Holds a reference to the shared state, so a sign owed by one event lasts until a later event
  // of the same part writes it. Parts 0, 1 and 2 use the values 1, 2 and 4 in each set.
  PartSpans(BrailleMusicState& state, int part)
      : open_(state.SpanOpen), bit_(static_cast<uint8_t>(1u << (part & 3))) {}
  bool has(SpanSet set) const { return (open_[set] & bit_) != 0; }
  void set(SpanSet set) { open_[set] |= bit_; }
  void clear(SpanSet set) { open_[set] &= static_cast<uint8_t>(~bit_); }
  void invert(SpanSet set) { open_[set] ^= bit_; }

 private:
  std::array<uint8_t, 8>& open_;
  uint8_t bit_;
};

std::string referenced(std::string_view sign, bool framed_sign) {
  return framed_sign ? framed(kReferenceOpen, sign, kReferenceClose) : std::string(sign);
}

// The tie of a note that a tie names: right after the note or interval, or, when every note of its
// chord is tied, the chord tie after the chord's last interval.
void named_tie(const BrailleMusicContext& ctx, const EventPlace& at) {
  const ScoreTables& score = ctx.score;
  const EventLocation note_at{at.page, at.stave, at.bar, at.slot};
  BarTieStarts& starts = ctx.braille_music.Tie_Starts;
  if (!note_tie_starts(score, note_at, starts)) return;
  const ChordSlots chord = chord_slots(score, note_at);
  // A lone note starts as false and so gets a plain tie. With a chord in slots 3 to 5, all tied,
  // slots 3 and 4 write nothing and slot 5 writes one chord tie; if only slot 4 is tied, it alone
  // writes a plain tie.
  bool every_note = chord.last > chord.first;
  for (int slot = chord.first; slot <= chord.last && every_note; ++slot)
    every_note = note_tie_starts(score, {at.page, at.stave, at.bar, static_cast<int16_t>(slot)}, starts);
  std::string& braille = ctx.braille_music.Braille_Event;
  if (!every_note)
    braille += kTieSign;
  else if (at.slot == chord.last)
    braille += kChordTieSign;
}

}  // namespace

void translate_span_event(const BrailleMusicContext& ctx, const ScoreEvent& span_event,
                          const EventPlace& at) {
  BrailleMusicState& state = ctx.braille_music;
  PartSpans spans(state, ctx.reg.Work_Part);
  // The low three bits hold the kind and kStacked is added on top: 11 gives kShortSlur, stacked.
  // Kind 0, given to the events of damaged spans, reaches the defaults and writes nothing.
  const int kind = span_event.GlyphChar & 7;
  const bool stacked = (span_event.GlyphChar & kStacked) != 0;
  std::string& braille = state.Braille_Event;
  if (span_event.Kind == EventKind::TieSlurStart) {
    switch (kind) {
      case kBracketSlur:
        braille = referenced(kBracketSlurOpen, stacked);
        break;
      case kDoubledSlur:
        spans.set(kDoubledOwed);
        if (stacked) spans.set(kDoubledFramed);
        break;
      case kShortSlur:
        // The set stays until the end event clears it, so the sign repeats: with the end event
        // standing before the last of three notes, the first two get the sign and the third none.
        spans.set(kShortOpen);
        if (stacked) spans.set(kShortFramed);
        break;
      case kTie:
        // A tie that names its note is written by that note; any other, by the next note.
        if (span_note(ctx.score, {at.page, at.stave, at.bar, at.slot}) == nullptr) spans.set(kTieOwed);
        break;
      case kChordTie:
        spans.set(kChordTieSet);
        break;
      case kBracketJoin:
        // Where two long slurs adjoin, the first one's end event writes the opening bracket and
        // the second one's start event, in the next slot, writes this closing one, so the new slur
        // opens before the old one closes.
        braille = referenced(kBracketSlurClose, stacked);
        break;
      default:
        break;
    }
    return;
  }
  switch (kind) {
    case kBracketSlur:
      // The closing bracket belongs after the slur's last note, so it is owed to the next note
      // instead of being written at the event.
      spans.set(kBracketCloseOwed);
      if (stacked) spans.set(kBracketCloseFramed);
      break;
    case kDoubledSlur:
      braille = referenced(kSlurSign, stacked);
      spans.clear(kDoubledFramed);
      break;
    case kShortSlur:
      spans.clear(kShortOpen);
      spans.clear(kShortFramed);
      break;
    case kTie:
      // translate_note_tail leaves this set on after it writes a plain tie; clearing it here lets
      // the next tie begin as a single one.
      spans.clear(kChordTieSet);
      break;
    case kBracketJoin:
      braille = referenced(kBracketSlurOpen, stacked);
      break;
    default:
      break;
  }
}

void translate_note_tail(const BrailleMusicContext& ctx, const ScoreEvent& note, const EventPlace& at) {
  BrailleMusicState& state = ctx.braille_music;
  PartSpans spans(state, ctx.reg.Work_Part);
  std::string& braille = state.Braille_Event;
  const bool chord_note = note.Kind == EventKind::ChordNote;
  const bool grace = (note.Flags & EventFlags::Grace) != 0;

  // A chord note only turns an owed tie into a chord tie; the owed signs wait for the event that
  // closes the chord, which is not a ChordNote.
  if (chord_note && spans.has(kTieOwed)) spans.set(kChordTieSet);
  if (!chord_note) {
    if (spans.has(kBracketCloseOwed)) {
      braille += referenced(kBracketSlurClose, spans.has(kBracketCloseFramed));
      spans.clear(kBracketCloseOwed);
      spans.clear(kBracketCloseFramed);
    }
    // An event whose text is still empty takes neither slur sign, and a doubled slur then stays
    // owed to a later note.
    if (!braille.empty() && spans.has(kShortOpen))
      braille += spans.has(kShortFramed) ? referenced(kSlurSign, true)
                                         : std::string(grace ? kGraceSlurSign : kSlurSign);
    if (!braille.empty() && spans.has(kDoubledOwed)) {
      braille += referenced("CC", spans.has(kDoubledFramed));
      spans.clear(kDoubledOwed);
    }
    if (spans.has(kTieOwed)) {
      braille += spans.has(kChordTieSet) ? kChordTieSign : kTieSign;
      spans.invert(kChordTieSet);
      spans.clear(kTieOwed);
    }
  }
  named_tie(ctx, at);

  // From here each sign is inserted at the front, so a later insert stands further left: a sharp,
  // accented grace note reads grace sign, ".8", "%", then the note.
  switch (note.Accidental) {
    case AccidentalCode::Sharp:
      braille.insert(0, "%");
      break;
    case AccidentalCode::Flat:
      braille.insert(0, "<");
      break;
    case AccidentalCode::Natural:
      braille.insert(0, "*");
      break;
    case AccidentalCode::DoubleSharp:
      braille.insert(0, "%%");
      break;
    case AccidentalCode::DoubleFlat:
      braille.insert(0, "<<");
      break;
    default:
      // A note without a sign of its own may still need one to tell its tie within a chord; an
      // empty result inserts nothing.
      braille.insert(0, tie_telling_sign(ctx, at));
      break;
  }
  if (note.Accidental > 0 && (note.Flags & EventFlags::AltMark) != 0) braille.insert(0, 1, kDot5);

  // The articulations of a chord are written once, with its first chord note.
  static constexpr std::array<std::pair<int32_t, std::string_view>, 7> kArticulations{{
      {EventFlags::Staccatissimo, ",8"},
      {EventFlags::MezzoStaccato, "\"8"},
      {EventFlags::Martellato, ";8"},
      {EventFlags::Tenuto, "_8"},
      {EventFlags::Accent, ".8"},
      {EventFlags::Swell, "*'"},
      {EventFlags::Staccato, std::string_view(&kStaccatoHold, 1)},
  }};
  const ScoreTables& score = ctx.score;
  for (const auto& [flag, sign] : kArticulations) {
    bool marked = false;
    if (chord_note && !state.Chord_Flag) {
      const int count = score.count(at.page, at.stave, at.bar);
      // The scan ends at the first event that is not a ChordNote, whose flags are tested before
      // the break, so a mark on any note from here to the chord's close counts for the whole
      // chord.
      for (int slot = at.slot; slot <= count; ++slot) {
        const ScoreEvent& e = score.event(at.page, at.stave, at.bar, slot);
        if ((e.Flags & flag) != 0) marked = true;
        if (e.kind_code() != EventKind::ChordNote) break;
      }
    } else if (!chord_note && !state.Chord_Flag) {
      marked = (note.Flags & flag) != 0;
    }
    if (marked) braille.insert(0, sign);
  }
  if (grace && !state.Chord_Flag) braille.insert(0, note.PartnerId == 1 ? "5" : "\"5");
}

}  // namespace vellora::music
