#include "notation/drawing_repairs.h"

#include "drawn_bar_fixture.h"
#include "notation/beam_groups.h"
#include "rhythm/chord_ordering.h"
#include "support/test_app.h"

namespace vellora::test {
namespace {

constexpr int32_t kBeamedUp = '\'';
constexpr int32_t kBeamedDown = 'y';

// The registers a repair must leave as it found them.
struct Position {
  int16_t page, line, stave, bar, slot, beat;
  int32_t tick;
  float duration;
  int16_t part, mouse_button, edit_mode;
  bool operator==(const Position&) const = default;
};

// The drawn-bar fixture's page in the application: a repair asks the notation window for what it
// needs, and what it asked is read back from the window.
class DrawingRepairTest : public ::testing::Test {
 protected:
  explicit DrawingRepairTest(int staves = 2, int last_page = 0) {
    make_empty_score(app, staves, 20 * staves, last_page);
    read_note_name_file(app.pitch, vellora::source_data_folder() / kNoteNameFile);
    for (int i = 1; i < 4 * staves; ++i) app.notation_window.stave_views.load(i);
    // The cursor somewhere else: on stave 1, bar 7, beat 3.
    reg.Current_Page = 0;
    reg.Current_Line = 7;
    reg.Current_Stave = 1;
    reg.Current_Bar = 7;
    reg.Current_Slot = 1;
    reg.pending.Beat = 3;
    reg.pending.Ticks = 16;
    reg.Mouse_Button = 2;
    app.tool.Duration_Code = 12;
    app.tool.Current_Part = 2;
    app.tool.Edit_Mode = EditMode::ModeEventInfo;
  }
  Position position() const {
    return {reg.Current_Page,      reg.Current_Line, reg.Current_Stave, reg.Current_Bar,
            reg.Current_Slot,      reg.pending.Beat, reg.pending.Ticks, app.tool.Duration_Code,
            app.tool.Current_Part, reg.Mouse_Button, app.tool.Edit_Mode};
  }
  void repair_bar(int bar, int stave = 0) {
    reg.Draw_Stave = static_cast<int16_t>(stave);
    reg.Draw_Bar = static_cast<int16_t>(bar);
    repair_before_drawing_bar(app.edit_context());
  }
  ScoreEvent& put(const ScoreEvent& e, int bar, int stave = 0, int page = 0) {
    return add_event(app, page, stave, bar, e);
  }
  ScoreEvent beamed(int beat, int tick, float duration, int32_t value, int32_t glyph, int32_t flags = 0,
                    int16_t kind = EventKind::Note) {
    return drawn_event(kind, beat, tick, duration, value, flags | EventFlags::Beamed, glyph, 0);
  }

