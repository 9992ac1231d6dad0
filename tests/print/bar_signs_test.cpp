// The clef, key and time signs of a bar, at a row start and where they change in a row's second
// bar, as the stave picture and the printed sheet both place them: each case is drawn on both
// surfaces, and the sheet's signs stand where the picture's do, moved down by the row's top.

#include <gtest/gtest.h>

#include <optional>

#include "notation/bar_drawing.h"
#include "notation/opening_clef.h"
#include "print/print_fixture.h"

namespace vellora::test {
namespace {

// One set of expected numbers serves both surfaces: a test draws a bar on its stave picture and
// then on the sheet, and signs() brings both recordings to positions relative to the row's top.
class BarSigns : public PrintTest {
 protected:
  // Sets up each stave picture before a test body runs, so a case may draw on any row. The
  // expected positions are written once for both surfaces, so they hold for the picture only in
  // this scale.
  BarSigns() {
    for (int i = 0; i < model.stave_pictures.count(); ++i) {
      ui::PictureBox& picture = model.stave_pictures(i);
      picture.set_scale(1324, 1400);
      picture.graphics().Font = ui::FontSpec{"Vellora", 44};
    }
  }

  // The texts of a surface with the row's top taken off, less the measure numbers above the
  // rows' middle bar lines.
  static std::vector<Printed> signs(const std::vector<ui::DrawOp>& ops, double top) {
    // Keeps the order of drawing, so a test also fails when the right signs come out in the wrong
    // order.
    std::vector<Printed> found;
    // Lines and other operations are skipped. The measure number is known by its x alone: any text
    // at exactly 660 is dropped whatever it says, so a sign expected at that x could not be tested
    // here.
    for (const ui::DrawOp& op : ops)
      if (const auto* text = std::get_if<ui::DrawText>(&op); text != nullptr && text->x != 660)
        found.emplace_back(text->x, text->y - top, text->text);
    return found;
  }
};

// Each case writes the records of a bar and the bar before it, draws the bar on screen, then
// prints it from the same records. Keys count sharps as positive and flats as negative.
TEST_F(BarSigns, AtARowStartAndWhereTheyChangeOnBothSurfaces) {
  struct Case {
    const char* name;
    // The clef the score opens with; no case changes it later.
    int16_t clef;
    // Bars stand two to a row, so 1 and 3 open a row and 4 is a second bar.
    int bar;
    // A row start shows its key even when both are equal; a second bar shows one only when they
    // differ. Naturals appear only where the new key is 0.
    int key_before, key;
    int32_t time_before, time;
    std::vector<Printed> signs;
    // Cases that leave it out get an empty optional, and Key_Sig is then not checked.
    std::optional<int> key_after;  // Key_Sig afterwards, from 5 before
  };
  const int32_t four = time_sig_word(4, 4);
  // Signs run on from 90 at a row start and from 687 in a second bar, 12 apart. After two sharps
  // at 90 and 102 the time's figures therefore stand at 114, and with no key at 90. The common
  // time and alla breve signs stand 10 further right, at 100 or 697.
  const Case cases[] = {
      {"treble, two sharps, 3/4 opening the score",
       ClefCode::Treble,
       1,
       0,
       2,
       0,
       time_sig_word(3, 4),
       {{55, 360, "T"}, {90, -60, "+"}, {102, 90, "+"}, {114, -10, " 3 "}, {114, 190, " 4 "}}},
      {"treble, three sharps",
       ClefCode::Treble,
       3,
       3,
       3,
       four,
       four,
       {{55, 360, "T"}, {90, -60, "+"}, {102, 90, "+"}, {114, -110, "+"}}},
      {"bass, two flats",
       ClefCode::Bass,
       3,
       -2,
       -2,
       four,
       four,
       {{55, 180, "B"}, {90, 175, "-"}, {102, 10, "-"}}},
      {"bass, three flats",
       ClefCode::Bass,
       3,
       -3,
       -3,
       four,
       four,
       {{55, 180, "B"}, {90, 175, "-"}, {102, 10, "-"}, {114, 210, "-"}}},
      {"naturals after three sharps",
       ClefCode::Treble,
       3,
       3,
       0,
       four,
       four,
       {{55, 360, "T"}, {90, -60, "#"}, {102, 90, "#"}, {114, -110, "#"}}},
      {"naturals after three flats",
       ClefCode::Treble,
       3,
       -3,
       0,
       four,
       four,
       {{55, 360, "T"}, {90, 125, "#"}, {102, -40, "#"}, {114, 160, "#"}}},
      {"naturals after seven flats",
       ClefCode::Treble,
       3,
       -7,
       0,
       four,
       four,
       {{55, 360, "T"},
        {90, 125, "#"},
        {102, -40, "#"},
        {114, 160, "#"},
        {126, 30, "#"},
        {138, 230, "#"},
        {150, 60, "#"},
        {162, 280, "#"}}},
      {"seven sharps",
       ClefCode::Treble,
       3,
       7,
       7,
       four,
       four,
       {{55, 360, "T"},
        {90, -60, "+"},
        {102, 90, "+"},
        {114, -110, "+"},
        {126, 40, "+"},
        {138, 180, "+"},
        {150, -10, "+"},
        {162, 140, "+"}}},
      {"a row start repeats no time",
       ClefCode::Treble,
       3,
       0,
       0,
       time_sig_word(3, 4),
       time_sig_word(3, 4),
       {{55, 360, "T"}}},
      {"3/4 after 4/4",
       ClefCode::Treble,
       3,
       0,
       0,
       four,
       time_sig_word(3, 4),
       {{55, 360, "T"}, {90, -10, " 3 "}, {90, 190, " 4 "}}},
      {"common time", ClefCode::Treble, 3, 0, 0, four, CommonTime, {{55, 360, "T"}, {100, 150, "N"}}},
      {"alla breve", ClefCode::Treble, 3, 0, 0, four, AllaBreve, {{55, 360, "T"}, {100, 150, "n"}}},
      {"6/8",
       ClefCode::Treble,
       3,
       0,
       0,
       four,
       time_sig_word(6, 8),
       {{55, 360, "T"}, {90, -10, " 6 "}, {90, 190, " 8 "}}},
      {"alto, one sharp", ClefCode::Alto, 3, 1, 1, four, four, {{55, 210, "A"}, {90, -10, "+"}}},
      {"alto, naturals for two sharps",
       ClefCode::Alto,
       3,
       2,
       0,
       four,
       four,
       {{55, 210, "A"}, {90, -10, "#"}, {102, 140, "#"}}},
      // The tenor clef's signs stand on their own notes: F and G sharp low in the stave.
      {"tenor, two sharps",
       ClefCode::Tenor,
       3,
       2,
       2,
       four,
       four,
       {{55, 105, "A"}, {90, 240, "+"}, {102, 40, "+"}}},
      {"tenor, four sharps",
       ClefCode::Tenor,
       3,
       4,
       4,
       four,
       four,
       {{55, 105, "A"}, {90, 240, "+"}, {102, 40, "+"}, {114, 190, "+"}, {126, -10, "+"}}},
      {"tenor, three flats",
       ClefCode::Tenor,
       3,
       -3,
       -3,
       four,
       four,
       {{55, 105, "A"}, {90, 25, "-"}, {102, -140, "-"}, {114, 60, "-"}}},
      {"tenor, naturals after two sharps",
       ClefCode::Tenor,
       3,
       2,
       0,
       four,
       four,
       {{55, 105, "A"}, {90, 240, "#"}, {102, 40, "#"}}},
      {"tenor, naturals after two flats",
       ClefCode::Tenor,
       3,
       -2,
       0,
       four,
       four,
       {{55, 105, "A"}, {90, 75, "#"}, {102, -90, "#"}}},
      // A row's second bar.
      {"6/8 in a row's second bar",
       ClefCode::Treble,
       4,
       0,
       0,
       four,
       time_sig_word(6, 8),
       {{687, -10, " 6 "}, {687, 190, " 8 "}}},
      {"common time in a row's second bar", ClefCode::Treble, 4, 0, 0, four, CommonTime, {{697, 150, "N"}}},
      {"alla breve in a row's second bar", ClefCode::Treble, 4, 0, 0, four, AllaBreve, {{697, 150, "n"}}},
      {"two flats to none", ClefCode::Treble, 4, -2, 0, four, four, {{687, 125, "#"}, {699, -40, "#"}}, 0},
      {"three sharps to one flat: no naturals", ClefCode::Treble, 4, 3, -1, four, four, {{687, 75, "-"}}, -1},
      {"none to one flat", ClefCode::Treble, 4, 0, -1, four, four, {{687, 75, "-"}}, -1},
      {"key and time",
       ClefCode::Treble,
       4,
       0,
       1,
       four,
       time_sig_word(3, 8),
       {{687, -60, "+"}, {699, -10, " 3 "}, {699, 190, " 8 "}},
       1},
      {"nothing changes in a row's second bar", ClefCode::Treble, 4, 2, 2, four, four, {}, 5},
      {"no key on either side", ClefCode::Treble, 4, 0, 0, four, four, {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole-number division gives the row from 0: bar 1 gives 0, bars 3 and 4 both give 1.
    const int line = (c.bar - 1) / 2;
    set_opening_clef(model.score, c.clef);
    // For bar 1 this fills record 0, whose time of 0 makes the opening 3/4 differ from what went
    // before.
    set_bar_record(model.score, c.bar - 1, c.key_before, c.time_before);
    set_bar_record(model.score, c.bar, c.key, c.time);

    // Cases of one row share a picture, so signs left from the case before would be counted again.
    model.stave_pictures(line).cls();
    reg.Current_Page = 0;
    reg.Draw_Stave = 0;
    reg.Draw_Bar = static_cast<int16_t>(c.bar);
    // No case expects a changed key of 5, so a 5 found afterwards shows that the drawing left
    // Key_Sig alone.
    reg.Key_Sig = 5;
    Notation_Place_Notes_Bar(model.notation_context());
    EXPECT_EQ(signs(model.stave_pictures(line).canvas().ops(), 0), c.signs) << "on screen";
    if (c.key_after) {
      EXPECT_EQ(reg.Key_Sig, *c.key_after) << "on screen";
    }

    new_sheet();
    // Set again because the screen pass may have changed it: after two flats to none it holds 0,
    // which would satisfy the check below even if printing never wrote it.
    reg.Key_Sig = 5;
    print_bar(c.bar);
    // Row 0 has nothing to take off; bars 3 and 4 stand kTop lower on the sheet.
    EXPECT_EQ(signs(ops(), line * kTop), c.signs) << "on paper";
    if (c.key_after) {
      EXPECT_EQ(reg.Key_Sig, *c.key_after) << "on paper";
    }

    // Both records return to no key and 4/4, since the model lives through the whole loop and a
    // later case overwrites only its own two bars. Without this the two sharps of bar 1 would stay
    // in the score for all the cases after it.
    set_bar_record(model.score, c.bar - 1, 0, four);
    set_bar_record(model.score, c.bar, 0, four);
  }
}

}  // namespace
}  // namespace vellora::test
