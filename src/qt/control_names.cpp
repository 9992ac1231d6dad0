#include "qt/control_names.h"

#include <QStringList>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

#include "qt/conversions.h"
#include "qt/glyph_words.h"
#include "ui/buttons.h"
#include "ui/dialog_service.h"
#include "ui/text_box.h"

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

bool has_letter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// A caption that names nothing: a sign of the music font, or one without a letter, which shows a
// value ("1:1", "100%") or stands for a word ("...", "<").
bool caption_is_no_name(const ui::Control& c, const QString& caption) {
  return is_music_font(c.font()) || !has_letter(caption);
}

// A caption that draws a mark in signs beside its name ("^ staccatissimo", "v martellato"), the
// name being the tooltip: a reader says the name alone, where it would spell the signs out. What
// stands beside the name is signs, or single letters drawn as signs.
bool draws_signs_beside(const QString& caption, const QString& name) {
  if (name.isEmpty() || caption == name) return false;
  const QString padded = QLatin1Char(' ') + caption + QLatin1Char(' ');
  const qsizetype at = padded.indexOf(QLatin1Char(' ') + name + QLatin1Char(' '));
  if (at < 0) return false;
  const QString signs = padded.left(at) + padded.mid(at + name.size() + 2);
  const QStringList words = signs.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return std::all_of(words.begin(), words.end(),
                     [](const QString& w) { return w.size() == 1 || !has_letter(w); });
}

QString own_text(const ui::Control& c) {
  if (!c.accessible_name().empty()) return to_qstring(c.accessible_name()).simplified();
  // A picture box shows no caption: the one it has describes it and names nothing.
  QString caption = c.kind() == ui::ControlKind::PictureBox
                        ? QString()
                        : strip_mnemonic(to_qstring(c.caption())).simplified();
  const QString tooltip = to_qstring(c.tooltip()).simplified();
  if (!tooltip.isEmpty() && caption_is_no_name(c, caption)) return tooltip;
  if (draws_signs_beside(caption, tooltip)) return tooltip;
  // A note value drawn in the music font is said by its name.
  if (is_music_font(c.font()))
    if (const QString words = music_caption_words(caption); !words.isEmpty()) return words;
  return caption.isEmpty() ? tooltip : caption;
}

// A box whose text is the value it holds, not a caption.
bool holds_value(const ui::Control& c) {
  switch (c.kind()) {
    case ui::ControlKind::TextBox:
    case ui::ControlKind::RichTextBox:
    case ui::ControlKind::ListBox:
    case ui::ControlKind::ComboBox:
      return true;
    default:
      return false;
  }
}

QString description_of(const ui::Control& c, const QString& name) {
  const QString caption = strip_mnemonic(to_qstring(c.caption())).simplified();
  if (c.kind() == ui::ControlKind::PictureBox && !caption.isEmpty()) return caption;
  // A value shown as the caption is said after the name ("Set Tuplet", "1:1").
  if (!caption.isEmpty() && caption != name && !is_music_font(c.font()) && !has_letter(caption) &&
      std::any_of(caption.begin(), caption.end(), [](QChar ch) { return ch.isDigit(); }))
    return caption;
  const QString tooltip = to_qstring(c.tooltip()).simplified();
  return tooltip != name ? tooltip : QString();
}

