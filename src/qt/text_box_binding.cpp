// Text boxes: a QLineEdit, or a QPlainTextEdit for a multi-line box. The caret and selection
// follow both ways, so code reading the selection sees where the user left it.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "qt/conversions.h"
#include "qt/kind_bindings.h"

namespace vellora::qt {

namespace {

// Exactly one of line_ and lines_ is set, and the methods branch on line_. User edits and caret
// moves go to the model through user_edited and user_moved; sync_kind carries the model's state
// back.
class TextBoxBinding : public ControlBinding {
 public:
  TextBoxBinding(WindowBinder& window, ui::TextBox& box, QWidget* widget, QLineEdit* line,
                 QPlainTextEdit* lines)
      : ControlBinding(window, box, widget, widget), box_(box), line_(line), lines_(lines) {
    if (line_ != nullptr) {
      // textEdited stays silent on setText, but textChanged of the multi-line widget also fires on
      // setPlainText, so user_edited has to check syncing().
      QObject::connect(line_, &QLineEdit::textEdited, this, [this] { user_edited(); });
      QObject::connect(line_, &QLineEdit::cursorPositionChanged, this, [this] { user_moved(); });
      QObject::connect(line_, &QLineEdit::selectionChanged, this, [this] { user_moved(); });
    } else {
      lines_->setTabChangesFocus(true);
      // Mouse events of a QPlainTextEdit arrive at its viewport, not at the edit itself.
      lines_->viewport()->installEventFilter(this);
      QObject::connect(lines_, &QPlainTextEdit::textChanged, this, [this] { user_edited(); });
      QObject::connect(lines_, &QPlainTextEdit::cursorPositionChanged, this, [this] { user_moved(); });
      QObject::connect(lines_, &QPlainTextEdit::selectionChanged, this, [this] { user_moved(); });
    }
  }

 private:
  std::string model_text() const {
    return line_ != nullptr ? from_qstring(line_->text()) : from_widget_lines(lines_->toPlainText());
  }

  // The widget's selection in model positions: start and length.
  std::pair<int, int> widget_selection(const std::string& text) const {
    if (line_ != nullptr) {
      // With nothing selected the caret is the start. With "cd" chosen in "abcdef", start is 2 and
      // end 4, giving {2, 2}.
      if (!line_->hasSelectedText()) return {line_->cursorPosition(), 0};
      return {line_->selectionStart(), line_->selectionEnd() - line_->selectionStart()};
    }
    return model_selection(lines_->textCursor(), text);
  }

  void user_edited() {
    if (syncing()) return;
    // The selection is measured against the text just read, because box_ still holds the text from
    // before this edit.
    const std::string text = model_text();
    const auto [start, length] = widget_selection(text);
    user_action("Change", [&, start = start, length = length] { box_.user_edit(text, start, length); });
  }

  void user_moved() {
    if (syncing() || control() == nullptr) return;
    const auto [start, length] = widget_selection(box_.text());
    // One gesture can raise both signals; the comparison lets only a real change reach the model.
    if (start != box_.sel_start() || length != box_.sel_length()) box_.select(start, length);
  }

  void sync_kind() override {
    const std::string& text = box_.text();
    // Setting the text moves the caret and drops the undo history, so equal text is left alone and
    // the selection is restored last.
    if (model_text() != text) {
      if (line_ != nullptr)
        line_->setText(to_qstring(text));
      else
        lines_->setPlainText(to_widget_lines(text));
    }
    if (line_ != nullptr) {
      line_->setReadOnly(box_.locked());
      // Zero or less means no limit of the box's own; 32767 is QLineEdit's default.
      line_->setMaxLength(box_.max_length() > 0 ? box_.max_length() : 32767);
    } else {
      lines_->setReadOnly(box_.locked());
    }
    // A selection dragged backwards compares equal too, so its caret stays at the end where the
    // user left it.
    if (widget_selection(text) == std::pair{box_.sel_start(), box_.sel_length()}) return;
    if (line_ != nullptr) {
      if (box_.sel_length() > 0)
        line_->setSelection(box_.sel_start(), box_.sel_length());
      else
        line_->setCursorPosition(box_.sel_start());
    } else {
      // textCursor() returns a copy; the widget changes only at setTextCursor.
      QTextCursor cursor = lines_->textCursor();
      select_model_range(cursor, text, box_.sel_start(), box_.sel_length());
      lines_->setTextCursor(cursor);
    }
  }

  bool input_event(QObject* target, QEvent* event) override {
    return edit_input(target, event, box_.on_click,
                      {.down = &box_.on_key_down, .press = &box_.on_key_press, .up = &box_.on_key_up});
  }

  ui::TextBox& box_;
  QLineEdit* line_;
  QPlainTextEdit* lines_;
};

}  // namespace

ControlBinding* bind_text_box(WindowBinder& window, ui::TextBox& box, QWidget& parent) {
  // multi_line() is read only here, so the kind of widget is fixed for the binding's life.
  if (box.multi_line()) {
    auto* lines = new QPlainTextEdit(&parent);
    return new TextBoxBinding(window, box, lines, nullptr, lines);
  }
  auto* line = new QLineEdit(&parent);
  return new TextBoxBinding(window, box, line, line, nullptr);
}

}  // namespace vellora::qt
