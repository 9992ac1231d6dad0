/*
 * Checks how the notation window scrolls, lays out its bars and page buttons, turns pages, queues
 * redraws and adds pages. Tests lay out stave pictures of a chosen size, set a scroll value or
 * call a handler, then read the places of the pictures back in pixels. A change of size is
 * followed by setting a scroll value or calling on_resize, which brings the bars up to date. Cases
 * that need a clean start build their own application, so no scroll value or redraw request
 * carries over between them.
 */
#include "windows/notation/notation_window.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/test_app.h"
#include "windows/notation/stave_views.h"

namespace vellora {
namespace {

constexpr int kPx = ui::kTwipsPerPixel;

// A window of `width` by `height` pixels showing `pictures` stave pictures of `picture_width` by
// `picture_height` pixels, one below the other.
void show_pictures(Application& app, int pictures, int picture_width, int picture_height, int width,
                   int height) {
  // The height setting has to agree with the geometry given below, because the window's band and
  // scroll range are worked out for pictures of this height.
  app.settings.Pic_Height = static_cast<int16_t>(picture_height);
  app.notation_draw.Stave_Pictures = static_cast<int16_t>(pictures);
  for (int i = 0; i < pictures; ++i) {
    // Some pictures may be loaded already, when the helper is called twice in a test or after the
    // staves were defined, so only the absent ones are loaded.
    if (!app.notation_window.stave_views.loaded(i)) app.notation_window.stave_views.load(i);
    // The tops leave out the band above the first picture; the pictures move under it when a
    // scroll value is next set.
    app.notation_window.stave_views(i).set_geometry(
        {0, i * picture_height * kPx, picture_width * kPx, picture_height * kPx});
  }
  app.notation_window.set_inner_size(width * kPx, height * kPx);
}

// Groups what the bar reports so that one comparison covers it all, through the defaulted
// operator==.
struct BarRange {
  bool visible;
  int max, small_change, large_change;
  bool operator==(const BarRange&) const = default;
};

BarRange range_of(const ui::ScrollBar& bar) {
  return {bar.visible(), bar.max(), bar.small_change(), bar.large_change()};
}

std::vector<int> lefts(Application& app) {
  std::vector<int> found;
  // Only the pictures in use are read. Pictures loaded earlier may outnumber them after a second
  // call of show_pictures.
  for (int i = 0; i < app.notation_draw.Stave_Pictures; ++i)
    found.push_back(app.notation_window.stave_views(i).geometry().left / kPx);
  return found;
}

std::vector<int> tops(Application& app) {
  std::vector<int> found;
  for (int i = 0; i < app.notation_draw.Stave_Pictures; ++i)
    found.push_back(app.notation_window.stave_views(i).geometry().top / kPx);
  return found;
}

TEST(NotationWindowScroll, HorizontalRangeFollowsHowFarThePicturesOverhangTheWindow) {
  struct Case {
    int picture_width, window_width, value;
    BarRange range;
    int left;
  };
  // The maximum is the picture width less the window width. The small step is a hundredth of it
  // and the large step a tenth, each at least 1: an overhang of 4000 gives 40 and 400, one of 50
  // gives 1 and 5, one of 1 gives 1 and 1.
  for (const Case& c :
       {Case{1100, 1000, 30, {true, 100, 1, 10}, -30}, Case{1050, 1000, 50, {true, 50, 1, 5}, -50},
        Case{1001, 1000, 1, {true, 1, 1, 1}, -1}, Case{5000, 1000, 4000, {true, 4000, 40, 400}, -4000}}) {
    SCOPED_TRACE(c.picture_width);
    test::TestApp t;
    Application& app = t.app;
    show_pictures(app, 3, c.picture_width, 110, c.window_width, 500);
    app.notation_window.horizontal_scroll_bar.set_value(0);  // brings the range up to date
    app.notation_window.horizontal_scroll_bar.set_value(c.value);
    EXPECT_EQ(range_of(app.notation_window.horizontal_scroll_bar), c.range);
    EXPECT_EQ(lefts(app), std::vector<int>(3, c.left));
  }
}

TEST(NotationWindowScroll, AWindowWiderThanThePicturesHidesTheBarAndShowsThePicturesWhole) {
  test::TestApp t;
  Application& app = t.app;
  show_pictures(app, 2, 1100, 110, 1000, 500);
  app.notation_window.horizontal_scroll_bar.set_value(0);
  app.notation_window.horizontal_scroll_bar.set_value(80);
  ASSERT_EQ(lefts(app), (std::vector<int>{-80, -80}));

  // At 1100 the window is exactly as wide as the pictures, which already counts as fitting.
  for (int width : {1100, 1400}) {
    SCOPED_TRACE(width);
    app.notation_window.set_inner_size(width * kPx, 500 * kPx);
    // Gives the bar its own value again, so that it measures the new width without being scrolled
    // by the test.
    app.notation_window.horizontal_scroll_bar.set_value(app.notation_window.horizontal_scroll_bar.value());
    EXPECT_FALSE(app.notation_window.horizontal_scroll_bar.visible());
    EXPECT_EQ(lefts(app), (std::vector<int>{0, 0}));
  }
  // Narrowed again, the bar comes back from its start.
  app.notation_window.set_inner_size(1000 * kPx, 500 * kPx);
  // The pictures must stand at 0 here, not at the -80 they had before the window was widened.
  app.notation_window.horizontal_scroll_bar.set_value(app.notation_window.horizontal_scroll_bar.min());
  EXPECT_EQ(range_of(app.notation_window.horizontal_scroll_bar), (BarRange{true, 100, 1, 10}));
  EXPECT_EQ(lefts(app), (std::vector<int>{0, 0}));
}

// The wheel scrolls the page down and across half a stave view a notch (a fine wheel by parts of
// one), never beyond either end, and a bar that is hidden (the pictures fit) does not scroll.
TEST(NotationWindowScroll, TheWheelScrollsDownAndAcrossAsFarAsTheBarsReach) {
  test::TestApp t;
  Application& app = t.app;
  show_pictures(app, 10, 1100, 110, 1000, 500);
  NotationWindow& w = app.notation_window;
  w.horizontal_scroll_bar.set_value(0);
  w.vertical_scroll_bar.set_value(0);
  // Stops the test if no handler is set, before the loop calls it.
  ASSERT_TRUE(w.on_mouse_wheel);
  struct Step {
    double down, right;
    int top, left;  // of the first picture, in pixels
  };
  // The steps build on each other, since nothing is reset between them. One notch is 55 pixels: 1
  // and then 2 notches scroll to 165, half a notch back gives 137.5, rounded to 138. Across, five
  // notches from 55 would pass the overhang of 100 and stop there, and 0.2 back takes off 11,
  // leaving 89.
  const int band = w.top_band();  // 55: half a stave view
  for (const Step& s :
       {Step{1, 0, band - 55, 0}, Step{2, 0, band - 165, 0}, Step{-0.5, 0, band - 138, 0},
        Step{0, 1, band - 138, -55}, Step{0, 5, band - 138, -100}, Step{0, -0.2, band - 138, -89},
        Step{-100, 0, band, -89}, Step{100, 0, band - 1100, -89}}) {
    SCOPED_TRACE(testing::Message() << s.down << " " << s.right);
    w.on_mouse_wheel(s.down, s.right);
    EXPECT_EQ(tops(app).front(), s.top);
    EXPECT_EQ(lefts(app).front(), s.left);
  }
  // Pictures the window shows whole have no bar to scroll.
  show_pictures(app, 2, 900, 110, 1000, 500);
  // Setting both values brings the bars up to date for the smaller pictures, which hides them
  // before the wheel is turned.
  w.horizontal_scroll_bar.set_value(0);
  w.vertical_scroll_bar.set_value(0);
  w.on_mouse_wheel(3, 3);
  EXPECT_EQ(tops(app), (std::vector<int>{band, band + 110}));
  EXPECT_EQ(lefts(app), (std::vector<int>{0, 0}));
}

// The range is the pictures' height; the band above the first and the one below the last, each half
// a picture high, take room in the window too.
TEST(NotationWindowScroll, VerticalRangeIsTheWholeHeightOfThePictures) {
  struct Case {
    int pictures, height, window_height, value;
    BarRange range;
  };
  // The bar shows while the pictures and both bands are higher than the window. Four pictures of
  // 110 with two bands of 55 need 550 pixels, so 549 shows the bar and 550 hides it. The steps are
  // again a hundredth and a tenth of the maximum: 4 and 44 of 440.
  for (const Case& c :
       {Case{10, 110, 600, 200, {true, 1100, 11, 110}}, Case{4, 110, 549, 440, {true, 440, 4, 44}},
        Case{4, 110, 550, 0, {false, 0, 0, 0}}, Case{2, 50, 600, 0, {false, 0, 0, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.pictures << " x " << c.height << " in " << c.window_height);
    test::TestApp t;
    Application& app = t.app;
    show_pictures(app, c.pictures, 1100, c.height, 1200, c.window_height);
    app.notation_window.vertical_scroll_bar.set_value(0);
    // For a hidden bar only its visibility is checked; its steps and maximum are left open.
    if (c.range.visible) {
      app.notation_window.vertical_scroll_bar.set_value(c.value);
      EXPECT_EQ(range_of(app.notation_window.vertical_scroll_bar), c.range);
    } else {
      EXPECT_FALSE(app.notation_window.vertical_scroll_bar.visible());
    }
    std::vector<int> expected;
    // A scroll value moves every picture up by as many pixels: the first of the four, at value
    // 440, stands at 55 - 440 = -385.
    for (int i = 0; i < c.pictures; ++i) expected.push_back(c.height / 2 + i * c.height - c.value);
    EXPECT_EQ(tops(app), expected);
  }
}

TEST(NotationWindowScroll, ThirdPictureAtValue200StandsAt185UnderTheBand) {
  test::TestApp t;
  Application& app = t.app;
  show_pictures(app, 10, 1100, 110, 1000, 600);
  app.notation_window.vertical_scroll_bar.set_value(200);
  // Index 3 has three pictures of 110 above it: 55 + 330 - 200 = 185.
  EXPECT_EQ(app.notation_window.stave_views(3).geometry().top, 185 * kPx);
  // Scrolling back to the top puts every picture at its own place, under the band above the first.
  app.notation_window.vertical_scroll_bar.set_value(0);
  EXPECT_EQ(tops(app), (std::vector<int>{55, 165, 275, 385, 495, 605, 715, 825, 935, 1045}));
}

TEST(NotationWindowResize, PlacesTheBarsAlongTheEdgesAndThePageButtonsBelowTheVerticalBar) {
  struct Case {
    int width, height, pictures;
    bool vertical_visible;
  };
  // Five pictures with their bands need 660 pixels, so 659 and 660 stand on either side of the
  // limit. The bars are placed in every case, whether or not the vertical one shows.
  for (const Case& c : {Case{1000, 600, 10, true}, Case{1000, 659, 5, true}, Case{1000, 660, 5, false},
                        Case{700, 1200, 12, true}, Case{700, 1200, 4, false}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.pictures);
    test::TestApp t;
    Application& app = t.app;
    show_pictures(app, c.pictures, 1100, 110, c.width, c.height);
    app.notation_window.on_resize();
    NotationWindow& f = app.notation_window;
    const int button = 17;  // 255 twips
    EXPECT_EQ(f.horizontal_scroll_bar.geometry(),
              (ui::Geometry{0, (c.height - 17) * kPx, (c.width - button) * kPx, 17 * kPx}));
    // Leaves room for both page buttons: in a window 600 high the bar ends at 566, the previous
    // button covers 566 to 583 and the next button 583 to 600, in the corner beside the horizontal
    // bar.
    const int bar_height = c.height - 17 - button;
    EXPECT_EQ(f.vertical_scroll_bar.geometry(),
              (ui::Geometry{(c.width - 17) * kPx, 0, 17 * kPx, bar_height * kPx}));
    // The 255 is in twips already, so it is not multiplied by kPx as the pixel values are.
    EXPECT_EQ(f.previous_page_button.geometry(),
              (ui::Geometry{(c.width - 17) * kPx, bar_height * kPx, 255, 255}));
    EXPECT_EQ(f.next_page_button.geometry(),
              (ui::Geometry{(c.width - 17) * kPx, bar_height * kPx + 255, 255, 255}));
    EXPECT_EQ(f.vertical_scroll_bar.visible(), c.vertical_visible);
  }
}

TEST(NotationWindowResize, AWindowTooSmallForTheButtonsKeepsTheLayoutItHad) {
  // Two buttons take 34 pixels, so at a height of 34 nothing is left for the vertical bar. A width
  // of 34 is refused as well, and either one alone is enough to keep the old layout.
  for (auto [width, height] : {std::pair{34, 600}, std::pair{1000, 34}, std::pair{0, 0}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    test::TestApp t;
    Application& app = t.app;
    NotationWindow& f = app.notation_window;
    show_pictures(app, 4, 1100, 110, 1000, 600);
    // Lays the window out at a usable size first, so there is a real layout to compare with after
    // the window shrinks.
    f.on_resize();
    const ui::Geometry h = f.horizontal_scroll_bar.geometry(), v = f.vertical_scroll_bar.geometry(),
                       c1 = f.next_page_button.geometry(), c2 = f.previous_page_button.geometry();
    f.set_inner_size(width * kPx, height * kPx);
    f.on_resize();
    EXPECT_EQ(f.horizontal_scroll_bar.geometry(), h);
    EXPECT_EQ(f.vertical_scroll_bar.geometry(), v);
    EXPECT_EQ(f.next_page_button.geometry(), c1);
    EXPECT_EQ(f.previous_page_button.geometry(), c2);
  }
}

TEST(NotationWindowPages, PageButtonsTurnPagesWithinTheScoreAndAlwaysRedraw) {
  struct Case {
    int start;
    bool next;
    int shown;
  };
  // A score of pages 0 .. 2.
  for (const Case& c : {Case{1, true, 2}, Case{2, true, 2}, Case{1, false, 0}, Case{0, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.start << (c.next ? " next" : " previous"));
    test::TestApp t;
    Application& app = t.app;
    test::make_empty_score(app, 1, 4, 2);
    app.reg.Current_Page = static_cast<int16_t>(c.start);
    int drawn = 0;
    app.notation_window.draw_page = [&] { ++drawn; };
    (c.next ? app.notation_window.next_page_button : app.notation_window.previous_page_button).click();
    EXPECT_EQ(app.reg.Current_Page, c.shown);
    // The application is new in each case, so a list of one entry means the click made exactly one
    // request.
    EXPECT_EQ(app.notation_window.page_redraws(), std::vector<int16_t>{static_cast<int16_t>(c.shown)});
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(app.score.Last_Page, 2) << "no page is made";
  }
}

// The editor's new page, asked for with the cursor on the first beat of the last bar: a clef
// change later in that bar still opens the new page.
TEST(NotationWindowRedraws, KeepOnlyTheLatestRequestsOfEachSort) {
  test::TestApp t;
  Application& app = t.app;
  test::make_empty_score(app, 1, 20);
  Notation_DefineStaves(app.stave_views_context());
  // With drawing replaced by empty functions, the requests can name pages 0 to 6 whether or not
  // the score holds them.
  app.notation_window.draw_page = [] {};
  app.notation_window.draw_bar = [] {};
  // Far more requests than are kept. Page and bar run through cycles of different length, so the
  // entries tell which requests they came from.
  for (int i = 0; i < 10000; ++i) {
    app.reg.Current_Page = static_cast<int16_t>(i % 7);
    app.reg.Draw_Bar = static_cast<int16_t>(i % 20 + 1);
    app.notation_window.request_page_redraw();
    app.notation_window.request_bar_redraw();
  }
  ASSERT_EQ(app.notation_window.page_redraws().size(), NotationWindow::kRedrawsKept);
  ASSERT_EQ(app.notation_window.bar_redraws().size(), NotationWindow::kRedrawsKept);
  // The newest request stands last: 9999 % 7 is page 3, and the bar request made with it names bar
  // 9999 % 20 + 1 = 20. The oldest one kept is number 10000 less kRedrawsKept.
  EXPECT_EQ(app.notation_window.page_redraws().back(), 9999 % 7);
  EXPECT_EQ(app.notation_window.page_redraws().front(),
            static_cast<int16_t>((10000 - NotationWindow::kRedrawsKept) % 7));
  EXPECT_EQ(app.notation_window.bar_redraws().back(),
            (NotationWindow::BarRedraw{9999 % 7, 0, 9999 % 20 + 1}));
}

TEST(NotationWindowNewPage, OpensWithTheClefAtTheEndOfThePageBeforeAndShowsIt) {
  test::TestApp t;
  Application& app = t.app;
  test::make_empty_score(app, 2, 8);  // 4 bars per stave and page
  test::add_event(app, 0, 1, 4,
                  ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 3, .Value = ClefCode::Treble});
  // Stave 1 opens in the bass clef, so the treble clef expected on its new page can only come from
  // the change in bar 4.
  app.score.event(0, 1, 1, 1).Value = ClefCode::Bass;
  app.reg.Current_Bar = 4;
  app.reg.Current_Stave = 1;
  // The cursor stands before the change at beat 3. The clef carried over is the one at the end of
  // the page, not the one at the cursor.
  app.reg.pending.Beat = 1;

  app.notation_window.Make_New_Page();

  EXPECT_EQ(app.score.Last_Page, 1);
  EXPECT_EQ(app.reg.Current_Page, 1);
  EXPECT_EQ(app.score.event(1, 0, 1, 1).Value, ClefCode::Treble);
  EXPECT_EQ(app.score.event(1, 1, 1, 1).Value, ClefCode::Treble) << "the change at beat 3 of the last bar";
  EXPECT_EQ(app.reg.pending.Beat, 1);
  EXPECT_EQ(app.notation_window.page_redraws(), std::vector<int16_t>{1});
}

TEST(NotationWindowNewPage, GrowsEveryTableByOnePageAndKeepsWhatThePagesBeforeHeld) {
  test::TestApp t;
  Application& app = t.app;
  test::make_empty_score(app, 2, 20);  // 10 bars per stave and page
  ScoreTables& s = app.score;
  s.event(0, 0, 1, 1).Value = ClefCode::Alto;
  // Only stave 1 gets this key event, yet both staves of the new page are expected to open with
  // -3.
  s.event(0, 1, 1, 2).Value = -3;
  // Every bar of the new page takes over this whole entry, so its values are chosen to differ from
  // a plain 4/4 bar at tempo 120.
  s.Bar_Table(10) = BarInfo{time_sig_word(3, 4), 96, 7680, -3};
  s.Lyric_Text(1, 4) = "la";
  s.Braille_Bars(0, 0, 2) = "#c";
  test::add_event(app, 0, 0, 2, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
  show_pictures(app, 10, 1100, 110, 1000, 600);
  // Scrolls away from the top, so that the 0 expected at the end shows that the new page resets
  // it.
  app.notation_window.vertical_scroll_bar.set_value(500);
  // Read before the page is made: each event of the new page must have a higher id than this.
  const int32_t last_id = s.Last_Event_Id;

  app.notation_window.Make_New_Page();

  EXPECT_EQ(s.Last_Page, 1);
  EXPECT_EQ(app.reg.Current_Page, 1);
  // Checked with an assertion because the loop after it reads up to bar 20, two pages of 10 bars.
  ASSERT_EQ(s.Bar_Table.upper(), 20);
  for (int bar = 11; bar <= 20; ++bar) EXPECT_EQ(s.Bar_Table(bar), s.Bar_Table(10)) << bar;
  ASSERT_EQ(s.Lyric_Text.bounds()[1], 20);
  EXPECT_EQ(s.Lyric_Text(1, 4), "la");
  for (int page = 0; page <= 1; ++page)
    for (int stave = 0; stave < 2; ++stave)
      for (int bar = 0; bar <= 10; ++bar) EXPECT_EQ(s.Braille_Bars(page, stave, bar), "");
  // Unlike the braille text, which is emptied on both pages, the events of page 0 stay as they
  // were.
  EXPECT_EQ(s.count(0, 0, 2), 1);
  EXPECT_EQ(s.event(0, 0, 2, 1).Value, 60);

  std::set<int32_t> ids;
  for (int stave = 0; stave < 2; ++stave) {
    SCOPED_TRACE(stave);
    // A new page opens each stave with a clef, a key and a time signature, in this order, and
    // leaves its other bars empty.
    ASSERT_EQ(s.count(1, stave, 1), 3);
    EXPECT_EQ(s.event(1, stave, 1, 1).Kind, EventKind::Clef);
    EXPECT_EQ(s.event(1, stave, 1, 1).Value, s.event(0, stave, 1, 1).Value);
    EXPECT_EQ(s.event(1, stave, 1, 2).Kind, EventKind::KeySig);
    EXPECT_EQ(s.event(1, stave, 1, 2).Value, -3) << "the key in force at the end of page 0";
    EXPECT_EQ(s.event(1, stave, 1, 3).Kind, EventKind::TimeSig);
    for (int bar = 2; bar <= 10; ++bar) EXPECT_EQ(s.count(1, stave, bar), 0) << bar;
    // The insert fails for an id seen before, and the set is shared by both staves, so all six new
    // events need different ids. The locator must lead from each id back to its page, stave, bar
    // and slot.
    for (int16_t slot = 1; slot <= 3; ++slot) {
      const int32_t id = s.event(1, stave, 1, slot).EventId;
      EXPECT_GT(id, last_id);
      EXPECT_TRUE(ids.insert(id).second) << "ids are not shared";
      EXPECT_EQ(s.Event_Locator(id), (EventLocation{1, static_cast<int16_t>(stave), 1, slot}));
    }
  }
  // The new page is shown from its top.
  EXPECT_EQ(app.notation_window.vertical_scroll_bar.value(), 0);
  EXPECT_EQ(app.notation_window.stave_views(3).geometry().top, (55 + 330) * kPx);
  EXPECT_EQ(app.notation_window.page_redraws(), std::vector<int16_t>{1});
}

// A page more would make a score the score file refuses as too large: it is not made and the
// score keeps its pages.
TEST(NotationWindowNewPage, APageThatWouldMakeTheScoreTooLargeToLoadIsNotMade) {
  test::TestApp t;
  Application& app = t.app;
  // One stave of 31,000 bars a page: two pages fill 4,092,132 of the score file's 4,194,304 cells.
  test::make_empty_score(app, 1, 31000);
  // The first new page still fits. It leaves 102,172 cells, far fewer than the roughly two million
  // that one more page would take.
  ASSERT_TRUE(app.notation_window.Make_New_Page());
  // Taken after the page that succeeded, so the checks below compare only against what the refused
  // call might have changed.
  const int32_t last_id = app.score.Last_Event_Id;
  const auto bounds = app.score.Score.bounds();
  EXPECT_FALSE(app.notation_window.Make_New_Page());
  EXPECT_EQ(app.score.Last_Page, 1);
  EXPECT_EQ(app.reg.Current_Page, 1);
  EXPECT_EQ(app.score.Score.bounds(), bounds);
  EXPECT_EQ(app.score.Last_Event_Id, last_id);
  // The single entry comes from the first call; a refused page asks for no redraw.
  EXPECT_EQ(app.notation_window.page_redraws(), std::vector<int16_t>{1});
}

}  // namespace
}  // namespace vellora