// The caption of the frame a control stands in.
QString frame_caption(const ui::Control& c) {
  for (const ui::Control* holder = c.container(); holder != nullptr; holder = holder->container()) {
    if (holder->kind() != ui::ControlKind::Frame) continue;
    const QString caption = strip_mnemonic(to_qstring(holder->caption())).simplified();
    if (!caption.isEmpty()) return caption;
  }
  return {};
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

// The captioned check box or option button standing before a control on its row, which says what
// the control holds.
const ui::Control* choice_beside(const ui::Control& control, const std::vector<ui::Control*>& order) {
  const ui::Geometry& g = control.geometry();
  const ui::Control* best = nullptr;
  int32_t best_gap = INT32_MAX;
  for (const ui::Control* c : order) {
    if (!caption_names_itself(*c) || c->caption().empty() || !c->visible() || !same_place(*c, control))
      continue;
    const ui::Geometry& b = c->geometry();
    if (!same_row(b, g) || b.left >= g.left) continue;
    const int32_t gap = std::max(0, g.left - (b.left + b.width));
    if (gap > 1200 || gap >= best_gap) continue;
    best = c;
    best_gap = gap;
  }
  return best;
}

// The captioned check box or option button that heads a control: the nearest above it in its
// place whose left edge is not right of the control's label ("Print Page Numbering:" over its
// "Start Page Number:").
const ui::Control* heading_choice(const ui::Control& control, const ui::Control& label,
                                  const std::vector<ui::Control*>& order) {
  const ui::Control* best = nullptr;
  for (const ui::Control* c : order) {
    if (!caption_names_itself(*c) || c->caption().empty() || !c->visible() || !same_place(*c, control))
      continue;
    const ui::Geometry& b = c->geometry();
    if (b.top + b.height > control.geometry().top || b.left > label.geometry().left) continue;
    if (best == nullptr || b.top > best->geometry().top) best = c;
  }
  return best;
}

// Boxes of one place that one label caption would name alike (two "Start Page Number:" boxes, one
// for each kind of page numbering) are told apart by the choice that heads each.
void tell_apart(std::map<const ui::Control*, ControlName>& names, const std::vector<ui::Control*>& order) {
  std::map<std::tuple<QString, const ui::Control*, int>, std::vector<const ui::Control*>> alike;
  for (const auto& [control, n] : names)
    if (n.label != nullptr && !caption_names_itself(*control))
      alike[{n.name, control->container(), control->container_tab()}].push_back(control);
  for (const auto& [name, controls] : alike) {
    if (controls.size() < 2) continue;
    for (const ui::Control* control : controls) {
      ControlName& n = names[control];
      if (const ui::Control* heading = heading_choice(*control, *n.label, order))
        n.name = own_text(*heading) + QLatin1Char(' ') + n.name;
    }
  }
}

// A label that shows a value is read out with the caption that says what the value is; one that
// shows none says so, or it would sound as its caption does.
QString label_name(const ui::Label& label) {
  const ui::Label* caption = label.caption_label();
  if (caption == nullptr) return own_text(label);
  const QString value = own_text(label);
  return (own_text(*caption) + QLatin1Char(' ') + (value.isEmpty() ? QStringLiteral("blank") : value))
      .simplified();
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
  // A label that shows a spin button's value is that spin's, not a caption for what stands beside it.
  std::set<const ui::Control*> buddies;
  for (ui::Control* c : order)
    if (c->kind() == ui::ControlKind::SpinButton)
      if (const ui::Control* value = spin_value_label(*c)) buddies.insert(value);
  std::vector<ui::Control*> labels;
  for (ui::Control* c : order)
    if (is_label(*c) && buddies.count(c) == 0) labels.push_back(c);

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
    // A spin button is named with its buddy, below.
    if (c->kind() == ui::ControlKind::SpinButton && spin_buddy(*c) != nullptr) continue;
    ControlName& n = names[c];
    n.name = own_text(*c);
    const ui::Control* label = label_beside(*c, labels, false, 1200);
    // A box that holds a value shows no caption of its own: the label beside it names it, as the
    // transcriber sees it, before its tooltip (which is then said after the name).
    if (!n.name.isEmpty() && !(holds_value(*c) && label != nullptr)) {
      // A box its tooltip names is told of by the label before it that names nothing else: a hint
      // on what to type, said after the name.
      if (holds_value(*c) && label == nullptr && before != nullptr && is_label(*before) &&
          used.count(before) == 0 && buddies.count(before) == 0) {
        n.hint = before;
        used.insert(before);
      }
      continue;
    }
    if (label == nullptr && before != nullptr && is_label(*before) && used.count(before) == 0 &&
        buddies.count(before) == 0)
      label = before;
    if (label != nullptr) {
      n.name = own_text(*label);
      n.label = label;
      used.insert(label);
    } else if (const ui::Control* choice = choice_beside(*c, order)) {
      // A box that a check box or option button before it turns on ("Print Page No." and its number).
      n.name = own_text(*choice);
    } else {
      n.name = frame_caption(*c);
    }
  }
  tell_apart(names, order);
  // A spin button and its buddy are one control to the reader: the box keeps its name and lends
  // it to the arrows.
  // A spin that only shows its value in a label is named by the label before the pair ("Size"),
  // its tooltip telling what the arrows do.
  for (ui::Control* c : order) {
    if (c->kind() != ui::ControlKind::SpinButton) continue;
    if (const ui::Control* buddy = spin_buddy(*c)) {
      names[c].name = names[buddy].name;
      continue;
    }
    const ui::Control* value = spin_value_label(*c);
    if (const ui::Control* label = label_beside(value != nullptr ? *value : *c, labels, false, 1200))
      names[c].name = own_text(*label);
  }
  for (auto& [control, n] : names) {
    // A frame without a caption only groups: it has no name to give.
    if (n.name.isEmpty() && !is_label(*control) && control->kind() != ui::ControlKind::Frame)
      n.name = window_name(window);
    n.description = n.hint != nullptr ? own_text(*n.hint) : description_of(*control, n.name);
  }
  return names;
}

