// The stave views driven with the mouse as the platform reports it: notes entered, dragged and
// deleted, hairpins dragged, the selection rectangle with the right-button beam and tuplet tools,
// the Event Info click, focus, and a note's sound that cannot start another edit.

#include "windows/notation/stave_view_mouse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/error_box.h"
#include "config/build_folders.h"
#include "stave_view_fixture.h"
#include "windows/dialogs/articulation_dialog.h"
#include "windows/dialogs/event_info_dialog.h"

namespace vellora {
namespace {

using test::Placed;
using test::StaveViewTest;

// Bar 1 starts a line: its first beat stands at x 135, a beat is 131.25 wide; y 1000 is C4.
constexpr double kBeat1 = 135;
constexpr double kBeatWidth = 131.25;
double beat_x(int beat) { return kBeat1 + (beat - 1) * kBeatWidth; }
constexpr int kHomeKey = 36;

class StaveViewMouse : public StaveViewTest {};

TEST_F(StaveViewMouse, DoubleClicksEnterTheToolsEventAtThePitchUnderTheMouse) {
  tool("Insert");
  tool("Crot");
  double_click(beat_x(1), 1000);  // C4
  double_click(beat_x(2), 900);   // E4
  tool("CRest");
  double_click(beat_x(3), 700);
  tool("Crot");
  double_click(beat_x(4), 800, ui::kRightButton);  // G4, its stem turned
  EXPECT_EQ(events(1), (std::vector<Placed>{{EventKind::Note, 1, 0, 60},
                                            {EventKind::Note, 2, 0, 64},
                                            {EventKind::Rest, 3, 0, RestValue},
                                            {EventKind::Note, 4, 0, 67}}));
  const int count = app.score.count(0, 0, 1);
  EXPECT_EQ(app.score.event(0, 0, 1, count).Flags & EventFlags::StemFlip, EventFlags::StemFlip);
  EXPECT_EQ(app.score.event(0, 0, 1, count - 3).Flags & EventFlags::StemFlip, 0);
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_EQ(app.score.Undo_Page_Number, 0);
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(StaveViewMouse, ADoubleClickWithNothingToDoChangesNothing) {
  struct Case {
    const char* name;
    std::string palette;  // empty: no palette tool
    int16_t mode;
    int16_t selected_slot;
  };
  for (const Case& c : {Case{"no tool button", "", EditMode::ModeInsert, 0},
                        Case{"no tool button, Add", "", EditMode::ModeAdd, 0},
                        Case{"Insert with an event selected", "Crot", EditMode::ModeInsert, 4}}) {
    SCOPED_TRACE(c.name);
    test::TestApp fresh;
    test::make_empty_score(fresh.app, 1, 20);
    Notation_DefineStaves(fresh.app.stave_views_context());
    Application& a = fresh.app;
    test::add_event(a, 0, 0, 1, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
    if (!c.palette.empty()) {
      a.tool.Tool2_Key = c.palette;
      a.main_frame.apply_palette_tool();
    } else {
      a.main_frame.Clear_Buttons();
    }
    a.tool.Edit_Mode = c.mode;
    a.reg.Mouse_X = static_cast<float>(beat_x(2));
    a.reg.Mouse_Y = 1000;
    a.reg.Current_Slot = c.selected_slot;
    const int before = a.score.count(0, 0, 1);
    a.notation_window.stave_views(0).on_dbl_click();
    EXPECT_EQ(a.score.count(0, 0, 1), before);
    EXPECT_FALSE(a.reg.Score_Changed);
  }
}

TEST_F(StaveViewMouse, TheDeleteToolDeletesTheDoubleClickedNoteWithOrWithoutAPaletteTool) {
  for (bool palette_off : {false, true}) {
    SCOPED_TRACE(palette_off);
    app.main_frame.Clear_Tools();
    app.main_frame.Clear_Buttons();
    tool("Insert");
    tool("Crot");
    double_click(beat_x(1), 1000);
    double_click(beat_x(2), 900);
    ASSERT_EQ(events(1).size(), 2u);
    tool("Delete");
    if (palette_off) app.main_frame.Clear_Buttons();
    double_click(beat_x(1), 1000);
    EXPECT_EQ(events(1), (std::vector<Placed>{{EventKind::Note, 1, 0, 64}}));
    double_click(beat_x(1), 900);
    EXPECT_TRUE(events(1).empty());
  }
}

// A click presses on a note and releases it where it was: it selects the note and moves nothing.
// So a double-click in Add mode that lands on a note of one part adds the note of the other part
// and leaves the note under it as it was.
TEST_F(StaveViewMouse, AddingInOnePartLeavesTheOtherPartsNoteUnderTheClickAsItWas) {
  // Two minims (G4) of the upper part, on beats 1 and 3.
  tool("Add");
  tool("Minim");
  app.main_frame.upper_part_button.click();
  double_click(beat_x(1), 800);
  double_click(beat_x(3), 800);
  ASSERT_EQ(events(1),
            (std::vector<Placed>{{EventKind::AddedNote, 1, 0, 67}, {EventKind::AddedNote, 3, 0, 67}}));
  // A crotchet (F4) of the lower part, double-clicked on the head of the minim of beat 3.
  app.main_frame.lower_part_button.click();
  tool("Crot");
  double_click(beat_x(3), 850);
  EXPECT_EQ(events(1), (std::vector<Placed>{{EventKind::AddedNote, 1, 0, 67},
                                            {EventKind::AddedNote, 3, 0, 65},
                                            {EventKind::AddedNote, 3, 0, 67}}));
  for (int slot = 4; slot <= app.score.count(0, 0, 1); ++slot) {
    const ScoreEvent& e = app.score.event(0, 0, 1, slot);
    SCOPED_TRACE(testing::Message() << "value " << e.Value << " beat " << e.Beat);
    const int part = e.Flags & EventFlags::Part;
    EXPECT_EQ(part, e.Value == 67 ? 1 : 2);
    EXPECT_EQ(e.Duration, e.Value == 67 ? 12 : 10);
  }
}

// A selected note dragged with the button down moves to the pitch and beat where it is released,
// unless the release lies outside the view's height or in the other bar.
TEST_F(StaveViewMouse, APressAnywhereOnAHeadsInkMarksItsNoteInEitherHalfOfALine) {
  // G major in 3/4 from bar 1: the first bar of a line leaves room for the clef, the key and the
  // time, the second none. A crotchet head stands 0.5 to 10.5 into the cell of its character.
  constexpr double kInkLeft = 0.5;
  constexpr double kInkRight = 10.5;
  for (int i = 1; i <= app.score.Bar_Table.upper(); ++i) {
    app.score.Bar_Table(i).Key = 1;
    app.score.Bar_Table(i).TimeSig = time_sig_word(3, 4);
  }
  struct Note {
    int bar, line;
    int16_t beat;
    int32_t ticks;
  };
  const Note notes[] = {{1, 0, 2, 0}, {2, 0, 3, 0}, {3, 1, 1, 32}};
  for (const Note& n : notes)
    test::add_event(app, 0, 0, n.bar,
                    ScoreEvent{.Kind = EventKind::Note,
                               .Beat = n.beat,
                               .Ticks = n.ticks,
                               .Value = 71,
                               .Duration = 10,
                               .GlyphY = 60,
                               .GlyphChar = 'C',
                               .StaffY = 700});
  app.edit_ports.redraw_page();
  tool("Delete");
  for (const Note& n : notes) {
    SCOPED_TRACE(testing::Message() << "bar " << n.bar);
    std::vector<double> heads;  // where the line's crotchets are printed, left to right
    for (const ui::DrawOp& op : view(n.line).canvas().ops())
      if (const auto* text = std::get_if<ui::DrawText>(&op); text != nullptr && text->text == "C")
        heads.push_back(text->x);
    std::sort(heads.begin(), heads.end());
    heads.erase(std::unique(heads.begin(), heads.end()), heads.end());
    ASSERT_EQ(heads.size(), n.line == 0 ? 2u : 1u);
    const double cell = heads[n.line == 0 && n.bar == 2 ? 1 : 0];
    for (double x : {cell + kInkLeft, cell + (kInkLeft + kInkRight) / 2, cell + kInkRight}) {
      SCOPED_TRACE(x);
      press(x, 720, ui::kLeftButton, n.line);
      EXPECT_EQ(reg.Current_Bar, n.bar);
      EXPECT_EQ(reg.Current_Slot, n.bar == 1 ? 4 : 1) << "the note, after the signs that open the page";
      release(x, 720, ui::kLeftButton, n.line);
    }
  }
}

TEST_F(StaveViewMouse, ADraggedNoteMovesOnlyWithinItsBarAndTheViewsHeight) {
  struct Case {
    double x, y;
    std::vector<Placed> after;
  };
  const std::vector<Placed> kept{{EventKind::Note, 1, 0, 60}, {EventKind::Note, 2, 0, 62}};
  const Case cases[] = {
      {beat_x(1), 900, {{EventKind::Note, 1, 0, 64}, {EventKind::Note, 2, 0, 62}}},
      {beat_x(1), 1400, kept},
      {beat_x(1), 0, kept},
      {700, 900, kept},  // the right-hand bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    test::TestApp fresh;
    test::make_empty_score(fresh.app, 1, 20);
    read_note_name_file(fresh.app.pitch, vellora::source_data_folder() / kNoteNameFile);
    Notation_DefineStaves(fresh.app.stave_views_context());
    Application& a = fresh.app;
    ui::PictureBox& v = a.notation_window.stave_views(0);
    auto tool_key = [&a](const char* key) {
      for (ui::Toolbar* strip : {&a.main_frame.edit_action_bar, &a.main_frame.palette_bar})
        for (int n = 1; n <= strip->button_count(); ++n)
          if (strip->button(n).key == key) strip->click_button(n);
    };
    tool_key("Insert");
    tool_key("Crot");
    for (auto [x, y] : {std::pair{beat_x(1), 1000.0}, std::pair{beat_x(2), 950.0}}) {
      v.on_mouse_move({0, 0, x, y});
      v.on_mouse_down({1, 0, x, y});
      v.on_mouse_up({1, 0, x, y});
      v.on_click();
      v.on_dbl_click();
      v.on_mouse_up({1, 0, x, y});
    }
    const size_t redraws = a.notation_window.page_redraws().size();
    v.on_mouse_move({0, 0, beat_x(1), 1000});
    v.on_mouse_down({1, 0, beat_x(1), 1000});
    ASSERT_NE(a.reg.Current_Slot, 0) << "the press selects the note under it";
    v.on_mouse_move({1, 0, c.x, c.y});
    v.on_mouse_up({1, 0, c.x, c.y});
    std::vector<Placed> now;
    for (int slot = 4; slot <= a.score.count(0, 0, 1); ++slot) {
      const ScoreEvent& e = a.score.event(0, 0, 1, slot);
      now.push_back({e.kind_code(), e.Beat, e.Ticks, e.Value});
    }
    EXPECT_EQ(now, c.after);
    EXPECT_EQ(a.score.event(0, 0, 1, 4).Kind & KindHighlight, 0) << "the release drops the highlight";
    if (c.x >= 662) {
      EXPECT_GT(a.notation_window.page_redraws().size(), redraws);
    }
  }
}

// A tool with no length (a hairpin's, a volta's, a bar line's, a sign's) names none for a note
// dragged in Insert or Add mode, and most name no pitch either: the note moves to the beat it is
// released at with its own length, pitch and character, and translates as a note entered there.
// A note tool gives it the tool's length and the pitch at the pointer.
TEST_F(StaveViewMouse, ANoteDraggedWithAToolOfNoLengthMovesWithItsOwnLengthAndPitch) {
  constexpr double kD5 = 600;
  struct Case {
    const char* palette;
    const char* action;
    double to_y;
    int16_t value;
    float length;
  };
  const Case cases[] = {
      {"Decres", "Insert", kD5, 74, DurationCode::Crot}, {"Cres", "Add", kD5, 74, DurationCode::Crot},
      {"Decres", "Insert", 900, 74, DurationCode::Crot}, {"FirstTime", "Insert", 900, 74, DurationCode::Crot},
      {"EndBar", "Add", 900, 74, DurationCode::Crot},    {"Stcto", "Insert", kD5, 74, DurationCode::Crot},
      {"Quav", "Insert", 900, 64, DurationCode::Quav},
  };
  // The edit action down, as a click on its button leaves it when it is up.
  const auto action_down = [this](const char* key) {
    const ui::Toolbar& strip = app.main_frame.edit_action_bar;
    const int down = strip.down_button();
    if (down == 0 || strip.button(down).key != key) tool(key);
  };
  // The braille of the score with a crotchet D5 entered at beat 1, and that note's character.
  const auto entered_at = [&](double x) {
    test::make_empty_score(app, 1, 20);
    Notation_DefineStaves(app.stave_views_context());
    app.main_frame.Clear_Buttons();
    action_down("Add");
    tool("Crot");
    double_click(x, kD5);
  };
  entered_at(beat_x(1));
  const int16_t character = app.score.event(0, 0, 1, 4).GlyphChar;
  app.main_frame.Translate_Click();
  const std::string at_beat_1 = app.braille_window.braille_box.text();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.palette << ", " << c.action << ", to y " << c.to_y);
    entered_at(beat_x(2));
    ASSERT_EQ(events(1), (std::vector<Placed>{{EventKind::AddedNote, 2, 0, 74}}));
    tool(c.palette);
    action_down(c.action);
    drag(beat_x(2) + 3, kD5, beat_x(1) + 3, c.to_y);
    EXPECT_EQ(events(1), (std::vector<Placed>{{EventKind::AddedNote, 1, 0, c.value}}));
    const ScoreEvent& moved = app.score.event(0, 0, 1, 4);
    EXPECT_EQ(moved.Duration, c.length);
    if (c.length == DurationCode::Crot) {
      EXPECT_EQ(moved.GlyphChar, character);
      app.main_frame.Translate_Click();
      EXPECT_EQ(app.braille_window.braille_box.text(), at_beat_1);
    }
  }
}

TEST_F(StaveViewMouse, AHairpinDragDrawsItsLegsThenStoresItAndTheToolEnds) {
  struct Case {
    const char* palette;
    int16_t kind;
    double to_x;
    ui::LineEnds upper, lower;  // the legs at the last movement
  };
  const Case cases[] = {
      {"Cres", EventKind::Crescendo, 500, {200, 300, 500, 200}, {200, 300, 500, 400}},
      {"Decres", EventKind::Decrescendo, 500, {200, 200, 500, 300}, {200, 400, 500, 300}},
      // Dragged to the left of its press point: 10 long, pointing right.
      {"Cres", EventKind::Crescendo, 100, {200, 300, 210, 200}, {200, 300, 210, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.palette << " to " << c.to_x);
    app.main_frame.Clear_Buttons();
    tool(c.palette);
    ASSERT_EQ(app.tool.Edit_Mode, c.kind);
    move(200, 300);
    press(200, 300);
    move(c.to_x, 300, ui::kLeftButton);
    EXPECT_EQ(app.notation_window.wedge_upper_legs(0).ends(), c.upper);
    EXPECT_EQ(app.notation_window.wedge_lower_legs(0).ends(), c.lower);
    EXPECT_TRUE(app.notation_window.wedge_upper_legs(0).visible());
    EXPECT_TRUE(app.notation_window.wedge_lower_legs(0).visible());
    release(c.to_x, 300);
    view(0).on_click();
    const std::vector<Placed> stored = events(1);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].kind, c.kind);
    EXPECT_EQ(stored[1].kind, c.kind);
    const int first = app.score.count(0, 0, 1) - 1;
    const ScoreEvent& a = app.score.event(0, 0, 1, first);
    const ScoreEvent& b = app.score.event(0, 0, 1, first + 1);
    EXPECT_EQ(a.PartnerId, b.EventId);
    EXPECT_EQ(b.PartnerId, a.EventId);
    EXPECT_FALSE(app.notation_window.wedge_upper_legs(0).visible());
    EXPECT_EQ(app.tool.Edit_Mode, EditMode::ModeNone) << "the tool lasts one drag";
    EXPECT_EQ(app.main_frame.palette_bar.down_button(), 0);
    // The next case starts from an empty bar.
    app.score.count(0, 0, 1) = 3;
  }
}

// A click, or a double-click, with a hairpin tool and no drag enters no hairpin (its end could
// only stand with its start and be ordered before it) and ends the tool; a drag, even a short one,
// enters its start before its end, in the notation and in the braille.
TEST_F(StaveViewMouse, AHairpinClickedWithoutADragEntersNoneAndADragEntersItInOrder) {
  struct Case {
    const char* palette;
    const char* gesture;
    double to_x;  // the release
    std::string start_sign, end_sign;
  };
  const double press_x = beat_x(2) + 5;
  for (const Case& c :
       {Case{"Cres", "click", press_x, "", ""}, Case{"Decres", "click", press_x, "", ""},
        Case{"Cres", "double-click", press_x, "", ""}, Case{"Decres", "double-click", press_x, "", ""},
        Case{"Cres", "drag", beat_x(3) + 5, ">C", ">3"}, Case{"Decres", "drag", beat_x(3) + 5, ">D", ">4"}}) {
    SCOPED_TRACE(testing::Message() << c.palette << " " << c.gesture);
    test::make_empty_score(app, 1, 20);
    Notation_DefineStaves(app.stave_views_context());
    tool("Insert");
    tool("Crot");
    for (int beat = 1; beat <= 4; ++beat) double_click(beat_x(beat), 1000);
    reg.Score_Changed = false;
    app.main_frame.Clear_Buttons();
    tool(c.palette);
    const std::string gesture = c.gesture;
    if (gesture == "click") click(press_x, 700);
    if (gesture == "double-click") double_click(press_x, 700);
    if (gesture == "drag") {
      drag(press_x, 700, c.to_x, 700);
      view(0).on_click();
    }
    EXPECT_EQ(app.tool.Edit_Mode, EditMode::ModeNone) << "the tool lasts one gesture";
    EXPECT_FALSE(app.notation_window.wedge_upper_legs(0).visible());
    EXPECT_EQ(app.notation_window.wedge_upper_legs(0).ends(), ui::LineEnds{});
    std::vector<int16_t> markers;  // the hairpin markers' values in the bar's order
    const ScoreEvent* start = nullptr;
    for (int slot = 4; slot <= app.score.count(0, 0, 1); ++slot) {
      const ScoreEvent& e = app.score.event(0, 0, 1, slot);
      if (e.kind_code() != EventKind::Crescendo && e.kind_code() != EventKind::Decrescendo) continue;
      markers.push_back(static_cast<int16_t>(e.Value));
      if (e.Value == HairpinFirstPoint) start = &e;
    }
    if (c.start_sign.empty()) {
      EXPECT_TRUE(markers.empty());
      EXPECT_FALSE(reg.Score_Changed);
    } else {
      EXPECT_EQ(markers, (std::vector<int16_t>{HairpinFirstPoint, HairpinSecondPoint}));
      // The wedge is drawn from the start's beat to its far end, rightwards.
      ASSERT_NE(start, nullptr);
      EXPECT_LT(beat_x(start->Beat) + start->Ticks * kBeatWidth / 64, start->GlyphY);
    }
    app.main_frame.Translate_Click();
    const std::string braille = app.braille_window.braille_box.text();
    for (const std::string sign : {">C", ">3", ">D", ">4"}) {
      EXPECT_EQ(braille.find(sign) != std::string::npos, sign == c.start_sign || sign == c.end_sign)
          << sign << " in " << braille;
    }
    if (!c.start_sign.empty()) {
      EXPECT_LT(braille.find(c.start_sign), braille.find(c.end_sign)) << braille;
    }
  }
}

TEST_F(StaveViewMouse, AnEventPlacedOverTheOpeningSignsStandsAfterThemAndTheHeaderKeepsThem) {
  // Left of the first beat, over the clef: a hairpin is dragged from there, a bar line
  // double-clicked.
  struct Case {
    const char* palette;
    bool double_click;
    int16_t kind;
  };
  const Case cases[] = {
      {"Decres", false, EventKind::Decrescendo},
      {"Cres", false, EventKind::Crescendo},
      {"EndBar", true, EventKind::BarLine},
  };
  const ScoreEvent header = app.score.stave_header(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.palette);
    app.main_frame.Clear_Buttons();
    tool("Insert");
    tool(c.palette);
    if (c.double_click) {
      double_click(0, 0);
    } else {
      drag(0, 0, beat_x(2), 0);
      view(0).on_click();
    }
    // The click reads the header again from the bar's first slots.
    click(0, 0);
    ASSERT_GT(app.score.count(0, 0, 1), 3) << "the event was placed";
    EXPECT_EQ(app.score.event(0, 0, 1, 1).kind_code(), EventKind::Clef);
    EXPECT_EQ(app.score.event(0, 0, 1, 2).kind_code(), EventKind::KeySig);
    EXPECT_EQ(app.score.event(0, 0, 1, 3).kind_code(), EventKind::TimeSig);
    EXPECT_EQ(app.score.event(0, 0, 1, 4).kind_code(), c.kind);
    const ScoreEvent& now = app.score.stave_header(0, 0);
    EXPECT_EQ(now.Kind, header.Kind);
    EXPECT_EQ(now.Beat, header.Beat);
    EXPECT_EQ(now.Ticks, header.Ticks);
    // The next case starts from an empty bar.
    app.score.count(0, 0, 1) = 3;
  }
}

