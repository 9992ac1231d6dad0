#include "qt/window_binder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "base/failure_scope.h"
#include "base/held_value.h"
#include "qt/accessible_widgets.h"
#include "qt/control_binding.h"
#include "qt/control_names.h"
#include "qt/conversions.h"
#include "qt/font_measure.h"
#include "qt/front_end.h"
#include "qt/kind_bindings.h"
#include "qt/menu_binding.h"
#include "ui/buttons.h"
#include "ui/picture_box.h"
#include "ui/timer.h"

namespace vellora::qt {

namespace {

// A QMainWindow or QMdiSubWindow that hands closing, moving, resizing, state and activation to
// its binder; it never closes by itself: the model's unload hides it.
template <typename Base>
class FormWidget : public Base {
 public:
  explicit FormWidget(WindowBinder* binder) : binder_(binder) {}
  void detach() { binder_ = nullptr; }
  // A hidden window gives up its native window, so that no screen reader finds it among the
  // program's windows; showing it again makes a new one.
  void release_native() {
    if (this->isWindow() && this->testAttribute(Qt::WA_WState_Created)) this->destroy();
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (binder_ != nullptr) binder_->close_requested();
  }
  void resizeEvent(QResizeEvent* event) override {
    Base::resizeEvent(event);
    if (binder_ != nullptr) binder_->qt_geometry_changed(true);
  }
  void moveEvent(QMoveEvent* event) override {
    Base::moveEvent(event);
    if (binder_ != nullptr) binder_->qt_geometry_changed(false);
  }
  // Tab past the last control of a document window goes on to the frame's controls.
  bool focusNextPrevChild(bool next) override {
    if (binder_ != nullptr && binder_->pass_focus_on(next)) return true;
    return Base::focusNextPrevChild(next);
  }
  // Keys no control took: Enter and Esc press the window's default and cancel buttons, and a
  // typed digit or letter goes to the window.
  void keyPressEvent(QKeyEvent* event) override {
    if (binder_ != nullptr && binder_->key_unclaimed(event->key())) return;
    if (binder_ != nullptr && !event->text().isEmpty() && event->text().at(0).isLetterOrNumber() &&
        binder_->character_unclaimed(key_code(*event), shift_state(event->modifiers())))
      return;
    Base::keyPressEvent(event);
  }
  // The wheel no control took scrolls the window, when it scrolls by it.
  void wheelEvent(QWheelEvent* event) override {
    if (binder_ != nullptr && binder_->wheel_unclaimed(*event)) {
      event->accept();
      return;
    }
    Base::wheelEvent(event);
  }
  void changeEvent(QEvent* event) override {
    Base::changeEvent(event);
    if (binder_ == nullptr) return;
    if (event->type() == QEvent::WindowStateChange) binder_->qt_state_changed();
    // A document window's activation comes from its area, not from its top-level window.
    if (event->type() == QEvent::ActivationChange && this->isWindow()) binder_->qt_activation_changed();
  }

