// Texts and marks of a bar on the printed sheet: expressions and symbols, the arpeggio across
// staves, the rest of several bars, fingering, rehearsal, page and system marks.

#include "print/text_print.h"

#include <gtest/gtest.h>

#include "print/print_fixture.h"

namespace vellora::test {
namespace {

// Prints one bar holding chosen text events and compares the texts and lines recorded for the
// sheet with tables of expected strings, places, fonts and colours. Each event goes through
// text_event, which stores its string in the score's text table and places an event pointing to
// it; print_bar then prints, and event_texts, texts, text_ops and lines read the result back.
// Tests that loop over cases build a new page and restart the text index before each one, so that
// only the current case's event is printed.
class TextPrint : public PrintTest {
 protected:
  // The event finds its string by index: GlyphChar carries the Text_Strings slot, not a character.
  // The returned reference is to the placed event, so a test can still change Flags, Value or
  // Kind, provided it does so before print_bar.
  ScoreEvent& text_event(int16_t kind, const std::string& text, int32_t staff_y = 800, int stave = 0) {
    const int index = next_text_++;
    model.score.Text_Strings(index) = text;
    ScoreEvent e;
    e.Kind = kind;
    e.Beat = 1;
    e.GlyphChar = index;
    e.StaffY = staff_y;
    return put(e, stave);
  }
  // The next free Text_Strings slot; loops set it back to 1 along with make_page, so each case
  // reuses the first slot.
  int next_text_ = 1;
};

TEST_F(TextPrint, ExpressionsSymbolsAndRests) {
  struct Case {
    const char* text;
    int32_t flags;
    std::vector<Printed> printed;
    std::vector<Drawn> drawn;
  };
  const double top = kTop;
  const double thin = 3, medium = 5, thick = 8;
  // With StaffY 800 a plain text prints 100 higher, at top + 700. A leading "|" prints the
  // remaining characters as separate symbols, each at its own height, and "@4" prints a rest of
  // four bars: the number between blanks, one thick horizontal line and two upright ends.
  // PlainFont adds a "/" 1 to the right of the beat and 10 below the text height, even for "|,",
  // whose comma stands at 200; the rest gets none.
  const Case cases[] = {
      {"cresc.", 0, {{kBeatOneX, top + 700, "cresc."}}, {}},
      {"sf", EventFlags::PlainFont, {{kBeatOneX, top + 700, "sf"}, {kBeatOneX + 1, top + 710, "/"}}, {}},
      {"|+,+",
       0,
       {{kBeatOneX, top + 400, "+"}, {kBeatOneX - 10, top + 200, ","}, {kBeatOneX, top + 650, "+"}},
       {}},
      {"|,", EventFlags::PlainFont, {{kBeatOneX - 10, top + 200, ","}, {kBeatOneX + 1, top + 710, "/"}}, {}},
      {"@4",
       EventFlags::PlainFont,
       {{kBeatOneX, top + 250, " 4 "}},
       {{kBeatOneX - 20, top + 700, kBeatOneX + 30, top + 700, 2 * thick},
        {kBeatOneX - 22, top + 800, kBeatOneX - 22, top + 600, 2 * medium},
        {kBeatOneX + 32, top + 800, kBeatOneX + 32, top + 600, 2 * medium}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    make_page(1, 20);
    next_text_ = 1;
    text_event(EventKind::Expression, c.text).Flags = c.flags;
    print_bar();
    // event_texts leaves out the clef, which texts and text_ops return as their first entry.
    EXPECT_EQ(event_texts(), c.printed);
    EXPECT_EQ(lines(), c.drawn);
    // The rest draws with widths 16 and 10, and the texts use other fonts, so pen and font must be
    // back at their usual values for whatever prints next.
    EXPECT_EQ(printer.DrawWidth, thin);
    EXPECT_EQ(printer.Font, (ui::FontSpec{"Vellora", kMusicSize}));
  }
}

TEST_F(TextPrint, TextsAreItalicBoldArialAndSymbolsHalfSizeAccidentals) {
  text_event(EventKind::Expression, "dolce");
  text_event(EventKind::Expression, "|+,+");
  print_bar();
  const std::vector<ui::DrawText> found = text_ops();
  // The clef, "dolce" and the three symbols of "|+,+" make five; the two plus signs, at 2 and 4,
  // are the half-size ones.
  ASSERT_EQ(found.size(), 5u);
  EXPECT_EQ(found[1].font, (ui::FontSpec{"Arial", 10, true, true}));  // Int(110 / 11)
  EXPECT_EQ(found[2].font.size, kMusicSize / 2);
  EXPECT_EQ(found[3].font.size, kMusicSize);
  EXPECT_EQ(found[4].font.size, kMusicSize / 2);
}

class ArpeggioPrint : public TextPrint {
 protected:
  ArpeggioPrint() { make_page(3, 60); }
};

TEST_F(ArpeggioPrint, ReachesTheNextStaveFromTheLastTwo) {
  // Bar 3 of each stave lies on the rows 3, 4 and 5 of the second system.
  struct Case {
    int stave;
    std::vector<double> ys;  // from the row top
  };
  // The signs step by 220: downwards from 300 on stave 1, upwards from 200 on stave 2.
  const Case cases[] = {
      {1, {300, 520, 740, 960, 1180}},
      {2, {200, -20, -240, -460, -680}},
      // On another stave the symbol is its characters, both at one place.
      {0, {200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stave);
    make_page(3, 60);
    next_text_ = 1;
    text_event(EventKind::Expression, "|&&", 800, c.stave);
    print_bar(kBar, c.stave);
    std::vector<Printed> printed = texts();
    ASSERT_FALSE(printed.empty());
    printed.erase(printed.begin());  // the clef
    std::vector<Printed> expected;
    // Rows are 1400 apart, so stave 2 starts at 7000 and its last sign, at -680, lands on 6320,
    // inside stave 1's row, which starts at 5600.
    const double top = (3 + c.stave) * 1400.0;
    for (double y : c.ys) expected.emplace_back(kBeatOneX - 10, top + y, "&");
    EXPECT_EQ(printed, expected);
  }
}

TEST_F(TextPrint, FingeringTakesEachFingerOnceThumbFirst) {
  struct Case {
    const char* text;
    const char* style;
    int32_t staff_y;
    std::vector<std::string> fingers;
  };
  // The text is a decimal number read as bits, printed from the highest down: 33 is 32 + 1, thumb
  // and first finger; 6 is 4 + 2, so "3" then "2". Bit 16 prints "5", but "0" under
  // Instrumental.sty. In 65 the bit 64 is passed over and the 1 still prints.
  const Case cases[] = {
      {"33", "", 800, {"T", "1"}},
      {"16", "Keyboard.sty", 800, {"5"}},
      {"16", "", 800, {"5"}},
      {"16", "Instrumental.sty", 800, {"0"}},
      {"6", "", 600, {"3", "2"}},
      // Bits above the thumb's are no finger: printing goes on past them.
      {"65", "", 800, {"1"}},
      {"4096", "", 800, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    make_page(1, 20);
    next_text_ = 1;
    model.settings.Style_Name = c.style;
    // The highlight bit is set so that the check for black below proves the colour is ignored.
    text_event(EventKind::Fingering, c.text, c.staff_y).Kind = EventKind::Fingering | KindHighlight;
    print_bar();
    std::vector<ui::DrawText> found = text_ops();
    found.erase(found.begin());
    ASSERT_EQ(found.size(), c.fingers.size());
    double y = kTop + c.staff_y - 100;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].text, c.fingers[i]);
      EXPECT_EQ(found[i].x, kBeatOneX);
      EXPECT_EQ(found[i].y, y);
      // Printed at a fixed size, never in the highlight colour.
      EXPECT_EQ(found[i].font, (ui::FontSpec{"Arial", 8, true}));
      EXPECT_EQ(found[i].colour, ui::kBlack);
      // TextHeight is measured in the current font, so the finger's own font has to be set before
      // the step is worked out.
      printer.Font = found[i].font;
      // The step between fingers is the text height less 280 from StaffY 700 on, and less 80 above
      // that, as in the case at 600.
      y += printer.TextHeight() - (c.staff_y >= 700 ? 280 : 80);
    }
  }
}

TEST_F(TextPrint, RehearsalPageAndSystemMarks) {
  struct Case {
    int16_t kind;
    const char* text;
    int32_t value;
    Printed printed;
    ui::FontSpec font;
    ui::Colour colour;
  };
  // A rehearsal mark takes its stored text, page and system marks their Value. A positive number
  // has a blank where -2 has its minus sign, hence the two blanks in "[Page  3 ]". Of the two
  // highlighted marks only the rehearsal mark changes colour.
  const Case cases[] = {
      {EventKind::RehearsalMark, "B", 0, {kBeatOneX, kTop + 150, "[B]"}, {"Arial", 9, true}, ui::kBlack},
      {EventKind::RehearsalMark | KindHighlight,
       "B",
       0,
       {kBeatOneX, kTop + 150, "[B]"},
       {"Arial", 9, true},
       ui::palette_colour(10)},
      {EventKind::PageMark, "", 3, {kBeatOneX, kTop - 30, "[Page  3 ]"}, {"Arial", 7}, ui::kBlack},
      {EventKind::SystemMark | KindHighlight,
       "",
       -2,
       {kBeatOneX, kTop + 70, "[System -2 ]"},
       {"Arial", 7},
       ui::kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    make_page(1, 20);
    next_text_ = 1;
    model.tool.Highlight_Colour = 10;
    ScoreEvent& e = text_event(c.kind, c.text);
    e.Value = c.value;
    print_bar();
    std::vector<ui::DrawText> found = text_ops();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(Printed(found[1].x, found[1].y, found[1].text), c.printed);
    EXPECT_EQ(found[1].font, c.font);
    EXPECT_EQ(found[1].colour, c.colour);
  }
}

TEST_F(TextPrint, ExpressionsTakeTheHighlightAndPartColours) {
  struct Case {
    int16_t kind;
    int32_t part;
    bool show_parts;
    ui::Colour colour;
  };
  // The highlight wins over the part colour, as the first case has both. The part number comes
  // from Flags and counts only while Show_Parts is on: part 2 turns black without it.
  const Case cases[] = {{EventKind::Expression | KindHighlight, 1, true, ui::palette_colour(9)},
                        {EventKind::Expression, 1, true, 0x0080FF},
                        {EventKind::Expression, 2, true, ui::palette_colour(13)},
                        {EventKind::Expression, 2, false, ui::kBlack}};
  for (const Case& c : cases) {
    make_page(1, 20);
    next_text_ = 1;
    model.tool.Highlight_Colour = 9;
    model.settings.Show_Parts = c.show_parts;
    ScoreEvent& e = text_event(c.kind, "p");
    e.Flags = c.part;
    print_bar();
    const std::vector<ui::DrawText> found = text_ops();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].colour, c.colour);
    // The colour must not stay on the printer, or later output would take it.
    EXPECT_EQ(printer.ForeColor, ui::kBlack);
  }
}

}  // namespace
}  // namespace vellora::test
