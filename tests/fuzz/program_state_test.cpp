// The whole program taken at one moment: any change of a window's caption, controls or menus
// since is found, and nothing is found where nothing changed; two states taken tell the parts
// and the controls in which they differ.

#include "support/fuzz/program_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/fuzz/fuzz_session.h"
#include "ui/buttons.h"
#include "ui/list_box.h"
#include "ui/text_box.h"

namespace vellora::fuzz {
namespace {

// The first control of a window that is of type T.
template <typename T>
T& first_of(ui::Window& window) {
  // The controls are tried in the window's own order, and the cast also takes a control of a type
  // derived from T.
  for (ui::Control* control : window.controls())
    if (auto* found = dynamic_cast<T*>(control)) return *found;
  // Only records the failure under the window's name; the throw below is what leaves, since there
  // is no control for the reference to name.
  ADD_FAILURE() << "no such control in " << window.name();
  throw std::logic_error("no control");
}

// Each entry takes the state, changes one thing in the running program and asks the state taken
// for the difference. The answer must be the text "the window " and the name of the window
// changed, so finding the change in another window fails too.
TEST(ProgramState, FindsEveryChangeOfAWindow) {
  struct Change {
    const char* what;
    // Makes the change and returns the window it was made in, from whose name the expected answer
    // is built.
    std::function<ui::Window&(Application&)> make;
  };
  const std::vector<Change> changes{
      {"a caption",
       [](Application& app) -> ui::Window& {
         app.notation_window.set_caption(app.notation_window.caption() + " ");
         return app.notation_window;
       }},
      {"a control moved",
       [](Application& app) -> ui::Window& {
         ui::Control& control = *app.settings_dialog.controls().back();
         // A copy, so the move reaches the control only through set_geometry.
         ui::Geometry moved = control.geometry();
         ++moved.left;
         control.set_geometry(moved);
         return app.settings_dialog;
       }},
      {"a control hidden or shown",
       [](Application& app) -> ui::Window& {
         ui::Control& control = *app.settings_dialog.controls().back();
         // Turned over, not set to a fixed value, so it is a change whichever way the control
         // stood.
         control.set_visible(!control.visible());
         return app.settings_dialog;
       }},
      {"a check box's value",
       [](Application& app) -> ui::Window& {
         ui::CheckBox& box = first_of<ui::CheckBox>(app.settings_dialog);
         // The value set differs from the one held in every case: 0 becomes 1, and 1 or any other
         // value becomes 0.
         box.set_value(box.value() == 0 ? 1 : 0);
         return app.settings_dialog;
       }},
      {"a text box's text",
       [](Application& app) -> ui::Window& {
         ui::TextBox& box = first_of<ui::TextBox>(app.settings_dialog);
         // The note of a change that the text's handler makes is not what is looked for.
         const ScoreDocument doc = app.doc;
         box.set_text(box.text() + "1");
         app.doc = doc;
         return app.settings_dialog;
       }},
      {"a list's items",
       [](Application& app) -> ui::Window& {
         // Kept and put back for the same reason as with the text box: only the list may differ
         // when the states are compared.
         const ScoreDocument doc = app.doc;
         first_of<ui::ListBox>(app.settings_dialog).add_item("one more");
         app.doc = doc;
         return app.settings_dialog;
       }},
      {"a combo box's text",
       [](Application& app) -> ui::Window& {
         ui::ComboBox& box = first_of<ui::ComboBox>(app.settings_dialog);
         ui::ControlState state;
         // The whole state is saved first and one field of it edited, so that restore_state brings
         // back the other fields as they were and only the text differs.
         box.save_state(state);
         state.text += "1";
         box.restore_state(state);
         return app.settings_dialog;
       }},
      {"a list's chosen entry",
       [](Application& app) -> ui::Window& {
         ui::ComboBox& box = first_of<ui::ComboBox>(app.settings_dialog);
         ui::ControlState state;
         box.save_state(state);
         // Entry 0 gives way to 1 and any other index, -1 for no choice included, to 0, so the
         // index always changes.
         state.list_index = state.list_index == 0 ? 1 : 0;
         box.restore_state(state);
         return app.settings_dialog;
       }},
      {"a list's entry data",
       [](Application& app) -> ui::Window& {
         ui::ComboBox& box = first_of<ui::ComboBox>(app.settings_dialog);
         ui::ControlState state;
         box.save_state(state);
         // Needs a combo box with at least one entry: at(0) throws on an empty list, where plain
         // indexing would go unchecked.
         ++state.item_data.at(0);
         box.restore_state(state);
         return app.settings_dialog;
       }},
      {"a menu ticked or not",
       [](Application& app) -> ui::Window& {
         ui::MenuItem& menu = *app.main_frame.menus().back()->items().front();
         menu.set_checked(!menu.checked());
         return app.main_frame;
       }},
  };
  FuzzSession session(Start::Program);
  const uint8_t byte = 'x';
  {
    // Held to the end of the block, so that this input is over before the loop begins its first
    // one.
    const FuzzSession::Input running = session.begin_input(&byte, 1);
    // With nothing done in between there must be no difference; without this check, a comparison
    // that always found one could go unnoticed.
    EXPECT_EQ(ProgramState::take(session.app(), session.clipboard())
                  ->difference(session.app(), session.clipboard()),
              std::nullopt);
  }
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const FuzzSession::Input running = session.begin_input(&byte, 1);
    // Taken anew after each begin_input and before the change, so the comparison covers this
    // entry's change alone.
    const std::unique_ptr<ProgramState> taken = ProgramState::take(session.app(), session.clipboard());
    const ui::Window& changed = change.make(session.app());
    EXPECT_EQ(taken->difference(session.app(), session.clipboard()), "the window " + changed.name());
  }
}

// Two states taken around a change tell the part it changed, and only that part; a control that
// came to hold otherwise is listed, and putting it back makes the program stand as first taken.
TEST(ProgramState, TellsThePartsAndControlsAChangeReached) {
  // Here make returns nothing: the answer looked for is a part of the program or a control, not a
  // window's name.
  struct Change {
    const char* what;
    std::function<void(Application&)> make;
    std::optional<ProgramPart> part;  // nothing: a control holds otherwise, no part differs
  };
  const std::vector<Change> changes{
      {"a text of the score", [](Application& app) { app.score.Text_Strings(3) = "dolce"; },
       ProgramPart::Score},
      {"a register", [](Application& app) { ++app.reg.Current_Bar; }, ProgramPart::Registers},
      {"a setting", [](Application& app) { app.settings.Show_Repeats = !app.settings.Show_Repeats; },
       ProgramPart::Settings},
      {"a menu ticked or not",
       [](Application& app) {
         ui::MenuItem& menu = *app.main_frame.menus().back()->items().front();
         menu.set_checked(!menu.checked());
       },
       ProgramPart::Controls},
      {"a control moved",
       [](Application& app) {
         ui::Control& control = *app.settings_dialog.controls().back();
         ui::Geometry moved = control.geometry();
         ++moved.left;
         control.set_geometry(moved);
       },
       ProgramPart::Controls},
      {"a check box's value, set without its handler",
       [](Application& app) {
         ui::CheckBox& box = first_of<ui::CheckBox>(app.settings_dialog);
         ui::ControlState state;
         box.save_state(state);
         // Goes through the saved state instead of set_value, so that the box alone comes to hold
         // otherwise and no part is expected to differ.
         state.value = state.value == 0 ? 1 : 0;
         box.restore_state(state);
       },
       std::nullopt},
      {"a list's items",
       [](Application& app) {
         // Without putting the document back, a change noted there could show as a part that
         // differs, while this entry expects none.
         const ScoreDocument doc = app.doc;
         first_of<ui::ListBox>(app.settings_dialog).add_item("one more");
         app.doc = doc;
       },
       std::nullopt},
  };
  FuzzSession session(Start::Program);
  const uint8_t byte = 'x';
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const FuzzSession::Input running = session.begin_input(&byte, 1);
    const std::unique_ptr<ProgramState> taken = ProgramState::take(session.app(), session.clipboard());
    change.make(session.app());
    // A second state, not the running program, is what parts_unlike and controls_unlike compare
    // with the first.
    const std::unique_ptr<ProgramState> changed = ProgramState::take(session.app(), session.clipboard());
    ProgramParts expected;
    // For an entry without a part the set stays empty, so the checks below then ask that no part
    // differs.
    if (change.part) expected.add(*change.part);
    // Asked from both sides, since the answer must not depend on which state was taken first; a
    // state compared with itself must give no part.
    EXPECT_EQ(taken->parts_unlike(*changed), expected);
    EXPECT_EQ(changed->parts_unlike(*taken), expected);
    EXPECT_EQ(taken->parts_unlike(*taken), ProgramParts::none());
    const std::vector<ProgramState::ControlPlace> controls = taken->controls_unlike(*changed);
    // A change that belongs to a part lists no control, not even the moved one: its place counts
    // under Controls, while a value or a list's items are told control by control. There is then
    // nothing to put back.
    if (change.part) {
      EXPECT_TRUE(controls.empty());
      continue;
    }
    // An assertion that ends the test, as the steps below put back exactly this one control.
    ASSERT_EQ(controls.size(), 1u);
    // The change that no part showed must still be found by difference, or the check after the
    // put-back would prove nothing.
    EXPECT_NE(taken->difference(session.app(), session.clipboard()), std::nullopt);
    // Writes what the first state holds for the listed controls into the running program, which
    // must then compare equal to that state again.
    taken->put_back_controls(session.app(), controls);
    EXPECT_EQ(taken->difference(session.app(), session.clipboard()), std::nullopt);
  }
}

}  // namespace
}  // namespace vellora::fuzz
