// Expressions, symbols, the multi-measure rest, fingering, rehearsal marks and print marks.

#include "notation/text_drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "notation/event_colour.h"
#include "notation/notation_fixture.h"

namespace vellora::test {
namespace {

constexpr double kX = 135 + 131.25;  // beat 2 of bar 3
const ui::FontSpec kMusic{"Vellora", 44};
const ui::FontSpec kExpression{"Arial", 10, true, true};  // Int(110 / 11), bold italic
const ui::FontSpec kSlash{"Arial", 13, true};             // Int(110 / 8), bold
const ui::FontSpec kSmallMusic{"Vellora", 22};

// Each test puts events into bar 3, draws it and compares the text and lines that the picture
// recorded, in drawing order. An extra, missing or reordered piece therefore fails as surely as a
// misplaced one.
class TextDrawingTest : public NotationTest {
 protected:
  explicit TextDrawingTest(int staves = 1) : NotationTest(staves) {}

  // Draws one text-like event at beat 2 of bar 3 of `stave`, its text `text`.
  void draw_one(int16_t kind, const std::string& text, int32_t staff_y, int32_t flags = 0, int stave = 0) {
    draw_index(kind, store_text_string(drawing.score, text), staff_y, flags, stave);
  }
  // Clears the pictures and empties the bar before it puts the event, so a loop can call this
  // again and again without finding text or events of the case before. The event stands at beat 2,
  // tick 0, hence at kX.
  void draw_index(int16_t kind, int32_t index, int32_t staff_y, int32_t flags = 0, int stave = 0) {
    for (int i = 0; i < drawing.stave_pictures.count(); ++i) picture(i).cls();
    drawing.score.count(0, stave, kBar) = 0;
    put(glyph_event(kind, 2, 0, index, 0, staff_y, 0, 0, flags), stave);
    draw(kBar, stave);
  }
  // A picture shows two bars, so bar 3 is on the second system line and its pictures come after
  // one full set of staves. With one stave that is picture 1, and with three staves stave 0 is in
  // picture 3.
  int picture_of(int stave) { return drawing.score.Staves_Per_System + stave; }
  // The glyphs of a bar share the picture's font and colour, so a drawing routine that changes
  // them has to put back the music font and black, or what is drawn next would come out wrong.
  void expect_font_restored(int index) {
    EXPECT_EQ(picture(index).graphics().Font, kMusic);
    EXPECT_EQ(picture(index).graphics().ForeColor, ui::kBlack);
  }
};

ui::DrawText text_at(double x, double y, const std::string& text, const ui::FontSpec& font) {
  return {x, y, text, font, ui::kBlack};
}

// The event is entered at 400 and each piece has its own distance from there: words stand 100
// above it, a symbol after "|" 600 above and 10 to the left, and the small signs round a symbol
// 400 and 150 above. A slash is drawn after each piece, so "|+,+" gets three at one place. Without
// the leading "|" the text ",#" is printed as plain words.
TEST_F(TextDrawingTest, ExpressionsAndSymbols) {
  struct Case {
    std::string text;
    int32_t flags;
    std::vector<ui::DrawText> printed;
  };
  const int32_t slash = EventFlags::PlainFont;
  const Case cases[] = {
      {"cresc.", 0, {text_at(kX, 300, "cresc.", kExpression)}},
      // The slash over a text keeps the text's italic.
      {"cresc.",
       slash,
       {text_at(kX, 300, "cresc.", kExpression), text_at(kX + 1, 310, "/", {"Arial", 13, true, true})}},
      {"|p", 0, {text_at(kX - 10, -200, "p", kMusic)}},
      {"|", 0, {text_at(kX - 10, -200, "", kMusic)}},
      {"|,", slash, {text_at(kX - 10, -200, ",", kMusic), text_at(kX + 1, 310, "/", kSlash)}},
      {"|+,-",
       0,
       {text_at(kX, 0, "+", kSmallMusic), text_at(kX - 10, -200, ",", kMusic),
        text_at(kX, 250, "-", kSmallMusic)}},
      {"|+,+",
       slash,
       {text_at(kX, 0, "+", kSmallMusic), text_at(kX + 1, 310, "/", kSlash),
        text_at(kX - 10, -200, ",", kMusic), text_at(kX + 1, 310, "/", kSlash),
        text_at(kX, 250, "+", kSmallMusic), text_at(kX + 1, 310, "/", kSlash)}},
      {",#", 0, {text_at(kX, 300, ",#", kExpression)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    draw_one(EventKind::Expression, c.text, 400, c.flags);
    EXPECT_EQ(event_text_ops(), c.printed);
    expect_font_restored(1);
  }
}

// On screen an expression's words keep clear of what stands by them: below the stave they end
// above the line of the bar's lyric words, not higher than the stave; written larger than their
// share of the picture above the stave (the least readable size, at a small zoom), they end above a
// rehearsal mark under them. Elsewhere they stand 100 above the place they were entered.
TEST_F(TextDrawingTest, ExpressionWordsKeepClearOfLyricsAndRehearsalMarks) {
  struct Case {
    const char* name;
    int pic_height;
    int32_t staff_y;
    bool lyric;
    // The mark matters when it is at the expression's own beat, 2. At beat 4 it leaves the words
    // where they are.
    int rehearsal_beat;  // 0 for no rehearsal mark
    // The words' top, given the height of their line.
    std::function<double(double height)> top;
  };
  // Each case pits the usual place, 100 above the entry, against a limit. With lyrics the words
  // must end at 1220, but their top may not go above 900: at height 50 the line is so tall that
  // 1220 - h would pass 900, so 900 is taken. Over a rehearsal mark, whose own text starts at 150,
  // small words end at 150, while words of their own size stay at -100.
  const Case cases[] = {
      {"below the stave, lyric words", 110, 1200, true, 0, [](double h) { return 1220 - h; }},
      {"below the stave, no lyric", 110, 1200, false, 0, [](double) { return 1100.0; }},
      {"small, below the stave, lyric words", 50, 1100, true, 0, [](double) { return 900.0; }},
      {"small, above a rehearsal mark", 50, 0, false, 2, [](double h) { return 150 - h; }},
      {"small, a rehearsal mark elsewhere", 50, 0, false, 4, [](double) { return -100.0; }},
      {"small, high over the stave", 50, 200, false, 0, [](double) { return 100.0; }},
      {"own size, above a rehearsal mark", 110, 0, false, 2, [](double) { return -100.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pictures as high as the zoom step makes them, ten times as wide.
    drawing.settings.Pic_Height = static_cast<int16_t>(c.pic_height);
    const int32_t high = c.pic_height * ui::kTwipsPerPixel;
    for (int i = 0; i < drawing.stave_pictures.count(); ++i) {
      // The pictures are stacked without gaps at the new height. They are resized before the
      // drawing, because the words are sized and placed by the height of the picture.
      picture(i).set_geometry({0, i * high, 10 * high, high});
      picture(i).cls();
    }
    drawing.score.count(0, 0, kBar) = 0;
    // Set in each case, to an empty text where there is no lyric, since the words would otherwise
    // stay in the score for the next case. Lyrics are kept by absolute bar, not by bar of the
    // page.
    drawing.score.Lyric_Text(0, drawing.score.absolute_bar(0, kBar)) = c.lyric ? "la" : "";
    if (c.rehearsal_beat > 0)
      put(glyph_event(EventKind::RehearsalMark, c.rehearsal_beat, 0, store_text_string(drawing.score, "A"), 0,
                      900));
    put(glyph_event(EventKind::Expression, 2, 0, store_text_string(drawing.score, "mf"), 0, c.staff_y));
    draw();
    // The picture may also hold the lyric and the rehearsal mark, so the words are looked up by
    // their text and not by their position in the list.
    std::optional<ui::DrawText> words;
    for (const ui::DrawText& text : text_ops())
      if (text.text == "mf") words = text;
    ASSERT_TRUE(words.has_value());
    // TextHeight measures with the picture's current font, so the font that the words were really
    // drawn in is put in for the measurement and the old one is set back afterwards.
    ui::Graphics& g = picture(1).graphics();
    const ui::FontSpec kept = g.Font;
    g.Font = words->font;
    const double height = g.TextHeight();
    g.Font = kept;
    EXPECT_DOUBLE_EQ(words->y, c.top(height));
  }
}

TEST_F(TextDrawingTest, MultiMeasureRest) {
  for (const auto& [text, number] :
       {std::pair<std::string, std::string>{"@12", " 12 "}, {"@", " 0 "}, {"@x", " 0 "}}) {
    SCOPED_TRACE(text);
    draw_one(EventKind::Expression, text, 400);
    EXPECT_EQ(event_text_ops(), (std::vector<ui::DrawText>{text_at(kX, 250, number, kExpression)}));
    EXPECT_EQ(lines(), (std::vector<Drawn>{{kX - 20, 700, kX + 30, 700, 5},
                                           {kX - 22, 800, kX - 22, 600, 2},
                                           {kX + 32, 800, kX + 32, 600, 2}}));
    EXPECT_EQ(picture().graphics().DrawWidth, 1);
    expect_font_restored(1);
  }
}

// The event is on the first of three staves, so it is not joined to a neighbour: both "&" signs
// are printed at the same place and no further segments are added.
TEST_F(TextDrawingTest, ArpeggioOnStavesOtherThanTheLastTwoIsOneSegment) {
  make_page(3);
  draw_one(EventKind::Expression, "|&&", 400, 0, 0);
  EXPECT_EQ(text_ops(3).size(), 3u);  // the clef, then the segment twice at one place
  EXPECT_EQ(event_texts(3), (std::vector<Printed>{{kX - 10, -200, "&"}, {kX - 10, -200, "&"}}));
}

// The first segment is 600 above the entry, at -200, and the next ones follow 220 higher each, at
// -420 and -640. A lower entry gives more of them: the two stave test below starts at 100 and gets
// four.
TEST_F(TextDrawingTest, ArpeggioOnTheLastStaveReachesUp) {
  draw_one(EventKind::Expression, "|&&", 400);
  EXPECT_EQ(event_texts(),
            (std::vector<Printed>{{kX - 10, -200, "&"}, {kX - 10, -420, "&"}, {kX - 10, -640, "&"}}));
}

// On the upper stave the segments run down from -100 in steps of 220 for as long as they start
// above 1400, which makes seven, the last at 1220. On the lower stave they run up instead.
TEST_F(TextDrawingTest, ArpeggioOfTwoStavesJoinsThem) {
  make_page(2);
  draw_one(EventKind::Expression, "|&&", 400, 0, 0);
  std::vector<Printed> down;
  for (double v = -100; v < 1400; v += 220) down.emplace_back(kX - 10, v, "&");
  EXPECT_EQ(event_texts(picture_of(0)), down);
  draw_one(EventKind::Expression, "|&&", 700, 0, 1);
  EXPECT_EQ(event_texts(picture_of(1)),
            (std::vector<Printed>{
                {kX - 10, 100, "&"}, {kX - 10, -120, "&"}, {kX - 10, -340, "&"}, {kX - 10, -560, "&"}}));
}

// Stepping by 220 from two thousand million above the picture would take some nine million
// segments. The drawing has to skip those that cannot show: between -1400 and 1400 there is room
// for about 13, within the limit of 20 checked here.
TEST_F(TextDrawingTest, ArpeggioFarOffThePictureDrawsOnlyWhereItCouldBeSeen) {
  make_page(2);
  draw_one(EventKind::Expression, "|&&", -2000000000, 0, 0);
  const std::vector<Printed> printed = event_texts(picture_of(0));
  ASSERT_FALSE(printed.empty());
  EXPECT_LT(printed.size(), 20u);
  EXPECT_GE(std::get<1>(printed.front()), -1400);
  EXPECT_LT(std::get<1>(printed.back()), 1400);
}

// The number is a set of bits, one for each finger, printed from the highest bit down. 5 is binary
// 101 and gives "3" and "1"; 32 is the thumb "T"; 16 is "5", or "0" in the instrumental and lyrics
// styles. With no bit set, as in 0, "abc" or 64, nothing is printed.
TEST_F(TextDrawingTest, FingeringStacksAwayFromTheStave) {
  ui::Graphics& g = picture().graphics();
  g.Font = ui::FontSpec{"Arial", 9, true};  // Int(110 / 12), bold
  // The line height is measured in the font that the digits will use, and the music font is put
  // back at once, because the drawing starts from it and must leave it in place.
  const double line = g.TextHeight();
  g.Font = kMusic;
  struct Case {
    std::string text, style;
    int32_t staff_y;
    std::vector<std::string> digits;
  };
  const Case cases[] = {
      {" 63", "Keyboard.sty", 400, {"T", "5", "4", "3", "2", "1"}},
      {"63", "", 800, {"T", "5", "4", "3", "2", "1"}},
      {" 63", "Instrumental.sty", 400, {"T", "0", "4", "3", "2", "1"}},
      {" 5", "", 700, {"3", "1"}},
      {" 16", "Lyrics.sty", 650, {"0"}},
      {" 0", "", 400, {}},
      {"abc", "", 400, {}},
      {" 64", "", 400, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + c.style);
    drawing.settings.Style_Name = c.style;
    draw_one(EventKind::Fingering, c.text, c.staff_y);
    std::vector<ui::DrawText> expected;
    double y = c.staff_y - 100;
    for (const std::string& digit : c.digits) {
      expected.push_back(text_at(kX, y, digit, {"Arial", 9, true}));
      // The step from digit to digit is the line height less 80 for an entry above 700, and less
      // 280 from 700 on. An entry at exactly 700 belongs to the second group, which the " 5" case
      // covers.
      y += line - (c.staff_y < 700 ? 80 : 280);
    }
    EXPECT_EQ(event_text_ops(), expected);
    expect_font_restored(1);
  }
}

// Page and system marks print their value and not a text. A positive number has a space in front
// and a negative one its sign in that place, so 3 gives "[Page  3 ]" with two spaces and -2 gives
// "[Page -2 ]".
TEST_F(TextDrawingTest, RehearsalAndPrintMarks) {
  struct Case {
    int16_t kind;
    std::string text;
    int32_t value;
    ui::DrawText printed;
  };
  // Beat 0 lies one beat before the note area: 135 - 131.25 + 98.4375 = 102.1875.
  const double mark_x = 135 - 131.25 + 48 * 131.25 / 64;  // beat 0, tick 48
  const Case cases[] = {
      {EventKind::RehearsalMark, "A", 0, text_at(mark_x, 150, "[A]", {"Arial", 9, true})},
      {EventKind::PageMark, "", 3, text_at(mark_x, -30, "[Page  3 ]", {"Arial", 7})},
      {EventKind::PageMark, "", -2, text_at(mark_x, -30, "[Page -2 ]", {"Arial", 7})},
      {EventKind::SystemMark, "", 12, text_at(mark_x, -30, "[System  12 ]", {"Arial", 7})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed.text);
    for (int i = 0; i < drawing.stave_pictures.count(); ++i) picture(i).cls();
    drawing.score.count(0, 0, kBar) = 0;
    const int32_t index = c.text.empty() ? 0 : store_text_string(drawing.score, c.text);
    put(glyph_event(c.kind, 0, 48, index, 0, 900, c.value, 0));
    draw();
    EXPECT_EQ(event_text_ops(), std::vector<ui::DrawText>{c.printed});
    expect_font_restored(1);
  }
}

// A page mark and a system mark of one place stand on one line, the system mark after the page
// mark; one under the other their lines, each taller than the room between them, ran together.
// A page mark at another time moves nothing.
TEST_F(TextDrawingTest, APageAndASystemMarkOfOnePlaceStandSideBySide) {
  const double mark_x = 135 - 131.25 + 48 * 131.25 / 64;  // beat 0, tick 48
  const ui::FontSpec font{"Arial", 7};
  ui::Graphics& g = picture(1).graphics();
  const ui::FontSpec kept = g.Font;
  g.Font = font;
  const double page_width = g.TextWidth("[Page  3 ]");
  // The space after the closing bracket is part of this width, so the system mark is expected one
  // space clear of the page mark and not right against it.
  const double after_page = g.TextWidth("[Page  3 ] ");
  g.Font = kept;
  // At tick 48 both marks are at one time and share the line. At tick 0 the page mark is
  // elsewhere, so the system mark has to stand at its own x as if it were alone.
  for (const int16_t page_tick : {48, 0}) {
    SCOPED_TRACE(page_tick);
    for (int i = 0; i < drawing.stave_pictures.count(); ++i) picture(i).cls();
    drawing.score.count(0, 0, kBar) = 0;
    put(glyph_event(EventKind::PageMark, 0, page_tick, 0, 0, 900, 3, 0));
    put(glyph_event(EventKind::SystemMark, 0, 48, 0, 0, 900, 12, 0));
    draw();
    const std::vector<ui::DrawText> printed = event_text_ops();
    ASSERT_EQ(printed.size(), 2u);
    const double page_x = printed[0].x;
    EXPECT_EQ(printed[0].y, -30);
    EXPECT_EQ(printed[1].y, -30);
    if (page_tick == 48) {
      EXPECT_EQ(printed[1].x, mark_x + after_page);
      EXPECT_GT(printed[1].x, page_x + page_width) << "the system mark runs into the page mark";
    } else {
      EXPECT_EQ(printed[1].x, mark_x);
    }
    expect_font_restored(1);
  }
}

// With the parts shown, expressions and fingerings take the colour of their part, while rehearsal,
// page and system marks stay black. A highlight overrides both. The part is passed as the event's
// flags.
TEST_F(TextDrawingTest, ColourOfTextsAndMarks) {
  drawing.settings.Show_Parts = true;
  struct Case {
    int16_t kind;
    int32_t part;
    ui::Colour colour;
  };
  const Case cases[] = {
      {EventKind::Expression, 1, kUpperPartColour},
      {EventKind::Expression | KindHighlight, 1, ui::palette_colour(10)},
      {EventKind::Fingering, 2, ui::palette_colour(13)},
      {EventKind::RehearsalMark, 1, ui::kBlack},
      {EventKind::RehearsalMark | KindHighlight, 1, ui::palette_colour(10)},
      {EventKind::PageMark, 2, ui::kBlack},
      {EventKind::SystemMark | KindHighlight, 0, ui::palette_colour(10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " part " << c.part);
    // The text " 1" makes one piece of print for each kind: a word, the single finger of bit 1, or
    // a bracketed mark. This is what allows the check for exactly one text below.
    draw_one(c.kind, " 1", 400, c.part);
    const std::vector<ui::DrawText> printed = event_text_ops();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].colour, c.colour);
    expect_font_restored(1);
  }
}

TEST_F(TextDrawingTest, TextIndexOutsideTheTableDrawsNothingAndTheBarGoesOn) {
  // One index below the table and two above it, the last too large for 16 bits, so that a narrowed
  // index would not slip back into range unnoticed.
  for (int32_t index : {-1, 1001, 70000}) {
    SCOPED_TRACE(index);
    for (int16_t kind : {EventKind::Expression, EventKind::Fingering, EventKind::RehearsalMark}) {
      for (int i = 0; i < drawing.stave_pictures.count(); ++i) picture(i).cls();
      drawing.score.count(0, 0, kBar) = 0;
      put(glyph_event(kind, 2, 0, index, 0, 400, 0, 0));
      // A note after the bad event in the same bar. It has to be printed at beat 3, 4 to the left
      // of 397.5, which shows that the bad text is skipped and the rest of the bar is still drawn.
      put(glyph_event(EventKind::Note, 3, 0, 'C', 60, 700));
      draw();
      EXPECT_EQ(event_texts(), (std::vector<Printed>{{135 + 2 * 131.25 - 4, 60, "C"}}));
      expect_font_restored(1);
    }
  }
  EXPECT_TRUE(drawing.dialogs.asked().empty());
}

}  // namespace
}  // namespace vellora::test
