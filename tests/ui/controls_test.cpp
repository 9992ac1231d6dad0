/*
 * Checks what window controls do when code or a user sets them: which handlers run, which
 * observers are told, and which values fail. Each test builds its own form, so no state passes
 * between tests. It hangs counters or event lists on the handlers and subscriptions, drives the
 * controls by direct calls, then compares what was recorded. Handlers are the program's own
 * reactions, while observers hear of property changes, so the two are counted apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/buttons.h"
#include "ui/control_array.h"
#include "ui/list_box.h"
#include "ui/picture_box.h"
#include "ui/scroll_bar.h"
#include "ui/text_box.h"
#include "ui/timer.h"
#include "ui/toolbar.h"
#include "ui/window.h"

namespace vellora::ui {
namespace {

// The controls are members handed the form as their parent, so the window part exists before they
// are made. Handlers start empty, and each test sets just the ones it watches.
class TestForm : public Window {
 public:
  TestForm() : Window("TestForm") {}
  TextBox Text1{this, "Text1"};
  CheckBox Check1{this, "Check1"};
  // Option1 and Option2 share the group "port", and Option3 stands alone in "format", so one form
  // can show both exclusion within a group and independence between groups.
  OptionButton Option1{this, "Option1", "port"};
  OptionButton Option2{this, "Option2", "port"};
  OptionButton Option3{this, "Option3", "format"};
  ComboBox Combo1{this, "Combo1"};
  ScrollBar HScroll1{this, "HScroll1", ScrollBar::Orientation::Horizontal};
  PictureBox Picture1{this, "Picture1"};
};

TEST(SetFromCode, RunsTheHandlerExceptForATextBoxGivenItsOwnText) {
  TestForm f;
  int text_changes = 0, check_clicks = 0, combo_clicks = 0, scroll_changes = 0;
  f.Text1.on_change = [&] { ++text_changes; };
  f.Check1.on_click = [&] { ++check_clicks; };
  f.Combo1.on_click = [&] { ++combo_clicks; };
  f.HScroll1.on_change = [&] { ++scroll_changes; };

  f.Text1.set_text("12");
  // The second write of "12" finds the text already there, so the count stays at 1; emptying the
  // box afterwards is a change like any other.
  f.Text1.set_text("12");
  EXPECT_EQ(text_changes, 1);
  f.Text1.set_text("");
  EXPECT_EQ(text_changes, 2);

  f.Check1.set_value(1);
  // Unlike the text box, a check box runs its handler on each set, even when the value stays 1.
  f.Check1.set_value(1);
  EXPECT_EQ(check_clicks, 2);
  EXPECT_EQ(f.Check1.value(), 1);

  f.Combo1.add_item("Keyboard.sty");
  f.Combo1.add_item("User.sty");
  f.Combo1.set_list_index(1);
  f.Combo1.set_list_index(1);
  EXPECT_EQ(combo_clicks, 2);
  EXPECT_EQ(f.Combo1.text(), "User.sty");

  // Setting the range must not run the change handler here: the two expected changes are the two
  // set_value calls below, the second of which repeats the value.
  f.HScroll1.set_range(0, 10);
  f.HScroll1.set_value(4);
  f.HScroll1.set_value(4);
  EXPECT_EQ(scroll_changes, 2);
}

TEST(SetFromCode, AHandlerThatReEntersItselfDoesSo) {
  TestForm f;
  int depth = 0;
  // The box must hold the new text before its handler runs. Setting "20" enters at depth 1, which
  // sets "16" and enters again at depth 2; there the text is no longer "20", so the recursion
  // ends.
  f.Text1.on_change = [&] {
    ++depth;
    if (f.Text1.text() == "20") f.Text1.set_text("16");  // a box that limits its own value
  };
  f.Text1.set_text("20");
  EXPECT_EQ(f.Text1.text(), "16");
  EXPECT_EQ(depth, 2);
}

TEST(OptionButtons, OneValuePerGroup) {
  TestForm f;
  std::vector<std::string> clicked;
  f.Option1.on_click = [&] { clicked.push_back("1"); };
  f.Option2.on_click = [&] { clicked.push_back("2"); };
  f.Option3.set_value(true);
  f.Option1.set_value(true);
  // Clicking Option2 turns Option1 off without running Option1's handler, which is why the list
  // below holds a single "1".
  f.Option2.click();
  EXPECT_FALSE(f.Option1.value());
  EXPECT_TRUE(f.Option2.value());
  EXPECT_TRUE(f.Option3.value());  // another group is untouched
  EXPECT_EQ(clicked, (std::vector<std::string>{"1", "2"}));
}

TEST(Controls, OutOfRangeValuesAreFailures) {
  TestForm f;
  f.HScroll1.set_range(1, 5);
  EXPECT_THROW(f.HScroll1.set_value(6), Failure);
  // The list is still empty, so even index 0 is out of range, whereas -1 means no selection and is
  // accepted.
  EXPECT_THROW(f.Combo1.set_list_index(0), Failure);
  EXPECT_THROW((void)f.Combo1.list(0), Failure);
  EXPECT_NO_THROW(f.Combo1.set_list_index(-1));
}

TEST(Controls, ObserversHearPropertyChanges) {
  TestForm f;
  int heard = 0;
  const int token = f.Check1.subscribe([&](const Control&) { ++heard; });
  f.Check1.set_caption("MIDI Out");
  f.Check1.set_enabled(false);
  f.Check1.set_enabled(false);  // no change, nothing to hear
  // One call for the caption and one for the first disabling; the repeated disabling adds none.
  EXPECT_EQ(heard, 2);
  f.Check1.unsubscribe(token);
  f.Check1.set_caption("Other");
  EXPECT_EQ(heard, 2);
}

// Each setter tells the front end of a change once: setting the value held already is no change.
TEST(Controls, ASetterGivenTheValueItHoldsTellsNoObserver) {
  struct Case {
    const char* property;
    void (*set)(TestForm&);
  };
  // Each value must differ from what a fresh form holds, or the first set would be no change and
  // the count would stay at 0.
  const Case cases[] = {
      {"caption", [](TestForm& f) { f.Check1.set_caption("MIDI Out"); }},
      {"geometry",
       [](TestForm& f) {
         f.Text1.set_geometry({120, 240, 1095, 375});
       }},
      {"font",
       [](TestForm& f) {
         f.Text1.set_font({"Arial", 12, true, false, false});
       }},
      {"tooltip", [](TestForm& f) { f.Text1.set_tooltip("Tempo"); }},
      {"fore colour", [](TestForm& f) { f.Text1.set_fore_colour(kWhite); }},
      {"window state", [](TestForm& f) { f.set_window_state(WindowState::Maximized); }},
      {"mouse pointer", [](TestForm& f) { f.set_mouse_pointer(MousePointer::Hourglass); }},
      {"stays on top", [](TestForm& f) { f.set_stays_on_top(true); }},
      // A page drawn again gives its pictures the scale they have.
      {"picture scale", [](TestForm& f) { f.Picture1.set_scale(1324, 1400); }},
      {"picture scale height", [](TestForm& f) { f.Picture1.set_scale(0, 1400); }},
  };
  for (const Case& c : cases) {
    TestForm f;
    int heard = 0;
    // These are the controls the cases write to. A case for another control needs it added here,
    // or its change would go unheard.
    for (Control* control : {static_cast<Control*>(&f), static_cast<Control*>(&f.Check1),
                             static_cast<Control*>(&f.Text1), static_cast<Control*>(&f.Picture1)})
      control->subscribe([&](const Control&) { ++heard; });
    c.set(f);
    c.set(f);
    EXPECT_EQ(heard, 1) << c.property;
  }
}

TEST(Window, LoadRunsOnceAndUnloadCanBeCancelled) {
  TestForm f;
  int loads = 0, activations = 0, unloads = 0;
  bool refuse = true;
  f.on_load = [&] { ++loads; };
  f.on_activate = [&] { ++activations; };
  // The handler reads refuse by reference at each unload, so the same handler first cancels and
  // later lets the window go.
  f.on_query_unload = [&](bool& cancel) { cancel = refuse; };
  f.on_unload = [&] { ++unloads; };
  EXPECT_FALSE(f.visible());
  f.show();
  f.show();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(activations, 2);
  // A cancelled unload stops before on_unload: the count is still just 1 after the second,
  // successful attempt.
  EXPECT_FALSE(f.unload());
  EXPECT_TRUE(f.visible());
  refuse = false;
  EXPECT_TRUE(f.unload());
  EXPECT_EQ(unloads, 1);
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(f.find_control("Combo1"), &f.Combo1);
}
TEST(Window, AMenuSearchFindsTheFirstEntryOfItsNameDepthFirstAlsoAfterEntriesAreAdded) {
  TestForm f;
  // The references taken here are used after more entries are added, so adding an entry must not
  // move those already in the tree.
  MenuItem& file = f.add_menu("File", "&File");
  MenuItem& open = file.add("Open", "&Open");
  MenuItem& recent = file.add("Recent", "&Recent");
  MenuItem& deep_twin = recent.add("Twin", "Twin in Recent");
  file.add("Twin", "Twin in File");
  EXPECT_EQ(f.find_menu("Open"), &open);
  // Depth first: the entry inside Recent comes before the later one of File.
  EXPECT_EQ(f.find_menu("Twin"), &deep_twin);
  EXPECT_EQ(f.find_menu("File"), &file);
  EXPECT_EQ(f.find_menu("Missing"), nullptr);

  // Entries added after a search, at every depth, are found by the next one, and one that comes
  // before an entry of its name found so far takes its place.
  MenuItem& edit = f.add_menu("Edit", "&Edit");
  // This name was searched for in vain above, so a failed search must not be remembered once the
  // entry exists.
  MenuItem& missing = edit.add("Missing", "&Missing");
  EXPECT_EQ(f.find_menu("Missing"), &missing);
  // Open comes before Recent in File, so its new Twin is now reached before the one in Recent.
  MenuItem& earlier_twin = open.add("Twin", "Twin in Open");
  EXPECT_EQ(f.find_menu("Twin"), &earlier_twin);
  MenuItem& deepest = missing.add("Deepest", "&Deepest");
  EXPECT_EQ(f.find_menu("Deepest"), &deepest);
  EXPECT_EQ(f.find_menu("Edit"), &edit);
}

TEST(Window, ActivationAndFocusAreHeardByObservers) {
  TestForm f;
  std::vector<std::string> events;
  f.on_activate = [&] { events.push_back("activate"); };
  f.on_deactivate = [&] { events.push_back("deactivate"); };
  f.Text1.on_lost_focus = [&] { events.push_back("text lost focus"); };
  // The observer reads the active flag at the moment it is told, so the list shows the flag
  // changing before observers hear, and observers hearing before the handlers run.
  f.subscribe([&](const Control&) { events.push_back(f.active() ? "heard active" : "heard inactive"); });
  f.show();
  f.deactivate();
  f.deactivate();  // not active: no handler
  f.Text1.set_focus();
  f.Check1.set_focus();
  EXPECT_EQ(f.focused(), &f.Check1);
  EXPECT_EQ(events,
            (std::vector<std::string>{"heard inactive", "heard active", "activate", "heard inactive",
                                      "deactivate", "heard inactive", "heard inactive", "text lost focus"}));
}

TEST(ScrollBar, DraggingRunsTheScrollHandlerAndTheChangeHandlerAtTheEnd) {
  TestForm f;
  std::vector<std::string> events;
  f.HScroll1.set_range(0, 10);
  f.HScroll1.on_scroll = [&] { events.push_back("scroll " + std::to_string(f.HScroll1.value())); };
  f.HScroll1.on_change = [&] { events.push_back("change " + std::to_string(f.HScroll1.value())); };
  f.HScroll1.scroll(3);
  f.HScroll1.scroll(4);
  // The value is already 4 from the drag, yet setting it still runs on_change: this is how the end
  // of a drag is reported.
  f.HScroll1.set_value(4);
  EXPECT_EQ(events, (std::vector<std::string>{"scroll 3", "scroll 4", "change 4"}));
  EXPECT_THROW(f.HScroll1.scroll(11), Failure);
}

TEST(ControlArray, ElementZeroExistsAndOthersLoadAndUnload) {
  TestForm f;
  std::vector<std::pair<const Control*, bool>> heard;
  const int token = f.subscribe_controls([&](Control& c, bool loaded) { heard.emplace_back(&c, loaded); });
  ControlArray<PictureBox> pictures(&f, "Picture1");
  heard.clear();  // element 0 is part of the declaration
  EXPECT_TRUE(pictures.loaded(0));
  EXPECT_EQ(pictures(0).index(), 0);
  pictures.load(2);
  EXPECT_EQ(pictures.upper_bound(), 2);
  EXPECT_EQ(f.find_control("Picture1", 2), &pictures(2));
  // Indices may have gaps: the upper bound is 2 while element 1 was never loaded.
  EXPECT_THROW(pictures(1), Failure);
  EXPECT_THROW(pictures.load(2), Failure);
  // Kept for its address alone, which is compared after the element has been unloaded and must not
  // be dereferenced.
  const Control* second = &pictures(2);
  pictures.unload(2);
  EXPECT_EQ(f.find_control("Picture1", 2), nullptr);
  EXPECT_THROW(pictures.unload(0), Failure);
  EXPECT_EQ(heard, (std::vector<std::pair<const Control*, bool>>{{second, true}, {second, false}}));
  // The form outlives the list its callback writes to, so the subscription ends while that list
  // still exists.
  f.unsubscribe_controls(token);
}

// Elements unloaded in any order, some loaded again: the window's list keeps every control still
// there in the order it came, and finds each by name and index.
TEST(ControlArray, TheWindowListsTheControlsLeftInOrderThroughManyUnloads) {
  TestForm f;
  const std::vector<Control*> declared = f.controls();
  ControlArray<PictureBox> pictures(&f, "Picture1");
  for (int i = 1; i <= 40; ++i) pictures.load(i);
  // This pass removes 40, 37, down to 1, and the next 2, 5, up to 38, leaving element 0 and the
  // multiples of 3 up to 39.
  for (int i = 40; i >= 1; i -= 3) pictures.unload(i);
  for (int i = 2; i <= 40; i += 3) pictures.unload(i);
  // The array ends at the highest element left.
  EXPECT_EQ(pictures.upper_bound(), 39);
  EXPECT_FALSE(pictures.loaded(40));
  EXPECT_FALSE(pictures.loaded(-1));
  pictures.load(40);
  std::vector<int> walked;
  // An element whose own index differs from its place in the array is recorded as -1, which makes
  // the comparison fail.
  pictures.for_each([&walked](int i, PictureBox& p) { walked.push_back(p.index() == i ? i : -1); });
  std::vector<int> indices{0};
  for (int i = 3; i <= 39; i += 3) indices.push_back(i);
  indices.push_back(40);
  EXPECT_EQ(walked, indices);
  EXPECT_EQ(pictures.count(), static_cast<int>(indices.size()));
  std::vector<Control*> expected = declared;
  expected.push_back(&pictures(0));
  for (int i = 3; i <= 39; i += 3) expected.push_back(&pictures(i));
  // Element 40 was loaded again after the others, so it stands last by order of arrival as well as
  // by index.
  expected.push_back(&pictures(40));
  EXPECT_EQ(f.controls(), expected);
  // The form also has a lone control named Picture1, so a search with an index must find the
  // array's element, or nothing, and not that control.
  for (int i = 0; i <= 40; ++i)
    EXPECT_EQ(f.find_control("Picture1", i), pictures.loaded(i) ? &pictures(i) : nullptr) << i;
}

TEST(Toolbar, ButtonsFormOneExclusiveGroup) {
  TestForm f;
  Toolbar strip(&f, "Toolbar1");
  for (const char* key : {"Insert", "Add", "Delete"}) strip.add_button(key, key);
  std::vector<int> clicks;
  // Packs the button number and its state into one number: 21 is button 2 down, 20 is button 2 up.
  // The second click on button 2 releases it, and the handler already sees the new state.
  strip.on_button_click = [&](int n) { clicks.push_back(n * 10 + (strip.button(n).down ? 1 : 0)); };
  strip.click_button(1);
  strip.click_button(2);
  strip.click_button(2);
  EXPECT_EQ(clicks, (std::vector<int>{11, 21, 20}));
  EXPECT_EQ(strip.down_button(), 0);
  EXPECT_FALSE(strip.button(1).down);
  // Buttons count from 1, so with three of them 4 is out of range; 0 from down_button means none
  // is down.
  EXPECT_THROW(strip.button(4), Failure);
}

// A strip's state is the button that is down: taken and put back (a program reset puts the palette
// back as it started), with no handler run.
TEST(Toolbar, StateIsTheButtonDownAndIsPutBackWithoutAClick) {
  TestForm f;
  Toolbar strip(&f, "Toolbar1");
  for (const char* key : {"Insert", "Add", "Delete"}) strip.add_button(key, key);
  int clicks = 0;
  strip.on_button_click = [&](int) { ++clicks; };
  strip.set_down(3, true);
  ControlState down_three;
  strip.save_state(down_three);
  EXPECT_EQ(down_three.value, 3);
  strip.release_all();
  EXPECT_FALSE(strip.holds_state(down_three));
  strip.restore_state(down_three);
  EXPECT_EQ(strip.down_button(), 3);
  EXPECT_TRUE(strip.holds_state(down_three));
  strip.set_down(1, true);
  ControlState none;
  strip.release_all();
  // With every button up, the state taken must release button 2 when it is put back.
  strip.save_state(none);
  strip.set_down(2, true);
  strip.restore_state(none);
  EXPECT_EQ(strip.down_button(), 0);
  EXPECT_EQ(clicks, 0);
  // A click after the put-back finds the button it put down.
  strip.restore_state(down_three);
  strip.click_button(1);
  EXPECT_EQ(strip.down_before_click(), 3);
}

TEST(Timer, FiresOnlyWhileRunning) {
  TestForm f;
  Timer t(&f, "Timer1");
  int ticks = 0;
  t.on_timer = [&] { ++ticks; };
  t.set_interval_ms(10000);
  // Setting an interval does not start the timer, so this tick is dropped. Calling fire directly
  // spares the test the wait.
  t.fire();
  t.set_enabled(true);
  t.fire();
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace vellora::ui
