#include "print/note_print.h"

#include <cmath>
#include <string>

#include "base/failure_scope.h"
#include "notation/drawing_frame.h"
#include "notation/note_signs.h"
#include "print/print_context.h"
#include "print/print_row_top.h"
#include "print/staccato_dot_print.h"
#include "score/music_font_glyphs.h"

namespace vellora {
namespace {

// The sheet's places for a note's signs: its music font sits wider, and it has a double flat
// character of its own.
const NoteSignPlaces& sheet_places() {
  static const NoteSignPlaces kPlaces{
      .slash_dx = 10,
      .accidentals = {{
          {AccidentalCode::Sharp, std::string(1, MusicFontGlyph::Sharp), -17, -30, 0, 550},
          {AccidentalCode::DoubleSharp, std::string(1, MusicFontGlyph::DoubleSharp), -15, -30, 0, 650},
          {AccidentalCode::Flat, std::string(1, MusicFontGlyph::Flat), -15, -30, 0, 640},
          {AccidentalCode::DoubleFlat, std::string(1, MusicFontGlyph::DoubleFlatPrinted), -21, -36, 0, 640},
          {AccidentalCode::Natural, std::string(1, MusicFontGlyph::Natural), -17, -30, 0, 560},
      }},
      .dot_dx = {12, 17, 22},
      .shifted_dot_dx = {20, 27, 34},
      .dot_shift = 0,
      .ledger_left = 10,
      .ledger_right = 15,
  };
  return kPlaces;
}

}  // namespace

void Notation_Place_Note_Print(const PrintContext& ctx, const ScoreEvent& note, FailureScope& scope) {
  const Registers& reg = ctx.reg;
  const double x = ctx.draw.Event_X;
  const double top = print_row_top(ctx);
  // A head placed further than a row beyond its own gets no ledger lines out there.
  const double reach = ctx.print.Print_Row_Height;
  const NoteSignRow row{ctx.Printer, top, -reach, 2 * reach};
  const NoteSignPlaces& places = sheet_places();
  ctx.Printer.CurrentX = x;
  scope.step([&] { draw_note_character(note, row, places, x); });
  // A clef change is its character alone.
  if (note.Kind == EventKind::ClefChange) return;
  scope.step([&] { draw_note_accidental(note, row, places, x); });
  scope.step([&] { draw_note_dots(note, row, places, x); });
  scope.step([&] {
    // A beamed note's staccato comes with its beam.
    if ((note.Flags & EventFlags::Staccato) == 0 || (note.Flags & EventFlags::Beamed) != 0) return;
    print_staccato_dot(ctx.Printer, x, top, note.StaffY, note.GlyphChar >= 'a');
  });
  if ((note.Kind & 0xDF) == EventKind::Tuplet || reg.Note_Name == "Rest") return;
  scope.step([&] { draw_ledger_lines(note, reg.Pic_Scale_Height, row, places, x); });
}

}  // namespace vellora
