#include "rhythm/chord_heads.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "base/failure_scope.h"
#include "score/clef_in_force.h"
#include "score/entry_point.h"
#include "score/music_font_glyphs.h"
#include "score/note_glyph.h"
#include "score/note_glyph_registers.h"
#include "score/pitch_spelling.h"

namespace vellora {

namespace {

namespace Glyph = MusicFontGlyph;

// Duration classes of a head: crotchet and shorter (dotted quavers too), the dotted crotchet, and
// minim and longer (the double- and triple-dotted crotchets too).
bool is_short(float d) { return d < 11; }
bool is_long(float d) { return d > 11; }
bool is_semibreve(float d) { return d == DurationCode::SBreve; }

// The flags of the event in hand, which the glyph computation borrows, given back however it ends.
class BorrowedRegisters {
 public:
  explicit BorrowedRegisters(const RhythmContext& ctx) : reg_(ctx.reg), flags_(ctx.reg.pending.Flags) {}
  ~BorrowedRegisters() { reg_.pending.Flags = flags_; }
  BorrowedRegisters(const BorrowedRegisters&) = delete;
  BorrowedRegisters& operator=(const BorrowedRegisters&) = delete;

  int32_t flags() const { return flags_; }

 private:
  Registers& reg_;
  int32_t flags_;
};

struct FullGlyph {
  int32_t glyph;
  int32_t y;
};

// The height at which the head of `note` is drawn: its pitch's place under the clef the stave
// header holds, as the choice of its character places it, whatever StaffY the note carries (a
// damaged file's may lie elsewhere, and a stem chosen by it would point the other way each time
// the chord is ordered). A note without a name, or under no clef, keeps its own.
double head_height(const RhythmContext& ctx, const ScoreEvent& note) {
  const Registers& reg = ctx.reg;
  double y = note.StaffY;
  const std::string& name = reg.Note_Name;
  if (name.empty() || name == "Rest" || name == "Clef") return y;
  skip_failure([&] {
    const int16_t clef = ctx.score.Score(reg.Current_Page, reg.Current_Stave, 0, 0).Kind;
    y = note_staff_y(clef, name, reg.Pic_Scale_Height / 2.0);
  });
  return y;
}

// The note's own glyph with its stem pointing the chord's way. A note without a part takes its
// stem from its height and the mouse button, so the button is chosen to give the chord's
// direction; a part fixes the direction itself. Without a stem the button is the one the note was
// entered with, as a rebuild of the score places it. The grace flag is the note's own.
FullGlyph full_glyph(const RhythmContext& ctx, const BorrowedRegisters& borrowed, const ScoreEvent& note,
                     TimeInBar at, std::optional<int16_t> stem) {
  Registers& reg = ctx.reg;
  int16_t page = reg.Current_Page;
  int16_t bar = reg.Current_Bar;
  reg.drawn.StaffY = note.StaffY;
  reg.drawn.Value = note.Value;
  reg.Spell_Event_Accidental = note.Accidental;
  if (has_key_number(note.kind_code()))
    name_note(ctx, page, bar);
  else
    Notation_Midi_to_Note(ctx, page, bar);
  reg.Spell_Event_Accidental = 0;
  reg.pending.Flags = (borrowed.flags() & ~EventFlags::Grace) | (note.Flags & EventFlags::Grace);
  if (ctx.clef_walk != nullptr)
    ctx.clef_walk->get(ctx.score, reg, page, reg.Current_Stave, bar, at);
  else
    clef_at(ctx.score, reg, page, reg.Current_Stave, bar, at);
  EntryPoint entry{.button = entered_button(note)};
  if (stem) {
    const bool above_middle = head_height(ctx, note) < reg.Pic_Scale_Height / 2;
    entry.button = static_cast<int16_t>((*stem == ChordStem::Up) == above_middle ? 2 : 1);
  }
  // A length without a character of its own keeps the note's own glyph, never the one the note
  // before it was given, and is placed at its staff position as any head is: a load orders the
  // chords so, and what it saves must load the same.
  load_note_glyph(reg, note);
  // The head is drawn with the note's own length and part.
  Notation_Get_Note_Char(
      NoteCharContext{ctx.score, reg, note.Duration, static_cast<int16_t>(note.part()), ctx.dialogs}, entry);
  return {reg.pending.GlyphChar, reg.pending.GlyphY};
}

}  // namespace

int16_t chord_stem_of_glyph(int32_t glyph, int16_t stem) {
  // Heads placed beside a stem tell its direction although their letters are small.
  switch (glyph) {
    case Glyph::HeadRightOfUpStem:
    case Glyph::HollowHeadRightOfUpStem:
    case Glyph::BeamedHeadRightOfUpStem:
      return ChordStem::Up;
    case Glyph::SemibreveChordHead:
      return stem;
    default:
      break;
  }
  if (glyph < 'a') return ChordStem::Up;
  if (glyph > 'a') return ChordStem::Down;
  return stem;
}

void set_head_as_entered(const RhythmContext& ctx, int16_t slot, TimeInBar at) {
  BorrowedRegisters borrowed(ctx);
  const Registers& reg = ctx.reg;
  const FullGlyph full =
      full_glyph(ctx, borrowed, ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot),
                 at, std::nullopt);
  ScoreEvent& note = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
  note.GlyphChar = full.glyph;
  note.GlyphY = full.y;
}

