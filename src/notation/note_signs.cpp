#include "notation/note_signs.h"

#include <cmath>

#include "notation/drawing_frame.h"
#include "score/music_font_glyphs.h"
#include "score/score_event.h"

namespace vellora {
namespace {

// A head set to the left of a down-stem pushes the accidental further left; one set to the right
// of an up-stem pushes the dots further right.
bool head_left_of_stem(int32_t glyph) {
  return glyph == MusicFontGlyph::HeadLeftOfDownStem || glyph == MusicFontGlyph::BeamedHeadLeftOfDownStem;
}
bool head_right_of_stem(int32_t glyph) {
  return glyph == MusicFontGlyph::HeadRightOfUpStem || glyph == MusicFontGlyph::BeamedHeadRightOfUpStem;
}

void print_at(ui::Graphics& g, double x, double y, const std::string& text) {
  g.CurrentX = x;
  g.CurrentY = y;
  g.Print(text);
}

}  // namespace

void draw_note_character(const ScoreEvent& note, const NoteSignRow& row, const NoteSignPlaces& places,
                         double x) {
  ui::Graphics& g = row.g;
  const std::string glyph = glyph_text(note.GlyphChar);
  g.CurrentX = x - 4;
  if ((note.Flags & EventFlags::Grace) == 0) {
    g.CurrentY = row.top + note.GlyphY;
    g.Print(glyph);
    return;
  }
  // A grace note is two thirds of the size and stands lower; a slashed one has its stroke in the
  // plain face across the stem.
  const double size = g.Font.size;
  struct Restore {
    ui::Graphics& g;
    double size;
    ~Restore() {
      g.Font.name = kMusicFace;
      g.Font.size = size;
    }
  } restore{g, size};
  g.Font.size = size / 1.5;
  g.CurrentY = row.top + note.GlyphY + 210.0;
  g.PrintOn(glyph);
  if (note.PartnerId != 1) return;
  g.Font.name = kPlainFace;
  g.Font.size = size / 3;
  g.CurrentX -= places.slash_dx;
  g.CurrentY = row.top + note.GlyphY + 400.0;
  g.Print("/");
}

void draw_note_accidental(const ScoreEvent& note, const NoteSignRow& row, const NoteSignPlaces& places,
                          double x) {
  for (const AccidentalPlace& sign : places.accidentals) {
    if (sign.code != note.Accidental) continue;
    const bool shifted = head_left_of_stem(note.GlyphChar);
    print_at(row.g, x + (shifted ? sign.shifted_dx : sign.dx) - (shifted ? sign.shift : 0),
             row.top + note.StaffY - sign.rise, sign.text);
    return;
  }
}

void draw_note_dots(const ScoreEvent& note, const NoteSignRow& row, const NoteSignPlaces& places, double x) {
  const float half = note.Duration / 2;
  const float dots = half - std::floor(half);  // 0.5, 0.75, 0.875 for one, two, three dots
  const bool shifted = head_right_of_stem(note.GlyphChar);
  const bool drawn[] = {dots >= 0.5f, dots >= 0.75f, dots == 0.875f};
  for (std::size_t i = 0; i < 3; ++i)
    if (drawn[i])
      print_at(row.g,
               x + (shifted ? places.shifted_dot_dx[i] : places.dot_dx[i]) + (shifted ? places.dot_shift : 0),
               row.top + note.StaffY - 670.0, std::string(1, MusicFontGlyph::Dot));
}

// A head placed far outside its row (only in a damaged score) gets no lines out there, so such a
// value never keeps the surface drawing.
void draw_ledger_lines(const ScoreEvent& note, double pic_scale_height, const NoteSignRow& row,
                       const NoteSignPlaces& places, double x) {
  const double y = note.StaffY;
  const double middle = pic_scale_height / 2.0;
  const double x1 = x - places.ledger_left;
  const double x2 = x + places.ledger_right;
  if (y > middle + 200)
    for (double v = middle + 200; v <= y && v <= row.ledger_low; v += 100)
      row.g.Line(x1, row.top + v, x2, row.top + v);
  if (y < middle - 200)
    for (double v = middle - 200; v >= y && v >= row.ledger_high; v -= 100)
      row.g.Line(x1, row.top + v, x2, row.top + v);
}

}  // namespace vellora