 private:
  WindowBinder* binder_;
};

using FormMainWindow = FormWidget<QMainWindow>;
using FormSubWindow = FormWidget<QMdiSubWindow>;

// What the program writes into a picture moves on by the screen's fonts, whether or not the
// picture's window has been shown yet.
void measure_with_screen_fonts(ui::Control& control) {
  if (control.kind() == ui::ControlKind::PictureBox)
    static_cast<ui::PictureBox&>(control).graphics().set_text_measure(font_measure());
}

void detach(QWidget* top) {
  if (auto* main = dynamic_cast<FormMainWindow*>(top)) main->detach();
  if (auto* sub = dynamic_cast<FormSubWindow*>(top)) sub->detach();
}

// Enables or disables what stands in the window, not the windows it owns: a dialog that disables
// its main frame while it is open must itself stay usable.
void set_content_enabled(QWidget& top, bool enabled) {
  if (!top.isEnabled()) top.setEnabled(true);
  for (QWidget* child : top.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow() && child->isEnabled() != enabled) child->setEnabled(enabled);
}

}  // namespace

WindowBinder::WindowBinder(FrontEnd& front, ui::Window& window, WindowBinder* frame)
    : front_(front), window_(window), frame_(frame) {
  for (ui::Control* control : window_.controls()) {
    measure_with_screen_fonts(*control);
    run_timer(*control);
  }
  controls_token_ =
      window_.subscribe_controls([this](ui::Control& c, bool loaded) { controls_changed(c, loaded); });
  token_ = window_.subscribe([this](const ui::Control&) { sync(); });
  sync();
}

WindowBinder::~WindowBinder() {
  window_.unsubscribe(token_);
  window_.unsubscribe_controls(controls_token_);
  menus_.clear();
  if (top_ != nullptr) {
    detach(top_);
    delete top_.data();
  }
  hidden_.reset();
  timers_.reset();
}

void WindowBinder::ensure_bound() {
  if (bound_) return;
  bound_ = true;
  if (frame_ != nullptr) frame_->ensure_bound();
  build_widgets(frame_);
  if (main_window_ != nullptr)
    for (const auto& menu : window_.menus())
      menus_.push_back(std::make_unique<MenuBinding>(front_, *menu, main_window_->menuBar()));
  // A control that cannot be shown (memory ran out) leaves the others to be bound and shown; the
  // window says it once it stands.
  FailureScope scope(window_.name().c_str());
  {
    const HeldValue<bool> binding(binding_controls_, true);
    for (ui::Control* control : window_.controls()) scope.step([&] { bind(*control); });
  }
  refresh_names();
  control_placed();
  scope.step([&] { sync(); });
  front_.report_failures(scope);
}

void WindowBinder::run_timer(ui::Control& control) {
  if (control.kind() != ui::ControlKind::Timer || bindings_.count(&control) != 0) return;
  ControlBinding* binding = bind_timer(*this, static_cast<ui::Timer&>(control), *timers_);
  bindings_[&control] = binding;
  binding->start();
}

void WindowBinder::build_widgets(WindowBinder* frame) {
  auto client = std::make_unique<QWidget>();
  if (window_.role() == ui::WindowRole::MdiChild && frame != nullptr && frame->mdi_area() != nullptr) {
    // No borrowed emblem in the program's title bars. A new sub-window takes the emblem of its
    // maximised menu from the application's icon, or else reads the style's from an image file,
    // which loads every image-format plugin: the blank emblem stands in as the application's icon
    // until the sub-window wears it as its own.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    const QIcon no_emblem(blank);
    const QIcon application_icon = QApplication::windowIcon();
    if (application_icon.isNull()) QApplication::setWindowIcon(no_emblem);
    auto* sub = new FormSubWindow(this);
    sub->setWindowIcon(no_emblem);
    if (application_icon.isNull()) QApplication::setWindowIcon(application_icon);
    sub->setWidget(client.get());
    // Closing belongs to the model; the sub-window's own menu offers it through closeEvent.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // The program's menus own the keyboard: the sub-window menu's keys (Ctrl+F4 among them)
    // would make the program's own shortcuts ambiguous.
    if (QMenu* system_menu = sub->systemMenu())
      for (QAction* action : system_menu->actions()) action->setShortcuts({});
    frame->mdi_area()->addSubWindow(sub);
    document_area_ = frame->mdi_area();
    top_ = sub;
  } else {
    QWidget* parent = frame != nullptr ? frame->top_widget() : nullptr;
    auto* main = new FormMainWindow(this);
    // Before a screen reader first asks what the window is.
    if (is_dialog(window_)) present_as_dialog(*main);
    // A dialog is its frame's dialog to the window manager too (transient for it): it comes up in
    // front of the frame and stays there, whatever is clicked in the frame as it opens.
    if (parent != nullptr) main->setParent(parent, is_dialog(window_) ? Qt::Dialog : Qt::Window);
    main_window_ = main;
    top_ = main;
    frame_flags_ = main->windowFlags();
    if (window_.role() == ui::WindowRole::MdiFrame) {
      // The frame's own controls stand in a strip above the document area.
      auto* centre = new QWidget(main);
      auto* layout = new QVBoxLayout(centre);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->setSpacing(0);
      mdi_area_ = new QMdiArea(centre);
      // A window's state is the program's to set: the area would otherwise maximise every window
      // that comes forward over a maximised one, and restore the one it covers, so that even the
      // progress window of a rebuild left the notation window restored once it had gone.
      mdi_area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
      layout->addWidget(client.get());
      // Picture boxes aligned left or right stand beside the document area.
      sides_ = new QHBoxLayout();
      sides_->setContentsMargins(0, 0, 0, 0);
      sides_->setSpacing(0);
      sides_->addWidget(mdi_area_, 1);
      layout->addLayout(sides_, 1);
      main->setCentralWidget(centre);
      QObject::connect(mdi_area_, &QMdiArea::subWindowActivated, mdi_area_,
                       [this] { front_.qt_activation_changed(); });
    } else {
      main->setCentralWidget(client.get());
    }
  }
  client_ = client.release();
}

void WindowBinder::bind(ui::Control& control) {
  if (bindings_.count(&control) != 0) return;  // a container, bound ahead of the controls it holds
  QWidget* parent = client_;
  if (ui::Control* container = control.container(); container != nullptr && container->owner() == &window_) {
    bind(*container);
    if (ControlBinding* holder = binding_of(*container))
      if (QWidget* area = holder->child_area(control.container_tab())) parent = area;
  }
  ControlBinding* binding = bind_control(*this, control, *parent);
  if (binding == nullptr) return;
  if (control.kind() == ui::ControlKind::Toolbar && main_window_ != nullptr &&
      control.container() == nullptr) {
    // A main window's tool strips stand in its tool strip area, one to a row.
    binding->set_placed(false);
    if (!main_window_->findChildren<QToolBar*>().empty()) main_window_->addToolBarBreak();
    main_window_->addToolBar(static_cast<QToolBar*>(binding->widget()));
  }
  if (control.kind() == ui::ControlKind::PictureBox && sides_ != nullptr && control.container() == nullptr) {
    const ui::Align align = static_cast<ui::PictureBox&>(control).align();
    if (align == ui::Align::Left || align == ui::Align::Right) {
      binding->set_placed(false);
      QWidget* panel = binding->widget();
      panel->setFixedWidth(pixels(control.geometry().width));
      if (align == ui::Align::Left)
        sides_->insertWidget(0, panel);
      else
        sides_->addWidget(panel);
    }
  }
  bindings_[&control] = binding;
  binding->start();
  if (binding->widget() != nullptr) restack(*binding->widget(), control);
}

void WindowBinder::restack(QWidget& widget, const ui::Control& control) {
  if (control.kind() == ui::ControlKind::Frame) {
    // A frame only groups the controls that stand on it.
    widget.lower();
    return;
  }
  if (control.kind() != ui::ControlKind::PictureBox) return;
  widget.lower();
  for (const auto& [other, binding] : bindings_) {
    if (other->kind() != ui::ControlKind::Frame || binding == nullptr || binding->widget() == nullptr)
      continue;
    if (binding->widget()->parentWidget() == widget.parentWidget()) binding->widget()->lower();
  }
}

void WindowBinder::controls_changed(ui::Control& control, bool loaded) {
  if (loaded) {
    measure_with_screen_fonts(control);
    run_timer(control);
    if (!bound_) return;
    bind(control);
  } else {
    auto it = bindings_.find(&control);
    if (it == bindings_.end()) return;
    if (ControlBinding* binding = it->second) {
      binding->control_gone();
      // Later: the unload may come from a handler running inside this very widget.
      if (binding->widget() != nullptr)
        binding->widget()->deleteLater();
      else
        binding->deleteLater();
    }
    bindings_.erase(it);
    if (!bound_) return;
  }
  refresh_names();
  control_placed();
}

QWidget* WindowBinder::hidden_holder() {
  if (hidden_ == nullptr) hidden_ = std::make_unique<QWidget>();
  return hidden_.get();
}

QWidget* WindowBinder::widget_of(const ui::Control& control) const {
  ControlBinding* binding = binding_of(control);
  return binding != nullptr ? binding->widget() : nullptr;
}

ControlBinding* WindowBinder::binding_of(const ui::Control& control) const {
  auto it = bindings_.find(&control);
  return it != bindings_.end() ? it->second.data() : nullptr;
}

namespace {

// A screen reader hears every change of a name or a description: only a real change is made.
void set_name(QWidget& widget, const QString& name) {
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
}
void set_description(QWidget& widget, const QString& description) {
  if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

}  // namespace

void WindowBinder::refresh_names() {
  if (binding_controls_) return;
  if (top_ != nullptr) set_name(*top_, window_name(window_));
  const std::map<const ui::Control*, ControlName> names = control_names(window_);
  const std::vector<ui::Control*> order = controls_in_tab_order(window_);
  QWidget* previous_focusable = nullptr;
  for (ui::Control* control : order) {
    QWidget* widget = widget_of(*control);
    if (widget == nullptr) continue;
    const auto named = names.find(control);
    if (named != names.end() && control->kind() == ui::ControlKind::Label)
      set_name(*widget, named->second.name);
    if (named != names.end() && control->kind() != ui::ControlKind::Label) {
      set_name(*widget, named->second.name);
      // The edit field of a list one can type in is where the keyboard stands: it has the name too.
      if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->lineEdit() != nullptr)
        set_name(*combo->lineEdit(), named->second.name);
      set_description(*widget, named->second.description);
      // The label that names a control moves the focus to it with its mnemonic.
      if (const ui::Control* label = named->second.label) {
        if (auto* label_widget = qobject_cast<QLabel*>(widget_of(*label))) {
          label_widget->setBuddy(widget->focusPolicy() != Qt::NoFocus ? widget : nullptr);
          show_label_caption(*label_widget, label->caption());
        }
      }
    }
    // A hidden control waits outside the window and keeps no place in its tab order. An option
    // button that Tab passes by now (another of its group is chosen) keeps its place for when it
    // is chosen: left out, it stayed where the widgets moved around it had left it.
    if (widget->focusPolicy() != Qt::NoFocus && client_ != nullptr && widget->window() == client_->window()) {
      if (previous_focusable != nullptr) QWidget::setTabOrder(previous_focusable, widget);
      previous_focusable = widget;
    }
  }
}

void WindowBinder::control_placed() {
  if (mdi_area_ == nullptr || client_ == nullptr) return;
  int bottom = 0;
  for (QWidget* child : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisibleTo(client_)) bottom = std::max(bottom, child->geometry().bottom() + 1);
  client_->setFixedHeight(bottom);
}

std::vector<QWidget*> WindowBinder::focus_chain(const QWidget& top) const {
  std::vector<QWidget*> chain;
  for (ui::Control* control : controls_in_tab_order(window_))
    if (QWidget* w = widget_of(*control);
        w != nullptr && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&top) && w->isEnabled())
      chain.push_back(w);
  return chain;
}