TEST_F(StaveViewMouse, TheSelectionRectangleTakesTheRightButtonsBeamAndTupletTools) {
  tool("Insert");
  tool("Quav");
  for (int i = 0; i < 3; ++i) double_click(beat_x(1) + i * kBeatWidth / 2, 1000 - 50 * i);
  ASSERT_EQ(events(1).size(), 3u);
  auto beamed = [this] {
    int n = 0;
    for (int slot = 4; slot <= app.score.count(0, 0, 1); ++slot)
      if (app.score.event(0, 0, 1, slot).Flags & EventFlags::Beamed) ++n;
    return n;
  };
  // Clear the beams the entry made, so the beam tool shows its work.
  for (int slot = 4; slot <= app.score.count(0, 0, 1); ++slot) app.score.event(0, 0, 1, slot).Flags = 0;
  ASSERT_EQ(beamed(), 0);

  tool("Select");
  tool("Beam");
  drag(100, 300, 320, 1100);
  const ui::Shape& band = app.notation_window.selection_boxes(0);
  EXPECT_TRUE(band.visible());
  EXPECT_EQ(band.bounds(), (ui::ShapeBounds{100, 300, 220, 800}));
  const size_t redraws = app.notation_window.page_redraws().size();
  press(200, 700, ui::kRightButton);
  EXPECT_EQ(beamed(), 2) << "the two quavers of beat 1";
  EXPECT_GT(app.notation_window.page_redraws().size(), redraws);

  // The tuplet tool (Select afresh, then the tuplet button) makes the framed notes a tuplet.
  tool("Select");
  tool("Select");
  app.main_frame.tuplet_button.click();
  ASSERT_EQ(app.tool.Tool_State, EventKind::Tuplet);
  drag(100, 300, 500, 1100);
  press(200, 700, ui::kRightButton);
  int members = 0, marks = 0;
  for (int slot = 4; slot <= app.score.count(0, 0, 1); ++slot) {
    const ScoreEvent& e = app.score.event(0, 0, 1, slot);
    if (e.Flags & EventFlags::TupletMember) ++members;
    if (e.kind_code() == EventKind::Tuplet) ++marks;
  }
  EXPECT_EQ(members, 3);
  EXPECT_EQ(marks, 1);
  EXPECT_FALSE(band.visible()) << "the tuplet tool empties the rectangle";
}

