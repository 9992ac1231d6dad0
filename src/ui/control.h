#pragma once
// The base of every window and control: plain objects holding the properties the program uses.
// The Qt front end subscribes to changes and feeds user input back through the same methods
// code uses, so a handler runs the same way whether a user or the program set the value.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/geometry.h"

namespace vellora::ui {

class Window;

enum class ControlKind {
  Window,
  Label,
  CommandButton,
  CheckBox,
  OptionButton,
  TextBox,
  RichTextBox,
  ListBox,
  ComboBox,
  ScrollBar,
  PictureBox,
  Timer,
  Toolbar,
  Frame,
  TabStrip,
  SpinButton,
  Shape,
  ProgressBar,
  Line,
};

// What a control holds, taken and put back without running any handler (a dialog's Cancel puts
// back what its controls held when it opened). Each kind fills the fields it has.
struct ControlState {
  bool enabled = true;
  bool visible = true;
  std::string caption;
  int value = 0;
  std::string text;
  std::vector<std::string> items;
  std::vector<int32_t> item_data;
  int list_index = -1;
  bool operator==(const ControlState&) const = default;
};

// The back colour a control of this kind starts with: white for the ones holding text or
// drawings, the button face for the rest.
Colour default_back_colour(ControlKind kind);

class Control {
 public:
  using Observer = std::function<void(const Control&)>;

  Control(Window* owner, std::string name, ControlKind kind, int index = -1);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  ControlKind kind() const { return kind_; }
  Window* owner() const { return owner_; }
  // Position in a control array, -1 for a control that is not an array element.
  int index() const { return index_; }

  const std::string& caption() const { return caption_; }
  void set_caption(const std::string& caption);
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool visible() const { return visible_; }
  void set_visible(bool visible);
  const Geometry& geometry() const { return geometry_; }
  void set_geometry(const Geometry& geometry);
  const std::string& tooltip() const { return tooltip_; }
  void set_tooltip(const std::string& tooltip);
  // What a screen reader calls a control that nothing it shows names, where a tooltip would pop up
  // over what it shows (a stave picture under the pointer); empty for a control named the usual way.
  const std::string& accessible_name() const { return accessible_name_; }
  void set_accessible_name(const std::string& name);
  const FontSpec& font() const { return font_; }
  void set_font(const FontSpec& font);
  Colour fore_colour() const { return fore_colour_; }
  void set_fore_colour(Colour colour);
  Colour back_colour() const { return back_colour_; }
  void set_back_colour(Colour colour);
  int tab_index() const { return tab_index_; }

  // The frame or tab strip the control is placed on (its geometry is relative to it), and for a
  // tab strip the tab it is on; nullptr and -1 for a control placed on the window itself.
  Control* container() const { return container_; }
  int container_tab() const { return container_tab_; }
  void set_container(Control* container, int tab = -1);

  virtual void save_state(ControlState& state) const;
  // Whether save_state would take exactly `state` into a fresh state: compared in place, with no
  // copy of the control's texts and lists.
  virtual bool holds_state(const ControlState& state) const;
  // Puts the state back and tells the front end; runs no handler. A control that holds the state
  // already, and that putting it back would change in nothing else, is left alone and the front
  // end is not told.
  virtual void restore_state(const ControlState& state);

  // Moves the keyboard focus here (the front end follows); runs the got-focus handler.
  void set_focus();
  std::function<void()> on_got_focus;
  std::function<void()> on_lost_focus;

  int subscribe(Observer observer);
  void unsubscribe(int token);

  // A number that moves whenever what the control holds may have changed: every change is told
  // (notify), and each telling takes a number its window never gave before, as does the control
  // when it is made. Two looks at a window's control finding the same number found the same
  // control, unchanged in between. A control of no window keeps 0, which promises nothing.
  uint64_t change_stamp() const { return change_stamp_; }

 protected:
  // The fields of a ControlState a kind of control fills besides enabled, visible and caption.
  enum StateFields : unsigned { kNoFields = 0, kValueField = 1, kTextField = 2, kListFields = 4 };
  // Whether `state` holds this control's enabled, visible and caption, and as a fresh state has
  // them every field the kind does not fill.
  bool holds_common_state(const ControlState& state, unsigned filled) const;
  // Puts back enabled, visible and caption and tells the front end: what restore_state ends with
  // once the kind has put its own fields back.
  void put_back_common_state(const ControlState& state);
  // Tells the front end that a property changed.
  void notify() const;
  // Called when the control's place or size has changed, before the front end is told.
  virtual void geometry_changed() {}

 private:
  // The window keeps its controls in a list and each control its place there.
  friend class Window;
  static constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);
  std::size_t place_in_owner_ = kNoPlace;

  Window* owner_;
  std::string name_;
  ControlKind kind_;
  int index_;
  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  Geometry geometry_;
  std::string tooltip_;
  std::string accessible_name_;
  FontSpec font_;
  Colour fore_colour_ = kBlack;
  Colour back_colour_;
  int tab_index_ = 0;
  Control* container_ = nullptr;
  int container_tab_ = -1;
  std::map<int, Observer> observers_;
  int next_token_ = 1;
  // Moved by notify, which changes nothing the control holds.
  mutable uint64_t change_stamp_ = 0;
};

}  // namespace vellora::ui
