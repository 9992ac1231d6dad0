#pragma once
// A window of the program: caption, state, menus and the controls declared on it. Every window
// exists once, is created when first needed and kept to the end; showing it the first time runs
// its load handler.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/control.h"
#include "ui/menu.h"
#include "ui/mouse_pointer.h"
#include "ui/port.h"

namespace vellora::ui {

class CommandButton;

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// Border styles by their numbers.
enum class BorderStyle { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3 };

// How a main frame lays out its document windows (VB's Arrange).
enum class Arrangement { Cascade = 0, TileHorizontal = 1, TileVertical = 2 };

enum class WindowRole {
  TopLevel,  // a dialog or free window
  MdiFrame,  // the main frame that holds the document windows
  MdiChild,  // a document window inside the main frame
};

// A window is also the set of the ports it declares (ui::Port members made with `this`), named
// after the window.
class Window : public Control, public PortSet {
 public:
  Window(std::string name, WindowRole role = WindowRole::TopLevel);
  ~Window() override;

  WindowRole role() const { return role_; }
  // The main frame of a document window.
  Window* mdi_parent() const { return mdi_parent_; }
  void set_mdi_parent(Window* frame) { mdi_parent_ = frame; }

  bool loaded() const { return loaded_; }
  // Runs the load handler once, the first time the window is needed.
  void load();
  // Loads if needed, makes visible and runs the activation handler.
  void show();
  void hide();
  // Closing: runs the query-unload handler, which may cancel; then the unload handler.
  // Returns false when the close was cancelled.
  bool unload();

  // The window becomes the active one, by show() or by the user switching to it: runs the
  // activation handler. The front end keeps one active window among the top-level windows and
  // one among the document windows of a frame, deactivating the one that was active before.
  void activate();
  // Another window became active: runs the deactivation handler if this one was active.
  void deactivate();
  bool active() const { return active_; }

  // The area inside the border, caption and menu bar, in twips: the front end sets it before the
  // resize handler runs, so the handler can fit controls to the window.
  int32_t inner_width() const { return inner_width_; }
  int32_t inner_height() const { return inner_height_; }
  void set_inner_size(int32_t width, int32_t height);

  WindowState window_state() const { return window_state_; }
  void set_window_state(WindowState state);
  MousePointer mouse_pointer() const { return mouse_pointer_; }
  void set_mouse_pointer(MousePointer pointer);
  bool stays_on_top() const { return stays_on_top_; }
  void set_stays_on_top(bool on_top);
  // Asks the front end to paint the window again.
  void refresh() { notify(); }
  // A main frame arranges its shown document windows; the front end does it once per request.
  void arrange(Arrangement arrangement);
  int arrange_requests() const { return arrange_requests_; }
  Arrangement arrangement() const { return arrangement_; }

  // The buttons that Enter (in a control that is not a button) and Esc press; nullptr for none.
  CommandButton* default_button() const { return default_button_; }
  void set_default_button(CommandButton* button);
  CommandButton* cancel_button() const { return cancel_button_; }
  void set_cancel_button(CommandButton* button);
  void press_enter();
  void press_escape();
  BorderStyle border_style() const { return border_style_; }
  void set_border_style(BorderStyle style);
  // The system menu with the close, minimise and maximise buttons; a window without it is left
  // only through its own buttons.
  bool control_box() const { return control_box_; }
  void set_control_box(bool control_box);

  std::function<void()> on_load;
  std::function<void()> on_activate;
  std::function<void()> on_deactivate;
  std::function<void()> on_resize;
  // The mouse wheel turned over the window where no control of its own scrolls by it: how far, in
  // notches of a common wheel (a fine wheel or a touchpad turns by parts of one), down and to the
  // right; negative up and to the left.
  std::function<void(double notches_down, double notches_right)> on_mouse_wheel;
  // Sets its argument to true to stop the closing.
  std::function<void(bool& cancel)> on_query_unload;
  std::function<void()> on_unload;

  // Top-level menus of the window, in order.
  MenuItem& add_menu(std::string name, std::string caption);
  const std::vector<std::unique_ptr<MenuItem>>& menus() const { return menus_; }
  // The first entry of this name, depth first, or nullptr.
  MenuItem* find_menu(const std::string& name);

  // Controls declared on this window, in declaration order (the front end lays them out).
  const std::vector<Control*>& controls() const;
  Control* find_control(const std::string& name, int index = -1) const;
  Control* focused() const { return focused_; }

  // Hears controls loaded and unloaded at run time (control array elements), so the front end can
  // make and drop their widgets. On unload the control is being destroyed: use it only as a key.
  using ControlsObserver = std::function<void(Control& control, bool loaded)>;
  int subscribe_controls(ControlsObserver observer);
  void unsubscribe_controls(int token);

  // Called by Control and ControlArray; not for other use.
  void register_control(Control* control);
  void unregister_control(Control* control);
  void control_loaded(Control& control);
  // Moving the focus notifies the window's observers, so the front end follows focused().
  void focus_moved_to(Control* control);
  // A change stamp no control of this window had before (see Control::change_stamp).
  uint64_t new_change_stamp() { return ++change_stamps_given_; }

 private:
  WindowRole role_;
  Window* mdi_parent_ = nullptr;
  bool loaded_ = false;
  int32_t inner_width_ = 0;
  int32_t inner_height_ = 0;
  WindowState window_state_ = WindowState::Normal;
  MousePointer mouse_pointer_ = MousePointer::Default;
  bool stays_on_top_ = false;
  int arrange_requests_ = 0;
  Arrangement arrangement_ = Arrangement::Cascade;
  CommandButton* default_button_ = nullptr;
  CommandButton* cancel_button_ = nullptr;
  BorderStyle border_style_ = BorderStyle::Sizable;
  bool control_box_ = true;
  bool active_ = false;
  std::vector<std::unique_ptr<MenuItem>> menus_;
  // The menu entries by name, the first of each name depth first, as the searches by name ask for
  // them (every drawing of the page asks for Undo): made at the first search, and again at the
  // first after an entry was added.
  int menu_additions_ = 0;
  int indexed_additions_ = -1;
  std::unordered_map<std::string, MenuItem*> menu_index_;
  void index_menus();
  // A control that goes leaves a gap, closed in one pass once gaps are half the list: a window
  // whose thousands of stave pictures go one by one must not move the list for each.
  void close_gaps() const;
  // Each control knows its place in the list (Control::place_in_owner_): a page of stave views
  // loaded and unloaded makes no table entry for each of its controls.
  mutable std::vector<Control*> controls_;
  mutable std::size_t gaps_ = 0;
  Control* focused_ = nullptr;
  std::vector<std::pair<int, ControlsObserver>> controls_observers_;
  int next_controls_token_ = 1;
  uint64_t change_stamps_given_ = 0;
};

}  // namespace vellora::ui