// A slur into the notes framed for a tuplet keeps its ends with its notes: the lyric words of the
// bar go on after the slur's end note, the word on the slur start holding for the notes under it,
// as they do in a bar without the tuplet.
TEST_F(StaveViewMouse, LyricWordsAfterASlurIntoATupletGoOnFromTheSlursEndNote) {
  tool("Insert");
  tool("Quav");
  for (int i = 0; i < 4; ++i) double_click(beat_x(1) + i * kBeatWidth / 2, 800 - 50 * (i % 3));
  // A slur from the first quaver to the second.
  tool("Tie");
  double_click(beat_x(1), 800);
  double_click(beat_x(1) + kBeatWidth / 2, 750);
  // The first three quavers a triplet.
  tool("Select");
  app.main_frame.tuplet_button.click();
  drag(100, 300, beat_x(2) + 20, 1100);
  press(150, 700, ui::kRightButton);
  app.score.Lyric_Text(0, app.score.absolute_bar(0, 1)) = "Sing with joy";
  app.edit_ports.redraw_page();
  std::vector<std::pair<double, std::string>> words;
  for (const ui::DrawOp& op : view(0).canvas().ops())
    if (const auto* text = std::get_if<ui::DrawText>(&op); text != nullptr && text->y == 1220)
      words.emplace_back(text->x, text->text);
  // Under the first quaver, the third (the triplet's last) and the fourth.
  const double third = beat_x(1) + 43 * kBeatWidth / 64;
  EXPECT_EQ(words,
            (std::vector<std::pair<double, std::string>>{
                {beat_x(1) - 10, "Sing "}, {third - 10, "with "}, {beat_x(2) + kBeatWidth / 2 - 10, "joy"}}));
}

