#include "qt/control_names.h"

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "qt/conversions.h"
#include "ui/buttons.h"
#include "ui/dialog_service.h"

namespace vellora::qt {

namespace {

bool is_label(const ui::Control& c) { return c.kind() == ui::ControlKind::Label; }

bool caption_names_itself(const ui::Control& c) {
  switch (c.kind()) {
    case ui::ControlKind::CheckBox:
    case ui::ControlKind::OptionButton:
      return true;
    default:
      return false;
  }
}

bool same_place(const ui::Control& a, const ui::Control& b) {
  return a.container() == b.container() && a.container_tab() == b.container_tab();
}

// Two boxes stand on one row when they share at least a third of the lower one's height.
bool same_row(const ui::Geometry& a, const ui::Geometry& b) {
  const int32_t shared = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
  return shared > 0 && 3 * shared >= std::min(a.height, b.height);
}

QString own_text(const ui::Control& c) {
  QString caption = strip_mnemonic(to_qstring(c.caption())).simplified();
  const QString tooltip = to_qstring(c.tooltip()).simplified();
  if (is_music_font(c.font()) && !tooltip.isEmpty()) return tooltip;
  return caption.isEmpty() ? tooltip : caption;
}

// The room between a box and the box at its right, none where they overlap.
int32_t gap_between(const ui::Control& left, const ui::Control& right) {
  return std::max(0, right.geometry().left - (left.geometry().left + left.geometry().width));
}

// The nearest label on the same row at the given side of the control, within `reach` twips.
const ui::Control* label_beside(const ui::Control& control, const std::vector<ui::Control*>& labels,
                                bool at_right, int32_t reach) {
  const ui::Geometry& g = control.geometry();
  const ui::Control* best = nullptr;
  int32_t best_gap = INT32_MAX;
  for (const ui::Control* label : labels) {
    if (!label->visible() || !same_place(*label, control)) continue;
    const ui::Geometry& l = label->geometry();
    if (!same_row(l, g)) continue;
    int32_t gap = 0;
    if (at_right) {
      if (l.left < g.left + g.width / 2) continue;
      gap = l.left - (g.left + g.width);
    } else {
      if (l.left >= g.left) continue;
      gap = g.left - (l.left + l.width);
    }
    if (gap > reach || std::max(gap, 0) >= best_gap) continue;
    best = label;
    best_gap = std::max(gap, 0);
  }
  return best;
}

// A label that shows a value is read out with the caption that says what the value is.
QString label_name(const ui::Label& label) {
  const ui::Label* caption = label.caption_label();
  if (caption == nullptr) return own_text(label);
  return (own_text(*caption) + QLatin1Char(' ') + own_text(label)).simplified();
}

}  // namespace

std::vector<ui::Control*> controls_in_tab_order(const ui::Window& window) {
  std::vector<ui::Control*> order = window.controls();
  std::stable_sort(order.begin(), order.end(), [](const ui::Control* a, const ui::Control* b) {
    return a->tab_index() < b->tab_index();
  });
  return order;
}

std::map<const ui::Control*, ControlName> control_names(const ui::Window& window) {
  const std::vector<ui::Control*> order = controls_in_tab_order(window);
  std::vector<ui::Control*> labels;
  for (ui::Control* c : order)
    if (is_label(*c)) labels.push_back(c);

  std::map<const ui::Control*, ControlName> names;
  std::set<const ui::Control*> used;
  // Check boxes and option buttons first: the label at their right is theirs.
  for (ui::Control* c : order) {
    if (!caption_names_itself(*c)) continue;
    ControlName& n = names[c];
    n.name = own_text(*c);
    if (!n.name.isEmpty()) continue;
    // Its caption would stand at its right; the nearer label of the two beside it names it.
    const ui::Control* right = label_beside(*c, labels, true, 600);
    const ui::Control* left = label_beside(*c, labels, false, 600);
    const ui::Control* label = right;
    if (left != nullptr && (right == nullptr || gap_between(*left, *c) < gap_between(*c, *right)))
      label = left;
    if (label != nullptr) {
      n.name = own_text(*label);
      n.label = label;
      used.insert(label);
    }
  }
  const ui::Control* previous = nullptr;
  for (ui::Control* c : order) {
    const ui::Control* before = previous;
    previous = c;
    if (caption_names_itself(*c) || is_label(*c)) {
      if (is_label(*c)) names[c].name = label_name(static_cast<const ui::Label&>(*c));
      continue;
    }
    ControlName& n = names[c];
    n.name = own_text(*c);
    if (!n.name.isEmpty()) continue;
    const ui::Control* label = label_beside(*c, labels, false, 1200);
    if (label == nullptr && before != nullptr && is_label(*before) && used.count(before) == 0) label = before;
    if (label != nullptr) {
      n.name = own_text(*label);
      n.label = label;
      used.insert(label);
    }
  }
  for (auto& [control, n] : names)
    if (n.name.isEmpty() && !is_label(*control)) n.name = window_name(window);
  return names;
}

QString window_name(const ui::Window& window) {
  const QString caption = strip_mnemonic(to_qstring(window.caption())).simplified();
  return caption.isEmpty() ? to_qstring(ui::kAppTitle) : caption;
}

}  // namespace vellora::qt
