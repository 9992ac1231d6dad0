#include "windows/notation/palette_faces.h"

#include <numbers>
#include <string>

#include "score/music_font_glyphs.h"

namespace vellora {

namespace {

namespace Glyph = MusicFontGlyph;

constexpr double kMiddle = kPaletteFaceSize / 2.0;

// A face drawn as a bit of stave: heights are staff positions as the stave pictures count them
// (the middle line at 700, 50 to a line or space), printed at the music font's own proportions, in
// which an em spans 746.67 of those units.
class FaceStave {
 public:
  explicit FaceStave(double points = 26) : font_{"Vellora", points}, twips_per_unit_(points * 20 / 746.67) {}

  double y(double position) const { return kMiddle + (position - 700) * twips_per_unit_; }

  // A character with the top of its cell at `cell_top` (a staff position).
  void glyph(double x, double cell_top, std::string_view text) {
    face.text(x, y(cell_top), std::string(text), font_, ui::kBlack);
  }
  // A note with its stem up, its head at staff position s.
  void note_up(double x, double s, char glyph_char) { glyph(x, s - 640, std::string(1, glyph_char)); }
  // The right edge of a head printed at x, where an up-stem runs.
  double head_right(double x) const { return x + 0.149 * font_.size * 20; }
  double head_middle(double x) const { return x + 0.078 * font_.size * 20; }

  void line(double x1, double y1, double x2, double y2, double width = 1) {
    face.line(x1, y1, x2, y2, ui::Pen{width, ui::kBlack});
  }
  // A bar line from the top to the bottom stave line; thick ones are filled boxes.
  void bar_line(double x) { line(x, y(500), x, y(900)); }
  void thick_bar_line(double x) { face.box(x, y(500), x + 40, y(900), ui::Pen{1, ui::kBlack}, true); }
  void repeat_dots(double x) {
    for (double s : {650.0, 750.0}) face.box(x, y(s) - 15, x + 30, y(s) + 15, ui::Pen{1, ui::kBlack}, true);
  }

  ui::RecordingCanvas face;