// The Edit menu's block commands take every note the rectangle frames. Each note a block deletion
// takes redraws the page, which measures the other bars of the page on the way; the rest of the
// block is still found where the selected bar has it.
TEST_F(StaveViewMouse, TheEditMenuTakesEveryNoteTheRectangleFrames) {
  struct Case {
    const char* entry;
    size_t kept;  // notes left in the bar
  };
  for (const Case& c : {Case{"Copy", 3}, Case{"Cut", 0}, Case{"Del_Sel", 0}}) {
    SCOPED_TRACE(c.entry);
    app.score.count(0, 0, 1) = 3;
    app.main_frame.Clear_Tools();
    app.main_frame.Clear_Buttons();
    tool("Insert");
    tool("Crot");
    for (int beat = 1; beat <= 3; ++beat) double_click(beat_x(beat), 1100 - 100 * beat);
    ASSERT_EQ(events(1).size(), 3u);
    app.score.Copy_Buffer.clear();
    tool("Select");
    drag(100, 300, 600, 1100);
    view(0).on_got_focus();
    app.main_frame.find_menu(c.entry)->click();
    EXPECT_EQ(events(1).size(), c.kept);
    if (std::string(c.entry) != "Del_Sel") {
      ASSERT_FALSE(app.score.Copy_Buffer.empty());
      EXPECT_EQ(app.score.Copy_Buffer[0].Kind, 3);
    }
    if (c.kept == 0) {
      app.main_frame.find_menu("Undo")->click();
      EXPECT_EQ(events(1),
                (std::vector<Placed>{
                    {EventKind::Note, 1, 0, 60}, {EventKind::Note, 2, 0, 64}, {EventKind::Note, 3, 0, 67}}));
    }
    tool("Select");
  }
}

