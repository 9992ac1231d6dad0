// Tab strips, spin buttons, list item data, default and cancel buttons, and window snapshots.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "ui/buttons.h"
#include "ui/control_array.h"
#include "ui/list_box.h"
#include "ui/spin_button.h"
#include "ui/tab_strip.h"
#include "ui/text_box.h"
#include "ui/window.h"
#include "ui/window_snapshot.h"

namespace vellora::ui {

// A window with one control of each kind these tests use.
class DialogControlsForm : public Window {
 public:
  DialogControlsForm() : Window("DialogControlsForm") {
    auto count = [this] { ++handlers; };
    Tabs.on_click = count;
    Text1.on_change = count;
    Check1.on_click = count;
    Option1.on_click = count;
    Option2.on_click = count;
    Combo1.on_click = count;
    Combo1.on_change = count;
    add_menu("Menu", "&Menu").add("Item", "&Item").on_click = count;
  }
  TabStrip Tabs{this, "Tabs", {"One", "Two"}};
  TextBox Text1{this, "Text1"};
  CheckBox Check1{this, "Check1"};
  OptionButton Option1{this, "Option1", "g"};
  OptionButton Option2{this, "Option2", "g"};
  ComboBox Combo1{this, "Combo1", ComboBox::Style::DropDownCombo};
  CommandButton Ok{this, "Ok"};
  CommandButton Cancel{this, "Cancel"};
  SpinButton Spin{this, "Spin"};
  int handlers = 0;
};

namespace {

using Dialog = DialogControlsForm;

TEST(TabStrip, AChangeOfTabRunsTheHandler) {
  Dialog d;
  d.Tabs.set_tab(1);
  d.Tabs.set_tab(1);
  EXPECT_EQ(d.handlers, 1);
  EXPECT_EQ(d.Tabs.tab(), 1);
  EXPECT_THROW(d.Tabs.set_tab(2), Failure);
}

TEST(SpinButton, EachArrowRaisesItsOwnEvent) {
  Dialog d;
  int downs = 0, ups = 0;
  d.Spin.on_spin_down = [&] { ++downs; };
  d.Spin.on_spin_up = [&] { ++ups; };
  d.Spin.down();
  d.Spin.up();
  d.Spin.up();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 2);
}

TEST(ListItemData, TravelsWithItsEntry) {
  Dialog d;
  d.Combo1.add_item("Treble", 0);
  d.Combo1.add_item("Bass", 3);
  d.Combo1.set_list_index(1);
  d.Combo1.insert_item(0, "Alto", 1);
  EXPECT_EQ(d.Combo1.list_index(), 2);
  EXPECT_EQ(d.Combo1.text(), "Bass");
  EXPECT_EQ(d.Combo1.find_item_data(3), 2);
  EXPECT_EQ(d.Combo1.find_item_data(7), -1);
  d.Combo1.remove_item(0);
  EXPECT_EQ(d.Combo1.item_data(0), 0);
  EXPECT_THROW(d.Combo1.item_data(2), Failure);
  const int before = d.handlers;
  d.Combo1.select_without_handler(0);
  EXPECT_EQ(d.handlers, before);
  EXPECT_EQ(d.Combo1.edit_text(), "Treble");
}

TEST(DefaultAndCancelButtons, EnterAndEscapePressThem) {
  Dialog d;
  int ok = 0, cancel = 0;
  d.Ok.on_click = [&] { ++ok; };
  d.Cancel.on_click = [&] { ++cancel; };
  d.press_enter();
  EXPECT_EQ(ok, 0);
  d.set_default_button(&d.Ok);
  d.set_cancel_button(&d.Cancel);
  d.press_enter();
  d.press_escape();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancel, 1);
}

TEST(Focus, ALostFocusHandlerMaySendTheFocusOn) {
  Dialog d;
  int got = 0;
  d.Check1.on_lost_focus = [&] { d.Ok.set_focus(); };
  d.Text1.on_got_focus = [&] { ++got; };
  d.Check1.set_focus();
  d.Text1.set_focus();
  EXPECT_EQ(d.focused(), &d.Ok);
  EXPECT_EQ(got, 0);
}

