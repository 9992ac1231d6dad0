#pragma once
// The widget of a spin button: one control that the keyboard reaches, whose Up and Down keys (and
// its two arrows, for the mouse) step the value its buddy shows. A screen reader meets a spin box
// with the pair's name and that value, not two buttons of its own.

#include <QString>
#include <QToolButton>
#include <QWidget>
#include <functional>

namespace vellora::qt {

class SpinArrows : public QWidget {
 public:
  explicit SpinArrows(QWidget* parent);

  // A step up or down, by a key or an arrow.
  std::function<void(bool up)> step;
  // The value the buddy shows, as a reader says it.
  std::function<QString()> value;

  QToolButton* up_arrow() const { return up_; }
  QToolButton* down_arrow() const { return down_; }
  // Tells a screen reader that the value changed from `before`: a number as a value, every value as
  // the spin's text.
  void value_changed(const QString& before);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

// True when the key steps a spin button: Up or Down without a modifier (true `up` for Up).
bool is_spin_key(const QKeyEvent& key, bool* up);

}  // namespace vellora::qt