TEST_F(StaveViewMouse, ARectangleDraggedUpAndLeftKeepsWhereThePointerRestedAsItsFarCorner) {
  tool("Select");
  move(400, 900);  // rests here before the press
  press(400, 900);
  move(300, 600, ui::kLeftButton);
  EXPECT_EQ(app.notation_window.selection_boxes(0).bounds(), (ui::ShapeBounds{300, 600, 100, 300}));
  view(0).on_lost_focus();
  EXPECT_FALSE(app.notation_window.selection_boxes(0).visible());
}

TEST_F(StaveViewMouse, AClickInEventInfoModeFillsTheDialogFromTheEventHit) {
  std::vector<EventInfoFill> shown;
  app.stave_view_ports.show_event_info = [&shown](const EventInfoFill& fill) { shown.push_back(fill); };
  // Each event stands where the mouse is: its beat and tick across, its staff position down.
  struct Case {
    ScoreEvent event;
    EventInfoFill fill;
  };
  const Case cases[] = {
      {{.Kind = EventKind::Note,
        .Beat = 2,
        .Ticks = 0,
        .Value = 60,
        .Duration = 10,
        .Accidental = AccidentalCode::KeySharp,
        .Flags = 1,
        .StaffY = 700},
       {"Insrt", "4", "2", "0", "61", "10", "C#4", "Upr"}},
      {{.Kind = EventKind::BarLine, .Beat = 2, .Value = EndBar, .StaffY = 700},
       // A bar line has no time, length or pitch of its own to show: its code is no MIDI number.
       {"Bar", "4", "", "", "", "", "", "None"}},
      {{.Kind = EventKind::ClefChange,
        .Beat = 2,
        .Ticks = 16,
        .Value = 3,
        .Duration = 5,
        .Flags = 2,
        .StaffY = 700},
       {"Clef", "4", "2", "16", "", "5", "", "Lwr"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill.event_type);
    shown.clear();
    app.score.count(0, 0, 1) = 3;
    test::add_event(app, 0, 0, 1, c.event);
    app.main_frame.Clear_Buttons();
    app.tool.Edit_Mode = EditMode::ModeEventInfo;
    app.tool.Tool_State = 1;
    reg.Current_Slot = 4;
    reg.Mouse_X = static_cast<float>(beat_x(2) + c.event.Ticks * kBeatWidth / 64);
    reg.Mouse_Y = 700;
    view(0).on_click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], c.fill);
    EXPECT_EQ(reg.Info_Slot, 4);
  }
  shown.clear();
  reg.Mouse_X = 600;  // nothing there
  view(0).on_click();
  EXPECT_TRUE(shown.empty()) << "no event, no dialog";
}