TEST(WindowSnapshot, PutsEverythingBackWithoutRunningAHandler) {
  Dialog d;
  d.Text1.set_text("40");
  d.Option1.set_value(true);
  d.Combo1.add_item("(Staff 1)", 0);
  d.Combo1.set_list_index(0);
  const WindowSnapshot snapshot = WindowSnapshot::take(d);
  d.Text1.set_text("12");
  d.Text1.set_enabled(false);
  d.Check1.set_value(1);
  d.Option2.set_value(true);
  d.Combo1.clear();
  d.Combo1.add_item("Violin", 9);
  d.Tabs.set_tab(1);
  d.find_menu("Item")->set_checked(true);
  const int handlers = d.handlers;
  snapshot.restore(d);
  EXPECT_EQ(d.handlers, handlers);
  EXPECT_EQ(d.Text1.text(), "40");
  EXPECT_TRUE(d.Text1.enabled());
  EXPECT_EQ(d.Check1.value(), 0);
  EXPECT_TRUE(d.Option1.value());
  EXPECT_FALSE(d.Option2.value());
  EXPECT_EQ(d.Combo1.items(), std::vector<std::string>{"(Staff 1)"});
  EXPECT_EQ(d.Combo1.item_data(0), 0);
  EXPECT_EQ(d.Combo1.list_index(), 0);
  EXPECT_EQ(d.Tabs.tab(), 0);
  EXPECT_FALSE(d.find_menu("Item")->checked());
}

