#pragma once
// A score to draw: one page of `staves` staves with 20 bars each, treble clef, C major, 4/4, the
// shipped note names, and the stave pictures of the first system lines. Bar 3 opens the second
// system line: its note area starts at x 135 and a beat is 131.25 wide. Bar 4 ends that line: its
// note area starts at 712 and a beat is 140 wide. The picture of bars 3 and 4 of stave s is s +
// staves. Tests set the drawn event as the bar drawing does and read what the picture kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <variant>
#include <vector>

#include "config/build_folders.h"
#include "notation/notation_context.h"
#include "score/bar_geometry.h"
#include "score/pitch_tables.h"
#include "support/test_drawing_model.h"
#include "support/test_score.h"
#include "ui/recording_canvas.h"

namespace vellora::test {

inline ScoreEvent drawn_event(int16_t kind, int beat, int tick, float duration = 0, int32_t value = 60,
                              int32_t flags = 0, int32_t glyph = 0, int32_t staff_y = 0) {
  return ScoreEvent{.Kind = kind,
                    .Beat = static_cast<int16_t>(beat),
                    .Ticks = tick,
                    .Value = value,
                    .Duration = duration,
                    .Flags = flags,
                    .GlyphChar = glyph,
                    .StaffY = staff_y};
}

// Two events that name each other as partners.
inline void link(ScoreEvent& a, ScoreEvent& b) {
  a.PartnerId = b.EventId;
  b.PartnerId = a.EventId;
}

class DrawnBarTest : public ::testing::Test {
 protected:
  explicit DrawnBarTest(int staves = 1, int last_page = 0) {
    make_empty_score(score, staves, 20 * staves, last_page);
    read_note_name_file(drawing.pitch, vellora::source_data_folder() / kNoteNameFile);
    for (int i = 1; i < 4 * staves; ++i) drawing.stave_pictures.load(i);
  }

  NotationContext ctx() { return drawing.notation_context(); }

  ScoreEvent& put(const ScoreEvent& e, int bar, int stave = 0, int page = 0) {
    return add_event(score, page, stave, bar, e);
  }

  // The registers the bar drawing sets before it hands an event of (page, stave, bar) on: the
  // picture, the bar's time and geometry, and the event's fields.
  void prepare_bar(int bar, int stave = 0, int page = 0) {
    reg.Current_Page = static_cast<int16_t>(page);
    reg.Draw_Stave = static_cast<int16_t>(stave);
    reg.Draw_Bar = static_cast<int16_t>(bar);
    reg.Draw_Line = static_cast<int16_t>((bar - 1) / 2 * score.Staves_Per_System + stave);
    load_bar_time_signature(drawing.layout, score, page, bar);
    Notation_Get_BarOs(drawing.model_context(), reg.Draw_Stave, reg.Draw_Bar);
  }
  void load_event(const ScoreEvent& e) { reg.drawn = e; }
  // Every bar of the page gets this time signature.
  void time(int num, int den) {
    for (int i = 0; i <= score.Bar_Table.upper(); ++i) score.Bar_Table(i).TimeSig = time_sig_word(num, den);
  }

  ui::PictureBox& picture(int index) { return drawing.stave_pictures(index); }
  template <typename Op>
  std::vector<Op> drawn(int index) {
    std::vector<Op> ops;
    for (const ui::DrawOp& op : picture(index).canvas().ops())
      if (const Op* found = std::get_if<Op>(&op)) ops.push_back(*found);
    return ops;
  }
  size_t op_count(int index) { return picture(index).canvas().ops().size(); }

  TestDrawingModel drawing;
  ScoreTables& score = drawing.score;
  Registers& reg = drawing.reg;
};

}  // namespace vellora::test

namespace vellora::test {

// Lines compared by their ends within a millionth of a unit, and by their pen.
inline void expect_lines(const std::vector<ui::DrawLine>& actual, const std::vector<ui::DrawLine>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "line " << i);
    EXPECT_NEAR(actual[i].x1, expected[i].x1, 1e-6);
    EXPECT_NEAR(actual[i].y1, expected[i].y1, 1e-6);
    EXPECT_NEAR(actual[i].x2, expected[i].x2, 1e-6);
    EXPECT_NEAR(actual[i].y2, expected[i].y2, 1e-6);
    EXPECT_EQ(actual[i].pen, expected[i].pen);
  }
}

}  // namespace vellora::test