TEST_F(StaveViewMouse, TheDialogShowsWhatTheClickFilledAndItsOwnStepsWhatTheyFill) {
  // Slot 4 a bar line, slot 5 a rest: the click empties the pitch boxes the bar line has no use
  // for (its code is no MIDI number, and the note shown before is not its), a step to the rest
  // writes the rest's own value.
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::BarLine, .Beat = 2, .Value = EndBar, .StaffY = 700});
  test::add_event(
      app, 0, 0, 1,
      ScoreEvent{.Kind = EventKind::Rest, .Beat = 3, .Value = RestValue, .Duration = 10, .StaffY = 700});
  EventInfoDialog& dialog = app.event_info_dialog;
  dialog.midi_number_box.set_text("64");
  dialog.note_box.set_text("E4");
  app.main_frame.Clear_Buttons();
  app.tool.Edit_Mode = EditMode::ModeEventInfo;
  reg.Mouse_X = static_cast<float>(beat_x(2));
  reg.Mouse_Y = 700;
  reg.Current_Slot = 4;
  view(0).on_click();
  EXPECT_TRUE(dialog.visible());
  EXPECT_EQ(dialog.event_type_box.text(), "Bar");
  EXPECT_EQ(dialog.midi_number_box.text(), "");
  EXPECT_EQ(dialog.note_box.text(), "");
  dialog.next_event_button.click();  // next: the rest
  EXPECT_EQ(dialog.event_number_box.text(), "5");
  EXPECT_EQ(dialog.beat_box.text(), "3");
  EXPECT_EQ(dialog.midi_number_box.text(), "128");
}

// Two crotchets B4 in bar 1: a plain one at beat 2 and one with a staccatissimo at beat 3, and the
// palette's articulation tool. Returns their ids.
std::pair<int32_t, int32_t> plain_and_marked_notes(Application& app) {
  int32_t ids[2] = {};
  for (int i = 0; i < 2; ++i)
    ids[i] = test::add_event(app, 0, 0, 1,
                             ScoreEvent{.Kind = EventKind::Note,
                                        .Beat = static_cast<int16_t>(2 + i),
                                        .Value = 71,
                                        .Duration = 10,
                                        .Flags = i == 0 ? 0 : EventFlags::Staccatissimo,
                                        .GlyphY = 60,
                                        .GlyphChar = 'C',
                                        .StaffY = 700})
                 .EventId;
  app.edit_ports.redraw_page();
  return {ids[0], ids[1]};
}

