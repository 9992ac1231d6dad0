// Six-key entry: the keys F D S J K L held together type the braille character of their dots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "config/build_folders.h"
#include "support/braille_editing.h"
#include "ui/picture_box.h"

namespace vellora {
namespace {

using test::BrailleEditing;
using test::BraillePage;

constexpr char kDots[] = {'F', 'D', 'S', 'J', 'K', 'L'};

class SixKey : public ::testing::Test {
 protected:
  SixKey() : e(BraillePage{25, 40, false, 2}, {""}) {
    read_six_key_table((vellora::source_data_folder() / "brlkey.tbl"), e.app().six_key);
    e.app().six_key.SixKeyOn = true;
  }
  char entry(int pattern) { return static_cast<char>(e.app().six_key.SixKeyTable(pattern)); }
  std::string text() { return e.box().text(); }
  BrailleEditing e;
};

// Every pattern types its table entry, the keys going down in order and in reverse order, and
// coming up in either order.
TEST_F(SixKey, EveryPatternInAnyOrder) {
  for (int pattern = 1; pattern < 64; ++pattern) {
    std::vector<char> keys;
    for (int dot = 0; dot < 6; ++dot)
      if (pattern & (1 << dot)) keys.push_back(kDots[dot]);
    for (const bool reversed : {false, true}) {
      e.box().set_text({});
      std::vector<char> order = keys;
      if (reversed) std::reverse(order.begin(), order.end());
      for (const char key : order) e.keys.down(key);
      EXPECT_EQ(text(), std::string(1, entry(pattern))) << pattern << " while held";
      for (const char key : keys) e.keys.up(key);
      EXPECT_EQ(text(), std::string(1, entry(pattern))) << pattern << " " << reversed;
      EXPECT_EQ(e.window().keycount, 0);
      EXPECT_EQ(e.window().brl, "");
    }
  }
}

// Keys as a chord: what each script of key-downs (+) and key-ups (-) leaves in an empty document.
TEST_F(SixKey, HeldAndOtherKeys) {
  const int kBack = test::kKeyBackspace;
  const struct {
    const char* name;
    std::vector<int> script;  // key code, negative for a release
    std::string expected;
  } cases[] = {
      {"held dot key", {'F', 'F', 'F', -'F'}, std::string(1, entry(1))},
      {"two chords", {'F', -'F', 'D', -'D'}, std::string(1, entry(1)) + entry(2)},
      {"non-dot key in a chord", {'F', 'A', -'A', -'F'}, std::string(1, entry(1))},
      {"lone non-dot letter", {'A', -'A'}, ""},
      {"lone digit", {'5', -'5'}, ""},
      {"space", {test::kKeySpace, -test::kKeySpace}, " "},
      {"enter", {test::kKeyEnter, -test::kKeyEnter}, "\r\n"},
      // A key added after a partial release types a further character.
      {"after a partial release", {'F', 'D', -'F', 'K', -'D', -'K'}, std::string(1, entry(3)) + entry(19)},
      {"backspace after a chord", {'F', -'F', 'D', -'D', kBack, -kBack}, std::string(1, entry(1))},
      {"held backspace", {'F', -'F', 'D', -'D', kBack, kBack, kBack, -kBack}, ""},
  };
  for (const auto& c : cases) {
    e.box().set_text({});
    for (const int key : c.script) {
      if (key > 0)
        e.keys.down(key);
      else
        e.keys.up(-key);
    }
    EXPECT_EQ(text(), c.expected) << c.name;
    EXPECT_EQ(e.window().keycount, 0) << c.name;
  }
}

// What each key types (the character the key-press hands the box, 0 for none) after a key whose
// release never came to the box: Tab, which takes the focus on, or a dot key let go while the
// focus was in another window. Nothing of the earlier key stays in a chord, so a lone key that is
// no dot key still types nothing, never a tab, and the dot keys and Space type their own cells.
TEST_F(SixKey, AKeyReleasedElsewhereLeavesNoChordBehind) {
  const int kTab = 9;
  struct Key {
    int code;
    int typed;     // the character the desktop gives the key
    int expected;  // what reaches the box
  };
  struct Case {
    const char* name;
    std::vector<int> before;  // keys pressed whose release the box never sees
    bool focus_back;          // the box gets the focus back before the keys below
    std::vector<Key> keys;
  };
  const char lone[] = {'A', 'Q', 'Z', '1', 'X'};
  std::vector<Key> lone_keys;
  for (const char key : lone) lone_keys.push_back({key, key >= 'A' ? key + 32 : key, 0});
  lone_keys.push_back({'F', 'f', entry(1)});
  lone_keys.push_back({test::kKeySpace, ' ', ' '});
  const Case cases[] = {
      {"after Tab", {kTab}, false, lone_keys},
      {"after Tab and back", {kTab}, true, lone_keys},
      {"after a dot key let go elsewhere", {'F'}, true, {{test::kKeySpace, ' ', ' '}, {'D', 'd', entry(2)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BrailleEditing fresh(BraillePage{25, 40, false, 2}, {""});
    fresh.app().six_key = e.app().six_key;
    BrailleWindow& window = fresh.window();
    for (const int key : c.before) {
      int code = key;
      int shift = 0;
      window.braille_box_key_down(code, shift);
      int typed = key == kTab ? kTab : std::tolower(key);
      window.braille_box_key_press(typed);
      if (key == kTab) {
        EXPECT_EQ(typed, kTab) << "Tab goes on to move the focus";
      }
    }
    if (c.focus_back) fresh.box().on_got_focus();
    for (const Key& k : c.keys) {
      int code = k.code;
      int shift = 0;
      window.braille_box_key_down(code, shift);
      int typed = k.typed;
      window.braille_box_key_press(typed);
      window.braille_box_key_up(code, 0);
      EXPECT_EQ(typed, k.expected) << "key " << k.code;
    }
  }
}

// A key held with any modifier but Shift is no braille writer's key: with Alt or Ctrl it is a
// command for the menus, with AltGr or Super another character or the desktop's. It types no
// braille, joins no chord and takes back no character a chord has typed. Alt types nothing with
// six-key entry off too.
TEST_F(SixKey, KeysHeldWithAnyModifierButShiftTypeNoBraille) {
  constexpr int kAlt = 18;
  const int alt = ui::kAltKey;
  const int ctrl = ui::kCtrlKey;
  const int other = ui::kOtherModifierKey;
  struct Step {
    int code;  // negative for a release
    int shift;
    int typed;  // the character the desktop gives the key (-1: the letter's own)
  };
  const struct {
    const char* name;
    bool six_key;
    std::vector<Step> script;
    std::string expected;
  } cases[] = {
      {"Alt+S", true, {{kAlt, alt, 0}, {'S', alt, -1}, {-'S', alt, 0}, {-kAlt, 0, 0}}, ""},
      {"Alt+K", true, {{kAlt, alt, 0}, {'K', alt, -1}, {-'K', alt, 0}, {-kAlt, 0, 0}}, ""},
      {"Ctrl+F", true, {{'F', ctrl, 6}, {-'F', ctrl, 0}}, ""},
      {"AltGr+F", true, {{'F', other, -1}, {-'F', other, 0}}, ""},
      {"Super+S with Shift", true, {{'S', other | ui::kShiftKey, -1}, {-'S', other | ui::kShiftKey, 0}}, ""},
      {"AltGr+D inside a chord",
       true,
       {{'F', 0, -1}, {'D', other, -1}, {-'D', other, 0}, {-'F', 0, 0}},
       std::string(1, entry(1))},
      {"Alt+S inside a chord",
       true,
       {{'F', 0, -1}, {kAlt, alt, 0}, {'S', alt, -1}, {-'S', alt, 0}, {-kAlt, 0, 0}, {-'F', 0, 0}},
       std::string(1, entry(1))},
      {"Ctrl+D inside a chord",
       true,
       {{'F', 0, -1}, {'D', ctrl, 4}, {-'D', ctrl, 0}, {-'F', 0, 0}},
       std::string(1, entry(1))},
      {"Alt+S with six-key entry off",
       false,
       {{'S', alt, -1}, {-'S', alt, 0}, {'S', 0, -1}, {-'S', 0, 0}},
       "s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e.app().six_key.SixKeyOn = c.six_key;
    e.box().set_text({});
    for (const Step& step : c.script) {
      if (step.code > 0)
        e.keys.down(step.code, step.shift, step.typed);
      else
        e.keys.up(-step.code, step.shift);
    }
    EXPECT_EQ(text(), c.expected);
    EXPECT_EQ(e.window().keycount, 0);
    EXPECT_EQ(e.window().brl, "");
  }
}

// A key that is no dot key types nothing over a selection either, one across a line end too: the
// selection stays, and the text as it was, pages and all, though the pages were made at a wider line
// width than the window's and the selection's first line is wider than it.
TEST_F(SixKey, AKeyThatTypesNothingLeavesASelection) {
  BrailleEditing wide(BraillePage{4, 12, true, 2}, {"ABC DEF", "GHIJKLMNOPQR", "JKL", "MNO", "PQR"});
  wide.app().six_key = e.app().six_key;
  wide.app().settings_dialog.line_width_box.set_text("10");
  wide.app().braille_layout.Line_Width = 10;
  wide.click_at(2, 2);
  wide.keys.tap(test::kKeyDown, ui::kShiftKey);
  const std::string before = wide.box().text();
  const int start = wide.box().sel_start();
  const int length = wide.box().sel_length();
  ASSERT_GT(length, 0);
  for (const int key : {int{'A'}, int{'Q'}}) {
    wide.keys.tap(key);
    EXPECT_EQ(wide.box().text(), before) << key;
    EXPECT_EQ(wide.box().sel_start(), start) << key;
    EXPECT_EQ(wide.box().sel_length(), length) << key;
  }
}

// A chord typed over a selection across a page's end takes the page's end with the selection, and
// the pages are made again at its release, whichever key comes up first: the page keeps its mark and
// its number line.
TEST_F(SixKey, AChordOverAPagesEndMakesThePagesAgain) {
  for (const bool first_up_first : {true, false}) {
    BrailleEditing paged(BraillePage{4, 10, true, 2}, {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR"});
    paged.app().six_key = e.app().six_key;
    paged.click_at(4, 2);
    paged.keys.tap(test::kKeyDown, ui::kShiftKey);
    paged.keys.tap(test::kKeyDown, ui::kShiftKey);
    paged.keys.down('F');
    paged.keys.down('D');
    paged.keys.up(first_up_first ? 'F' : 'D');
    paged.keys.up(first_up_first ? 'D' : 'F');
    const std::string typed(1, entry(3));
    EXPECT_EQ(paged.reading(), (std::vector<std::string>{"ABC", "DEF", "GHI", "J" + typed + "NO", "PQR"}))
        << first_up_first;
    const std::vector<std::string> lines = paged.lines();
    ASSERT_EQ(lines.size(), 6u) << first_up_first;
    EXPECT_EQ(lines[3].back(), '\x01') << first_up_first;
    EXPECT_EQ(lines[4], std::string(8, ' ') + "#B") << first_up_first;
  }
}

// With six-key entry off every letter types itself and each release re-flows the line.
TEST_F(SixKey, OffTypesLetters) {
  e.app().six_key.SixKeyOn = false;
  e.keys.type("fdsjkl abc");
  EXPECT_EQ(text(), "fdsjkl abc");
  EXPECT_EQ(e.window().brl, "");
}

}  // namespace
}  // namespace vellora