void set_chord_heads(const RhythmContext& ctx, const std::vector<int16_t>& slots, TimeInBar at,
                     int16_t stem) {
  if (stem != ChordStem::Up && stem != ChordStem::Down) return;
  BorrowedRegisters borrowed(ctx);
  const Registers& reg = ctx.reg;
  const int n = static_cast<int>(slots.size());
  // Note k of the chord, 1 the highest.
  auto note = [&](int k) -> ScoreEvent& {
    return ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar,
                           slots.at(static_cast<size_t>(k - 1)));
  };
  // The height of the note compared before, none after a displaced head.
  std::optional<int32_t> compared;
  auto is_second = [&](const ScoreEvent& e) { return compared && std::abs(e.StaffY - *compared) == 50; };

  if (stem == ChordStem::Up) {
    const int o = n == 2 ? 1 : 0;
    for (int k = 1; k <= n; ++k) {
      const FullGlyph full = full_glyph(ctx, borrowed, note(k), at, stem);
      ScoreEvent& nk = note(k);
      if (k == 1) {
        nk.GlyphChar = full.glyph;
        nk.GlyphY = full.y;
        compared = nk.StaffY;
        continue;
      }
      const float d = nk.Duration;
      const bool second = is_second(nk);
      bool displaced = false;
      if (is_short(d) && second) {
        note(k - o).GlyphChar = Glyph::HeadRightOfUpStem;
        displaced = true;
        // Of two notes a second apart the upper one moves off the stem, so the lower one carries
        // the stem and flags.
        if (o == 1) nk.GlyphChar = full.glyph;
      } else {
        nk.GlyphChar = Glyph::CrotchetUp;
      }
      if (is_long(d)) nk.GlyphChar = Glyph::MinimUp;
      if (is_long(d) && second) note(k - 1).GlyphChar = Glyph::HollowHeadRightOfUpStem;
      if (is_semibreve(d)) nk.GlyphChar = Glyph::Semibreve;
      if (is_semibreve(d) && second) note(k - 1).GlyphChar = Glyph::SemibreveChordHead;
      nk.GlyphY = full.y;
      compared = displaced ? std::nullopt : std::optional<int32_t>(nk.StaffY);
    }
    return;
  }

  const int o = n == 2 ? 0 : 1;
  for (int k = 1; k < n; ++k) {
    const FullGlyph full = full_glyph(ctx, borrowed, note(k), at, stem);
    ScoreEvent& nk = note(k);
    const float d = nk.Duration;
    const bool second = is_second(nk);
    bool displaced = false;
    if (is_short(d) && second) {
      nk.GlyphChar = Glyph::HeadLeftOfDownStem;
      displaced = true;
    } else {
      nk.GlyphChar = Glyph::CrotchetDown;
    }
    if (is_long(d)) nk.GlyphChar = Glyph::MinimDown;
    if (is_long(d) && second) {
      nk.GlyphChar = Glyph::HollowHeadLeftOfDownStem;
      displaced = true;
    }
    if (is_semibreve(d)) nk.GlyphChar = Glyph::Semibreve;
    if (is_semibreve(d) && second) {
      nk.GlyphChar = Glyph::SemibreveChordHead;
      displaced = true;
    }
    nk.GlyphY = full.y;
    compared = displaced ? std::nullopt : std::optional<int32_t>(nk.StaffY);
  }
  // The lowest note carries the stem and flags; a second above it moves that note off the stem.
  const FullGlyph full = full_glyph(ctx, borrowed, note(n), at, stem);
  ScoreEvent& last = note(n);
  const float d = last.Duration;
  const bool second = is_second(last);
  last.GlyphChar = full.glyph;
  last.GlyphY = full.y;
  if (is_short(d) && second) note(n - 1).GlyphChar = Glyph::HeadLeftOfDownStem;
  if (is_long(d) && second) note(n - o).GlyphChar = Glyph::HollowHeadLeftOfDownStem;
  if (is_semibreve(d) && second) note(n - o).GlyphChar = Glyph::SemibreveChordHead;
}

}  // namespace vellora
