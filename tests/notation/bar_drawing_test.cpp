// The bar drawing: which picture a bar goes to, the bar's time signature, the x of its events,
// the operation each kind goes to, the centred tuplet number and what it leaves behind.

#include "notation/bar_drawing.h"

#include <gtest/gtest.h>

#include "base/error_box.h"
#include "notation/notation_fixture.h"
#include "score/bar_geometry.h"

namespace vellora::test {
namespace {

class BarDrawingTest : public NotationTest {};

TEST_F(BarDrawingTest, BarWithoutPictureDrawsNothingAndSaysNothing) {
  // One stave of twenty bars has ten pictures: bar 21 would need an eleventh, bar 0 none.
  drawing.stave_pictures.unload(9);  // bars 19 and 20 lose theirs
  for (int bar : {0, 19, 20, 21, 23}) {
    SCOPED_TRACE(bar);
    put(glyph_event(EventKind::Note, 1, 0, 'C', 60, 700), 0, bar == 0 || bar > 20 ? 3 : bar);
    reg.Draw_Line = 5;
    draw(bar);
    EXPECT_EQ(reg.Draw_Line, 5);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(ops(i).empty()) << "picture " << i;
  }
  // Nor is a bar of a stave the score does not have, though its index would name a picture.
  for (int stave : {-1, 1}) {
    SCOPED_TRACE(stave);
    draw(kBar, stave);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(ops(i).empty()) << "picture " << i;
  }
  EXPECT_TRUE(drawing.dialogs.asked().empty());
}

TEST_F(BarDrawingTest, BarGoesToThePictureOfItsSystemLineAndStave) {
  make_page(2);  // two staves of twenty bars: five system lines of two pictures
  struct Case {
    int bar, stave, picture;
  };
  for (const Case& c : {Case{1, 0, 0}, Case{2, 1, 1}, Case{3, 0, 2}, Case{3, 1, 3}, Case{10, 1, 9}}) {
    SCOPED_TRACE(c.picture);
    draw(c.bar, c.stave);
    EXPECT_EQ(reg.Draw_Line, c.picture);
  }
}

TEST_F(BarDrawingTest, EventsStandAtTheirBeatAndTick) {
  struct Case {
    int beat, tick;
  };
  const Case cases[] = {{1, 0}, {2, 32}, {4, 63}, {0, 48}, {4, 64}};
  for (const Case& c : cases) put(glyph_event(EventKind::Note, c.beat, c.tick, 'C', 60, 700));
  draw();
  std::vector<Printed> expected;
  for (const Case& c : cases) expected.emplace_back(bar3_x(c.beat, c.tick) - 4, 60, "C");
  EXPECT_EQ(event_texts(), expected);
  EXPECT_DOUBLE_EQ(draw_reg.Event_X, bar3_x(4, 64));
}

TEST_F(BarDrawingTest, EachKindGoesToItsOperation) {
  // Note-like kinds print their character; the signs' events draw nothing, the bar records do.
  struct Case {
    int16_t kind;
    bool printed;
  };
  const Case cases[] = {{EventKind::Note, true},
                        {EventKind::AddedNote, true},
                        {EventKind::Overflow, true},
                        {EventKind::ChordNote, true},
                        {18, true},
                        {EventKind::SpanContinuation, true},
                        {EventKind::Clef, false},
                        {EventKind::TimeSig, false},
                        {EventKind::KeySig, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    picture().cls();
    drawing.score.count(0, 0, kBar) = 0;
    put(glyph_event(c.kind, 2, 0, 'Q', 60, 700, ClefCode::Treble));
    draw();
    const std::vector<Printed> expected =
        c.printed ? std::vector<Printed>{{bar3_x(2, 0) - 4, 60, "Q"}} : std::vector<Printed>{};
    EXPECT_EQ(event_texts(), expected);
  }
}

TEST_F(BarDrawingTest, HighlightedBarLineGoesWhereThePlainOneGoes) {
  for (int16_t kind : {EventKind::BarLine, static_cast<int16_t>(EventKind::BarLine | KindHighlight)}) {
    SCOPED_TRACE(kind);
    picture().cls();
    drawing.score.count(0, 0, kBar) = 0;
    put(glyph_event(kind, 3, 0, 0, 0, 0, DblBar));
    draw();
    const double x = bar3_x(3, 0);
    EXPECT_EQ(lines(), (std::vector<Drawn>{{x, 500, x, 900, 1}, {x - 4, 500, x - 4, 900, 1}}));
  }
}

TEST_F(BarDrawingTest, TupletNumberStandsInTheMiddleOfItsGroup) {
  struct Case {
    int32_t glyph;
    float span_code;
    int beat, tick;
    int printed_beat, printed_tick;
  };
  const Case cases[] = {
      {'G', 10, 1, 0, 1, 21},   // a quaver triplet: (64 - 21.33) / 2
      {'g', 10, 1, 0, 1, 21},   // standing above its group, still printed upright
      {'G', 10, 1, 60, 2, 17},  // past the beat's end
      {'F', 10, 2, 0, 2, 16},  {'J', 8, 1, 0, 1, 13},
      {'O', 12, 1, 0, 1, 56},  {'F', 12, 1, 32, 1, 64},  // exactly at the beat's end stays in the beat
      {'G', 12, 1, 40, 2, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << char(c.glyph) << " " << c.tick);
    picture().cls();
    drawing.score.count(0, 0, kBar) = 0;
    put(glyph_event(EventKind::Tuplet, c.beat, c.tick, c.glyph, 960, 1660, 0, c.span_code));
    draw();
    const char upright[] = {static_cast<char>(c.glyph >= 'a' ? c.glyph - 32 : c.glyph), 0};
    EXPECT_EQ(event_texts(),
              (std::vector<Printed>{{bar3_x(c.printed_beat, c.printed_tick) - 4, 960, upright}}));
    // The last event's registers stay as drawn.
    EXPECT_EQ(reg.drawn.Beat, c.printed_beat);
    EXPECT_EQ(reg.drawn.Ticks, c.printed_tick);
  }
}

TEST_F(BarDrawingTest, TupletMarkOfNoKnownNumberOrSpanIsNotMovedByTheMarkBefore) {
  // A triplet mark first, then marks whose digit or span is none the bar drawing knows.
  put(glyph_event(EventKind::Tuplet, 1, 0, 'G', 960, 1660, 0, 10));
  put(glyph_event(EventKind::Tuplet, 2, 0, 'Z', 960, 1660, 0, 10));
  put(glyph_event(EventKind::Tuplet, 3, 0, 'G', 960, 1660, 0, 6));
  draw();
  EXPECT_EQ(event_texts(),
            (std::vector<Printed>{
                {bar3_x(1, 21) - 4, 960, "G"}, {bar3_x(2, 0) - 4, 960, "Z"}, {bar3_x(3, 0) - 4, 960, "G"}}));
}

TEST_F(BarDrawingTest, TimeSignatureOfTheBarComesFromItsRecord) {
  struct Case {
    int32_t word;
    int numerator, denominator;
  };
  for (const Case& c : {Case{0, 4, 4}, Case{-5, 4, 4}, Case{1, 4, 4}, Case{2, 2, 2}, Case{2054, 6, 8}}) {
    SCOPED_TRACE(c.word);
    drawing.layout.Time_Sig_Num = 7;
    drawing.layout.Time_Sig_Den = 16;
    set_bar_record(drawing.score, kBar, 0, c.word);
    draw();
    EXPECT_EQ(drawing.layout.Time_Sig_Num, c.numerator);
    EXPECT_EQ(drawing.layout.Time_Sig_Den, c.denominator);
  }
}

TEST_F(BarDrawingTest, ShortBarTableKeepsTheTimeAndDrawsOnlyTheLineStart) {
  // Two records: the score's first bar in two sharps and 3/4.
  drawing.score.Bar_Table.redim({1});
  set_bar_record(drawing.score, 1, 2, time_sig_word(3, 4));
  drawing.layout.Time_Sig_Num = 5;
  drawing.layout.Time_Sig_Den = 8;
  draw(4);
  EXPECT_TRUE(texts().empty());  // the second bar of a line: no key or time change drawn
  draw(kBar);
  EXPECT_EQ(drawing.layout.Time_Sig_Num, 5);
  EXPECT_EQ(drawing.layout.Time_Sig_Den, 8);
  EXPECT_EQ(texts(), (std::vector<Printed>{{55, 360, "T"}, {90, -60, "+"}, {102, 90, "+"}}));
}

TEST_F(BarDrawingTest, EmptyBarStillGetsItsLineStartAndTimeChange) {
  drawing.score.count(0, 0, 1) = 0;
  set_bar_record(drawing.score, 1, -1, time_sig_word(3, 4));
  draw(1);
  EXPECT_EQ(texts(0),
            (std::vector<Printed>{{55, 360, "T"}, {90, 75, "-"}, {102, -10, " 3 "}, {102, 190, " 4 "}}));
}

TEST_F(BarDrawingTest, CursorIsLeftWhereItWas) {
  reg.pending.Beat = 3;
  reg.pending.Ticks = 17;
  put(glyph_event(EventKind::Note, 1, 0, 'C', 60, 700));
  draw();
  EXPECT_EQ(reg.pending.Beat, 3);
  EXPECT_EQ(reg.pending.Ticks, 17);
}

TEST_F(BarDrawingTest, FailingEventIsReportedOnceAndTheNextIsDrawnInThePictureColour) {
  // A character code of no character, highlighted: its colour must not stay on.
  put(glyph_event(EventKind::Note | KindHighlight, 1, 0, 300, 60, 700));
  put(glyph_event(EventKind::Note, 2, 0, 'C', 60, 700));
  draw();
  const std::vector<ui::DrawText> printed = event_text_ops();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].text, "C");
  EXPECT_EQ(printed[0].colour, ui::kBlack);
  EXPECT_EQ(picture().graphics().ForeColor, ui::kBlack);
  EXPECT_EQ(drawing.dialogs.messages(),
            std::vector<std::string>{error_box_text("Notation_Place_Notes_Bar", kFailureInvalidCall)});
}

TEST_F(BarDrawingTest, WideEventFieldsAreDrawnWithTheirOwnValues) {
  // A slur end's Value holds an event id beyond 16 bits; the note after it keeps its own.
  put(glyph_event(EventKind::Note, 1, 0, 'C', 60, 700, 70000));
  put(glyph_event(EventKind::Note, 2, 0, 'C', 100000, 700));
  draw();
  EXPECT_EQ(reg.drawn.GlyphY, 100000);
  EXPECT_EQ(event_texts().back(), Printed(bar3_x(2, 0) - 4, 100000, "C"));
}

}  // namespace
}  // namespace vellora::test
