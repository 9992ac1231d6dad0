#pragma once
// A page to print on a Letter sheet: one stave (or more) of twenty bars, treble clef, C major,
// 4/4, the shipped note names, the stave pictures of the page counted and made, and readers of
// what the sheet holds, on the print model alone (support/test_print_model.h). Bar 3 of stave 0 lies on staff
// row 1 of a one-stave page (row top 1400): its notes begin at x 135 and a 4/4 beat is 131.25 wide.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "config/build_folders.h"
#include "platform/fake_platform.h"
#include "print/bar_print.h"
#include "print/print_context.h"
#include "print/sheet_printing.h"
#include "score/pitch_tables.h"
#include "score/score_event.h"
#include "support/test_print_model.h"
#include "support/test_score.h"
#include "ui/recording_canvas.h"

namespace vellora::test {

// A text printed: x, y, the text.
using Printed = std::tuple<double, double, std::string>;
// A line drawn: x1, y1, x2, y2, pen width.
using Drawn = std::tuple<double, double, double, double, double>;

inline constexpr double kLetterTwips = 15840;
// The x of a note on beat 1 of bar 3.
inline constexpr double kBeatOneX = 135;

class PrintTest : public ::testing::Test {
 protected:
  static constexpr int kBar = 3;
  static constexpr double kTop = 1400;  // row top of bar 3 on a one-stave page
  static constexpr double kMusicSize = 39;

  explicit PrintTest(int staves = 1) { make_page(staves, 20 * staves); }

  void make_page(int staves, int bars_per_page) {
    make_empty_score(model.score, staves, bars_per_page);
    read_note_name_file(model.pitch, vellora::source_data_folder() / kNoteNameFile);
    model.settings.Pic_Height = 110;
    model.make_stave_pictures();
    job.paper_height_twips = kLetterTwips;
    new_sheet();
  }

  ScoreEvent& put(const ScoreEvent& e, int stave = 0, int bar = kBar) {
    return add_event(model.score, 0, stave, bar, e);
  }

  // The whole first page on the sheet.
  void print_page() {
    model.reg.Current_Page = 0;
    print_page_on(model.sheet_printing(), job);
  }

  // One bar of the first page, on a sheet set up as the page printer sets it.
  void print_bar(int bar = kBar, int stave = 0) {
    printer = ui::Graphics(job.page());
    printer.Font = ui::FontSpec{"Vellora", kMusicSize};
    printer.DrawWidth = model.settings.Pen_Thin;
    model.print_geometry.Print_Row_Height = 1400;
    model.print_geometry.Print_Row_Middle = 700;
    model.reg.Current_Page = 0;
    model.reg.Draw_Stave = static_cast<int16_t>(stave);
    model.reg.Draw_Bar = static_cast<int16_t>(bar);
    Notation_Place_Notes_Bar_Print(context());
  }

  // A clean sheet of the same paper.
  void new_sheet() {
    job.pages.assign(1, ui::RecordingCanvas{});
    job.scales.clear();
  }

  PrintContext context() {
    const SheetPrinting printing = model.sheet_printing();
    return PrintContext{printing.edit, printer, printing.draw, printing.print, printing.doc};
  }

  const std::vector<ui::DrawOp>& ops() const { return job.pages.back().ops(); }
  // The texts of the sheet, less the measure numbers above the rows' middle bar lines, which their
  // own printing looks after.
  std::vector<ui::DrawText> text_ops() const {
    std::vector<ui::DrawText> found;
    for (const ui::DrawOp& op : ops())
      if (const auto* text = std::get_if<ui::DrawText>(&op); text != nullptr && text->x != 660)
        found.push_back(*text);
    return found;
  }
  std::vector<Printed> texts() const {
    std::vector<Printed> found;
    for (const ui::DrawText& text : text_ops()) found.emplace_back(text.x, text.y, text.text);
    return found;
  }
  // What the events of bar 3 printed: the texts after the row-start clef.
  std::vector<Printed> event_texts() const {
    std::vector<Printed> found = texts();
    EXPECT_FALSE(found.empty());
    if (found.empty()) return found;
    EXPECT_EQ(found.front(), Printed(55, kTop + 360, "T"));
    found.erase(found.begin());
    return found;
  }
  std::vector<Drawn> lines() const {
    std::vector<Drawn> found;
    for (const ui::DrawOp& op : ops())
      if (const auto* l = std::get_if<ui::DrawLine>(&op))
        found.emplace_back(l->x1, l->y1, l->x2, l->y2, l->pen.width);
    return found;
  }

  TestPrintModel model;
  Registers& reg = model.reg;
  platform::FakePrintJob job;
  ui::Graphics printer{job.page()};
};

// The x of beat `beat`, tick `tick` in bar 3 of a 4/4 row start in C major.
inline double bar3_x(int beat, int tick) { return 135 + (beat - 1) * 131.25 + tick * 131.25 / 64; }

// A note on beat 1 with its head at `staff_y` and its glyph 600 above.
inline ScoreEvent print_note(char glyph, int32_t staff_y, float duration = DurationCode::Crot,
                             int16_t accidental = 0) {
  ScoreEvent e;
  e.Kind = EventKind::Note;
  e.Beat = 1;
  e.Value = 60;
  e.Duration = duration;
  e.Accidental = accidental;
  e.GlyphChar = glyph;
  e.GlyphY = staff_y - 600;
  e.StaffY = staff_y;
  return e;
}

}  // namespace vellora::test
