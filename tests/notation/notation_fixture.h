#pragma once
// A page to draw: one stave (or more) of twenty bars, treble clef, C major, 4/4, the shipped note
// names, stave pictures for every system line at the default zoom (110 pixels, the music face at
// 44 points), and readers of what a picture holds. Bar 3 of a stave is a line start: its notes
// begin at x 135 and a 4/4 beat is 131.25 wide.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "config/build_folders.h"
#include "notation/bar_drawing.h"
#include "notation/notation_context.h"
#include "score/pitch_tables.h"
#include "support/test_drawing_model.h"
#include "support/test_score.h"
#include "ui/recording_canvas.h"

namespace vellora::test {

// A text drawn: x, y, the text.
using Printed = std::tuple<double, double, std::string>;
// A line drawn: x1, y1, x2, y2, pen width.
using Drawn = std::tuple<double, double, double, double, double>;

class NotationTest : public ::testing::Test {
 protected:
  static constexpr int kBar = 3;
  static constexpr double kMusicSize = 44;  // Int(110 / 2.5)

  explicit NotationTest(int staves = 1) { make_page(staves); }

  void make_page(int staves) {
    make_empty_score(drawing.score, staves, 20 * staves);
    read_note_name_file(drawing.pitch, vellora::source_data_folder() / kNoteNameFile);
    drawing.settings.Pic_Height = 110;
    const int pictures = drawing.score.Systems_Per_Page() * staves;
    for (int i = 0; i < pictures; ++i) {
      if (!drawing.stave_pictures.loaded(i)) drawing.stave_pictures.load(i);
      ui::PictureBox& picture = drawing.stave_pictures(i);
      picture.set_scale(1324, 1400);
      // 1100 by 110 pixels, in twips.
      picture.set_geometry({0, i * 1650, 16500, 1650});
      picture.graphics().Font = ui::FontSpec{"Vellora", kMusicSize};
    }
  }

  ScoreEvent& put(const ScoreEvent& e, int stave = 0, int bar = kBar) {
    return add_event(drawing.score, 0, stave, bar, e);
  }

  // Draws one bar of the first page.
  void draw(int bar = kBar, int stave = 0) {
    reg.Current_Page = 0;
    reg.Draw_Stave = static_cast<int16_t>(stave);
    reg.Draw_Bar = static_cast<int16_t>(bar);
    Notation_Place_Notes_Bar(drawing.notation_context());
  }

  ui::PictureBox& picture(int index = 1) { return drawing.stave_pictures(index); }
  const std::vector<ui::DrawOp>& ops(int index = 1) { return picture(index).canvas().ops(); }

  // The texts a picture holds, less the measure number above the line's middle bar line, which
  // its own drawing looks after.
  std::vector<ui::DrawText> text_ops(int index = 1) {
    std::vector<ui::DrawText> found;
    for (const ui::DrawOp& op : ops(index))
      if (const auto* text = std::get_if<ui::DrawText>(&op);
          text != nullptr && !(text->x == 660 && text->y == -300))
        found.push_back(*text);
    return found;
  }
  std::vector<Printed> texts(int index = 1) {
    std::vector<Printed> found;
    for (const ui::DrawText& text : text_ops(index)) found.emplace_back(text.x, text.y, text.text);
    return found;
  }
  // What an event of bar 3 printed: the texts after the line-start clef.
  std::vector<Printed> event_texts(int index = 1) {
    std::vector<Printed> found = texts(index);
    EXPECT_FALSE(found.empty());
    if (found.empty()) return found;
    EXPECT_EQ(found.front(), Printed(55, 360, "T"));
    found.erase(found.begin());
    return found;
  }
  std::vector<ui::DrawText> event_text_ops(int index = 1) {
    std::vector<ui::DrawText> found = text_ops(index);
    if (!found.empty()) found.erase(found.begin());
    return found;
  }
  std::vector<Drawn> lines(int index = 1) {
    std::vector<Drawn> found;
    for (const ui::DrawOp& op : ops(index))
      if (const auto* l = std::get_if<ui::DrawLine>(&op))
        found.emplace_back(l->x1, l->y1, l->x2, l->y2, l->pen.width);
    return found;
  }
  std::vector<ui::DrawArc> circles(int index = 1) {
    std::vector<ui::DrawArc> found;
    for (const ui::DrawOp& op : ops(index))
      if (const auto* a = std::get_if<ui::DrawArc>(&op)) found.push_back(*a);
    return found;
  }

  TestDrawingModel drawing;
  Registers& reg = drawing.reg;
  NotationRegisters& draw_reg = drawing.notation_draw;
};

// The x of beat `beat`, tick `tick` in bar 3 of a 4/4 line start in C major.
inline double bar3_x(int beat, int tick) { return 135 + (beat - 1) * 131.25 + tick * 131.25 / 64; }

inline ScoreEvent glyph_event(int16_t kind, int beat, int tick, int32_t glyph, int32_t glyph_y,
                              int32_t staff_y, int32_t value = 60, float duration = 10, int32_t flags = 0) {
  return ScoreEvent{.Kind = kind,
                    .Beat = static_cast<int16_t>(beat),
                    .Ticks = tick,
                    .Value = value,
                    .Duration = duration,
                    .Flags = flags,
                    .GlyphY = glyph_y,
                    .GlyphChar = glyph,
                    .StaffY = staff_y};
}

}  // namespace vellora::test
