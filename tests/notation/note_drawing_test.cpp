// Notes, rests and accidentals: the character, its colour, the accidental, the dots, the marks,
// the alternative mark and the ledger lines of a note-like event.

#include "notation/note_drawing.h"

#include <gtest/gtest.h>

#include "notation/event_colour.h"
#include "notation/notation_fixture.h"

namespace vellora::test {
namespace {

// Each test draws a whole bar holding a single event, so the picture also has the line-start clef,
// which event_texts and event_text_ops take off before the comparison.
class NoteDrawingTest : public NotationTest {
 protected:
  // Draws one event at beat 2 of bar 3.
  void draw_one(ScoreEvent e) {
    picture().cls();
    // Without this reset the events of earlier cases would stay in the bar and be drawn again with
    // the new one.
    drawing.score.count(0, 0, kBar) = 0;
    put(e);
    draw();
  }
  // The x of beat 2, tick 0: 266.25. The character itself prints 4 units left of it, while signs,
  // dots, marks and ledger lines are measured from it.
  static constexpr double kX = 135 + 131.25;
};

// The order of precedence is highlight, then part colour, then the red of an overflow, then black.
// Part colours count only while Show_Parts is on, so an overflow of part 2 is red when parts are
// hidden.
TEST_F(NoteDrawingTest, ColourOfTheEvent) {
  struct Case {
    int16_t kind;
    int32_t part;
    bool show_parts;
    ui::Colour colour;
  };
  const ui::Colour highlight = ui::palette_colour(10);
  const ui::Colour red = ui::palette_colour(12);
  const ui::Colour magenta = ui::palette_colour(13);
  const Case cases[] = {
      {EventKind::Overflow | KindHighlight, 1, true, highlight},
      {EventKind::Overflow, 1, true, kUpperPartColour},
      {EventKind::Overflow, 0, true, red},
      {EventKind::Overflow, 2, false, red},
      {EventKind::Note, 1, false, ui::kBlack},
      {EventKind::Note, 2, false, ui::kBlack},
      {EventKind::Note, 2, true, magenta},
      {EventKind::Note | KindHighlight, 2, true, highlight},
      {EventKind::ChordNote, 1, true, kUpperPartColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " part " << c.part << " " << c.show_parts);
    drawing.settings.Show_Parts = c.show_parts;
    // These values make every piece appear at once: the sharp gives a sign, duration 11 one dot,
    // and staff y 1100 three ledger lines. The part number goes in as the event's flags.
    ScoreEvent e = glyph_event(c.kind, 2, 0, 'C', 460, 1100, 60, 11, c.part);
    e.Accidental = AccidentalCode::Sharp;
    draw_one(e);
    // Character, accidental and dot in the event's colour; ledger lines in the picture's.
    const std::vector<ui::DrawText> printed = event_text_ops();
    ASSERT_EQ(printed.size(), 3u);
    for (const ui::DrawText& text : printed) EXPECT_EQ(text.colour, c.colour) << text.text;
    for (const ui::DrawOp& op : ops()) {
      if (const auto* line = std::get_if<ui::DrawLine>(&op)) {
        EXPECT_EQ(line->pen.colour, ui::kBlack);
      }
    }
    // The event's colour must not stay behind in the picture, or whatever is drawn next in the
    // picture's own colour would take it.
    EXPECT_EQ(picture().graphics().ForeColor, ui::kBlack);
  }
}

TEST_F(NoteDrawingTest, HighlightTakesTheChosenColour) {
  // Differs from the 10 that the other tests get without setting it, so a fixed highlight colour
  // would fail here.
  drawing.tool.Highlight_Colour = 9;
  draw_one(glyph_event(EventKind::Note | KindHighlight, 2, 0, 'C', 60, 700));
  EXPECT_EQ(event_text_ops().at(0).colour, ui::palette_colour(9));
}

// Lines stand 100 units apart, starting at 900 below the stave or 500 above it, and stop at the
// last one that does not pass the head. A head at 1050 gets 900 and 1000, since 1100 would lie
// beyond it. The vectors are compared in order, so the lines must run outwards from the stave.
TEST_F(NoteDrawingTest, LedgerLinesFromTheOuterStaveLineOutToTheHead) {
  struct Case {
    int16_t kind;
    int32_t value;
    int32_t staff_y;
    std::vector<double> at;
  };
  const Case cases[] = {
      {EventKind::Note, 48, 1100, {900, 1000, 1100}},
      {EventKind::Note, 81, 300, {500, 400, 300}},
      {EventKind::Note, 62, 950, {900}},
      {EventKind::Note, 79, 450, {500}},
      {EventKind::Note, 71, 700, {}},
      {EventKind::Note, 57, 1050, {900, 1000}},
      {EventKind::Rest, RestValue, 1100, {}},
      {EventKind::Tuplet, 0, 1660, {}},
      {EventKind::Tuplet | KindHighlight, 0, 1660, {}},
      // Lines beyond the picture's edge could never be seen.
      {EventKind::Note, 60, 1700, {900, 1000, 1100, 1200, 1300, 1400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " at " << c.staff_y);
    // The character's y is kept 640 above the staff y, but the lines follow the staff y alone.
    // Duration 10 adds no dot.
    draw_one(glyph_event(c.kind, 2, 0, 'F', c.staff_y - 640, c.staff_y, c.value, 10));
    std::vector<Drawn> expected;
    for (double v : c.at) expected.emplace_back(kX - 8, v, kX + 10, v, 1);
    // A tuplet number also gets its bracket, drawn after the bar's events: only the short lines
    // across the head's place are ledger lines.
    std::vector<Drawn> ledger_lines;
    // The highlight bit is masked off so that the highlighted tuplet has its bracket filtered out
    // too. A ledger line wrongly drawn for a tuplet would still pass the filter and fail the
    // comparison.
    const bool tuplet = (c.kind & ~KindHighlight) == EventKind::Tuplet;
    for (const Drawn& l : lines())
      if (!tuplet || (std::get<0>(l) == kX - 8 && std::get<2>(l) == kX + 10)) ledger_lines.push_back(l);
    EXPECT_EQ(ledger_lines, expected);
  }
}

// In these cases an odd whole duration means one dot, and a fraction of .5 or .75 means two or
// three. The first dot stands 10 right of the event, or 20 for the characters 'i' and 'j', and
// further dots follow 5 apart. All sit 670 above the staff y, so 750 gives 80.
TEST_F(NoteDrawingTest, AugmentationDots) {
  struct Case {
    float duration;
    int32_t glyph;
    std::vector<double> dx;
  };
  const Case cases[] = {
      {10, 'C', {}},   {11, 'C', {10}}, {11.5, 'C', {10, 15}}, {11.75, 'C', {10, 15, 20}},
      {13, 'm', {10}}, {11, 'i', {20}}, {11.5, 'j', {20, 25}}, {11.75, 'i', {20, 25, 30}},
      {9, 'X', {10}},  // a dotted rest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " " << char(c.glyph));
    draw_one(glyph_event(EventKind::Note, 2, 0, c.glyph, 60, 750, 69, c.duration));
    std::vector<Printed> expected = {{kX - 4, 60, std::string(1, static_cast<char>(c.glyph))}};
    for (double dx : c.dx) expected.emplace_back(kX + dx, 750 - 670, ".");
    EXPECT_EQ(event_texts(), expected);
  }
}

// A sign stands 15 left of the event, and the two-character double flat 24. The characters 'k' and
// 'l' push it 15 further, so a double flat at 'k' lands at -39. The 'i' that moves its dots to the
// right leaves the sign where it is. The height depends on the sign: a sharp at staff y 700 prints
// at 150.
TEST_F(NoteDrawingTest, Accidentals) {
  struct Case {
    int16_t code;
    int32_t glyph;
    std::string sign;
    double dx, dy;
  };
  const Case cases[] = {
      {AccidentalCode::Sharp, 'C', "+", -15, -550},       {AccidentalCode::Sharp, 'k', "+", -30, -550},
      {AccidentalCode::DoubleSharp, 'C', "*", -15, -650}, {AccidentalCode::DoubleSharp, 'l', "*", -30, -650},
      {AccidentalCode::Flat, 'c', "-", -15, -640},        {AccidentalCode::DoubleFlat, 'C', "--", -24, -640},
      {AccidentalCode::DoubleFlat, 'k', "--", -39, -640}, {AccidentalCode::Natural, 'C', "#", -15, -560},
      {AccidentalCode::Natural, 'i', "#", -15, -560},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << char(c.glyph));
    ScoreEvent e = glyph_event(EventKind::Note, 2, 0, c.glyph, 60, 700);
    e.Accidental = c.code;
    draw_one(e);
    EXPECT_EQ(event_texts(), (std::vector<Printed>{{kX - 4, 60, std::string(1, static_cast<char>(c.glyph))},
                                                   {kX + c.dx, 700 + c.dy, c.sign}}));
  }
  // Accidentals of the key and a natural in force draw no sign.
  for (int16_t code : {AccidentalCode::NoAccidental, AccidentalCode::KeySharp, AccidentalCode::KeyFlat,
                       AccidentalCode::ImpliedNatural}) {
    SCOPED_TRACE(code);
    ScoreEvent e = glyph_event(EventKind::Note, 2, 0, 'C', 60, 700);
    e.Accidental = code;
    draw_one(e);
    EXPECT_EQ(event_texts(), (std::vector<Printed>{{kX - 4, 60, "C"}}));
  }
}

TEST_F(NoteDrawingTest, GraceNoteIsSmallAndItsSlashIsPlain) {
  ScoreEvent e = glyph_event(EventKind::Note, 2, 0, 'Q', 60, 700, 72, 9, EventFlags::Grace | 1);
  e.Accidental = AccidentalCode::Flat;
  draw_one(e);
  std::vector<ui::DrawText> printed = event_text_ops();
  ASSERT_EQ(printed.size(), 3u);
  // The small character is printed at 270 instead of the event's own 60, to go with its reduced
  // size.
  EXPECT_EQ(printed[0], (ui::DrawText{kX - 4, 270, "Q", {"Vellora", kMusicSize / 1.5}, ui::kBlack}));
  // The accidental and the dot at the full size, where any note has them; no mark.
  EXPECT_EQ(printed[1], (ui::DrawText{kX - 15, 60, "-", {"Vellora", kMusicSize}, ui::kBlack}));
  EXPECT_EQ(printed[2], (ui::DrawText{kX + 10, 30, ".", {"Vellora", kMusicSize}, ui::kBlack}));

  // A partner makes the slash appear. Clearing the accidental and taking the undotted duration 8
  // leaves just the character and the slash to compare.
  e.PartnerId = 1;
  e.Accidental = 0;
  e.Duration = 8;
  draw_one(e);
  printed = event_text_ops();
  ASSERT_EQ(printed.size(), 2u);
  ui::Graphics& g = picture().graphics();
  // The slash is placed from where the character ends, so its width has to be measured at the
  // grace size; at the full size the expected x would be too far right.
  g.Font.size = kMusicSize / 1.5;
  const double after_glyph = kX - 4 + g.TextWidth("Q");
  g.Font.size = kMusicSize;
  EXPECT_EQ(printed[1], (ui::DrawText{after_glyph - 8, 460, "/", {"Arial", kMusicSize / 3}, ui::kBlack}));
  EXPECT_EQ(g.Font, (ui::FontSpec{"Vellora", kMusicSize}));
}

// The same mark prints 200 units higher for 'c' and 'y' than for 'C' and the apostrophe: at staff
// y 700 that is -70 against 130. Duration 10 gives no augmentation dot, so the "." after the
// character can only be the staccato.
TEST_F(NoteDrawingTest, MarksStandAwayFromTheStem) {
  struct Case {
    int32_t glyph;
    double dy;
  };
  for (const Case& c : {Case{'C', -570}, Case{'c', -770}, Case{'\'', -570}, Case{'y', -770}}) {
    SCOPED_TRACE(char(c.glyph));
    draw_one(glyph_event(EventKind::Note, 2, 0, c.glyph, 60, 700, 71, 10, EventFlags::Staccato));
    EXPECT_EQ(event_texts().at(1), Printed(kX, 700 + c.dy, "."));
  }
}

TEST_F(NoteDrawingTest, BeamedNoteKeepsOnlyItsAlternativeMark) {
  const int32_t flags = EventFlags::Beamed | EventFlags::Staccato | EventFlags::Tenuto | EventFlags::Accent |
                        EventFlags::AltMark;
  struct Case {
    int16_t accidental;
    double dx;
  };
  // The mark moves 13 further left for a key sharp, although that accidental prints no sign. The
  // count of two texts below proves both that and the absence of the staccato, tenuto and accent.
  for (const Case& c : {Case{AccidentalCode::NoAccidental, -12}, Case{AccidentalCode::KeySharp, -25}}) {
    SCOPED_TRACE(c.accidental);
    ScoreEvent e = glyph_event(EventKind::Note, 2, 0, '\'', 60, 700, 71, 8, flags);
    e.Accidental = c.accidental;
    draw_one(e);
    const std::vector<ui::DrawText> printed = event_text_ops();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[1], (ui::DrawText{kX + c.dx, 610, "*", {"Arial", 15}, ui::kBlack}));
  }
}

TEST_F(NoteDrawingTest, ClefChangeIsItsCharacterAlone) {
  // The sharp, duration 11, the staccato and staff y 1100 would each add something to a note, so a
  // clef change that took any of those steps would show it.
  ScoreEvent e = glyph_event(EventKind::ClefChange, 2, 0, 't', 280, 1100, 0, 11, EventFlags::Staccato);
  e.Accidental = AccidentalCode::Sharp;
  draw_one(e);
  EXPECT_EQ(event_texts(), (std::vector<Printed>{{kX - 4, 280, "t"}}));
  EXPECT_TRUE(lines().empty());
  // The cursor's clef change goes through every step.
  e.Kind = EventKind::ClefChange | KindHighlight;
  draw_one(e);
  EXPECT_EQ(
      event_texts(),
      (std::vector<Printed>{{kX - 4, 280, "t"}, {kX - 15, 550, "+"}, {kX + 10, 430, "."}, {kX, 330, "."}}));
  // The ledger lines for staff y 1100, at 900, 1000 and 1100.
  EXPECT_EQ(lines().size(), 3u);
}

}  // namespace
}  // namespace vellora::test