bool WindowBinder::pass_focus_on(bool next) {
  auto* sub = qobject_cast<QMdiSubWindow*>(top_.data());
  if (sub == nullptr || sub->mdiArea() == nullptr) return false;
  // The window's own controls the keyboard reaches, in their tab order.
  const std::vector<QWidget*> chain = focus_chain(*sub);
  const QWidget* focused = QApplication::focusWidget();
  if (!chain.empty() && focused != (next ? chain.back() : chain.front())) return false;
  // On past the document area, to the next control of the frame.
  QMdiArea* area = sub->mdiArea();
  QWidget* frame = area->window();
  QWidget* w = area;
  for (int steps = 0; steps < 10000; ++steps) {
    w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w == nullptr || w == area) break;
    if (w == frame || area->isAncestorOf(w) || !frame->isAncestorOf(w)) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
      w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return false;
}

void WindowBinder::qt_activation_changed() { front_.qt_activation_changed(); }

void WindowBinder::qt_activated() {
  if (window_.active() || !window_.visible()) return;
  activated_by_qt_ = true;
  front_.run_user_action(window_.name() + "_Activate", [this] { window_.activate(); });
  activated_by_qt_ = false;
}

void WindowBinder::close_requested() {
  front_.run_user_action(window_.name() + "_QueryUnload", [this] { window_.unload(); });
}