  TestApp t;
  Application& app = t.app;
  ScoreTables& score = app.score;
  Registers& reg = app.reg;
};

TEST_F(DrawingRepairTest, LoneBeamedNoteGetsItsOwnFlaggedGlyphBack) {
  struct Case {
    int32_t value;
    float duration;
    int32_t flags;  // its part, or the stem reversed by its entry
    int32_t glyph;
    int32_t glyph_y;
  };
  const Case cases[] = {
      // C5 stands above the middle line: its stem goes down; E4 below it: up.
      {72, 8, 0, 'q', 650 - 350},
      {64, 8, 0, 'Q', 900 - 640},
      {64, 6, 0, 'S', 900 - 640},
      {72, 9, 0, 'q', 650 - 350},
      {72, 4, 0, 'd', 650 - 350},
      {72, 2, 0, 'h', 650 - 350},
      // A part fixes the stem: up for the upper part, down for the lower.
      {72, 8, 1, 'Q', 650 - 640},
      {64, 8, 2, 'q', 900 - 350},
      // A note of no part entered with the right button keeps the stem its entry reversed, as a
      // rebuild of the score places it.
      {72, 8, EventFlags::StemFlip, 'Q', 650 - 640},
      {64, 6, EventFlags::StemFlip, 's', 900 - 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " code " << c.duration << " flags " << c.flags);
    score.count(0, 0, 4) = 0;
    ScoreEvent& lone = put(beamed(2, 16, c.duration, c.value, kBeamedUp, c.flags | EventFlags::Staccato), 4);
    const Position before = position();
    repair_bar(4);
    EXPECT_EQ(lone.GlyphChar, c.glyph);
    EXPECT_EQ(lone.GlyphY, c.glyph_y);
    EXPECT_EQ(lone.Flags, c.flags | EventFlags::Staccato);
    EXPECT_EQ(position(), before);
  }
}

// A length without characters of its own (no duration, or a code of no known one) has no ordinary
// head: the note keeps its beamed character and the height the beaming gave it for that
// character's stem, here up although C5 stands above the middle line, and loses only its flag.
TEST_F(DrawingRepairTest, ALoneBeamedNoteOfALengthWithoutCharactersKeepsItsHead) {
  for (const float duration : {0.0f, 0.5f, 174.0f}) {
    SCOPED_TRACE(duration);
    score.count(0, 0, 4) = 0;
    ScoreEvent note = beamed(2, 16, duration, 72, kBeamedUp, EventFlags::Staccato);
    note.StaffY = 650;
    note.GlyphY = 650 - 640;
    ScoreEvent& lone = put(note, 4);
    repair_bar(4);
    EXPECT_EQ(lone.GlyphChar, kBeamedUp);
    EXPECT_EQ(lone.GlyphY, 650 - 640);
    EXPECT_EQ(lone.StaffY, 650);
    EXPECT_EQ(lone.Flags, EventFlags::Staccato);
  }
}

// The note of a length without characters of its own keeps its beamed head, so its group stays a
// lone group: the repair goes on to the next one, a quaver after it, which gets its flagged head.
TEST_F(DrawingRepairTest, ALoneQuaverAfterANoteOfALengthWithoutCharactersGetsItsFlagToo) {
  for (const float first : {0.5f, 0.0f}) {
    SCOPED_TRACE(first);
    score.count(0, 0, 4) = 0;
    put(beamed(1, 0, first, 72, kBeamedUp), 4);
    ScoreEvent& quaver = put(beamed(2, 0, 8, 72, kBeamedUp), 4);
    put(beamed(3, 0, 8, 64, kBeamedUp, 1), 4);
    repair_bar(4);
    EXPECT_EQ(score.event(0, 0, 4, 1).GlyphChar, kBeamedUp);
    EXPECT_EQ(quaver.GlyphChar, 'q');
    EXPECT_EQ(quaver.Flags & EventFlags::Beamed, 0);
    EXPECT_EQ(score.event(0, 0, 4, 3).GlyphChar, 'Q');
  }
}

TEST_F(DrawingRepairTest, BeamedGroupsThatSpreadAndBarsWithoutTheBeamedFlagAreLeft) {
  const ScoreEvent a = put(beamed(1, 0, 8, 72, kBeamedDown), 4);
  const ScoreEvent b = put(beamed(1, 32, 8, 74, kBeamedDown), 4);
  // A lone beamed glyph in a bar where no event carries the Beamed flag is never drawn with beams.
  ScoreEvent unflagged = beamed(1, 0, 8, 72, kBeamedUp);
  unflagged.Flags = 0;
  const ScoreEvent c = put(unflagged, 6);
  repair_bar(4);
  repair_bar(6);
  EXPECT_EQ(score.event(0, 0, 4, 1), a);
  EXPECT_EQ(score.event(0, 0, 4, 2), b);
  EXPECT_EQ(score.event(0, 0, 6, 1), c);
}

TEST_F(DrawingRepairTest, LoneBeamedChordIsOrderedAgainAsAChord) {
  // The same chord twice: in bar 4 with the beamed heads a group left it, in bar 6 as entered.
  put(beamed(1, 0, 8, 76, 'j', 0, EventKind::ChordNote), 4);
  put(beamed(1, 0, 8, 72, kBeamedUp), 4);
  put(drawn_event(EventKind::ChordNote, 1, 0, 8, 76, 0, 'q'), 6);
  put(drawn_event(EventKind::Note, 1, 0, 8, 72, 0, 'q'), 6);
  repair_bar(4);
  reg.Current_Stave = 0;
  reg.Current_Bar = 6;
  reg.pending.Beat = 1;
  reg.pending.Ticks = 0;
  app.tool.Edit_Mode = EditMode::ModeNone;
  Notation_Order_Chord(app.model_context());
  for (int slot = 1; slot <= 2; ++slot) {
    SCOPED_TRACE(slot);
    const ScoreEvent& repaired = score.event(0, 0, 4, slot);
    const ScoreEvent& entered = score.event(0, 0, 6, slot);
    EXPECT_EQ(repaired.Kind, entered.Kind);
    EXPECT_EQ(repaired.Value, entered.Value);
    EXPECT_EQ(repaired.GlyphChar, entered.GlyphChar);
    EXPECT_EQ(repaired.GlyphY, entered.GlyphY);
    EXPECT_EQ(repaired.Flags & EventFlags::Beamed, 0);
  }
}

TEST_F(DrawingRepairTest, EveryLoneGroupOfTheBarIsRepairedOthersKeepTheirBeams) {
  put(beamed(1, 0, 8, 72, kBeamedUp), 4);
  put(drawn_event(EventKind::Rest, 1, 16, 8, RestValue, 0, 'X'), 4);
  put(beamed(1, 32, 8, 72, kBeamedUp), 4);
  put(beamed(1, 48, 8, 72, kBeamedUp), 4);
  put(beamed(3, 0, 8, 72, kBeamedDown, 1), 4);
  put(beamed(3, 0, 8, 72, kBeamedDown, 2), 4);
  repair_bar(4);
  const std::vector<int32_t> glyphs = {score.event(0, 0, 4, 1).GlyphChar, score.event(0, 0, 4, 3).GlyphChar,
                                       score.event(0, 0, 4, 4).GlyphChar, score.event(0, 0, 4, 5).GlyphChar,
                                       score.event(0, 0, 4, 6).GlyphChar};
  EXPECT_EQ(glyphs, (std::vector<int32_t>{'q', kBeamedUp, kBeamedUp, 'Q', 'q'}));
}

TEST_F(DrawingRepairTest, ChordWarningsOfARepairAreShownOncePerPage) {
  // Two plain notes of one part at one time are no chord: the ordering warns.
  for (int bar : {2, 9}) {
    put(beamed(1, 0, 8, 72, kBeamedUp), bar);
    put(beamed(1, 0, 8, 76, kBeamedUp), bar);
  }
  reg.Current_Page = 0;
  repair_before_drawing_page(app.edit_context());
  EXPECT_EQ(t.dialogs.messages(),
            std::vector<std::string>{kNotChordedText + "\r\rAt page 1, stave 1, bar 2 and 1 more place."});
  for (int bar : {2, 9}) EXPECT_NE(score.event(0, 0, bar, 1).GlyphChar, kBeamedUp) << bar;
}

TEST_F(DrawingRepairTest, TieOrSlurWithBothEndsAtOneTimeOfOneBarIsDeletedWithItsPartner) {
  put(drawn_event(EventKind::Note, 1, 0, 10, 60, 0, 'C', 1000), 4);
  ScoreEvent& start = put(drawn_event(EventKind::TieSlurStart, 2, 0, 0, 0, 0, 0, 600), 4);
  put(drawn_event(EventKind::Note, 2, 0, 10, 64, 0, 'C', 900), 4);
  ScoreEvent& end = put(drawn_event(EventKind::TieSlurEnd | KindHighlight, 2, 0, 0, 0, 0, 0, 600), 4);
  link(start, end);
  const Position before = position();
  repair_bar(4);
  ASSERT_EQ(score.count(0, 0, 4), 2);
  EXPECT_EQ(score.event(0, 0, 4, 1).Value, 60);
  EXPECT_EQ(score.event(0, 0, 4, 2).Value, 64);
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_EQ(position(), before);
  // The caller draws next: no redraw is asked for.
  EXPECT_TRUE(app.notation_window.page_redraws().empty());
}

TEST_F(DrawingRepairTest, DeletionInTheCursorsBarLeavesNoSlotSelected) {
  ScoreEvent& start = put(drawn_event(EventKind::TieSlurStart, 2, 0, 0, 0, 0, 0, 600), 7, 1);
  ScoreEvent& end = put(drawn_event(EventKind::TieSlurEnd, 2, 0, 0, 0, 0, 0, 600), 7, 1);
  put(drawn_event(EventKind::Note, 3, 16, 10, 64, 0, 'C', 900), 7, 1);
  link(start, end);
  reg.Current_Slot = 3;
  repair_bar(7, 1);
  EXPECT_EQ(score.count(0, 1, 7), 1);
  EXPECT_EQ(reg.Current_Slot, 0);
  EXPECT_EQ(reg.Current_Bar, 7);
  EXPECT_EQ(reg.pending.Beat, 3);
}

TEST_F(DrawingRepairTest, SpanEventsThatAreNotDegenerateAreNeverDeleted) {
  auto pair = [&](int bar_a, int stave_a, int tick_a, int bar_b, int stave_b, int tick_b) {
    ScoreEvent& a = put(drawn_event(EventKind::TieSlurStart, 1, tick_a, 0, 0, 0, 0, 600), bar_a, stave_a);
    ScoreEvent& b = put(drawn_event(EventKind::TieSlurEnd, 1, tick_b, 0, 0, 0, 0, 600), bar_b, stave_b);
    link(a, b);
  };
  pair(3, 0, 0, 3, 1, 0);  // one time, two staves: the ends merely meet at one x
  pair(4, 0, 0, 4, 0, 1);  // one bar, two times
  pair(5, 0, 0, 6, 0, 0);  // one beat and tick, two bars
  ScoreEvent& lone = put(drawn_event(EventKind::TieSlurStart, 2, 0, 0, 0, 0, 0, 600), 4);
  lone.PartnerId = 999;  // a partner that is missing
  ScoreEvent& odd = put(drawn_event(EventKind::TieSlurEnd, 2, 0, 0, 0, 0, 0, 600), 4);
  ScoreEvent& note = put(drawn_event(EventKind::Note, 2, 0, 10, 60, 0, 'C', 1000), 4);
  odd.PartnerId = note.EventId;  // a partner that is no span event
  const EventTable<4> before = score.Score;
  reg.Current_Page = 0;
  repair_before_drawing_page(app.edit_context());
  EXPECT_TRUE(score.Score == before);
  EXPECT_FALSE(reg.Score_Changed);
}

TEST_F(DrawingRepairTest, PageRepairReachesEveryStaveAndBar) {
  for (auto [stave, bar] : {std::pair{0, 1}, std::pair{1, 20}, std::pair{1, 9}}) {
    ScoreEvent& a = put(drawn_event(EventKind::TieSlurStart, 1, 0, 0, 0, 0, 0, 600), bar, stave);
    ScoreEvent& b = put(drawn_event(EventKind::TieSlurEnd, 1, 0, 0, 0, 0, 0, 600), bar, stave);
    link(a, b);
  }
  ScoreEvent& lone = put(beamed(2, 0, 8, 64, kBeamedDown), 14, 1);
  const Position before = position();
  repair_before_drawing_page(app.edit_context());
  EXPECT_EQ(score.count(0, 0, 1), 3);  // the clef, key and time of the first bar
  EXPECT_EQ(score.count(0, 1, 20), 0);
  EXPECT_EQ(score.count(0, 1, 9), 0);
  EXPECT_EQ(lone.GlyphChar, 'Q');
  EXPECT_EQ(position(), before);
}

class EveryPageRepairTest : public DrawingRepairTest {
 protected:
  EveryPageRepairTest() : DrawingRepairTest(2, 2) {}
};

// A loaded score is repaired on every page, not only on the page shown: each page as drawing it
// would leave it, and the cursor's page and registers as they were.
TEST_F(EveryPageRepairTest, ReachesEveryPageAsDrawingEachWould) {
  ScoreEvent& shown = put(beamed(1, 0, 8, 64, kBeamedDown), 3, 0, 0);
  ScoreEvent& second = put(beamed(2, 0, 8, 64, kBeamedDown), 5, 1, 1);
  ScoreEvent& spread_first = put(beamed(1, 0, 8, 64, kBeamedDown), 6, 0, 1);
  ScoreEvent& spread_second = put(beamed(1, 32, 8, 66, kBeamedDown), 6, 0, 1);
  ScoreEvent& last = put(beamed(3, 16, 6, 64, kBeamedDown), 20, 1, 2);
  ScoreEvent& a = put(drawn_event(EventKind::TieSlurStart, 1, 0, 0, 0, 0, 0, 600), 9, 0, 2);
  ScoreEvent& b = put(drawn_event(EventKind::TieSlurEnd, 1, 0, 0, 0, 0, 0, 600), 9, 0, 2);
  link(a, b);
  const Position before = position();
  repair_every_page(app.edit_context());
  for (const ScoreEvent* lone : {&shown, &second, &last}) {
    EXPECT_EQ(lone->Flags & EventFlags::Beamed, 0);
    EXPECT_FALSE(is_beamed_head(lone->GlyphChar)) << static_cast<char>(lone->GlyphChar);
  }
  for (const ScoreEvent* member : {&spread_first, &spread_second}) {
    EXPECT_EQ(member->GlyphChar, kBeamedDown);
    EXPECT_NE(member->Flags & EventFlags::Beamed, 0);
  }
  EXPECT_EQ(score.count(2, 0, 9), 0);
  EXPECT_EQ(position(), before);
}

}  // namespace
}  // namespace vellora::test