 private:
  ui::FontSpec font_;
  double twips_per_unit_;
};

ui::RecordingCanvas note_face(char glyph_char, double x = 140) {
  FaceStave f;
  // A stem-up note spans 350 above its head to 50 below: the head goes 150 below the middle.
  f.note_up(x, 850, glyph_char);
  return f.face;
}

ui::RecordingCanvas rest_face(char glyph_char, double cell_top) {
  FaceStave f;
  f.glyph(140, cell_top, std::string(1, glyph_char));
  return f.face;
}

// Accidentals beside a note on the middle line: the cell tops the notation prints them at.
ui::RecordingCanvas accidental_face(char glyph_char, double cell_top) {
  FaceStave f;
  f.glyph(150, cell_top, std::string(1, glyph_char));
  return f.face;
}

ui::RecordingCanvas hairpin_face(bool opening) {
  FaceStave f;
  const double narrow = opening ? 60 : 300;
  const double wide = opening ? 300 : 60;
  f.line(narrow, kMiddle, wide, kMiddle - 80);
  f.line(narrow, kMiddle, wide, kMiddle + 80);
  return f.face;
}

ui::RecordingCanvas volta_face(char digit) {
  FaceStave f;
  f.line(50, 320, 50, 60);
  f.line(50, 60, 330, 60);
  // The small digits stand 700 below their cell top; at twice the size they read at a glance.
  FaceStave label(52);
  label.glyph(110, 10, std::string(1, digit) + Glyph::Dot);
  label.face.replay(f.face);
  return f.face;
}

}  // namespace

ui::RecordingCanvas palette_face(std::string_view key) {
  struct NoteKey {
    std::string_view key;
    char glyph;
  };
  static constexpr NoteKey kNotes[] = {{"SBreve", Glyph::Semibreve},
                                       {"Minim", Glyph::MinimUp},
                                       {"Crot", Glyph::CrotchetUp},
                                       {"Quav", Glyph::QuaverUp},
                                       {"SQuav", Glyph::SemiquaverUp},
                                       {"DSQuav", Glyph::DemisemiquaverUp},
                                       {"SDSQuav", Glyph::HemidemisemiquaverUp}};
  for (const NoteKey& n : kNotes) {
    if (key != n.key) continue;
    if (n.glyph == Glyph::Semibreve) {
      FaceStave f;
      f.glyph(140, 700 - 640, std::string(1, n.glyph));
      return f.face;
    }
    // Flags reach out to the right: those notes stand further left.
    const bool flagged = key != "Minim" && key != "Crot";
    return note_face(n.glyph, flagged ? 110 : 140);
  }

  struct RestKey {
    std::string_view key;
    char glyph;
    double cell_top;
  };
  static constexpr RestKey kRests[] = {{"SBRest", Glyph::SemibreveRest, -40},
                                       {"MRest", Glyph::MinimRest, 10},
                                       {"CRest", Glyph::CrotchetRest, 100},
                                       {"QRest", Glyph::QuaverRest, 130},
                                       {"SQRest", Glyph::SemiquaverRest, 220},
                                       {"DSQRest", Glyph::DemisemiquaverRest, 220},
                                       {"SDSQRest", Glyph::HemidemisemiquaverRest, 220}};
  for (const RestKey& r : kRests)
    if (key == r.key) return rest_face(r.glyph, r.cell_top);

  if (key == "Sharp") return accidental_face(Glyph::Sharp, 700 - 550);
  if (key == "Flat") return accidental_face(Glyph::Flat, 700 - 640);
  if (key == "Natural") return accidental_face(Glyph::Natural, 700 - 560);
  if (key == "Cres") return hairpin_face(true);
  if (key == "Decres") return hairpin_face(false);
  if (key == "FirstTime") return volta_face(Glyph::SmallDigits[1]);
  if (key == "SecondTime") return volta_face(Glyph::SmallDigits[2]);

  FaceStave f;
  if (key == "Stcto") {
    // A crotchet with the staccato dot under its head.
    f.note_up(140, 800, Glyph::CrotchetUp);
    f.glyph(f.head_middle(140) - 12, 900 - 670, std::string(1, Glyph::Dot));
  } else if (key == "Dot") {
    // A crotchet in a space with its augmentation dot beside it.
    f.note_up(110, 850, Glyph::CrotchetUp);
    f.glyph(f.head_right(110) + 25, 850 - 670, std::string(1, Glyph::Dot));
  } else if (key == "Chord") {
    f.note_up(140, 900, Glyph::CrotchetUp);
    f.note_up(140, 700, Glyph::CrotchetUp);
  } else if (key == "Tie") {
    f.note_up(40, 800, Glyph::CrotchetUp);
    f.note_up(230, 800, Glyph::CrotchetUp);
    const double from = f.head_middle(40);
    const double to = f.head_middle(230);
    f.face.arc((from + to) / 2, f.y(870), (to - from) / 2, std::numbers::pi, 2 * std::numbers::pi, 0.35,
               ui::Pen{1, ui::kBlack});
  } else if (key == "Beam") {
    // Two heads without stems; their stems and the beam are lines, as the notation draws them.
    f.glyph(50, 900 - 640, std::string(1, Glyph::BeamedHeadUp));
    f.glyph(220, 800 - 640, std::string(1, Glyph::BeamedHeadUp));
    const double left = f.head_right(50) - 5;
    const double right = f.head_right(220) - 5;
    f.line(left, f.y(900), left, f.y(520));
    f.line(right, f.y(800), right, f.y(440));
    f.line(left, f.y(520), right, f.y(440), 3);
  } else if (key == "EndBar") {
    f.bar_line(150);
    f.thick_bar_line(200);
  } else if (key == "RptSBar") {
    f.thick_bar_line(90);
    f.bar_line(170);
    f.repeat_dots(210);
  } else if (key == "RptEBar") {
    f.repeat_dots(110);
    f.bar_line(180);
    f.thick_bar_line(220);
  } else if (key == "DblBar") {
    f.bar_line(150);
    f.bar_line(210);
  }
  return f.face;
}

}  // namespace vellora