bool WindowBinder::key_unclaimed(int key) {
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (enter) {
    ui::CommandButton* button = window_.default_button();
    if (button == nullptr) return false;
    front_.run_user_action(button->name() + "_Click", [this] { window_.press_enter(); });
    return true;
  }
  if (key == Qt::Key_Escape) {
    if (ui::CommandButton* cancel = window_.cancel_button()) {
      front_.run_user_action(cancel->name() + "_Click", [this] { window_.press_escape(); });
      return true;
    }
    // A dialog without a Cancel closes at Esc as if it had not been opened.
    if (main_window_ == nullptr || mdi_area_ != nullptr || window_.role() != ui::WindowRole::TopLevel)
      return false;
    front_.run_user_action(window_.name() + "_Hide", [this] { window_.hide(); });
    return true;
  }
  return false;
}

bool WindowBinder::wheel_unclaimed(const QWheelEvent& wheel) {
  if (!window_.on_mouse_wheel) return false;
  // A notch of a common wheel turns it 15 degrees, given in eighths of a degree; up and left are
  // positive.
  constexpr double kNotch = 120;
  double down = -wheel.angleDelta().y() / kNotch;
  double right = -wheel.angleDelta().x() / kNotch;
  // Shift turns the wheel across, as in every desktop program, unless the desktop has done so.
  if (wheel.modifiers().testFlag(Qt::ShiftModifier) && right == 0) std::swap(down, right);
  if (down == 0 && right == 0) return true;
  front_.run_user_action(window_.name() + "_MouseWheel",
                         [this, down, right] { window_.on_mouse_wheel(down, right); });
  return true;
}

