#include "windows/notation/tool_pointers.h"

#include <array>
#include <string>

#include "score/music_font_glyphs.h"
#include "windows/notation/palette_faces.h"

namespace vellora {

namespace {

namespace Glyph = MusicFontGlyph;

struct Keyed {
  std::string_view key;
  int index;
};

// The note tools by their palette keys, with the characters of their two stem directions.
struct NoteTool {
  std::string_view key;
  char up;
  char down;
};
constexpr std::array<NoteTool, 7> kNotes{
    {{"SBreve", Glyph::Semibreve, Glyph::Semibreve},
     {"Minim", Glyph::MinimUp, Glyph::MinimDown},
     {"Crot", Glyph::CrotchetUp, Glyph::CrotchetDown},
     {"Quav", Glyph::QuaverUp, Glyph::QuaverDown},
     {"SQuav", Glyph::SemiquaverUp, Glyph::SemiquaverDown},
     {"DSQuav", Glyph::DemisemiquaverUp, Glyph::DemisemiquaverDown},
     {"SDSQuav", Glyph::HemidemisemiquaverUp, Glyph::HemidemisemiquaverDown}}};

constexpr std::array<Keyed, 20> kSigns{
    {{"Chord", 15},   {"Tie", 16},       {"SBRest", 18},     {"MRest", 19},    {"CRest", 20},
     {"QRest", 21},   {"SQRest", 22},    {"DSQRest", 23},    {"SDSQRest", 24}, {"Sharp", 25},
     {"Flat", 26},    {"Natural", 27},   {"EndBar", 28},     {"DblBar", 28},   {"RptSBar", 29},
     {"RptEBar", 30}, {"FirstTime", 31}, {"SecondTime", 32}, {"Stcto", 34},    {"Dot", 35}}};

// The palette button whose face serves as the pointer of each sign tool (the double bar shows the
// end bar's).
constexpr std::array<Keyed, 20> kFaces{
    {{"Chord", 15},   {"Tie", 16},       {"Beam", 17},       {"SBRest", 18},  {"MRest", 19},
     {"CRest", 20},   {"QRest", 21},     {"SQRest", 22},     {"DSQRest", 23}, {"SDSQRest", 24},
     {"Sharp", 25},   {"Flat", 26},      {"Natural", 27},    {"EndBar", 28},  {"RptSBar", 29},
     {"RptEBar", 30}, {"FirstTime", 31}, {"SecondTime", 32}, {"Stcto", 34},   {"Dot", 35}}};

// A note pointer is 480 twips (32 pixels) square with the note's head in its middle, where the
// note goes; the music font at 26 points spans 0.696 twips per staff unit.
constexpr int32_t kNoteSize = 480;
constexpr double kPoints = 26;
constexpr double kTwipsPerUnit = kPoints * 20 / 746.67;

ui::MouseIcon note_pointer(char glyph, bool stem_down) {
  ui::MouseIcon icon;
  icon.size = kNoteSize;
  const double head_middle = 0.078 * kPoints * 20;
  // A character's cell top stands 640 staff units above its head with the stem up, 350 with it
  // down (a semibreve counts as stem up).
  const double above = stem_down && glyph != Glyph::Semibreve ? 350 : 640;
  icon.picture.text(kNoteSize / 2.0 - head_middle, kNoteSize / 2.0 - above * kTwipsPerUnit,
                    std::string(1, glyph), ui::FontSpec{"Vellora", kPoints}, ui::kBlack);
  return icon;
}

// The tuplet pointer: a small three under a bracket.
ui::MouseIcon tuplet_pointer() {
  ui::MouseIcon icon;
  icon.size = kPaletteFaceSize;
  const ui::Pen pen{1, ui::kBlack};
  icon.picture.line(40, 120, 40, 60, pen);
  icon.picture.line(40, 60, 320, 60, pen);
  icon.picture.line(320, 60, 320, 120, pen);
  icon.picture.text(140, 120 - 700 * kTwipsPerUnit, std::string(1, Glyph::SmallDigits[3]),
                    ui::FontSpec{"Vellora", kPoints}, ui::kBlack);
  return icon;
}

}  // namespace

int tool_pointer_index(std::string_view tool1_key, std::string_view tool2_key) {
  if (tool1_key == "Select") {
    if (tool2_key == "Beam") return 17;
    if (tool2_key == "Tuplet") return 33;
    return 0;
  }
  if (tool1_key != "Insert" && tool1_key != "Add" && tool1_key != "Chord" && tool1_key != "Tie") return 0;
  for (size_t i = 0; i < kNotes.size(); ++i)
    if (kNotes[i].key == tool2_key) return static_cast<int>(2 * i + 1);
  for (const Keyed& sign : kSigns)
    if (sign.key == tool2_key) return sign.index;
  return 0;
}

ui::MouseIcon tool_pointer_picture(int index) {
  if (index >= 1 && index <= 14) {
    const NoteTool& note = kNotes[static_cast<size_t>((index - 1) / 2)];
    const bool stem_down = index % 2 == 0;
    return note_pointer(stem_down ? note.down : note.up, stem_down);
  }
  if (index == 33) return tuplet_pointer();
  for (const Keyed& face : kFaces)
    if (face.index == index) return ui::MouseIcon{palette_face(face.key), kPaletteFaceSize};
  return {};
}

}  // namespace vellora
