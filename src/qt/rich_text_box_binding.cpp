// Rich-text boxes: a QTextEdit without word wrap showing each character's colour and underline and
// each paragraph's alignment. What the user types or pastes goes into the model as a replacement of
// the selection, so the model's insertion format applies, and the widget then shows the model's
// formats; the caret and selection follow both ways in the model's byte positions.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/held_value.h"
#include "qt/conversions.h"
#include "qt/kind_bindings.h"

namespace vellora::qt {

namespace {

// The document's text: a paragraph separator for each line break (CR LF, or a lone CR or LF), one
// character for each other byte.
QString document_text(std::string_view cp1252) { return to_widget_lines(cp1252, QChar::ParagraphSeparator); }

// The bytes of the line break that ends a block of the document at `at` in the model's text: two
// for CR LF, which also ends a paragraph of the model, one for a lone CR or LF.
std::size_t line_break_bytes(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// Whether every character has the format of the first and every paragraph the alignment of the
// first.
bool in_one_format(const ui::RichText& content) {
  const auto same = [](const auto& values) {
    return std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) == values.end();
  };
  return same(content.formats) && same(content.alignments);
}

Qt::Alignment qt_alignment(ui::Alignment alignment) {
  switch (alignment) {
    case ui::Alignment::Left:
      return Qt::AlignLeft;
    case ui::Alignment::Right:
      return Qt::AlignRight;
    case ui::Alignment::Centre:
      return Qt::AlignHCenter;
  }
  return Qt::AlignLeft;
}

QTextCharFormat qt_char_format(const ui::CharFormat& format) {
  QTextCharFormat shown;
  shown.setForeground(qt_colour(format.colour));
  shown.setFontUnderline(format.underline);
  return shown;
}

// The colour is set on every character, so none falls back on the theme's text colour.
bool shows(const QTextCharFormat& shown, const ui::CharFormat& format) {
  return shown.hasProperty(QTextFormat::ForegroundBrush) &&
         shown.foreground().color() == qt_colour(format.colour) && shown.fontUnderline() == format.underline;
}

// A text edit whose pastes and drops go to the box's paste handler, when it has one, in place of
// being inserted as they come, and where Return always breaks the line.
class PastingTextEdit : public QTextEdit {
 public:
  using QTextEdit::QTextEdit;
  std::function<bool(const QString& pasted)> paste;

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (source != nullptr && paste && paste(source->text())) return;
    QTextEdit::insertFromMimeData(source);
  }

  // Return on an empty line of a paragraph that is not left-aligned (a centred title's) only
  // resets the paragraph's format in Qt, to end a list or a heading, and breaks no line: the blank
  // line the user typed would be lost. Here it breaks the line wherever it is typed; the box gives
  // the new paragraph its alignment.
  void keyPressEvent(QKeyEvent* event) override {
    if (!isReadOnly() && event->matches(QKeySequence::InsertParagraphSeparator)) {
      QTextCursor cursor = textCursor();
      cursor.insertBlock(cursor.blockFormat(), cursor.charFormat());
      setTextCursor(cursor);
      ensureCursorVisible();
      event->accept();
      return;
    }
    QTextEdit::keyPressEvent(event);
  }
};

class RichTextBoxBinding : public ControlBinding {
 public:
  RichTextBoxBinding(WindowBinder& window, ui::RichTextBox& box, PastingTextEdit* edit)
      : ControlBinding(window, box, edit, edit), box_(box), edit_(edit) {
    edit->paste = [this](const QString& pasted) {
      if (control() == nullptr || !box_.on_paste) return false;
      user_action("Paste", [&] { box_.on_paste(from_qstring(pasted)); });
      return true;
    };
    // Pasted text takes the box's insertion format, not the formatting it was copied with.
    edit_->setAcceptRichText(false);
    // The model holds the text; the widget's own undo would undo the model's changes as well.
    edit_->setUndoRedoEnabled(false);
    edit_->setLineWrapMode(QTextEdit::NoWrap);
    edit_->setTabChangesFocus(true);
    edit_->viewport()->installEventFilter(this);
    QObject::connect(edit_, &QTextEdit::textChanged, this, [this] { user_edited(); });
    QObject::connect(edit_, &QTextEdit::cursorPositionChanged, this, [this] { user_moved(); });
    QObject::connect(edit_, &QTextEdit::selectionChanged, this, [this] { user_moved(); });
  }