bool WindowBinder::character_unclaimed(int key_code, int shift) {
  // The window hears the keys its controls leave through its default button, which a dialog
  // that takes typed keys listens on.
  ui::CommandButton* button = window_.default_button();
  if (button == nullptr || !button->on_key_down) return false;
  front_.run_user_action(button->name() + "_KeyDown",
                         [button, key_code, shift] { button->on_key_down(key_code, shift); });
  return true;
}

ui::Control* WindowBinder::control_of(const QWidget* widget) const {
  if (widget == nullptr) return nullptr;
  for (const auto& [control, binding] : bindings_) {
    if (binding == nullptr) continue;
    const QWidget* w = binding->widget();
    if (w != nullptr && (w == widget || w->isAncestorOf(widget))) return binding->control();
  }
  return nullptr;
}

void WindowBinder::keep_focus_place() {
  QWidget* focus = QApplication::focusWidget();
  // A menu chosen by the keyboard has the keyboard while it is open: the place is the one it
  // came from.
  if (focus != nullptr && focus->window()->windowType() == Qt::Popup)
    focus = QApplication::activeWindow() != nullptr ? QApplication::activeWindow()->focusWidget() : nullptr;
  if (focus == nullptr || focus->window() == top_) return;
  focus_before_ = place_of(*focus);
}

namespace {

bool takes_keyboard(const QWidget* w) { return w != nullptr && w->isVisible() && w->isEnabled(); }

}  // namespace

WindowBinder::FocusPlace WindowBinder::place_of(QWidget& focus) const {
  FocusPlace place{&focus, focus.window(), nullptr, {}, -1};
  if (WindowBinder* owner = front_.binder_of_widget(&focus))
    if (const ui::Control* control = owner->control_of(&focus)) {
      place.model_window = &owner->window();
      place.name = control->name();
      place.index = control->index();
    }
  return place;
}

QWidget* WindowBinder::widget_at(const FocusPlace& place) const {
  QWidget* target = place.widget;
  if (!takes_keyboard(target) && place.model_window != nullptr)
    if (ui::Control* again = place.model_window->find_control(place.name, place.index))
      target = front_.widget(*again);
  return target != nullptr && target->window() == place.window ? target : nullptr;
}

void WindowBinder::give_focus_back() {
  QWidget* target = widget_at(std::exchange(focus_before_, FocusPlace{}));
  if (!takes_keyboard(target)) return;
  // The program's own record of the focus follows through the control's focus event.
  target->setFocus(Qt::OtherFocusReason);
}

void WindowBinder::disabling(const QWidget& widget) {
  if (top_ == nullptr) return;
  QWidget* focus = top_->window()->focusWidget();
  if (focus == nullptr || (focus != &widget && !widget.isAncestorOf(focus))) return;
  // While the place lost first still takes no keyboard, the keyboard goes back there: Play, say,
  // is disabled with the keyboard on it, which moves on, and then the whole frame is.
  if (lost_focus_.window != nullptr && !takes_keyboard(widget_at(lost_focus_))) return;
  lost_focus_ = place_of(*focus);
}

void WindowBinder::enabled_again() {
  if (top_ == nullptr || lost_focus_.window == nullptr) return;
  QWidget* target = widget_at(lost_focus_);
  if (!takes_keyboard(target)) return;
  lost_focus_ = FocusPlace{};
  // Where the keyboard found a place of its own meanwhile, it stays there. In a window that is not
  // the active one this only marks where the keyboard goes when it becomes active again.
  if (top_->window()->focusWidget() == nullptr) target->setFocus(Qt::OtherFocusReason);
}

void WindowBinder::focus_first_control() {
  const ui::Control* focused = window_.focused();
  if (focused != nullptr) {
    const QWidget* w = widget_of(*focused);
    if (w != nullptr && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(top_) && w->isEnabled()) return;
  }
  const std::vector<QWidget*> chain = focus_chain(*top_);
  if (!chain.empty()) chain.front()->setFocus(Qt::OtherFocusReason);
}