QString spoken_caption(const ui::Control& control) {
  const QString caption = strip_mnemonic(to_qstring(control.caption())).simplified();
  if (!is_music_font(control.font())) return caption;
  const QString words = music_caption_words(caption);
  return words.isEmpty() ? to_qstring(control.tooltip()).simplified() : words;
}

QString spoken_text(const ui::TextBox& box) {
  const QString text = to_qstring(box.text());
  if (!is_music_font(box.font())) return text;
  QString words = symbol_words(text);
  if (words.isEmpty()) words = music_caption_words(text);
  return words.isEmpty() ? text : words;
}

namespace {

// The control of a kind standing just before the spin on its row, in its place: touching it, a
// little apart or a little under it.
ui::Control* just_before(const ui::Control& spin, ui::ControlKind kind) {
  const ui::Window* window = spin.owner();
  if (window == nullptr) return nullptr;
  const ui::Geometry& s = spin.geometry();
  ui::Control* best = nullptr;
  int32_t best_gap = INT32_MAX;
  for (ui::Control* c : window->controls()) {
    if (c->kind() != kind || !same_place(*c, spin) || !same_row(c->geometry(), s)) continue;
    const ui::Geometry& g = c->geometry();
    const int32_t gap = s.left - (g.left + g.width);
    if (g.left >= s.left || gap > 120 || -gap > g.width / 2 || std::abs(gap) >= best_gap) continue;
    best = c;
    best_gap = std::abs(gap);
  }
  return best;
}

}  // namespace

ui::Control* spin_buddy(const ui::Control& spin) { return just_before(spin, ui::ControlKind::TextBox); }

ui::Control* spin_value_label(const ui::Control& spin) {
  if (spin_buddy(spin) != nullptr) return nullptr;
  ui::Control* label = just_before(spin, ui::ControlKind::Label);
  if (label == nullptr || has_letter(to_qstring(label->caption()))) return nullptr;
  return label;
}

QString window_name(const ui::Window& window) {
  const QString caption = strip_mnemonic(to_qstring(window.caption())).simplified();
  return caption.isEmpty() ? to_qstring(ui::kAppTitle) : caption;
}

bool is_dialog(const ui::Window& window) {
  return window.role() == ui::WindowRole::TopLevel && window.border_style() != ui::BorderStyle::None;
}

}  // namespace vellora::qt