 private:
  // Runs the model's side of what the user did. Until it is done the widget stays as the user left
  // it: showing a halfway state (the selection set, the text not yet replaced) would undo the
  // user's edit or turn a selection made backwards.
  void follow_user(const char* event_name, const std::function<void()>& action) {
    user_action(event_name, [&] {
      const HeldValue<bool> following(following_user_, true);
      action();
    });
  }

  void user_edited() {
    if (syncing() || control() == nullptr || out_of_step_.has_value()) return;
    // The widget no longer shows a revision of the box.
    shown_revision_.reset();
    const std::string& old_text = box_.text();
    const QString before = document_text(old_text);
    const QString after = edit_->document()->toRawText();
    if (before == after) {
      sync();  // the widget changed formats only: show the model's again
      return;
    }
    // The edited stretch is what the two texts do not share at either end, placed to end at the
    // caret, where typing, pasting and deleting leave it: among equal characters that is the one
    // the user typed or deleted.
    const qsizetype caret = edit_->textCursor().position();
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype suffix = 0;
    while (suffix < shorter && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
      ++suffix;
    suffix = std::min(suffix, std::max<qsizetype>(after.size() - caret, 0));
    qsizetype prefix = 0;
    while (prefix < shorter - suffix && before[prefix] == after[prefix]) ++prefix;

    const int start = model_position(old_text, static_cast<int>(prefix));
    const int length = model_position(old_text, static_cast<int>(before.size() - suffix)) - start;
    const std::string typed = from_widget_lines(after.mid(prefix, after.size() - suffix - prefix));
    follow_user("Change", [&] {
      if (box_.sel_start() != start || box_.sel_length() != length) {
        box_.set_sel_start(start);
        box_.set_sel_length(length);
      }
      box_.set_sel_text(typed);
    });
  }

  void user_moved() {
    if (syncing() || control() == nullptr || out_of_step_.has_value()) return;
    const std::string& text = box_.text();
    // The caret moves before the typing that moved it reaches the model.
    if (edit_->document()->toRawText() != document_text(text)) return;
    const auto [start, length] = model_selection(edit_->textCursor(), text);
    if (start == box_.sel_start() && length == box_.sel_length()) return;
    follow_user("SelChange", [&, start = start, length = length] {
      box_.set_sel_start(start);
      box_.set_sel_length(length);
    });
  }

  void sync_kind() override {
    if (following_user_) return;
    // A text the widget could not show is not tried again until the box holds another.
    if (out_of_step_ && *out_of_step_ == box_.content_revision()) return;
    try {
      show_content();
    } catch (...) {
      // The widget cannot show the box's text (memory ran out): it shows none, and takes no typing
      // or caret, which would be measured against a text it does not hold, until it shows the box
      // again. Whoever changed the box learns of it.
      out_of_step_ = box_.content_revision();
      shown_revision_.reset();
      edit_->clear();
      edit_->setReadOnly(true);
      throw;
    }
    if (out_of_step_) {
      out_of_step_.reset();
      edit_->setReadOnly(false);
    }
  }

  void show_content() {
    const ui::RichText& content = box_.content();
    // Most changes of the box move the caret or the view: a text the widget shows already is left.
    if (shown_revision_ != box_.content_revision() && !replace_changed_stretch()) {
      const QString text = document_text(content.text);
      QTextDocument& document = *edit_->document();
      const bool new_text = document.toRawText() != text;
      // A new text goes in with the format of its first character, its paragraphs with the
      // alignment of the first: a text left-aligned in one format, as a braille music file is, is
      // then shown as it stands, with no pass over its paragraphs.
      if (new_text)
        put_whole_text(text, content.formats.empty() ? ui::CharFormat{} : content.formats.front());
      const bool shown_as_it_stands = new_text && in_one_format(content) &&
                                      content.alignments.front() == ui::Alignment::Left &&
                                      document.firstBlock().blockFormat().alignment() == Qt::AlignLeft;
      // The document holds the text character for character, so that every character of it has
      // its byte (a document that took it otherwise keeps its own formats).
      if (document.characterCount() == text.size() + 1 && !shown_as_it_stands)
        restyle(content, 0, content.text.size(), 0, 0);
    }
    shown_revision_ = box_.content_revision();
    QTextCursor cursor = edit_->textCursor();
    if (model_selection(cursor, content.text) != std::pair{box_.sel_start(), box_.sel_length()}) {
      select_model_range(cursor, content.text, box_.sel_start(), box_.sel_length());
      edit_->setTextCursor(cursor);
    }
    if (box_.scroll_count() != scrolls_shown_) {
      scrolls_shown_ = box_.scroll_count();
      scroll_to_top_line();
    }
    if (box_.show_count() != shows_done_) {
      shows_done_ = box_.show_count();
      QTextCursor ahead(edit_->document());
      ahead.setPosition(widget_position(content.text, box_.shown_position()));
      scroll_to_show(edit_->cursorRect(ahead));
      scroll_to_show(edit_->cursorRect());
    }
  }

  // Scrolls the view vertically as little as it takes to show a rectangle of the viewport's
  // coordinates, as the widget does for its caret.
  void scroll_to_show(const QRect& place) {
    QScrollBar& bar = *edit_->verticalScrollBar();
    const int height = edit_->viewport()->height();
    if (place.bottom() >= height)
      bar.setValue(bar.value() + place.bottom() - height + 1);
    else if (place.top() < 0)
      bar.setValue(bar.value() + place.top());
  }

  // Brings the model's top line to the top of the view, as far as the text below it allows.
  void scroll_to_top_line() {
    QTextDocument& document = *edit_->document();
    const QTextBlock block = document.findBlockByNumber(box_.top_line());
    if (!block.isValid()) return;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const auto top = static_cast<int>(layout->blockBoundingRect(block).top());
    edit_->verticalScrollBar()->setValue(top);
  }

  // The box replaced one stretch of its text since the widget showed it: the widget replaces that
  // stretch alone, with a cursor edit that leaves the rest of its text, its layout and its scroll
  // as they are. False when the widget is to take the whole text.
  bool replace_changed_stretch() {
    const std::optional<ui::StretchChange>& stretch = box_.last_stretch();
    if (!stretch || !shown_revision_ || *shown_revision_ + 1 != box_.content_revision()) return false;
    const ui::RichText& content = box_.content();
    // Every paragraph of the stretch ends with a CR LF, one character of the widget.
    const auto from = static_cast<int>(stretch->from - stretch->paragraph);
    const auto removed = static_cast<int>(stretch->removed - stretch->paragraphs_removed);
    QTextDocument& document = *edit_->document();
    if (from + removed >= document.characterCount()) return false;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.setPosition(from);
    cursor.setPosition(from + removed, QTextCursor::KeepAnchor);
    cursor.insertText(document_text(std::string_view(content.text).substr(stretch->from, stretch->inserted)));
    cursor.endEditBlock();
    restyle(content, stretch->from, stretch->inserted, stretch->paragraph, from);
    return true;
  }

  // Replaces the whole document by a text in one format: the widget gives a new plain text the
  // format it would give typing.
  void put_whole_text(const QString& text, const ui::CharFormat& format) {
    edit_->setCurrentCharFormat(qt_char_format(format));
    edit_->setPlainText(text);
  }

  // Sets the alignments and formats the document does not show yet in a stretch of the text (bytes
  // from `from`, the first of paragraph `paragraph`, at `widget_from` in the widget); most changes
  // of the model (the caret moving) need none. The blocks of the document are walked with the bytes
  // they show: a block's characters are its bytes, and the line break after it one or two bytes.
  void restyle(const ui::RichText& content, size_t from, size_t bytes, size_t paragraph, int widget_from) {
    struct Run {
      int start;
      int end;
      ui::CharFormat format;
    };
    std::vector<std::pair<int, Qt::Alignment>> alignments;
    std::vector<Run> runs;
    const std::string_view text = content.text;
    const size_t end_byte = std::min(from + bytes, text.size());
    QTextDocument& document = *edit_->document();
    const bool whole = from == 0 && bytes == text.size();
    size_t byte = from;
    for (QTextBlock block = document.findBlock(widget_from); block.isValid() && (whole || byte < end_byte);
         block = block.next()) {
      const int block_start = block.position();
      const Qt::Alignment alignment =
          qt_alignment(content.alignments[std::min(paragraph, content.alignments.size() - 1)]);
      if (block.blockFormat().alignment() != alignment) alignments.emplace_back(block_start, alignment);
      const auto format_at = [&](int position) -> const ui::CharFormat& {
        return content.formats[std::min(byte + static_cast<size_t>(position - block_start), end_byte - 1)];
      };
      for (auto it = block.begin(); !it.atEnd() && byte < end_byte; ++it) {
        const QTextFragment fragment = it.fragment();
        const int end = fragment.position() + fragment.length();
        for (int start = fragment.position(); start < end;) {
          const ui::CharFormat& format = format_at(start);
          int run_end = start + 1;
          while (run_end < end && format_at(run_end) == format) ++run_end;
          if (!shows(fragment.charFormat(), format)) {
            // A run that goes on from the one before, over no more than the line break between their
            // blocks, is one change of the document: plain text is formatted at once.
            if (!runs.empty() && runs.back().format == format && runs.back().end + 1 >= start)
              runs.back().end = run_end;
            else
              runs.push_back({start, run_end, format});
          }
          start = run_end;
        }
      }
      byte += static_cast<size_t>(block.length() - 1);
      const size_t line_break = line_break_bytes(text, byte);
      if (line_break == 2) ++paragraph;
      byte += line_break;
    }
    if (alignments.empty() && runs.empty()) return;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const auto& [position, alignment] : alignments) {
      cursor.setPosition(position);
      QTextBlockFormat format;
      format.setAlignment(alignment);
      cursor.mergeBlockFormat(format);
    }
    for (const Run& run : runs) {
      cursor.setPosition(run.start);
      cursor.setPosition(run.end, QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(qt_char_format(run.format));
    }
    cursor.endEditBlock();
    if (!alignments.empty()) {
      // Without wrapping, Qt aligns against the width it chose at its last full layout: none at all
      // while every paragraph was left-aligned. Setting the wrap mode lays the document out again.
      edit_->setLineWrapMode(QTextEdit::WidgetWidth);
      edit_->setLineWrapMode(QTextEdit::NoWrap);
    }
  }

  bool input_event(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::Wheel && wheel_across(*static_cast<QWheelEvent*>(event))) return true;
    return edit_input(
        target, event, box_.on_click,
        {.press = &box_.on_key_press, .up = &box_.on_key_up, .changeable_down = &box_.on_key_down});
  }