void WindowBinder::qt_geometry_changed(bool resized) {
  if (top_ == nullptr) return;
  const QRect r = top_->geometry();
  const ui::Geometry g{twips(r.x()), twips(r.y()), twips(r.width()), twips(r.height())};
  const QWidget* inside = main_window_ != nullptr ? main_window_->centralWidget() : client_.data();
  const QSize inner = inside != nullptr ? inside->size() : QSize();
  front_.run_user_action(window_.name() + "_Resize", [this, g, inner, resized] {
    window_.set_geometry(g);
    window_.set_inner_size(twips(inner.width()), twips(inner.height()));
    if (resized && window_.on_resize) window_.on_resize();
  });
}

void WindowBinder::qt_state_changed() {
  if (top_ == nullptr || syncing_ > 0) return;
  // The document area changes the state of windows other than the active one on its own (it
  // restores the others when one is maximised); only the active window's changes are the user's.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(top_.data());
      sub != nullptr &&
      (!sub->isVisible() || (sub->mdiArea() != nullptr && sub->mdiArea()->activeSubWindow() != sub)))
    return;
  const Qt::WindowStates s = top_->windowState();
  const ui::WindowState state = s.testFlag(Qt::WindowMinimized)   ? ui::WindowState::Minimized
                                : s.testFlag(Qt::WindowMaximized) ? ui::WindowState::Maximized
                                                                  : ui::WindowState::Normal;
  front_.run_user_action(window_.name() + "_Resize", [this, state] { window_.set_window_state(state); });
}

Qt::WindowFlags WindowBinder::frame_flags() const {
  Qt::WindowFlags flags = top_->windowFlags() & Qt::WindowType_Mask;
  if (window_.stays_on_top()) flags |= Qt::WindowStaysOnTopHint;
  const ui::BorderStyle border = window_.border_style();
  if (border == ui::BorderStyle::None) return flags | Qt::CustomizeWindowHint | Qt::FramelessWindowHint;
  // The desktop's usual title bar: system menu, minimise, maximise and close.
  if (border == ui::BorderStyle::Sizable && window_.control_box()) return flags;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (window_.control_box()) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Only a single fixed border can be minimised; no fixed window is maximised.
    if (border == ui::BorderStyle::FixedSingle) flags |= Qt::WindowMinimizeButtonHint;
  }
  return flags;
}

