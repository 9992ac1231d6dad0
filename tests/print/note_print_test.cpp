// Notes and rests on the printed sheet: head, accidental, dots, staccato, ledger lines and grace
// notes, in the staff row of their bar.

#include "print/note_print.h"

#include <gtest/gtest.h>

#include "base/failure_scope.h"
#include "print/print_fixture.h"

namespace vellora::test {
namespace {

// Each test builds an event with print_note, prints it and compares the recorded operations with
// exact positions. Most tests go through put and print_bar, so the event passes through the score
// and the bar printing; the staccato test calls the note printing directly and sets the registers
// itself. Expected x values count from kBeatOneX and expected y values from kTop. The sheet
// gathers operations until it is replaced, so a loop over cases needs a new sheet on each pass.
class NotePrint : public PrintTest {};

TEST_F(NotePrint, AccidentalsAndDots) {
  struct Case {
    const char* name;
    ScoreEvent event;
    std::vector<Printed> marks;  // after the head
  };
  const double top = kTop;
  // Heights follow from print_note: staff y 700 gives glyph y 100, so a sharp at 150 is 50 below
  // the glyph's position and a dot at 30 is 70 above it. A down stem moves a sharp from 17 to 30
  // left of the beat, and an up stem makes dots start at 20 and step by 7 instead of 12 and 5.
  const Case cases[] = {
      {"sharp", print_note('C', 700, 10, 1), {{kBeatOneX - 17, top + 150, "+"}}},
      {"double sharp", print_note('C', 700, 10, 7), {{kBeatOneX - 15, top + 50, "*"}}},
      {"flat", print_note('C', 700, 10, 2), {{kBeatOneX - 15, top + 60, "-"}}},
      {"double flat", print_note('C', 700, 10, 8), {{kBeatOneX - 21, top + 60, "/"}}},
      {"natural", print_note('C', 700, 10, 3), {{kBeatOneX - 17, top + 140, "#"}}},
      {"sharp of the key", print_note('C', 700, 10, 4), {}},
      {"flat of the key", print_note('C', 700, 10, 5), {}},
      {"natural in force", print_note('C', 700, 10, 6), {}},
      {"sharp beside a down stem", print_note('k', 700, 10, 1), {{kBeatOneX - 30, top + 150, "+"}}},
      {"double flat beside a down stem", print_note('l', 700, 10, 8), {{kBeatOneX - 36, top + 60, "/"}}},
      {"one dot", print_note('C', 700, 11), {{kBeatOneX + 12, top + 30, "."}}},
      {"two dots",
       print_note('C', 700, 11.5),
       {{kBeatOneX + 12, top + 30, "."}, {kBeatOneX + 17, top + 30, "."}}},
      {"three dots",
       print_note('C', 700, 11.75),
       {{kBeatOneX + 12, top + 30, "."}, {kBeatOneX + 17, top + 30, "."}, {kBeatOneX + 22, top + 30, "."}}},
      {"three dots beside an up stem",
       print_note('i', 700, 11.75),
       {{kBeatOneX + 20, top + 30, "."}, {kBeatOneX + 27, top + 30, "."}, {kBeatOneX + 34, top + 30, "."}}},
      {"two dots of a beamed head beside an up stem",
       print_note('j', 700, 11.5),
       {{kBeatOneX + 20, top + 30, "."}, {kBeatOneX + 27, top + 30, "."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The score must start afresh too, or the notes of earlier cases would print with this one.
    make_page(1, 20);
    new_sheet();
    put(c.event);
    print_bar();
    std::vector<Printed> expected{
        {kBeatOneX - 4, top + 100, std::string(1, static_cast<char>(c.event.GlyphChar))}};
    expected.insert(expected.end(), c.marks.begin(), c.marks.end());
    EXPECT_EQ(event_texts(), expected);
  }
}

TEST_F(NotePrint, StaccatoOfNotesThatAreNotBeamed) {
  struct Case {
    char glyph;
    int32_t flags;
    std::vector<Printed> dot;
  };
  // A beamed note's dot comes with its beam, not from its head.
  const Case cases[] = {{'c', EventFlags::Staccato, {{kBeatOneX, kTop + 700 - 770, "."}}},
                        {'C', EventFlags::Staccato, {{kBeatOneX, kTop + 700 - 570, "."}}},
                        {'y', EventFlags::Staccato | EventFlags::Beamed, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glyph);
    new_sheet();
    // new_sheet has replaced the pages, so the printer is made again on the current one.
    printer = ui::Graphics(job.page());
    printer.Font = ui::FontSpec{"Vellora", kMusicSize};
    ScoreEvent e = print_note(c.glyph, 700);
    e.Flags = c.flags;
    reg.Draw_Line = 1;
    reg.Note_Name = "C4";
    model.notation_draw.Event_X = kBeatOneX;
    FailureScope scope("test");
    Notation_Place_Note_Print(context(), e, scope);
    std::vector<Printed> expected{{kBeatOneX - 4, kTop + 100, std::string(1, c.glyph)}};
    expected.insert(expected.end(), c.dot.begin(), c.dot.end());
    // All texts are compared, since no row-start clef is printed without the bar printing.
    EXPECT_EQ(texts(), expected);
    EXPECT_FALSE(scope.pending());
  }
}

TEST_F(NotePrint, LedgerLinesFromTheOuterStaveLineOut) {
  struct Case {
    int16_t kind;
    int32_t staff_y;
    int value;
    std::vector<double> ledger_ys;
  };
  // The stave spans 500 to 900. Beyond it lines run every 100 from the outer stave line, itself
  // included, as far as the head: 950 gives 900 alone, 1000 gives 900 and 1000. The highlight bit
  // changes nothing.
  const Case cases[] = {
      {EventKind::Note, 900, 60, {}},
      {EventKind::Note, 950, 60, {900}},
      {EventKind::Note, 1000, 60, {900, 1000}},
      {EventKind::Note, 500, 60, {}},
      {EventKind::Note, 450, 60, {500}},
      {EventKind::Note, 400, 60, {500, 400}},
      {EventKind::Rest, 1000, 128, {}},
      {EventKind::Tuplet, 1000, 60, {}},
      {EventKind::Tuplet | KindHighlight, 300, 60, {}},
      {EventKind::Note | KindHighlight, 1000, 60, {900, 1000}},
      {EventKind::Overflow, 400, 60, {500, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " at " << c.staff_y);
    make_page(1, 20);
    new_sheet();
    ScoreEvent e = print_note('C', c.staff_y);
    e.Kind = c.kind;
    e.Value = c.value;
    put(e);
    print_bar();
    std::vector<Drawn> expected;
    for (double y : c.ledger_ys)
      expected.emplace_back(kBeatOneX - 10, kTop + y, kBeatOneX + 15, kTop + y, model.settings.Pen_Thin);
    // print_bar draws no stave or bar lines, so an empty list really means no ledger lines.
    EXPECT_EQ(lines(), expected);
  }
}

TEST_F(NotePrint, AClefChangeIsItsCharacterAlone) {
  // The dotted duration and the sharp are there to be ignored: neither may print for a clef
  // change.
  ScoreEvent e = print_note('b', 700, 11, 1);
  e.Kind = EventKind::ClefChange;
  e.Value = ClefCode::Bass;
  e.GlyphY = 200;
  put(e);
  print_bar();
  EXPECT_EQ(event_texts(), (std::vector<Printed>{{kBeatOneX - 4, kTop + 200, "b"}}));
}

TEST_F(NotePrint, GraceNotesAtTwoThirdsTheSizeWithTheirSlash) {
  struct Case {
    int32_t partner;
    bool slashed;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.partner);
    make_page(1, 20);
    new_sheet();
    ScoreEvent e = print_note('Q', 700);
    e.Flags = EventFlags::Grace;
    e.PartnerId = c.partner;
    put(e);
    print_bar();
    std::vector<ui::DrawText> found = text_ops();
    // The row-start clef is the first text, so the grace note is at index 1 and its slash at index
    // 2.
    ASSERT_EQ(found.size(), c.slashed ? 3u : 2u);
    const ui::DrawText& grace = found[1];
    EXPECT_EQ(Printed(grace.x, grace.y, grace.text), Printed(kBeatOneX - 4, kTop + 100 + 210, "Q"));
    EXPECT_EQ(grace.font, (ui::FontSpec{"Vellora", kMusicSize / 1.5}));
    if (c.slashed) {
      const ui::DrawText& slash = found[2];
      // The width must be measured in the grace note's own font, 39 / 1.5 = 26, because the slash
      // is placed 10 back from that glyph's right edge.
      printer.Font = grace.font;
      const double grace_end = kBeatOneX - 4 + printer.TextWidth("Q");
      EXPECT_EQ(Printed(slash.x, slash.y, slash.text), Printed(grace_end - 10, kTop + 100 + 400, "/"));
      EXPECT_EQ(slash.font, (ui::FontSpec{"Arial", kMusicSize / 3}));
    }
  }
}

}  // namespace
}  // namespace vellora::test