// The marks the articulation dialog's boxes show, as flag bits.
int32_t ticked_marks(const ArticulationDialog& dialog) {
  int32_t marks = 0;
  for (const auto& [box, bit] : {std::pair{&dialog.staccato_check, EventFlags::Staccato},
                                 {&dialog.staccatissimo_check, EventFlags::Staccatissimo},
                                 {&dialog.mezzo_staccato_check, EventFlags::MezzoStaccato},
                                 {&dialog.martellato_check, EventFlags::Martellato},
                                 {&dialog.tenuto_check, EventFlags::Tenuto},
                                 {&dialog.accent_check, EventFlags::Accent},
                                 {&dialog.swell_check, EventFlags::Swell}})
    if (box->value() != 0) marks |= bit;
  return marks;
}

// The articulation dialog a click opens shows the marks of the note clicked, and only those,
// however the pointer goes over other notes before the transcriber comes back to the dialog; its
// OK changes that note alone.
TEST_F(StaveViewMouse, TheArticulationDialogShowsTheMarksOfTheClickedNoteWhereverThePointerGoes) {
  const auto [plain, marked] = plain_and_marked_notes(app);
  tool("Stcto");
  ArticulationDialog& dialog = app.Articulation;
  click(beat_x(2) + 5, 700);
  ASSERT_TRUE(dialog.visible());
  EXPECT_EQ(ticked_marks(dialog), 0);
  // Over the marked note on the way, then back in the dialog.
  move(beat_x(3) + 5, 700);
  ASSERT_EQ(reg.Current_Slot, 5) << "the pointer marks the other note";
  dialog.deactivate();
  dialog.activate();
  EXPECT_EQ(ticked_marks(dialog), 0);
  dialog.tenuto_check.set_value(1);
  dialog.ok_button.click();
  EXPECT_EQ(locate_event(app.score, plain)->Flags, EventFlags::Tenuto);
  EXPECT_EQ(locate_event(app.score, marked)->Flags, EventFlags::Staccatissimo);
  // Opened for the marked note, it shows its mark.
  click(beat_x(3) + 5, 700);
  EXPECT_EQ(ticked_marks(dialog), EventFlags::Staccatissimo);
}

// A double-click with the staccato tool opens the articulation dialog at its first click and
// toggles the note's staccato at the double-click; the dialog then shows the note's marks as they
// are after the toggle, and OK keeps them. A second double-click takes the staccato off again. The
// tool acts so also with no inserting tool chosen before it, as after a load.
TEST_F(StaveViewMouse, ADoubleClickWithTheStaccatoToolTogglesTheDotAndTheDialogShowsIt) {
  const auto [plain, marked] = plain_and_marked_notes(app);
  app.main_frame.Clear_Buttons();
  tool("Stcto");
  ASSERT_EQ(app.tool.Tool_State, 0);
  ArticulationDialog& dialog = app.Articulation;
  for (const auto& [x, id, marks] :
       {std::tuple{beat_x(2) + 5, plain, 0}, std::tuple{beat_x(3) + 5, marked, EventFlags::Staccatissimo}}) {
    SCOPED_TRACE(x);
    for (const int32_t after : {marks | EventFlags::Staccato, marks}) {
      double_click(x, 700);
      ASSERT_TRUE(dialog.visible());
      EXPECT_EQ(locate_event(app.score, id)->Flags, after);
      EXPECT_EQ(ticked_marks(dialog), after);
      dialog.ok_button.click();
      EXPECT_EQ(locate_event(app.score, id)->Flags, after);
    }
  }
  EXPECT_EQ(locate_event(app.score, plain)->Flags, 0);
  EXPECT_EQ(locate_event(app.score, marked)->Flags, EventFlags::Staccatissimo);
}

TEST_F(StaveViewMouse, FocusMakesTheNotationTheEditorAndGreysTheOtherViews) {
  ASSERT_GT(app.notation_draw.Stave_Pictures, 2);
  reg.Current_Slot = 5;
  const size_t redraws = app.notation_window.page_redraws().size();
  view(1).on_got_focus();
  EXPECT_EQ(reg.Active_Editor, 1);
  EXPECT_EQ(reg.Current_Line, 1);
  EXPECT_EQ(reg.Current_Slot, 0);
  EXPECT_GT(app.notation_window.page_redraws().size(), redraws);
  for (int i = 0; i < app.notation_draw.Stave_Pictures; ++i)
    EXPECT_EQ(view(i).graphics().ForeColor, i == 1 ? ui::kBlack : ui::palette_colour(8)) << i;
}

TEST_F(StaveViewMouse, ANoteThatSoundsRunsToItsEndBeforeTheNextEventIsHandled) {
  tool("Insert");
  tool("Crot");
  int sounded = 0;
  // While the note sounds the user double-clicks again: that event finds the edit still running.
  app.edit_ports.Midi_Midi_Sound_Note = [this, &sounded](float&) {
    ++sounded;
    double_click(beat_x(3), 800);
  };
  double_click(beat_x(1), 1000);
  EXPECT_EQ(sounded, 1);
  EXPECT_EQ(events(1), (std::vector<Placed>{{EventKind::Note, 1, 0, 60}}));
}

