#pragma once
// One cell of the score table and the codes its fields carry.

#include <cstdint>

namespace vellora {

// Bits 0-4 of ScoreEvent.Kind; bit 5 marks the highlighted (cursor) event.
namespace EventKind {
inline constexpr int16_t Empty = 0;
inline constexpr int16_t Note = 1;
inline constexpr int16_t Rest = 2;
inline constexpr int16_t BarLine = 3;
inline constexpr int16_t Clef = 4;
inline constexpr int16_t TimeSig = 5;
inline constexpr int16_t KeySig = 6;
inline constexpr int16_t Overflow = 8;
inline constexpr int16_t ChordNote = 9;
inline constexpr int16_t AddedNote = 12;
inline constexpr int16_t Tuplet = 14;
inline constexpr int16_t Volta = 15;
inline constexpr int16_t Crescendo = 16;
inline constexpr int16_t Decrescendo = 17;
inline constexpr int16_t Expression = 20;
inline constexpr int16_t Fingering = 21;
inline constexpr int16_t RehearsalMark = 23;
inline constexpr int16_t ClefChange = 24;
inline constexpr int16_t TieSlurStart = 25;
inline constexpr int16_t TieSlurEnd = 26;
inline constexpr int16_t SpanContinuation = 27;
inline constexpr int16_t PageMark = 28;
inline constexpr int16_t SystemMark = 29;
}  // namespace EventKind

inline constexpr int16_t KindHighlight = 0x20;
inline constexpr int16_t KindMask = 0x1F;

// The two ends of a crescendo or decrescendo hairpin.
inline constexpr bool is_hairpin(int kind) {
  return kind == EventKind::Crescendo || kind == EventKind::Decrescendo;
}

// The start or end of a tie or slur.
inline constexpr bool is_tie_or_slur(int kind) {
  return kind == EventKind::TieSlurStart || kind == EventKind::TieSlurEnd;
}

// The marks that stand at a time in a bar beside its notes: hairpins, expressions, fingerings and
// tie and slur ends.
inline constexpr bool is_mark_beside_notes(int kind) {
  return is_hairpin(kind) || kind == EventKind::Expression || kind == EventKind::Fingering ||
         is_tie_or_slur(kind);
}

// The kinds of event whose GlyphChar names an entry of the score's texts.
inline constexpr bool names_a_text(int kind) {
  return kind == EventKind::Expression || kind == EventKind::Fingering || kind == EventKind::RehearsalMark;
}

// The kinds of event whose Value is a key number (or a rest's 128): the notes of every kind.
inline constexpr bool has_key_number(int kind) {
  return kind == EventKind::Note || kind == EventKind::Overflow || kind == EventKind::ChordNote ||
         kind == EventKind::AddedNote;
}

// Special values of ScoreEvent.Value.
inline constexpr int16_t RestValue = 128;
inline constexpr int16_t HairpinFirstPoint = 129;
inline constexpr int16_t HairpinSecondPoint = 130;
inline constexpr int16_t EndBar = 255;
inline constexpr int16_t RptSBar = 254;
inline constexpr int16_t RptEBar = 253;
inline constexpr int16_t DblBar = 252;
// The number of a first- or second-time bar (kind 15).
inline constexpr int16_t FirstTime = 254;
inline constexpr int16_t SecondTime = 253;

namespace DurationCode {
inline constexpr float None = 0;
inline constexpr float SDSQuav = 2;
inline constexpr float DSQuav = 4;
inline constexpr float SQuav = 6;
inline constexpr float Quav = 8;
inline constexpr float Crot = 10;
inline constexpr float Minim = 12;
inline constexpr float SBreve = 14;
}  // namespace DurationCode

namespace AccidentalCode {
inline constexpr int16_t NoAccidental = 0;
inline constexpr int16_t Sharp = 1;
inline constexpr int16_t Flat = 2;
inline constexpr int16_t Natural = 3;
inline constexpr int16_t KeySharp = 4;
inline constexpr int16_t KeyFlat = 5;
inline constexpr int16_t ImpliedNatural = 6;
inline constexpr int16_t DoubleSharp = 7;
inline constexpr int16_t DoubleFlat = 8;
inline constexpr int16_t KeyDoubleSharp = 10;
inline constexpr int16_t KeyDoubleFlat = 11;
}  // namespace AccidentalCode

// The alteration an accidental code gives the sounding pitch (0 for unassigned codes).
int accidental_alteration(int16_t accidental);

namespace EventFlags {
inline constexpr int32_t Part = 0x3;
inline constexpr int32_t StemFlip = 0x4;
inline constexpr int32_t Beamed = 0x8;
inline constexpr int32_t TupletMember = 0x10;
inline constexpr int32_t Staccato = 0x20;
inline constexpr int32_t Grace = 0x80;
inline constexpr int32_t Staccatissimo = 0x100;
inline constexpr int32_t MezzoStaccato = 0x200;
inline constexpr int32_t Martellato = 0x400;
inline constexpr int32_t Tenuto = 0x800;
inline constexpr int32_t Accent = 0x1000;
inline constexpr int32_t Swell = 0x2000;
inline constexpr int32_t PlainFont = 0x4000;
inline constexpr int32_t AltMark = 0x8000;
}  // namespace EventFlags

// Writers that set the part replace bits 0-1; the stem flag is set on its own.
inline int32_t with_part(int32_t flags, int part) { return (flags & 0x1FFFC) | (part & 3); }
inline int32_t with_stem_flip(int32_t flags) { return (flags & 0x1FFFB) | 4; }

namespace ClefCode {
inline constexpr int16_t Treble = 0;
inline constexpr int16_t Alto = 1;
inline constexpr int16_t Tenor = 2;
inline constexpr int16_t Bass = 3;
}  // namespace ClefCode

// Time_Sig_Word: denominator * 256 + numerator; 1 common time, 2 alla breve, 0 read as 4/4.
inline constexpr int32_t CommonTime = 1;
inline constexpr int32_t AllaBreve = 2;
inline constexpr int32_t time_sig_word(int numerator, int denominator) {
  return denominator * 256 + numerator;
}

struct ScoreEvent {
  int16_t Kind = 0;
  int16_t Beat = 0;
  int32_t Ticks = 0;
  // 32 bits: a tie or slur event holds the event id of the note at its end here, and ids go on
  // growing for as long as a score is edited.
  int32_t Value = 0;
  float Duration = 0;
  int16_t Accidental = 0;
  int32_t PartnerId = 0;
  int32_t Flags = 0;
  int32_t EventId = 0;
  int32_t EntryX = 0;
  int32_t GlyphY = 0;
  int32_t GlyphChar = 0;
  int32_t StaffY = 0;

  int16_t kind_code() const { return static_cast<int16_t>(Kind & KindMask); }
  int part() const { return Flags & EventFlags::Part; }
  bool operator==(const ScoreEvent&) const = default;
};

// The bar header is slot 0 of a bar: its Kind holds the bar's event count.
// The stave header is slot 0 of bar 0: Kind the clef, Beat the key, Ticks the time word.

struct EventLocation {
  int16_t Page = 0;
  int16_t Stave = 0;
  int16_t Bar = 0;
  int16_t Slot = 0;
  bool operator==(const EventLocation&) const = default;
};

struct BarInfo {
  int32_t TimeSig = 0;
  int16_t Tempo = 0;
  int64_t StartTick = 0;
  int16_t Key = 0;
  bool operator==(const BarInfo&) const = default;
};

}  // namespace vellora
