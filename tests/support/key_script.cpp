#include "support/key_script.h"

#include <algorithm>
#include <cctype>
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
  const LineBounds here = bounds_at(box_, caret);
  switch (key_code) {
    case kKeyDelete:
      if (box_.sel_length() > 0)
        box_.set_sel_text({});
      else if (text.compare(static_cast<size_t>(caret), 2, "\r\n") == 0)
        remove(caret, caret + 2);
      else if (caret < size)
        remove(caret, caret + 1);
      return;
    case kKeyLeft:
      box_.set_sel_start(caret >= 2 && caret == here.start ? caret - 2 : std::max(caret - 1, 0));
      return;
    case kKeyRight:
      box_.set_sel_start(caret == here.end && caret < size ? caret + 2 : std::min(caret + 1, size));
      return;
    case kKeyHome:
      box_.set_sel_start((shift & ui::kCtrlKey) != 0 ? 0 : here.start);
      return;
    case kKeyEnd:
      box_.set_sel_start((shift & ui::kCtrlKey) != 0 ? size : here.end);
      return;
    case kKeyUp:
    case kKeyDown: {
      const int target = here.line + (key_code == kKeyUp ? -1 : 1);
      const int start = box_.line_index(target);
      if (target < 0 || start < 0) return;
      const LineBounds there = bounds_at(box_, start);
      box_.set_sel_start(std::min(start + (caret - here.start), there.end));
      return;
    }
    default:
      return;
  }
}

}  // namespace vellora::test
