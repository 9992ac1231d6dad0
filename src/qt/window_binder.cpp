#include "qt/window_binder.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "qt/control_binding.h"
#include "qt/conversions.h"
#include "qt/front_end.h"
#include "qt/menu_binding.h"

namespace vellora::qt {

namespace {

// A QMainWindow or QMdiSubWindow that hands closing, moving, resizing, state and activation to
// its binder; it never closes by itself: the model's unload hides it.
template <typename Base>
class FormWidget : public Base {
 public:
  explicit FormWidget(WindowBinder* binder) : binder_(binder) {}
  void detach() { binder_ = nullptr; }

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

void detach(QWidget* top) {
  if (auto* main = dynamic_cast<FormMainWindow*>(top)) main->detach();
  if (auto* sub = dynamic_cast<FormSubWindow*>(top)) sub->detach();
}

}  // namespace

WindowBinder::WindowBinder(FrontEnd& front, ui::Window& window, WindowBinder* frame)
    : front_(front), window_(window) {
  build_widgets(frame);
  if (main_window_ != nullptr)
    for (const auto& menu : window_.menus())
      menus_.push_back(std::make_unique<MenuBinding>(front_, *menu, main_window_->menuBar()));
  for (ui::Control* control : window_.controls()) bind(*control);
  controls_token_ =
      window_.subscribe_controls([this](ui::Control& c, bool loaded) { controls_changed(c, loaded); });
  token_ = window_.subscribe([this](const ui::Control&) { sync(); });
  refresh_names();
  control_placed();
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
}

void WindowBinder::build_widgets(WindowBinder* frame) {
  auto client = std::make_unique<QWidget>();
  if (window_.role() == ui::WindowRole::MdiChild && frame != nullptr && frame->mdi_area() != nullptr) {
    auto* sub = new FormSubWindow(this);
    sub->setWidget(client.get());
    // Closing belongs to the model; the sub-window's own menu offers it through closeEvent.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // The program's menus own the keyboard: the sub-window menu's keys (Ctrl+F4 among them)
    // would make the program's own shortcuts ambiguous.
    if (QMenu* system_menu = sub->systemMenu())
      for (QAction* action : system_menu->actions()) action->setShortcuts({});
    // No borrowed emblem in the program's title bars.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    sub->setWindowIcon(QIcon(blank));
    frame->mdi_area()->addSubWindow(sub);
    top_ = sub;
  } else {
    QWidget* parent = frame != nullptr ? frame->top_widget() : nullptr;
    auto* main = new FormMainWindow(this);
    if (parent != nullptr) main->setParent(parent, Qt::Window);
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
      layout->addWidget(client.get());
      layout->addWidget(mdi_area_, 1);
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
  ControlBinding* binding = bind_control(*this, control, *client_);
  if (binding == nullptr) return;
  if (control.kind() == ui::ControlKind::Toolbar && main_window_ != nullptr) {
    // A main window's tool strips stand in its tool strip area, one to a row.
    binding->set_placed(false);
    if (!main_window_->findChildren<QToolBar*>().empty()) main_window_->addToolBarBreak();
    main_window_->addToolBar(static_cast<QToolBar*>(binding->widget()));
  }
  bindings_[&control] = binding;
  binding->start();
  // A frame only groups the controls that stand on it.
  if (control.kind() == ui::ControlKind::Frame) binding->widget()->lower();
}

void WindowBinder::controls_changed(ui::Control& control, bool loaded) {
  if (loaded) {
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
  }
  refresh_names();
  control_placed();
}

QWidget* WindowBinder::widget_of(const ui::Control& control) const {
  ControlBinding* binding = binding_of(control);
  return binding != nullptr ? binding->widget() : nullptr;
}

ControlBinding* WindowBinder::binding_of(const ui::Control& control) const {
  auto it = bindings_.find(&control);
  return it != bindings_.end() ? it->second.data() : nullptr;
}

void WindowBinder::refresh_names() {
  std::vector<ui::Control*> order = window_.controls();
  std::stable_sort(order.begin(), order.end(), [](const ui::Control* a, const ui::Control* b) {
    return a->tab_index() < b->tab_index();
  });
  const ui::Control* previous = nullptr;
  QWidget* previous_focusable = nullptr;
  for (ui::Control* control : order) {
    QWidget* widget = widget_of(*control);
    if (widget == nullptr) continue;
    // A control without a caption or tooltip of its own is named by the label before it in the
    // tab order, whose mnemonic also moves the focus to it.
    QString name = strip_mnemonic(to_qstring(control->caption()));
    const QString tooltip = to_qstring(control->tooltip());
    if (name.isEmpty()) name = tooltip;
    const bool after_label = previous != nullptr && previous->kind() == ui::ControlKind::Label;
    if (name.isEmpty() && after_label) name = strip_mnemonic(to_qstring(previous->caption()));
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(tooltip != name ? tooltip : QString());
    if (after_label) {
      if (auto* label = qobject_cast<QLabel*>(widget_of(*previous))) {
        label->setBuddy(widget->focusPolicy() != Qt::NoFocus ? widget : nullptr);
        show_label_caption(*label, previous->caption());
      }
    }
    if (widget->focusPolicy() & Qt::TabFocus) {
      if (previous_focusable != nullptr) QWidget::setTabOrder(previous_focusable, widget);
      previous_focusable = widget;
    }
    previous = control;
  }
}

void WindowBinder::control_placed() {
  if (mdi_area_ == nullptr || client_ == nullptr) return;
  int bottom = 0;
  for (QWidget* child : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisibleTo(client_)) bottom = std::max(bottom, child->geometry().bottom() + 1);
  client_->setFixedHeight(bottom);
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

void WindowBinder::qt_geometry_changed(bool resized) {
  if (top_ == nullptr) return;
  const QRect r = top_->geometry();
  const ui::Geometry g{twips(r.x()), twips(r.y()), twips(r.width()), twips(r.height())};
  front_.run_user_action(window_.name() + "_Resize", [this, g, resized] {
    window_.set_geometry(g);
    if (resized && window_.on_resize) window_.on_resize();
  });
}

void WindowBinder::qt_state_changed() {
  if (top_ == nullptr || syncing_ > 0) return;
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

void WindowBinder::bring_forward() {
  if (top_ == nullptr || !top_->isVisible()) return;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(top_.data()); sub != nullptr && sub->mdiArea() != nullptr) {
    sub->mdiArea()->setActiveSubWindow(sub);
  } else {
    top_->raise();
    top_->activateWindow();
  }
}

void WindowBinder::sync() {
  if (top_ == nullptr) return;
  ++syncing_;
  QWidget& top = *top_;
  top.setWindowTitle(to_qstring(window_.caption()));
  top.setEnabled(window_.enabled());
  client_->setFont(qt_font(window_.font()));
  apply_colours(*client_, window_.back_colour(), ui::default_back_colour(ui::ControlKind::Window),
                window_.fore_colour());
  apply_pointer(top, window_.mouse_pointer());
  if (main_window_ != nullptr) apply_frame();
  if (window_.window_state() == ui::WindowState::Normal) {
    const ui::Geometry& g = window_.geometry();
    const QRect r(pixels(g.left), pixels(g.top), pixels(g.width), pixels(g.height));
    if (r != top.geometry() && r.width() > 0 && r.height() > 0) top.setGeometry(r);
  }
  apply_state();
  top.setVisible(window_.visible());
  if (window_.active() != was_active_) {
    was_active_ = window_.active();
    if (was_active_) {
      front_.model_activated(window_);
      if (!activated_by_qt_) bring_forward();
    }
  }
  if (const ui::Control* focused = window_.focused()) {
    QWidget* widget = widget_of(*focused);
    if (widget != nullptr && !widget->hasFocus()) widget->setFocus(Qt::OtherFocusReason);
  }
  --syncing_;
}

}  // namespace vellora::qt
