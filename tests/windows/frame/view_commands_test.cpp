/*
 * Drives the frame's menu entries, spins and tempo box through clicks, typed text and queued
 * dialog answers, and checks what reaches the settings, the score, the scroll bars and the
 * document windows. Each test starts from its own one-stave score of three pages, with drawing
 * replaced by a counter and the link to the braille caret by a list, so a test can tell how often
 * and at which bar a command acted. One application serves all cases of a loop, so what a case
 * leaves behind is there for the next unless the loop resets it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "score/zoom_steps.h"
#include "support/test_app.h"
#include "windows/frame/main_frame.h"

namespace vellora {
namespace {

constexpr int kPx = ui::kTwipsPerPixel;

// One stave, 8 bars a page (four system lines, so four stave pictures), pages 0 .. 2, in a
// notation window 1000 by 300 pixels at the 250% step: the pictures are 1100 wide and 440 high
// together, so both scroll bars show.
class ViewCommands : public ::testing::Test {
 protected:
  ViewCommands() {
    test::make_empty_score(app, 1, 8, 2);
    app.settings.Pic_Height = 110;
    app.settings.Pic_Width = 1100;
    // Comes after the score and the picture size, which the stave pictures depend on. Four
    // pictures of 110 pixels give the 440 that the vertical bar runs to, and 1100 less the
    // window's 1000 gives the 100 across.
    app.edit_ports.Notation_DefineStaves();
    app.notation_window.set_inner_size(1000 * kPx, 300 * kPx);
    app.notation_window.draw_page = [this] { ++drawn; };
    app.window_ports.LinkBtoN = [this] { linked.push_back(app.reg.Current_Bar); };
  }
  MainFrame& frame() { return app.main_frame; }
  ui::MenuItem& item(const char* name) { return *frame().find_menu(name); }
  // Goes through the whole step table, so a test sees an old tick left standing beside the new one
  // as well as a tick that is missing.
  std::vector<std::string> checked_sizes() {
    std::vector<std::string> checked;
    for (const ZoomStep& step : kZoomSteps)
      if (item(step.menu_item).checked()) checked.push_back(step.menu_item);
    return checked;
  }

  // Declared before app, because members are initialised in order of declaration and app refers
  // into this one.
  test::TestApp t;
  Application& app = t.app;
  int drawn = 0;
  std::vector<int> linked;  // Current_Bar at each move of the braille caret
};

TEST_F(ViewCommands, EachSizeEntrySizesThePicturesAndShowsItsStep) {
  for (const ZoomStep& step : kZoomSteps) {
    SCOPED_TRACE(step.value);
    drawn = 0;
    app.notation_window.horizontal_scroll_bar.set_value(0);
    item(step.menu_item).click();
    EXPECT_EQ(app.settings.Pic_Height, step.pic_height);
    EXPECT_EQ(app.settings.Pic_Width, step.pic_width);
    // Equality with a list of one entry also proves that the size chosen before has lost its tick.
    EXPECT_EQ(checked_sizes(), std::vector<std::string>{step.menu_item});
    EXPECT_EQ(frame().size_label.caption(), step.value);
    // One under the other, the first under the band that shows what stands above its stave.
    const int band = step.pic_height / 2;
    // With pictures 110 high the band is 55, so the tops stand at 55, 165, 275 and 385 pixels.
    // Geometry is in twips, hence the factor on each part.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(
          app.notation_window.stave_views(i).geometry(),
          (ui::Geometry{0, (band + i * step.pic_height) * kPx, step.pic_width * kPx, step.pic_height * kPx}));
    EXPECT_EQ(app.notation_window.stave_views(0).reach_above(), band * kPx);
    EXPECT_EQ(app.notation_window.vertical_scroll_bar.value(), 0);
    // One click asks for exactly one drawing, although size, layout and scroll bars all change
    // with it.
    EXPECT_EQ(drawn, 1);
  }
}

// The bar across the page measures the pictures of the size chosen, whichever size came before and
// wherever the bar stood: it shows just while they are wider than the window (1000 pixels).
TEST_F(ViewCommands, TheBarAcrossThePageFollowsEachSize) {
  ui::ScrollBar& across = app.notation_window.horizontal_scroll_bar;
  // The range plus the window's 1000 gives the picture width: 1700 at s400, 1100 at s250. The
  // order of the rows matters: s300 follows a size that hid the bar, and s350 starts with the bar
  // at 120, inside the range of 300 that s300 left.
  const struct {
    const char* step;
    int scrolled;  // where the bar stands before the size is chosen
    bool shown;
    int range;  // picture width less window width
  } steps[] = {{"s400", 0, true, 700}, {"s250", 0, true, 100},   {"s100", 0, false, 0},
               {"s300", 0, true, 300}, {"s350", 120, true, 500}, {"s50", 0, false, 0}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    // The place is set only on a bar that shows; after s100 has hidden it, the next size starts
    // from whatever that size left.
    if (across.visible()) across.set_value(s.scrolled);
    item(s.step).click();
    EXPECT_EQ(across.visible(), s.shown);
    EXPECT_EQ(across.value(), across.min());
    // While the bar is hidden its range has no use, so only its visibility and its value are
    // checked.
    if (s.shown) {
      EXPECT_EQ(across.max() - across.min(), s.range);
    }
  }
}

TEST_F(ViewCommands, SizeTablePutsThePicturesBackAtTheLeftEdge) {
  // The first call brings the range up to date (100 pixels), so that the 60 set next lies within
  // it.
  app.notation_window.horizontal_scroll_bar.set_value(0);
  app.notation_window.horizontal_scroll_bar.set_value(60);
  // Proves that the pictures really moved; without this the zeros at the end could be there from
  // the start.
  ASSERT_EQ(app.notation_window.stave_views(2).geometry().left, -60 * kPx);
  app.window_ports.Size_Table();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(app.notation_window.stave_views(i).geometry().left, 0);
}

TEST_F(ViewCommands, TheSizeSpinStepsThePicturesInTheNotationWindow) {
  struct Case {
    int16_t from;
    bool up;
    int16_t to;
  };
  // The same spin serves both editors: with 1 here it sizes the notation pictures, with 2 the
  // braille font.
  app.reg.Active_Editor = 1;
  // A step is 20 pixels of height, kept within 30 and 170. Both ends are tried from the limit
  // itself, and 150 up checks that the largest size can be reached.
  for (const Case& c : {Case{110, true, 130}, Case{110, false, 90}, Case{30, false, 30}, Case{170, true, 170},
                        Case{150, true, 170}}) {
    SCOPED_TRACE(testing::Message() << c.from << (c.up ? " up" : " down"));
    app.settings.Pic_Height = c.from;
    // The width is kept at ten times the height, as the check after the step expects: 110 up gives
    // 130 by 1300.
    app.settings.Pic_Width = static_cast<int16_t>(c.from * 10);
    drawn = 0;
    c.up ? frame().size_spin.up() : frame().size_spin.down();
    EXPECT_EQ(app.settings.Pic_Height, c.to);
    EXPECT_EQ(app.settings.Pic_Width, c.to * 10);
    EXPECT_EQ(app.notation_window.stave_views(1).geometry().height, c.to * kPx);
    EXPECT_EQ(drawn, 1) << "redrawn also when the step stays";
  }
}

TEST_F(ViewCommands, TheSizeSpinStepsTheBrailleFontInTheBrailleWindow) {
  struct Case {
    double from;
    bool up;
    double to;
  };
  app.reg.Active_Editor = 2;
  ui::RichTextBox& text = app.braille_window.braille_box;
  text.set_text("ABC\r\nDEF");
  // The font moves by 2 within 13 and 39. From 14 a full step down would give 12, so it stops at
  // 13.
  for (const Case& c : {Case{21, true, 23}, Case{21, false, 19}, Case{13, false, 13}, Case{14, false, 13},
                        Case{39, true, 39}}) {
    SCOPED_TRACE(testing::Message() << c.from << (c.up ? " up" : " down"));
    text.set_font({"norva braille", c.from});
    // Puts the caret away from the start, so that the 0 expected afterwards must come from the
    // spin.
    text.set_sel_start(5);
    c.up ? frame().size_spin.up() : frame().size_spin.down();
    EXPECT_EQ(text.font().size, c.to);
    EXPECT_EQ(text.sel_start(), 0);
    EXPECT_EQ(app.settings.Pic_Height, 110) << "the notation keeps its size";
  }
}

TEST_F(ViewCommands, TheQuantiseSpinRunsThroughTheNoteResolutions) {
  struct Case {
    int16_t from;
    bool up;
    int16_t to;
  };
  // Steps are of 2, except at the bottom, where 1 takes the place of 0: 2 goes down to 1, and 1
  // goes up to 2, not 3. A stored 0 also goes up to 2, and 12 is the top.
  for (const Case& c : {Case{8, true, 10}, Case{8, false, 6}, Case{2, false, 1}, Case{1, false, 1},
                        Case{1, true, 2}, Case{12, true, 12}, Case{0, true, 2}}) {
    SCOPED_TRACE(testing::Message() << c.from << (c.up ? " up" : " down"));
    app.tool.Quantise = c.from;
    // Emptied first, so a caption left by the case before cannot pass for a new one. This matters
    // most where the resolution stays the same.
    frame().quantise_indicator.set_caption("");
    c.up ? frame().quantise_spin.up() : frame().quantise_spin.down();
    EXPECT_EQ(app.tool.Quantise, c.to);
    EXPECT_FALSE(frame().quantise_indicator.caption().empty()) << "the label shows the new resolution";
  }
}

TEST_F(ViewCommands, TheTempoTypedHoldsFromTheCurrentBarToTheEnd) {
  app.reg.Current_Page = 1;
  app.reg.Current_Bar = 3;  // absolute bar 11 of 1 .. 24
  struct Case {
    std::string typed;
    int32_t tempo;
    std::string shown;
  };
  // The tempo is held within 1 and 999, and text that is no number counts as 1. The box is
  // rewritten with the tempo used in those cases, but 96.5 stays as typed while the score takes
  // 96.
  for (const Case& c :
       {Case{"1", 1, "1"}, Case{"12", 12, "12"}, Case{"120", 120, "120"}, Case{"0", 1, "1"},
        Case{"-40", 1, "1"}, Case{"1500", 999, "999"}, Case{"abc", 1, "1"}, Case{"96.5", 96, "96.5"}}) {
    SCOPED_TRACE(c.typed);
    app.reg.Score_Changed = false;
    frame().tempo_box.set_text(c.typed);
    // The text is taken over when a key is released, so setting the text alone is not enough.
    frame().tempo_box.on_key_up(0, 0);
    EXPECT_EQ(app.settings.Score_Tempo, c.tempo);
    EXPECT_EQ(frame().tempo_box.text(), c.shown);
    // Bars 1 to 10 must still have their first tempo of 120 after every case, since each case
    // writes only from bar 11 on.
    for (int bar = 1; bar <= 24; ++bar)
      EXPECT_EQ(app.score.Bar_Table(bar).Tempo, bar >= 11 ? c.tempo : 120) << bar;
  }
  // The same tempo again changes nothing.
  app.reg.Score_Changed = false;
  // The box still holds 96.5 from the last case, which gives the 96 the score already has.
  frame().tempo_box.on_key_up(0, 0);
  EXPECT_FALSE(app.reg.Score_Changed);
  frame().tempo_box.set_text("97");
  frame().tempo_box.on_key_up(0, 0);
  EXPECT_TRUE(app.reg.Score_Changed);
}

TEST_F(ViewCommands, GotoPageShowsAPageOfTheScoreWithItsFirstBar) {
  struct Case {
    std::string answer;
    int page;             // -1: nothing moves
    std::string message;  // what the user is told, when anything
  };
  const std::string pages = " in this score: its pages are 1 to 3.";
  // The user counts pages from 1, Current_Page from 0. The halves fit rounding to the even number
  // after 1 is taken off: 1.5 leaves 0.5 and goes to 0, 2.5 leaves 1.5 and goes to 2. An empty
  // answer moves nothing and shows no message, and the last answer is too large for 32 bits yet is
  // reported like any other page out of range.
  for (const Case& c :
       {Case{"2", 1}, Case{"3", 2}, Case{"1", 0}, Case{"1.5", 0}, Case{"2.5", 2},
        Case{"4", -1, "There is no page 4" + pages}, Case{" 0 ", -1, "There is no page 0" + pages},
        Case{"", -1}, Case{"x", -1, "There is no page x" + pages},
        Case{"99999999999", -1, "There is no page 99999999999" + pages}}) {
    SCOPED_TRACE(c.answer);
    app.reg.Current_Page = 1;
    app.reg.Current_Bar = 5;
    drawn = 0;
    linked.clear();
    // Drops the dialogs of the case before, so that front() is this case's question. The answer
    // has to be queued before the click, because the command asks for it while the click runs.
    t.dialogs.forget();
    t.dialogs.answer_input(c.answer);
    item("Gto_Pge").click();
    EXPECT_EQ(t.dialogs.asked().front().text, "Enter Page Number");
    // Each box the command shows is named by the command, not by the program.
    for (const ui::AskedDialog& asked : t.dialogs.asked()) EXPECT_EQ(asked.title, "Goto Page");
    // A refused page leaves the page and bar set above; an accepted one always lands on bar 1,
    // with one drawing and one move of the braille caret.
    EXPECT_EQ(app.reg.Current_Page, c.page < 0 ? 1 : c.page);
    EXPECT_EQ(app.reg.Current_Bar, c.page < 0 ? 5 : 1);
    EXPECT_EQ(drawn, c.page < 0 ? 0 : 1);
    EXPECT_EQ(linked, c.page < 0 ? std::vector<int>{} : std::vector<int>{1});
    EXPECT_EQ(t.dialogs.messages(),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
  // A score of one page says so.
  app.score.Last_Page = 0;
  t.dialogs.forget();
  t.dialogs.answer_input("2");
  item("Gto_Pge").click();
  EXPECT_EQ(t.dialogs.messages(),
            std::vector<std::string>{"There is no page 2 in this score: its only page is 1."});
}

TEST_F(ViewCommands, GotoBarShowsTheBarsPageScrolledToItsLineAndHalf) {
  // A multi-measure rest of 4 measures in absolute bar 13: bars 14 on print 3 higher.
  app.score.Bar_Number_Offset.redim({24});
  // A printed number is the absolute bar plus its offset plus the starting number less 1. With
  // start 1, absolute bar 14 prints as 17, and the numbers 14 to 16 fall within the rest, so they
  // lead to absolute bar 13, which is bar 5 of page 1.
  for (int bar = 14; bar <= 24; ++bar) app.score.Bar_Number_Offset(bar) = 3;
  // A page of -1 marks a number outside the score. The other fields give the place reached: page
  // from 0, bar from 1, whether the view stands at the right end, and the vertical scroll value.
  struct Case {
    std::string answer, start = "1";
    int page = -1, bar = 0;
    bool right = false;
    int vertical = 0;
  };
  // Bars 1 .. 8 of a page stand on system lines 0 .. 3 (vertical_scroll_bar runs to 440).
  for (const Case& c :
       {Case{"9", "1", 1, 1, false, 0}, Case{"10", "1", 1, 2, true, 0}, Case{"13", "1", 1, 5, false, 220},
        Case{"8", "1", 0, 8, true, 330}, Case{"1", "1", 0, 1, false, 0}, Case{"", "1", 0, 1, true, 0},
        Case{"14", "1", 1, 5, false, 220}, Case{"16", "1", 1, 5, false, 220},
        Case{"17", "1", 1, 6, true, 220}, Case{"13", "5", 1, 1, false, 0}, Case{"28", "1", -1},
        Case{"99", "1", -1}, Case{"32", "5", -1}}) {
    SCOPED_TRACE(testing::Message() << c.answer << " from " << c.start);
    app.settings_dialog.start_bar_number_box.set_text(c.start);
    app.reg.Current_Page = 2;
    app.reg.Current_Bar = 7;
    app.notation_window.horizontal_scroll_bar.set_value(app.notation_window.horizontal_scroll_bar.min());
    app.notation_window.vertical_scroll_bar.set_value(app.notation_window.vertical_scroll_bar.min());
    // Neither 0, 220 nor 330, so every vertical value expected of an accepted bar must come from
    // the command, and a refusal must leave 110 standing.
    app.notation_window.vertical_scroll_bar.set_value(110);
    linked.clear();
    t.dialogs.forget();
    t.dialogs.answer_input(c.answer);
    item("Gto_Bar").click();
    EXPECT_EQ(t.dialogs.asked().front().text, "Enter Bar Number");
    for (const ui::AskedDialog& asked : t.dialogs.asked()) EXPECT_EQ(asked.title, "Goto Bar");
    if (c.page < 0) {
      // 24 bars, the last printed 3 higher after the rest, counted from the starting number.
      const int first = std::stoi(c.start);
      EXPECT_EQ(t.dialogs.messages(),
                std::vector<std::string>{"There is no bar " + c.answer + " in this score: its bars are " +
                                         c.start + " to " + std::to_string(26 + first) + "."});
      EXPECT_EQ(app.reg.Current_Page, 2);
      EXPECT_EQ(app.reg.Current_Bar, 7);
      EXPECT_EQ(app.notation_window.vertical_scroll_bar.value(), 110);
      EXPECT_TRUE(linked.empty());
      continue;
    }
    EXPECT_EQ(app.reg.Current_Page, c.page);
    EXPECT_EQ(app.reg.Current_Bar, c.bar);
    EXPECT_EQ(app.notation_window.horizontal_scroll_bar.value(), c.right ? 100 : 0);
    EXPECT_EQ(app.notation_window.vertical_scroll_bar.value(), c.vertical);
    EXPECT_EQ(linked, std::vector<int>{c.bar});
    EXPECT_TRUE(t.dialogs.messages().empty());
  }
}

// The bar asked for is counted from the score's own first bar number, as a score file read gives
// it, whatever the settings dialog's box still shows.
TEST_F(ViewCommands, GotoBarCountsFromTheScoresFirstBarNumber) {
  app.settings_dialog.start_bar_number_box.set_text("1");
  // Set after the box, so the two disagree when the bar is asked for. Counted from 5, bar 13 is
  // absolute bar 9, the first of page 1; counted from the box's 1 it would be bar 5 of that page.
  app.doc.First_Bar_Number = "5";
  t.dialogs.answer_input("13");
  item("Gto_Bar").click();
  EXPECT_EQ(app.reg.Current_Page, 1);
  EXPECT_EQ(app.reg.Current_Bar, 1);
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(ViewCommands, ScoreBrailleAndBothArrangeTheDocumentWindows) {
  app.notation_window.show();
  item("Braille").click();
  EXPECT_FALSE(app.notation_window.visible());
  EXPECT_TRUE(app.braille_window.visible());
  EXPECT_EQ(app.braille_window.window_state(), ui::WindowState::Maximized);

  item("Score").click();
  EXPECT_TRUE(app.notation_window.visible());
  EXPECT_FALSE(app.braille_window.visible());
  EXPECT_EQ(app.notation_window.window_state(), ui::WindowState::Maximized);

  // With the braille window hidden by the Score entry, both windows are now out of sight, so Tile
  // has to show each of them.
  app.notation_window.hide();
  // Taken just before the click, so that the check counts only the request made by Tile.
  const int arranged = frame().arrange_requests();
  item("Tile").click();
  EXPECT_TRUE(app.notation_window.visible());
  EXPECT_TRUE(app.braille_window.visible());
  EXPECT_EQ(app.notation_window.focused(), &app.notation_window.stave_views(0));
  EXPECT_EQ(frame().arrange_requests(), arranged + 1);
  EXPECT_EQ(frame().arrangement(), ui::Arrangement::TileHorizontal);
}

}  // namespace
}  // namespace vellora
