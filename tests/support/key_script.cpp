/*
 * Plays each key through the box's handlers and then makes the edit itself through the box's
 * selection calls. tap() is down() and up(), and type() is a tap for each character. down() lets
 * the key-down handler cancel or swap the key, then sends it to act() for deleting and moving, to
 * type_character() for text, or to both. Cursor keys go on to move(), which asks moved() for the
 * target and keeps the selection's anchor between calls.
 */
#include "support/key_script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "ui/picture_box.h"

namespace vellora::test {

namespace {

// The line (from 0) holding a position, its start and its end (before its line end).
struct LineBounds {
  int line;
  int start;
  int end;
};

LineBounds bounds_at(const ui::RichTextBox& box, int position) {
  const std::string& text = box.text();
  const int line = box.line_from_char(position);
  const int start = box.line_index(line);
  size_t end = text.find("\r\n", static_cast<size_t>(start));
  if (end == std::string::npos) end = text.size();
  return {line, start, static_cast<int>(end)};
}

}  // namespace

int default_character(int key_code) {
  if (key_code >= 'A' && key_code <= 'Z') return std::tolower(key_code);
  if (key_code >= '0' && key_code <= '9') return key_code;
  if (key_code == kKeySpace || key_code == kKeyEnter || key_code == kKeyBackspace) return key_code;
  return 0;
}

void KeyScript::down(int key_code, int shift, int typed) {
  if (typed < 0) typed = default_character(key_code);
  int code = key_code;
  if (box_.on_key_down) box_.on_key_down(code, shift);
  if (code == 0) return;  // cancelled: it types and moves nothing
  // The key put in by the handler acts at once, and the character of the key pressed still goes on
  // to key-press below, since `typed` was settled before the handler ran.
  if (code != key_code) {
    if (code == kKeyBackspace || code == kKeyEnter)
      type_character(code);
    else
      act(code, shift);
  } else if (typed == 0) {
    act(code, shift);
    return;
  }
  if (typed == 0) return;
  int character = typed;
  if (box_.on_key_press) box_.on_key_press(character);
  if (character != 0) type_character(character);
}

void KeyScript::up(int key_code, int shift) {
  if (box_.on_key_up) box_.on_key_up(key_code, shift);
}

void KeyScript::tap(int key_code, int shift, int typed) {
  down(key_code, shift, typed);
  up(key_code, shift);
}

void KeyScript::type(std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u))
      tap(std::toupper(u), 0, u);
    else if (std::isdigit(u) || u == ' ')
      tap(u, 0, u);
    else
      tap(kKeyPunctuation, 0, u);
  }
}

void KeyScript::remove(int from, int to) {
  box_.set_sel_start(from);
  box_.set_sel_length(to - from);
  box_.set_sel_text({});
}

void KeyScript::type_character(int character) {
  const std::string& text = box_.text();
  const int caret = box_.sel_start();
  if (character == kKeyBackspace) {
    if (box_.sel_length() > 0) {
      box_.set_sel_text({});
    } else if (caret >= 2 && text.compare(static_cast<size_t>(caret) - 2, 2, "\r\n") == 0) {
      // Both characters of a line end go together, or a lone CR would be left in the text.
      remove(caret - 2, caret);
    } else if (caret > 0) {
      remove(caret - 1, caret);
    }
    return;
  }
  if (character == kKeyEnter) {
    box_.set_sel_text("\r\n");
    return;
  }
  if (character < 32) return;
  box_.set_sel_text(std::string(1, static_cast<char>(character)));
}

void KeyScript::act(int key_code, int shift) {
  const std::string& text = box_.text();
  const int caret = box_.sel_start();
  const auto size = static_cast<int>(text.size());
  if (key_code == kKeyDelete) {
    if (box_.sel_length() > 0)
      box_.set_sel_text({});
    else if (text.compare(static_cast<size_t>(caret), 2, "\r\n") == 0)
      remove(caret, caret + 2);
    else if (caret < size)
      remove(caret, caret + 1);
    return;
  }
  if (key_code >= kKeyEnd && key_code <= kKeyDown) move(key_code, shift);
}

void KeyScript::move(int key_code, int shift) {
  const Selection now{box_.sel_start(), box_.sel_length(), box_.content_revision()};
  if (now != made_) anchor_ = now.start;
  // The moving end is the one away from the anchor: with anchor 5 and a selection from 3 to 5, it
  // is 3.
  const int active = anchor_ == now.start ? now.start + now.length : now.start;
  if ((shift & ui::kShiftKey) != 0) {
    const int to = moved(key_code, shift, active);
    box_.set_sel_start(std::min(anchor_, to));
    box_.set_sel_length(std::abs(to - anchor_));
  } else if (now.length > 0 && (key_code == kKeyLeft || key_code == kKeyRight)) {
    box_.set_sel_start(key_code == kKeyLeft ? now.start : now.start + now.length);
  } else {
    box_.set_sel_start(moved(key_code, shift, active));
  }
  made_ = {box_.sel_start(), box_.sel_length(), box_.content_revision()};
  // An empty selection takes the anchor along with the caret; else the next Shift move would still
  // extend from the old place.
  if (made_.length == 0) anchor_ = made_.start;
}

int KeyScript::moved(int key_code, int shift, int from) const {
  const std::string& text = box_.text();
  const auto size = static_cast<int>(text.size());
  const LineBounds here = bounds_at(box_, from);
  switch (key_code) {
    case kKeyLeft:
      // At a line's start the step back is 2, over the CR LF, so the caret does not land between
      // the two.
      return from >= 2 && from == here.start ? from - 2 : std::max(from - 1, 0);
    case kKeyRight:
      return from == here.end && from < size ? from + 2 : std::min(from + 1, size);
    case kKeyHome:
      return (shift & ui::kCtrlKey) != 0 ? 0 : here.start;
    case kKeyEnd:
      return (shift & ui::kCtrlKey) != 0 ? size : here.end;
    default: {
      const int target = here.line + (key_code == kKeyUp ? -1 : 1);
      const int start = box_.line_index(target);
      if (target < 0 || start < 0) return from;
      const LineBounds there = bounds_at(box_, start);
      // The column is cut to the target line's length: from column 7 to a 3-character line at 20
      // gives min(27, 23) = 23. The wider column is not remembered for the next line.
      return std::min(start + (from - here.start), there.end);
    }
  }
}

}  // namespace vellora::test