// With Track Mouse on, the window shows the half of the system under a pointer moved with no
// button held, once the pointer has stayed there a moment (the follow timer fires). A press, a
// click, a double-click or a drag never moves it, nor does the pointer before it has left the
// place of its last press, nor a follow still waiting when a press comes: what the clicks of a
// double-click find under the pointer is what the window showed when they were aimed, also when
// the first press comes with the movement that brought the pointer there.
TEST_F(StaveViewMouse, TheWindowFollowsAFreePointerAcrossTheSystemButNeverAClickOrADrag) {
  app.notation_window.set_inner_size(300 * ui::kTwipsPerPixel, 400 * ui::kTwipsPerPixel);
  ui::ScrollBar& across = app.notation_window.horizontal_scroll_bar;
  across.set_value(0);
  const int left = 0;
  const int right = across.max();
  ASSERT_GT(right, left);
  tool("Insert");
  const auto rest = [this] { app.notation_window.pointer_follow_timer.fire(); };
  struct Step {
    const char* what;
    std::function<void()> act;
    int value;
  };
  const Step steps[] = {
      {"moved over the second bar", [&] { move(700, 700); }, left},
      {"stayed there", rest, right},
      {"moved over the first bar and stayed",
       [&] {
         move(300, 700);
         rest();
       },
       left},
      {"moved over the second bar and back before the window followed",
       [&] {
         move(700, 700);
         move(300, 700);
         rest();
       },
       left},
      {"Home while the window waits to follow the pointer over the second bar",
       [&] {
         move(700, 700);
         key_down(kHomeKey);
         rest();
       },
       left},
      {"moved over the second bar and pressed at once",
       [&] {
         move(700, 700);
         press(700, 700);
       },
       left},
      {"released: a click",
       [&] {
         release(700, 700);
         view(0).on_click();
         rest();
       },
       left},
      {"stirred between the two clicks",
       [&] {
         move(702, 701);
         rest();
       },
       left},
      {"double-clicked",
       [&] {
         view(0).on_dbl_click();
         release(702, 701);
         rest();
       },
       left},
      {"moved away from the press and stayed",
       [&] {
         move(760, 700);
         rest();
       },
       right},
      {"dragged across the system",
       [&] {
         press(760, 700);
         move(300, 700, ui::kLeftButton);
         rest();
       },
       right},
      {"released after the drag, then moved and stayed",
       [&] {
         release(300, 700);
         move(290, 700);
         rest();
       },
       left},
      {"moved over the second bar, then out of the view",
       [&] {
         move(700, 700);
         view(0).pointer_left();
         rest();
       },
       left},
      {"moved with Track Mouse off",
       [&] {
         app.settings.Track_Mouse = false;
         move(700, 700);
         rest();
       },
       left},
      {"moved with Track Mouse on, then turned off before the window followed",
       [&] {
         app.settings.Track_Mouse = true;
         move(300, 700);
         move(700, 700);
         app.settings.Track_Mouse = false;
         rest();
       },
       left},
  };
  app.settings.Track_Mouse = true;
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(across.value(), s.value) << s.what;
  }
  // The double-click entered its note in the bar it was pressed in.
  EXPECT_EQ(events(2), (std::vector<Placed>{{EventKind::Note, 1, 0, 71}}));
}

TEST_F(StaveViewMouse, ABarAHandlerDrawsAgainShowsOnScreen) {
  // Key L draws bar 3, on the second stave picture, again; nothing else tells the screen.
  std::vector<int> notified(static_cast<size_t>(app.notation_draw.Stave_Pictures), 0);
  std::vector<int> tokens;
  for (int i = 0; i < app.notation_draw.Stave_Pictures; ++i)
    tokens.push_back(
        view(i).subscribe([&notified, i](const ui::Control&) { ++notified[static_cast<size_t>(i)]; }));
  reg.Current_Bar = 3;
  type('l');
  EXPECT_GT(notified[1], 0);
  EXPECT_EQ(notified[2], 0);
  for (int i = 0; i < app.notation_draw.Stave_Pictures; ++i)
    view(i).unsubscribe(tokens[static_cast<size_t>(i)]);
}

class StaveViewMouseTwoStaves : public StaveViewTest {
 protected:
  StaveViewMouseTwoStaves() : StaveViewTest(2, 20) {}
};

// With Event Info's dialog holding the keyboard, a click on the second stave's view gives the
// keyboard first back to the first view, which marks the event at the pointer's x in its own bar,
// then to the view clicked. Only the event clicked stays highlighted: the other looked chosen too.
TEST_F(StaveViewMouseTwoStaves, AClickOnAnotherStaveLeavesNoEventOfTheFirstHighlighted) {
  app.settings.Track_Mouse = true;
  const int32_t upper =
      test::add_event(app, 0, 0, 1,
                      {.Kind = EventKind::Note, .Beat = 1, .Value = 67, .Duration = 10, .StaffY = 700})
          .EventId;
  const int32_t lower =
      test::add_event(app, 0, 1, 1,
                      {.Kind = EventKind::Note, .Beat = 1, .Value = 67, .Duration = 10, .StaffY = 700})
          .EventId;
  view(0).on_got_focus();
  app.main_frame.find_menu("EventInfo")->click();
  move(beat_x(1), 700, 0, 1);
  view(0).on_got_focus();
  view(1).on_got_focus();
  click(beat_x(1), 700, ui::kLeftButton, 1);
  EXPECT_EQ(locate_event(app.score, upper)->Kind, EventKind::Note);
  EXPECT_EQ(locate_event(app.score, lower)->Kind, EventKind::Note | KindHighlight);
}

TEST_F(StaveViewMouse, AFailingStepShowsTheErrorBoxNamingTheHandler) {
  app.notation_window.selection_boxes.unload(1);
  press(300, 700, ui::kLeftButton, 1);
  EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{error_box_text("Picture1_MouseDown", 340)});
  EXPECT_EQ(reg.Current_Line, 1) << "the steps after the failing one still ran";
  EXPECT_EQ(reg.Current_Bar, 3);
}

}  // namespace
}  // namespace vellora