// Each change a control can undergo, made to a dialog whose controls hold states taken before it:
// the changed control no longer holds its state, exactly when save_state takes another, and
// putting it back tells the front end and makes it hold it again; every other control holds its
// state still, and putting that back leaves it alone without a word to the front end.
TEST(ControlState, AControlHoldsTheStateSaveStateWouldTakeAndOnlyAChangedOneIsPutBack) {
  struct Change {
    const char* what;
    std::set<std::string> controls;  // the controls it changes
    std::function<void(Dialog&)> make;
  };
  const std::vector<Change> changes = {
      {"a caption", {"Ok"}, [](Dialog& d) { d.Ok.set_caption("Done"); }},
      {"disabled", {"Spin"}, [](Dialog& d) { d.Spin.set_enabled(false); }},
      {"hidden", {"Check1"}, [](Dialog& d) { d.Check1.set_visible(false); }},
      {"a tab", {"Tabs"}, [](Dialog& d) { d.Tabs.set_tab(1); }},
      {"a text", {"Text1"}, [](Dialog& d) { d.Text1.set_text("12"); }},
      {"a check", {"Check1"}, [](Dialog& d) { d.Check1.set_value(2); }},
      {"an option", {"Option1", "Option2"}, [](Dialog& d) { d.Option2.set_value(true); }},
      {"an option cleared", {"Option1"}, [](Dialog& d) { d.Option1.set_value(false); }},
      {"an entry's text", {"Combo1"}, [](Dialog& d) { d.Combo1.set_edit_text("Viola"); }},
      {"an entry added", {"Combo1"}, [](Dialog& d) { d.Combo1.add_item("Viola", 7); }},
      {"an entry's number", {"Combo1"}, [](Dialog& d) {
         d.Combo1.remove_item(1);
         d.Combo1.add_item("Cello", 8);
         d.Combo1.select_without_handler(1);
       }},
      {"the selection", {"Combo1"}, [](Dialog& d) { d.Combo1.select_without_handler(-1); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Dialog d;
    d.Text1.set_text("40");
    d.Option1.set_value(true);
    d.Combo1.add_item("Violin", 5);
    d.Combo1.add_item("Cello", 6);
    d.Combo1.set_list_index(1);
    std::vector<std::pair<Control*, ControlState>> taken;
    std::map<const Control*, int> told;
    for (Control* control : d.controls()) {
      ControlState state;
      control->save_state(state);
      taken.emplace_back(control, state);
      control->subscribe([&told](const Control& c) { ++told[&c]; });
    }
    change.make(d);
    told.clear();
    for (const auto& [control, state] : taken) {
      SCOPED_TRACE(control->name());
      ControlState now;
      control->save_state(now);
      const bool changed = change.controls.count(control->name()) != 0;
      EXPECT_EQ(control->holds_state(state), !changed);
      EXPECT_EQ(control->holds_state(state), now == state);
      EXPECT_TRUE(control->holds_state(now));
      control->restore_state(state);
      EXPECT_EQ(told[control], changed ? 1 : 0);
      EXPECT_TRUE(control->holds_state(state));
    }
  }
}

// A state differs from what a control holds also in a field its kind does not fill.
TEST(ControlState, AFieldTheKindDoesNotFillIsHeldOnlyAsAFreshStateHasIt) {
  Dialog d;
  ControlState state;
  d.Check1.save_state(state);
  ASSERT_TRUE(d.Check1.holds_state(state));
  const std::vector<std::function<void(ControlState&)>> strays = {
      [](ControlState& s) { s.text = "x"; },
      [](ControlState& s) { s.items = {"x"}; },
      [](ControlState& s) { s.item_data = {1}; },
      [](ControlState& s) { s.list_index = 0; },
  };
  for (std::size_t i = 0; i < strays.size(); ++i) {
    SCOPED_TRACE(i);
    ControlState stray = state;
    strays[i](stray);
    EXPECT_FALSE(d.Check1.holds_state(stray));
  }
  ControlState valued;
  d.Ok.save_state(valued);
  valued.value = 1;
  EXPECT_FALSE(d.Ok.holds_state(valued));
}

// A text put back takes its selection away, also where the text is the one it held.
TEST(ControlState, PuttingBackTheTextHeldStillTakesTheSelectionAway) {
  Dialog d;
  d.Text1.set_text("40 bars");
  ControlState state;
  d.Text1.save_state(state);
  d.Text1.select(3, 4);
  ASSERT_TRUE(d.Text1.holds_state(state));
  d.Text1.restore_state(state);
  EXPECT_EQ(d.Text1.sel_length(), 0);
  EXPECT_EQ(d.Text1.sel_start(), 3);
}

// A snapshot put back on a window that changed since: an array element unloaded since is passed
// over, and an entry deep in the menu tree is found by its name.
TEST(WindowSnapshot, PassesOverWhatWasUnloadedAndFindsNestedMenuEntries) {
  Window w("SnapshotForm");
  ControlArray<TextBox> texts(&w, "Texts");
  texts.load(1).set_text("one");
  MenuItem& nested = w.add_menu("File", "&File").add("Recent", "&Recent").add("Last", "&Last");
  nested.set_checked(true);
  const WindowSnapshot snapshot = WindowSnapshot::take(w);
  texts(0).set_text("changed");
  texts.unload(1);
  nested.set_checked(false);
  nested.set_enabled(false);
  snapshot.restore(w);
  EXPECT_EQ(texts(0).text(), "");
  EXPECT_FALSE(texts.loaded(1));
  EXPECT_TRUE(nested.checked());
  EXPECT_TRUE(nested.enabled());
}

// Entries of one name: the first gets back the state kept under the name (the last entry's when
// taken), the others keep what they hold; and controls taken get their states back whether or not
// the window has changed since. Both as the window was taken and after an entry and a control
// were added.
TEST(WindowSnapshot, PutsBackByNameWhetherOrNotTheWindowChanged) {
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "window changed since" : "window as taken");
    Window w("SnapshotForm");
    ControlArray<TextBox> texts(&w, "Texts");
    texts.load(1).set_text("one");
    MenuItem& view = w.add_menu("View", "&View");
    MenuItem& first = view.add("Twin", "&First");
    MenuItem& second = view.add("Twin", "&Second");
    first.set_enabled(false);
    second.set_checked(true);
    const WindowSnapshot snapshot = WindowSnapshot::take(w);
    first.set_checked(false);
    first.set_enabled(true);
    second.set_checked(false);
    second.set_enabled(false);
    texts(1).set_text("changed");
    if (changed) {
      view.add("Later", "&Later").set_checked(true);
      texts.load(2).set_text("two");
    }
    snapshot.restore(w);
    EXPECT_TRUE(first.checked());
    EXPECT_TRUE(first.enabled());
    EXPECT_FALSE(second.checked());
    EXPECT_FALSE(second.enabled());
    EXPECT_EQ(texts(1).text(), "one");
    if (changed) {
      EXPECT_TRUE(w.find_menu("Later")->checked());
      EXPECT_EQ(texts(2).text(), "two");
    }
  }
}

}  // namespace
}  // namespace vellora::ui