void WindowBinder::apply_frame() {
  QWidget& top = *top_;
  // Qt adds the hints a window has by default to what it is given: compare with what was given.
  if (const Qt::WindowFlags flags = frame_flags(); flags != frame_flags_) {
    frame_flags_ = flags;
    const bool shown = top.isVisible();
    top.setWindowFlags(flags);
    if (shown) top.show();  // changing the flags hides a window
  }
  // Only a sizable border lets the user change the size the program gives the window.
  const ui::Geometry& g = window_.geometry();
  const QSize size(pixels(g.width), pixels(g.height));
  const bool fixed = window_.border_style() != ui::BorderStyle::Sizable &&
                     window_.window_state() == ui::WindowState::Normal && !size.isEmpty();
  if (fixed && (top.minimumSize() != size || top.maximumSize() != size)) {
    top.setFixedSize(size);
  } else if (!fixed && top.minimumSize() == top.maximumSize()) {
    top.setMinimumSize(0, 0);
    top.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

void WindowBinder::apply_state() {
  Qt::WindowStates s = top_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (window_.window_state() == ui::WindowState::Minimized) s |= Qt::WindowMinimized;
  if (window_.window_state() == ui::WindowState::Maximized) s |= Qt::WindowMaximized;
  if (s != top_->windowState()) top_->setWindowState(s);
}

void WindowBinder::arrange_documents() {
  if (window_.arrangement() == ui::Arrangement::Cascade) {
    mdi_area_->cascadeSubWindows();
    return;
  }
  std::vector<QMdiSubWindow*> shown;
  for (QMdiSubWindow* sub : mdi_area_->subWindowList())
    if (sub->isVisible() && !sub->isMinimized()) shown.push_back(sub);
  if (shown.empty()) return;
  // Tiled horizontally the windows lie one under the other, each as wide as the area.
  const bool rows = window_.arrangement() == ui::Arrangement::TileHorizontal;
  const QSize area = mdi_area_->viewport()->size();
  const int count = static_cast<int>(shown.size());
  for (int i = 0; i < count; ++i) {
    shown[static_cast<size_t>(i)]->showNormal();
    if (rows)
      shown[static_cast<size_t>(i)]->setGeometry(0, area.height() * i / count, area.width(),
                                                 area.height() / count);
    else
      shown[static_cast<size_t>(i)]->setGeometry(area.width() * i / count, 0, area.width() / count,
                                                 area.height());
  }
}

void WindowBinder::follow_activation() {
  if (window_.active() == was_active_) return;
  was_active_ = window_.active();
  if (!was_active_) return;
  front_.model_activated(window_);
  if (!bound_)
    front_.bring_forward_later(*this);
  else if (!activated_by_qt_)
    bring_forward();
}

void WindowBinder::come_forward() {
  if (bound_ && window_.active()) bring_forward();
}

void WindowBinder::bring_forward() {
  if (top_ == nullptr || !top_->isVisible()) return;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(top_.data()); sub != nullptr && sub->mdiArea() != nullptr) {
    sub->mdiArea()->setActiveSubWindow(sub);
  } else {
    top_->raise();
    top_->activateWindow();
    if (!window_.stays_on_top()) front_.raise_windows_on_top();
  }
}

QRect WindowBinder::model_rect() const {
  const ui::Geometry& g = window_.geometry();
  return QRect(pixels(g.left), pixels(g.top), pixels(g.width), pixels(g.height));
}

void WindowBinder::apply_visibility() {
  QWidget& top = *top_;
  const bool coming_up = window_.visible() && !top.isVisible();
  const bool going_down = !window_.visible() && top.isVisible();
  // A document window takes its state once shown: maximising a hidden one would make the document
  // area activate it, out of sight, and restore the window that is shown.
  const bool document = main_window_ == nullptr;
  if (!document || (window_.visible() && !coming_up)) apply_state();
  const bool dialog = main_window_ != nullptr && mdi_area_ == nullptr;
  if (coming_up && dialog) {
    keep_focus_place();
    stand_before_opener();
  }
  // The control a document window had the keyboard on before it went, to have it again.
  const ui::Control* had_focus = coming_up && document ? window_.focused() : nullptr;
  if (going_down && main_window_ != nullptr) {
    // The window that opened a dialog takes the keyboard back, its shortcuts with it; it takes it
    // before the dialog goes, so the keyboard never falls to the bare desktop in between (a click
    // that closes the dialog may have asked for the keyboard for it a moment ago).
    QWidget* owner = top.parentWidget() != nullptr ? top.parentWidget()->window() : nullptr;
    if (opener_ != nullptr && opener_->isVisible()) owner = opener_;
    const QWidget* active = QApplication::activeWindow();
    const bool keyboard_here = active == nullptr || active == &top || active == owner;
    if (owner != nullptr && owner->isVisible() && keyboard_here) owner->activateWindow();
    // And the keyboard goes back where it was when the dialog came up.
    if (keyboard_here) give_focus_back();
  }
  // A hidden document window leaves the document area, so that no screen reader finds it there;
  // it comes back when shown.
  auto* sub = qobject_cast<QMdiSubWindow*>(&top);
  if (sub != nullptr && document_area_ != nullptr && window_.visible() && sub->mdiArea() == nullptr) {
    document_area_->addSubWindow(sub);
    const QRect r = model_rect();
    if (window_.window_state() == ui::WindowState::Normal && r.width() > 0 && r.height() > 0)
      top.setGeometry(r);
    // A window put away maximised kept the size of the area as it was then, and the area follows
    // only the windows it holds: shown maximised again, it fills the area as it is now.
    if (window_.window_state() == ui::WindowState::Maximized && sub->isMaximized())
      top.setGeometry(document_area_->viewport()->rect());
  }
  if (going_down && document) let_keyboard_go();
  top.setVisible(window_.visible());
  if (coming_up && dialog) {
    // The field that has the keyboard shows it from the start, not only after a first Tab: a
    // transcriber who opened the dialog by its key sees where typing goes.
    top.setAttribute(Qt::WA_KeyboardFocusChange);
    focus_first_control();
  }
  if (sub != nullptr && document_area_ != nullptr && !window_.visible() && sub->mdiArea() != nullptr) {
    document_area_->removeSubWindow(sub);
    sub->setParent(hidden_holder());
  }
  if (document && coming_up) {
    apply_state();
    take_keyboard_back_to(had_focus);
  }
  if (going_down)
    if (auto* form = dynamic_cast<FormMainWindow*>(&top)) form->release_native();
  if (coming_up && main_window_ != nullptr && !window_.stays_on_top()) front_.raise_windows_on_top();
}

void WindowBinder::stand_before_opener() {
  QWidget* frame = top_->parentWidget() != nullptr ? top_->parentWidget()->window() : nullptr;
  QWidget* active = QApplication::activeWindow();
  opener_ = active != nullptr && active != top_ && active->isVisible() && active->windowType() == Qt::Dialog
                ? active
                : frame;
  if (opener_ == nullptr) return;
  // The native window is made now, so that it names its owner to the window manager as it shows.
  top_->winId();
  if (QWindow* handle = top_->windowHandle()) handle->setTransientParent(opener_->windowHandle());
}

void WindowBinder::sync() {
  if (!bound_) {
    // The model's own side of an activation is never put off; a window that comes up is bound
    // soon, and binding brings it in step with the model.
    follow_activation();
    if (window_.visible()) front_.bind_later(*this);
    return;
  }
  if (top_ == nullptr) return;
  // Windows come up and forward on the screen in the order the model brought them up: those that
  // wait to be bound go first.
  if ((window_.visible() && !top_->isVisible()) || (window_.active() && !was_active_)) front_.bind_waiting();
  const HeldValue<int> syncing(syncing_, syncing_ + 1);
  QWidget& top = *top_;
  top.setWindowTitle(to_qstring(window_.caption()));
  set_name(top, window_name(window_));
  if (window_.caption() != named_caption_) {
    named_caption_ = window_.caption();
    refresh_names();
  }
  if (!window_.enabled()) disabling(top);
  if (top.isWindow())
    set_content_enabled(top, window_.enabled());
  else
    top.setEnabled(window_.enabled());
  if (window_.enabled()) enabled_again();
  client_->setFont(qt_font(window_.font()));
  apply_colours(*client_, window_.back_colour(), ui::default_back_colour(ui::ControlKind::Window),
                window_.fore_colour());
  apply_pointer(top, window_.mouse_pointer());
  if (main_window_ != nullptr) apply_frame();
  if (window_.window_state() == ui::WindowState::Normal) {
    const QRect r = model_rect();
    if (r != top.geometry() && r.width() > 0 && r.height() > 0) top.setGeometry(r);
  }
  const bool came_up = window_.visible() && !top.isVisible();
  apply_visibility();
  if (mdi_area_ != nullptr && window_.arrange_requests() != arranged_) {
    arranged_ = window_.arrange_requests();
    // Once the frame has laid out the area the windows are arranged in.
    QTimer::singleShot(0, mdi_area_, [this] { arrange_documents(); });
  }
  follow_activation();
  // Focus given to a control of a hidden window waits for the window: in a hidden document window
  // it would make that window the area's active one. The keyboard follows the program only when
  // the program moves the focus, or the window comes up: otherwise it stays where the user, or a
  // dialog that gave it back, put it.
  const ui::Control* focused = top.isVisible() ? window_.focused() : nullptr;
  if (focused != nullptr && (focused != applied_focus_ || came_up)) {
    QWidget* widget = widget_of(*focused);
    if (widget != nullptr && !widget->hasFocus()) {
      if (front_.focus_arriving())
        QTimer::singleShot(0, top_.data(), [this, focused] { give_keyboard_to(focused); });
      else
        give_keyboard_to(focused);
    }
  }
  if (top.isVisible()) applied_focus_ = focused;
}

void WindowBinder::give_keyboard_to(const ui::Control* control) {
  // The program may have moved the focus on again meanwhile; it followed then.
  if (control == nullptr || control != window_.focused()) return;
  QWidget* widget = widget_of(*control);
  if (widget == nullptr || widget->hasFocus()) return;
  // The model has run the control's focus handler already.
  front_.focus_moved_to(*control);
  widget->setFocus(Qt::OtherFocusReason);
}

void WindowBinder::take_keyboard_back_to(const ui::Control* control) {
  const QWidget* focus = QApplication::focusWidget();
  if (control == nullptr || focus == nullptr || !top_->isAncestorOf(focus)) return;
  QWidget* widget = widget_of(*control);
  if (widget == nullptr || widget == focus || !widget->isVisible() || !widget->isEnabled() ||
      !(widget->focusPolicy() & Qt::TabFocus))
    return;
  widget->setFocus(Qt::OtherFocusReason);
}

void WindowBinder::let_keyboard_go() {
  if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && top_->isAncestorOf(focus))
    focus->clearFocus();
}

}  // namespace vellora::qt
