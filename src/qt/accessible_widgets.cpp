#include "qt/accessible_widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QRegularExpression>

#include "qt/conversions.h"
#include "qt/list_view_accessible.h"
#include "qt/spin_arrows.h"
#include "qt/status_area.h"

namespace vellora::qt {

namespace {

// An option button: Qt calls a button that is not auto-exclusive a check box.
class OptionButtonAccessible : public QAccessibleWidget {
 public:
  explicit OptionButtonAccessible(QRadioButton* button)
      : QAccessibleWidget(button, QAccessible::RadioButton) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString name = widget()->accessibleName();
      return name.isEmpty() ? strip_mnemonic(button()->text()) : name;
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (!widget()->isEnabled()) return;
    if (action == pressAction() || action == toggleAction())
      button()->click();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

// A list: on Linux Qt names a combo box by its current text, so that a screen reader would hear
// the value twice and never the label. The name is the one the front end gives; the text is the
// value.
class ComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit ComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    // Without a name of its own, the label whose buddy it is names it.
    if (t == QAccessible::Name) return QAccessibleWidget::text(t);
    if (t == QAccessible::Value) return combo()->currentText();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = combo()->view()->isVisible();
    s.editable = combo()->isEditable();
    return s;
  }
  int childCount() const override { return combo()->isEditable() && combo()->lineEdit() != nullptr ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(combo()->view());
    if (index == 1 && combo()->isEditable())
      return QAccessible::queryAccessibleInterface(combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (child->object() == combo()->view()) return 0;
    if (combo()->isEditable() && child->object() == combo()->lineEdit()) return 1;
    return -1;
  }
  QStringList actionNames() const override { return QStringList{showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (!widget()->isEnabled()) return;
    if (action == showMenuAction() || action == pressAction()) {
      if (combo()->view()->isVisible())
        combo()->hidePopup();
      else
        combo()->showPopup();
    }
  }

 private:
  QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

// A spin button: one spin box, named by the front end, whose value is what its buddy shows; its two
// arrows are the mouse's, not more controls for the reader.
class SpinArrowsAccessible : public QAccessibleWidget,
                             public QAccessibleValueInterface,
                             public QAccessibleTextInterface {
 public:
  explicit SpinArrowsAccessible(SpinArrows* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

  // A value that is a number is one to the reader too; a word ("Quaver", "up bow") is read as the
  // spin's text, which only the arrows change.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface && number().isValid())
      return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return spin()->value ? spin()->value() : QString();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
  void doAction(const QString& action) override {
    if (!widget()->isEnabled() || !spin()->step) return;
    if (action == increaseAction()) spin()->step(true);
    if (action == decreaseAction()) spin()->step(false);
  }
  // The value is a text the program writes; the reader reads it, and the keys change it.
  QVariant currentValue() const override { return number(); }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return {}; }
  QVariant minimumValue() const override { return {}; }
  QVariant minimumStepSize() const override { return {}; }

  QString text(int start, int end) const override {
    const QString shown = text(QAccessible::Value);
    return end < 0 ? shown.mid(start) : shown.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(text(QAccessible::Value).size()); }
  // The text has no caret and no selection of its own: the arrows are where the keyboard is.
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  SpinArrows* spin() const { return static_cast<SpinArrows*>(widget()); }
  // The value's leading number ("100%" is 100); none for a value without one.
  QVariant number() const {
    static const QRegularExpression kLeading(QStringLiteral("^\\s*(-?\\d+(\\.\\d+)?)"));
    const QRegularExpressionMatch m = kLeading.match(text(QAccessible::Value));
    return m.hasMatch() ? QVariant(m.captured(1).toDouble()) : QVariant();
  }
};

// The property that marks a window a dialog.
constexpr const char* kDialogProperty = "vellora_dialog";

QAccessibleInterface* front_end_interfaces(const QString& class_name, QObject* object) {
  // Qt calls every main window a frame.
  if (class_name == QLatin1String("QMainWindow") && object->property(kDialogProperty).toBool())
    if (auto* window = qobject_cast<QWidget*>(object))
      return new QAccessibleWidget(window, QAccessible::Dialog);
  if (class_name == QLatin1String("QListView")) return list_view_accessible(qobject_cast<QListView*>(object));
  if (class_name == QLatin1String("QWidget")) {
    // A list's viewport stands for the list, as Qt has it.
    if (object->objectName() == QLatin1String("qt_scrollarea_viewport"))
      if (auto* list = qobject_cast<QListView*>(object->parent())) return list_view_accessible(list);
    if (auto* spin = dynamic_cast<SpinArrows*>(object)) return new SpinArrowsAccessible(spin);
    if (auto* area = dynamic_cast<StatusArea*>(object))
      return new QAccessibleWidget(area, QAccessible::StatusBar);
  }
  if (class_name == QLatin1String("QRadioButton"))
    if (auto* button = qobject_cast<QRadioButton*>(object); button != nullptr && !button->autoExclusive())
      return new OptionButtonAccessible(button);
  if (class_name == QLatin1String("QComboBox"))
    if (auto* combo = qobject_cast<QComboBox*>(object)) return new ComboBoxAccessible(combo);
  return nullptr;
}

}  // namespace

void present_as_dialog(QWidget& window) { window.setProperty(kDialogProperty, true); }

void install_accessible_widgets() {
  // Qt keeps a factory once however often it is installed.
  QAccessible::installFactory(front_end_interfaces);
}

}  // namespace vellora::qt
