// A control's change stamp moves with every change of what it holds, and no two controls of a
// window, nor one control at two moments it held different things, share one: a reader that kept a
// control's stamp may take an unchanged stamp for an unchanged control.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui/buttons.h"
#include "ui/control_array.h"
#include "ui/list_box.h"
#include "ui/tab_strip.h"
#include "ui/text_box.h"
#include "ui/window.h"
#include "ui/window_snapshot.h"

namespace vellora::ui {

// A window with a control of every kind that holds more than its caption and flags.
class StampedForm : public Window {
 public:
  StampedForm() : Window("StampedForm") {
    Text1.set_text("40");
    Option1.set_value(true);
    List1.add_item("One", 1);
    List1.add_item("Two", 2);
    List1.set_list_index(0);
    Combo1.add_item("Violin", 5);
    Combo1.add_item("Cello", 6);
    Combo1.set_list_index(1);
  }
  TabStrip Tabs{this, "Tabs", {"One", "Two"}};
  TextBox Text1{this, "Text1"};
  CheckBox Check1{this, "Check1"};
  OptionButton Option1{this, "Option1", "g"};
  OptionButton Option2{this, "Option2", "g"};
  ListBox List1{this, "List1"};
  ComboBox Combo1{this, "Combo1", ComboBox::Style::DropDownCombo};
  CommandButton Ok{this, "Ok"};
};

namespace {

struct Held {
  ControlState state;
  Geometry geometry;
  uint64_t stamp;
};

Held held(const Control& control) {
  Held h{{}, control.geometry(), control.change_stamp()};
  control.save_state(h.state);
  return h;
}

struct Write {
  const char* what;
  std::set<std::string> controls;  // the controls whose state or place it changes
  std::function<void(StampedForm&)> make;
};

// Every way the program or the front end changes what a control holds, and the controls each
// changes.
std::vector<Write> writes() {
  ControlState other_list;
  other_list.items = {"Alto"};
  other_list.item_data = {9};
  other_list.list_index = 0;
  ControlState checked;
  checked.value = 1;
  ControlState typed;
  typed.text = "7";
  ControlState captioned;
  captioned.caption = "Done";
  return {
      {"a caption", {"Ok"}, [](StampedForm& f) { f.Ok.set_caption("Done"); }},
      {"disabled", {"Check1"}, [](StampedForm& f) { f.Check1.set_enabled(false); }},
      {"hidden", {"List1"}, [](StampedForm& f) { f.List1.set_visible(false); }},
      {"moved",
       {"Text1"},
       [](StampedForm& f) {
         f.Text1.set_geometry({10, 20, 300, 400});
       }},
      {"a tab", {"Tabs"}, [](StampedForm& f) { f.Tabs.set_tab(1); }},
      {"a text", {"Text1"}, [](StampedForm& f) { f.Text1.set_text("12"); }},
      {"a text typed", {"Text1"}, [](StampedForm& f) { f.Text1.user_edit("401", 3, 0); }},
      {"a check", {"Check1"}, [](StampedForm& f) { f.Check1.set_value(1); }},
      {"a check clicked", {"Check1"}, [](StampedForm& f) { f.Check1.click(); }},
      {"an option", {"Option1", "Option2"}, [](StampedForm& f) { f.Option2.set_value(true); }},
      {"an option cleared", {"Option1"}, [](StampedForm& f) { f.Option1.set_value(false); }},
      {"an entry added", {"List1"}, [](StampedForm& f) { f.List1.add_item("Three", 3); }},
      {"an entry inserted", {"List1"}, [](StampedForm& f) { f.List1.insert_item(0, "Zero", 0); }},
      {"an entry removed", {"List1"}, [](StampedForm& f) { f.List1.remove_item(1); }},
      {"a list cleared", {"List1"}, [](StampedForm& f) { f.List1.clear(); }},
      {"a list entry chosen", {"List1"}, [](StampedForm& f) { f.List1.set_list_index(1); }},
      {"a list entry chosen quietly", {"List1"}, [](StampedForm& f) { f.List1.select_without_handler(-1); }},
      {"a combo entry chosen", {"Combo1"}, [](StampedForm& f) { f.Combo1.set_list_index(0); }},
      {"a combo entry chosen quietly",
       {"Combo1"},
       [](StampedForm& f) { f.Combo1.select_without_handler(0); }},
      {"a combo text", {"Combo1"}, [](StampedForm& f) { f.Combo1.set_edit_text("Viola"); }},
      {"a combo entry added", {"Combo1"}, [](StampedForm& f) { f.Combo1.add_item("Viola", 7); }},
      {"a list put back", {"List1"}, [=](StampedForm& f) { f.List1.restore_state(other_list); }},
      {"a combo put back", {"Combo1"}, [=](StampedForm& f) { f.Combo1.restore_state(other_list); }},
      {"a check put back", {"Check1"}, [=](StampedForm& f) { f.Check1.restore_state(checked); }},
      {"an option put back", {"Option1"}, [=](StampedForm& f) { f.Option1.restore_state(ControlState()); }},
      {"a tab put back", {"Tabs"}, [=](StampedForm& f) { f.Tabs.restore_state(checked); }},
      {"a text put back", {"Text1"}, [=](StampedForm& f) { f.Text1.restore_state(typed); }},
      {"a caption put back", {"Ok"}, [=](StampedForm& f) { f.Ok.restore_state(captioned); }},
  };
}

// Each write changes the controls named, and a control whose state or place changed has another
// stamp.
TEST(ChangeStamp, EveryChangeOfWhatAControlHoldsMovesItsStamp) {
  for (const Write& write : writes()) {
    SCOPED_TRACE(write.what);
    StampedForm f;
    std::vector<Held> before;
    for (const Control* control : f.controls()) before.push_back(held(*control));
    write.make(f);
    std::size_t i = 0;
    for (const Control* control : f.controls()) {
      SCOPED_TRACE(control->name());
      const Held& was = before[i++];
      const Held now = held(*control);
      const bool changed = !(now.state == was.state) || !(now.geometry == was.geometry);
      EXPECT_EQ(changed, write.controls.count(control->name()) != 0);
      if (changed) {
        EXPECT_NE(now.stamp, was.stamp);
      }
    }
  }
}

// Stamps tell controls apart: a control made in the place of one gone, a control made later, and
// a control changed and changed back all have stamps no control of the window had before.
TEST(ChangeStamp, NoTwoControlsOrMomentsOfAWindowShareAStamp) {
  StampedForm f;
  ControlArray<TextBox> texts(&f, "Texts");
  std::set<uint64_t> seen;
  const auto new_stamp = [&](const Control& control) {
    EXPECT_NE(control.change_stamp(), 0u) << control.name();
    return seen.insert(control.change_stamp()).second;
  };
  for (const Control* control : f.controls()) EXPECT_TRUE(new_stamp(*control)) << control->name();
  EXPECT_TRUE(new_stamp(texts.load(1)));
  texts.unload(1);
  EXPECT_TRUE(new_stamp(texts.load(1)));
  f.Text1.set_text("41");
  EXPECT_TRUE(new_stamp(f.Text1));
  f.Text1.set_text("40");
  EXPECT_TRUE(new_stamp(f.Text1));
  // Setting what it holds already is no change.
  const uint64_t stamp = f.Text1.change_stamp();
  f.Text1.set_text("40");
  EXPECT_EQ(f.Text1.change_stamp(), stamp);
  // A control of no window promises nothing.
  const TextBox alone(nullptr, "Alone");
  EXPECT_EQ(alone.change_stamp(), 0u);
}

// A snapshot put back again and again passes over the controls it left holding their states and
// that have not changed since: a write between two put-backs, to a control put back before or
// not, is put back all the same.
TEST(ChangeStamp, ASnapshotPutBackAgainPutsBackEveryControlWrittenSince) {
  for (const Write& first : writes())
    for (const Write& second : writes()) {
      SCOPED_TRACE(std::string(first.what) + ", then " + second.what);
      StampedForm f;
      const WindowSnapshot snapshot = WindowSnapshot::take(f);
      std::vector<ControlState> taken;
      for (const Control* control : f.controls()) taken.push_back(held(*control).state);
      first.make(f);
      snapshot.restore(f);
      second.make(f);
      snapshot.restore(f);
      std::size_t i = 0;
      for (const Control* control : f.controls())
        EXPECT_TRUE(control->holds_state(taken[i++])) << control->name();
    }
}

}  // namespace
}  // namespace vellora::ui