  // Shift turns the wheel across the lines, as in every desktop program, unless the desktop has
  // done so already: the text scrolls as far across as the wheel would scroll it down.
  bool wheel_across(const QWheelEvent& wheel) {
    const QPoint turned = wheel.angleDelta();
    if (!wheel.modifiers().testFlag(Qt::ShiftModifier) || turned.x() != 0 || turned.y() == 0) return false;
    constexpr int kNotch = 120;  // eighths of a degree
    QScrollBar* across = edit_->horizontalScrollBar();
    across->setValue(across->value() -
                     turned.y() * across->singleStep() * QApplication::wheelScrollLines() / kNotch);
    return true;
  }

  ui::RichTextBox& box_;
  QTextEdit* edit_;
  bool following_user_ = false;
  // The box's revision the widget could not show, showing none.
  std::optional<uint64_t> out_of_step_;
  int scrolls_shown_ = 0;
  // The box's revision the widget shows; nothing once the user changed the widget's text.
  std::optional<uint64_t> shown_revision_;
  int shows_done_ = 0;
};

}  // namespace

ControlBinding* bind_rich_text_box(WindowBinder& window, ui::RichTextBox& box, QWidget& parent) {
  return new RichTextBoxBinding(window, box, new PastingTextEdit(&parent));
}

}  // namespace vellora::qt
