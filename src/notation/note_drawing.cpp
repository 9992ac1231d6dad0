/*
 * Draws one note-like event on its stave picture, each sign as a separate step of the caller's
 * scope, so that a failed sign does not stop the next. The colour is settled first because the
 * character, accidental, dots and marks are drawn in the picture's current colour. Event_X,
 * Draw_Line and Note_Name must already belong to this note.
 */
#include "notation/note_drawing.h"

#include <cmath>
#include <string>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "notation/articulation_drawing.h"
#include "notation/drawing_frame.h"
#include "notation/event_colour.h"
#include "notation/notation_context.h"
#include "notation/note_signs.h"
#include "score/music_font_glyphs.h"

namespace vellora {
namespace {

// The stave picture's places for a note's signs.
const NoteSignPlaces& screen_places() {
  // Built once and shared by every note. Beside a displaced head the shift comes on top of the
  // place: a sharp goes to x - 15 - 15 = x - 30, the first dot to x + 10 + 10 = x + 20.
  static const NoteSignPlaces kPlaces{
      .slash_dx = 8,
      .accidentals = {{
          {AccidentalCode::Sharp, std::string(1, MusicFontGlyph::Sharp), -15, -15, 15, 550},
          {AccidentalCode::DoubleSharp, std::string(1, MusicFontGlyph::DoubleSharp), -15, -15, 15, 650},
          {AccidentalCode::Flat, std::string(1, MusicFontGlyph::Flat), -15, -15, 15, 640},
          {AccidentalCode::DoubleFlat, std::string(MusicFontGlyph::DoubleFlatOnScreen), -24, -24, 15, 640},
          {AccidentalCode::Natural, std::string(1, MusicFontGlyph::Natural), -15, -15, 15, 560},
      }},
      .dot_dx = {10, 15, 20},
      .shifted_dot_dx = {10, 15, 20},
      .dot_shift = 10,
      .ledger_left = 8,
      .ledger_right = 10,
  };
  return kPlaces;
}

void draw_alternative_mark(const NotationContext& ctx, const ScoreEvent& note, ui::Graphics& g, double x,
                           double kept_size) {
  if ((note.Flags & EventFlags::AltMark) == 0) return;
  g.Font.name = kPlainFace;
  g.Font.size = int_floor(ctx.settings.Pic_Height / 7.0);
  // Beside an ordinary head the accidental starts 15 or 24 to the left, so the asterisk moves out
  // from 12 to 25.
  g.CurrentX = x - (note.Accidental > 0 ? 25 : 12);
  g.CurrentY = note.GlyphY + 550.0;
  g.Print("*");
  g.Font.size = kept_size;
  g.Font.name = kMusicFace;
}

}  // namespace

void Notation_Draw_Note(const NotationContext& ctx, const ScoreEvent& note, FailureScope& scope) {
  const Registers& reg = ctx.reg;
  ui::Graphics& g = ctx.pictures.graphics(reg.Draw_Line);
  const DrawingFrame frame(g);
  const double x = ctx.draw.Event_X;
  const int32_t kind = note.Kind;
  // Lines beyond the picture's edges would never be seen.
  const NoteSignRow row{g, 0, 0, static_cast<double>(reg.Pic_Scale_Height)};
  const NoteSignPlaces& places = screen_places();
  g.CurrentX = x;
  scope.step([&] {
    // An overflow note is red unless it is the cursor event or has a part colour.
    if (kind == EventKind::Overflow) g.ForeColor = ui::palette_colour(12);
    colour_event(ctx, g, kind, note.Flags, true);
  });
  scope.step([&] { draw_note_character(note, row, places, x); });
  // A clef change is its character alone.
  if (kind == EventKind::ClefChange) return;
  scope.step([&] { draw_note_accidental(note, row, places, x); });
  scope.step([&] { draw_note_dots(note, row, places, x); });
  scope.step([&] {
    // A beamed note's marks come with its beam.
    if ((note.Flags & EventFlags::Beamed) == 0)
      draw_articulation_marks(ctx, note.Flags, x, note.StaffY, note.GlyphChar >= 'a', g.ForeColor);
  });
  scope.step([&] { draw_alternative_mark(ctx, note, g, x, frame.kept_size()); });
  // Ledger lines continue the stave, so the event's red or part colour is dropped before they are
  // drawn.
  g.ForeColor = frame.kept_colour();
  // The mask clears bit 0x20, so a kind that differs from Tuplet only in that bit also gets no
  // ledger lines.
  if ((kind & 0xDF) == EventKind::Tuplet || reg.Note_Name == "Rest") return;
  scope.step([&] { draw_ledger_lines(note, reg.Pic_Scale_Height, row, places, x); });
}

}  // namespace vellora
