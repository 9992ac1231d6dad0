// The key rules of the braille window: what a key may do to the document before it acts (key-down)
// and what is put right after it (key-up), so that typing never damages the page layout.

#include <string>

#include "base/failure_scope.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/page_numbering.h"
#include "ui/picture_box.h"
#include "windows/braille/braille_window.h"

namespace vellora {

namespace {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kUp = 38;
constexpr int kDown = 40;
constexpr int kDelete = 46;
constexpr int kCtrl = 17;
constexpr int kAlt = 18;

bool is_cursor_key(int key_code) { return key_code >= 33 && key_code <= 40; }

// Ctrl or Alt, or a key held with any modifier but Shift: a command or another character, never
// braille.
bool is_command_key(int key_code, int shift) {
  return (shift & ~ui::kShiftKey) != 0 || key_code == kCtrl || key_code == kAlt;
}

}  // namespace

void BrailleWindow::braille_box_key_down(int& key_code, int& shift) {
  // A held key repeats its key-down and is released once.
  held_keys_.insert(key_code);
  FailureScope scope("Text1_KeyDown");
  scope.step([&] { key_down_rules(key_code, shift); });
  ui::report_failures(ctx_.dialogs, scope);
}

void BrailleWindow::key_down_rules(int& key_code, int shift) {
  DelChar.clear();
  key_shift = shift;
  const int32_t line = status_.line;
  // A page-number line is the layout's: only the cursor keys pass on it.
  if (numbering() && line == 1 && status_.page != 1 && !is_cursor_key(key_code)) key_code = 0;
  if (shift == ui::kCtrlKey && key_code == 'E') {
    key_code = 0;
    ctx_.frame.emboss();
    return;
  }
  if (shift == ui::kCtrlKey && key_code == 'V') {
    paste_plain_text();
    key_code = 0;
    return;
  }
  const std::string& text = braille_box.text();
  const auto caret = static_cast<size_t>(braille_box.sel_start());
  if (key_code == kBackspace && caret > 0) DelChar = std::string(1, text[caret - 1]);
  kc = static_cast<int16_t>(key_code);
  if (key_code == kDelete) {
    DelChar = caret < text.size() ? std::string(1, text[caret]) : std::string();
    if (braille_box.sel_text().find('\r') != std::string::npos) DelChar = "\r";
    kc = kBackspace;
    DelPressed = 1;
  }
  // A further chord key takes back the character the chord has typed so far; Tab, which leaves
  // the box, is no chord key, nor is a command key.
  if (df && !text.empty() && key_code != kTab && !is_command_key(key_code, shift) &&
      brl.find(static_cast<char>(key_code)) == std::string::npos) {
    key_code = kBackspace;
    df = false;
  }
  // Right after a page-end mark the next line is the next page's number line: Enter makes its new
  // line below that number, not in its place, and Delete, which would join the number into the
  // text, deletes nothing.
  if (numbering() && braille_box.sel_length() == 0 && caret > 0 && text[caret - 1] == Page_End_Mark &&
      text.compare(caret, kLineEnd.size(), kLineEnd) == 0) {
    const size_t number_start = caret + kLineEnd.size();
    size_t number_end = text.find(kLineEnd, number_start);
    if (number_end == std::string::npos) number_end = text.size();
    if (is_page_number_line(text.substr(number_start, number_end - number_start),
                            ctx_.braille_layout.Line_Width)) {
      if (key_code == kDelete) {
        key_code = 0;
        DelChar.clear();
        return;
      }
      if (key_code == kEnter) braille_box.set_sel_start(static_cast<int>(number_end));
    }
  }
  if (DelChar == std::string(1, Page_End_Mark)) {
    // The key would delete a page-end mark: it deletes the line end after the mark instead, and
    // the key-up paginates again. Backspace deletes what is before the caret, so the caret goes
    // past that line end. With no line end after the mark, or a page-number line after it (which
    // would be joined into the text), nothing is deleted.
    ctx_.document.Brl_Caret = static_cast<int32_t>(caret);
    const size_t mark = key_code == kBackspace ? caret - 1 : caret;
    if (text.compare(mark + 1, kLineEnd.size(), kLineEnd) != 0 || numbering()) {
      key_code = 0;
      DelChar.clear();
      return;
    }
    braille_box.set_sel_start(static_cast<int>(mark + 1 + (key_code == kBackspace ? kLineEnd.size() : 0)));
    DelChar = "\r";
  }
  // Up or Down from a page's last line: the pages are made again first, and the caret stays on
  // the line it is on.
  if (line == page_length_ && (key_code == kUp || key_code == kDown)) {
    ctx_.document.Arrow_Key_Moved = true;
    ctx_.document.Brl_Caret = braille_box.sel_start();
    repaginate();
  }
}

void BrailleWindow::braille_box_key_up(int key_code, int) {
  // A key pressed elsewhere: nothing typed here is to be put right, and no chord key is let go.
  if (held_keys_.erase(key_code) == 0) return;
  FailureScope scope("Text1.KeyUp");
  scope.step([&] {
    const int caret = braille_box.sel_start();
    if (caret > 0 && braille_box.text()[static_cast<size_t>(caret) - 1] == '\f')
      braille_box.set_sel_start(caret - 1);
  });
  scope.step([&] { LinkNtoB(); });
  scope.step([&] { key_up_rules(key_code); });
  scope.step([&] {
    if (end_chord_key(key_code)) Braille_Edit();
  });
  ui::report_failures(ctx_.dialogs, scope);
}

void BrailleWindow::key_up_rules(int key_code) {
  const bool line_key = key_code == kEnter || key_code == kBackspace || key_code == kDelete ||
                        key_code == kDown || key_code == kUp;
  int32_t line = 0;
  if (line_key) {
    line = caret_line();
    if (is_number_line(line) && key_code == kBackspace && DelChar == "\n") {
      // The backspace joined the first line of a page onto its number line: that text goes to the
      // end of the previous page's last line, in place of its filling blanks.
      const std::string& text = braille_box.text();
      const auto caret = static_cast<size_t>(braille_box.sel_start());
      const size_t mark = caret > 0 ? text.rfind(Page_End_Mark, caret - 1) : std::string::npos;
      if (mark != std::string::npos) {
        size_t end = text.find(kLineEnd, caret);
        if (end == std::string::npos) end = text.size();
        const std::string kept = text.substr(caret, end - caret);
        size_t fill = mark;
        while (fill > 0 && text[fill - 1] == ' ') --fill;
        braille_box.set_sel_start(static_cast<int>(caret));
        braille_box.set_sel_length(static_cast<int>(end - caret));
        braille_box.set_sel_text({});
        braille_box.set_sel_start(static_cast<int>(fill));
        braille_box.set_sel_length(static_cast<int>(mark - fill));
        braille_box.set_sel_text(kept);
        braille_box.set_sel_start(static_cast<int>(fill));
        ctx_.document.Arrow_Key_Moved = true;
      }
    }
    ctx_.document.Brl_Caret = braille_box.sel_start();
    if (key_code == kEnter || DelChar == "\r" || DelChar == "\n") {
      repaginate();
      line = caret_line();
      if (is_number_line(line) && key_code == kEnter) caret_to_line(line + 1, 1);
    }
  }
  DelChar.clear();
  // Up or Down onto a page-number line goes on past it, to the same column.
  if (line_key && is_number_line(line) && (key_code == kDown || key_code == kUp)) {
    const int32_t column = braille_box.sel_start() - caret_line_start() + 1;
    caret_to_line(key_code == kDown ? line + 1 : line - 1, column);
  }
}

}  // namespace vellora
