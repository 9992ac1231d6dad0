#include "score/note_glyph.h"

#include <optional>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/rounding.h"
#include "score/music_font_glyphs.h"
#include "score/pitch_spelling.h"
#include "ui/dialog_service.h"

namespace vellora {

namespace {

namespace Glyph = MusicFontGlyph;

struct DurationGlyphs {
  char up;
  char down;
  char rest;
};

// By plain code 2, 4, ..., 14.
constexpr DurationGlyphs kDurationGlyphs[] = {
    {Glyph::HemidemisemiquaverUp, Glyph::HemidemisemiquaverDown, Glyph::HemidemisemiquaverRest},
    {Glyph::DemisemiquaverUp, Glyph::DemisemiquaverDown, Glyph::DemisemiquaverRest},
    {Glyph::SemiquaverUp, Glyph::SemiquaverDown, Glyph::SemiquaverRest},
    {Glyph::QuaverUp, Glyph::QuaverDown, Glyph::QuaverRest},
    {Glyph::CrotchetUp, Glyph::CrotchetDown, Glyph::CrotchetRest},
    {Glyph::MinimUp, Glyph::MinimDown, Glyph::MinimRest},
    {Glyph::Semibreve, Glyph::Semibreve, Glyph::SemibreveRest},
};

// The characters of a duration code: a plain code and its forms with one, two or three dots share
// them. Codes 0 (no duration), 0.5 and 1 have none (1 gets the resolution mark at the end); any
// other code is of no known duration and fails.
const DurationGlyphs* glyphs_of_known_duration(float code) {
  for (int plain = 2; plain <= 14; plain += 2) {
    const auto c = static_cast<float>(plain);
    const bool dotted = plain < 14 && (code == c + 1.0f || code == c + 1.5f || code == c + 1.75f);
    if (code == c || dotted) return &kDurationGlyphs[plain / 2 - 1];
  }
  return nullptr;
}

const DurationGlyphs* duration_glyphs(float code) {
  if (const DurationGlyphs* glyphs = glyphs_of_known_duration(code)) return glyphs;
  if (code == 0.0f || code == 0.5f || code == 1.0f) return nullptr;
  fail(kFailureInvalidCall, "duration code of no known duration");
}

// Staff position of a note head: 50 per line or space, 350 per octave, larger y lower.
double staff_y(int16_t clef, int octave, int step, double mid) {
  const double steps_down = 50.0 * (step - 1);
  switch (clef) {
    case ClefCode::Treble:
      return (5 - octave) * 350.0 + (mid - 50) - steps_down;
    case ClefCode::Alto:
      return (4 - octave) * 350.0 + mid - steps_down;
    case ClefCode::Tenor:
      return (4 - octave) * 350.0 + (mid - 100) - steps_down;
    case ClefCode::Bass:
      return (3 - octave) * 350.0 + (mid + 50) - steps_down;
    default:
      fail(kFailureSubscript, "clef code out of range");
  }
}

// The staff step nearest y, halves upwards.
double nearest_step(int y) { return 50.0 * int_floor((y + 25) / 50.0); }

// Print height of a note's (or rest's) character at staff position y: the cell top 640 above the
// head for a stem-up character and 350 above it for a stem-down one.
int16_t print_y(const NoteCharContext& ctx, int button, int y, double mid) {
  const int part = ctx.part;
  const double rounded = nearest_step(y);
  const bool stem_down = (y < mid && button == 1) || (y >= mid && button == 2);
  double glyph_y = stem_down ? rounded - 350 : rounded - 640;
  if (ctx.reg.pending.Flags & EventFlags::Grace) glyph_y = rounded - 640;
  if (part == 1) glyph_y = rounded - 640;
  if (part == 2) glyph_y = rounded - 350;
  if (ctx.length == DurationCode::SBreve) glyph_y = rounded - 640;
  return to_i16(glyph_y);
}

// The step of a note name's letter.
int name_step(const std::string& name) {
  int step = static_cast<unsigned char>(name.front()) - 66;  // C 1, D 2, ... A 6, B 7
  return step < 1 ? step + 7 : step;
}

void note_char(const NoteCharContext& ctx, const EntryPoint& at, FailureScope& scope, double mid) {
  Registers& reg = ctx.reg;
  const std::string& name = reg.Note_Name;
  reg.Note_Octave = note_name_octave(name);
  const int step = name_step(name);

  // The clef at the start of the page places the head; without it nothing can be placed.
  int16_t y = 0;
  const bool placed = scope.step([&] {
    // The stave header is cell (page, stave, 0, 0).
    const int16_t clef = ctx.score.Score(reg.Current_Page, reg.Current_Stave, 0, 0).Kind;
    y = to_i16(staff_y(clef, reg.Note_Octave, step, mid));
  });
  if (!placed) return;

  scope.step([&] {
    const DurationGlyphs* glyphs = duration_glyphs(ctx.length);
    const int part = ctx.part;
    const int button = at.button;
    // Notes on or below the middle line take the stem up; the right button reverses it.
    std::optional<bool> stem_up;
    if ((reg.pending.Flags & EventFlags::Grace) || part == 1)
      stem_up = true;
    else if (part == 2)
      stem_up = false;
    else if (button == 1)
      stem_up = y >= mid;
    else if (button == 2)
      stem_up = y < mid;
    if (glyphs != nullptr && stem_up) reg.pending.GlyphChar = *stem_up ? glyphs->up : glyphs->down;
  });
  scope.step([&] {
    reg.pending.GlyphY = print_y(ctx, at.button, y, mid);
    reg.pending.StaffY = y;
  });
}

void rest_char(const NoteCharContext& ctx, EntryPoint& at, FailureScope& scope, double mid) {
  Registers& reg = ctx.reg;
  const float code = ctx.length;
  if (at.button == 2) reg.pending.Flags |= EventFlags::AltMark;
  at.button = 1;
  scope.step([&] {
    if (const DurationGlyphs* glyphs = duration_glyphs(code)) reg.pending.GlyphChar = glyphs->rest;
  });
  // A rest stands on the middle line, its character at a height of its own for each plain value.
  scope.step([&] {
    struct PlainRest {
      float code;
      int above;
    };
    static constexpr PlainRest kPlainRests[] = {{14, 740}, {12, 690}, {10, 600}, {8, 570},
                                                {6, 480},  {4, 480},  {2, 480}};
    const int16_t y = to_i16(mid);
    int16_t glyph_y = print_y(ctx, at.button, y, mid);
    for (const PlainRest& plain : kPlainRests)
      if (code == plain.code) glyph_y = to_i16(nearest_step(y) - plain.above);
    reg.pending.GlyphY = glyph_y;
    reg.pending.StaffY = y;
  });
  // A rest of a part stands where it was clicked.
  if (ctx.part == 1 || ctx.part == 2) {
    scope.step([&] {
      reg.pending.GlyphY = to_i16(static_cast<double>(at.y) - 500);
      reg.pending.StaffY = to_i16(static_cast<double>(at.y));
    });
  }
}

void clef_char(Registers& reg) {
  switch (reg.Clef_In_Force) {
    case ClefCode::Treble:
      reg.pending.GlyphChar = Glyph::TrebleClef;
      reg.pending.GlyphY = 330;
      reg.pending.StaffY = 700;
      break;
    case ClefCode::Bass:
      reg.pending.GlyphChar = Glyph::BassClef;
      reg.pending.GlyphY = 180;
      reg.pending.StaffY = 700;
      break;
    default:
      break;  // alto and tenor clefs are placed by their callers
  }
}

}  // namespace

bool duration_has_characters(float code) { return glyphs_of_known_duration(code) != nullptr; }

bool length_has_character(float code) { return code == 1.0f || duration_has_characters(code); }

double note_staff_y(int16_t clef, const std::string& note_name, double mid) {
  if (note_name.empty()) fail(kFailureInvalidCall, "no note name");
  return staff_y(clef, note_name_octave(note_name), name_step(note_name), mid);
}

void Notation_Get_Note_Char(const NoteCharContext& ctx, EntryPoint& at) {
  Registers& reg = ctx.reg;
  if (reg.Note_Name.empty()) return;
  FailureScope scope("Notation_Get_Note_Char");
  const double mid = reg.Pic_Scale_Height / 2.0;
  if (reg.Note_Name == "Clef") {
    clef_char(reg);
  } else {
    if (reg.Note_Name == "Rest")
      rest_char(ctx, at, scope, mid);
    else
      note_char(ctx, at, scope, mid);
    if (ctx.length == 1.0f) reg.pending.GlyphChar = Glyph::ResolutionOne;
  }
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
