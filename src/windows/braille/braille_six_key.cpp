// Six-key entry in the braille window: the keys F D S J K L are dots 1 to 6 of a braille writer.
// The keys held together make a chord, which types the braille character of its dot pattern; while
// the chord grows, each further key takes back the character typed so far (key-down) and types
// the larger chord's character (key-press), and the chord ends when its last key is released.

#include <array>

#include "base/failure_scope.h"
#include "ui/picture_box.h"
#include "windows/braille/braille_window.h"

namespace vellora {

namespace {

struct DotKey {
  char key;
  int32_t value;
};
constexpr std::array<DotKey, 6> kDotKeys{{{'F', 1}, {'D', 2}, {'S', 4}, {'J', 8}, {'K', 16}, {'L', 32}}};
constexpr int kTabKey = 9;

}  // namespace

int32_t BrailleWindow::chord_pattern() const {
  int32_t pattern = 0;
  for (const DotKey& dot : kDotKeys)
    if (brl.find(dot.key) != std::string::npos) pattern += dot.value;
  return pattern;
}

void BrailleWindow::braille_box_key_press(int& key_ascii) {
  // A key held with Alt is the menus' (a menu that takes it never lets it come here). With six-key
  // entry a key held with any modifier but Shift (Ctrl, AltGr, Super) is no braille writer's key
  // either: it types nothing and joins no chord.
  const bool alt = (key_shift & ui::kAltKey) != 0;
  const bool not_shift = (key_shift & ~ui::kShiftKey) != 0;
  if (alt || (not_shift && ctx_.six_key.SixKeyOn)) {
    key_ascii = 0;
    return;
  }
  if (!ctx_.six_key.SixKeyOn) return;
  // Tab takes the focus on to the next control, and its release comes to that control: it never
  // joins a chord (a chord it stayed in would make every later lone key type a tab).
  if (kc == kTabKey) return;
  FailureScope scope("Text1.KeyPress");
  scope.step([&] {
    const char code = static_cast<char>(kc);
    if (brl.find(code) != std::string::npos) {
      // A held key repeats: only Backspace goes on deleting.
      key_ascii = kc == 8 ? 8 : 0;
      return;
    }
    brl += code;
    if (DelPressed == 1) DelPressed = 2;
    ++keycount;
    df = true;
    kt = chord_pattern();
    ScanCode = ctx_.six_key.SixKeyTable(kt);
    if (kt == 0) {
      // No dot key: Space and the control keys type themselves, any other key nothing.
      ScanCode = static_cast<unsigned char>(brl.front());
      if (ScanCode > 32 && ScanCode < 255) ScanCode = 0;
      df = false;
    }
    kt = 0;
    key_ascii = ScanCode;
    // A key that types nothing edits nothing: its release leaves the pages and a selection as they are.
    if (key_ascii == 0) DelChar.clear();
  });
  ui::report_failures(ctx_.dialogs, scope);
}

void BrailleWindow::end_chord() {
  brl.clear();
  keycount = 0;
  df = false;
  DelPressed = 0;
}

bool BrailleWindow::end_chord_key(int key_code) {
  if (key_code > 0 && key_code < 256 && brl.find(static_cast<char>(key_code)) != std::string::npos)
    --keycount;
  if (DelPressed == 2) --keycount;
  DelPressed = 0;
  if (keycount < 1) {
    brl.clear();
    keycount = 0;
  }
  df = false;
  return keycount == 0;
}

}  // namespace vellora
