// The main frame's menus as the keyboard meets them: Alt and a menu's letter open it, and a
// command's letter then chooses that command at once; a letter two commands shared would only
// move between them.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "support/test_app.h"
#include "windows/frame/main_frame.h"

namespace vellora {
namespace {

// The letter a caption underlines, in upper case; none for a caption without one ("&&" is an
// ampersand, not a mark).
char underlined_letter(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&')
      return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    ++i;
  }
  return 0;
}

// Every entry of the menu has a letter, and no letter is shared within it; the same for each
// menu below it. The eight size steps have only the seven characters of their captions between
// them: one goes without.
void expect_letters_of_their_own(const ui::MenuItem& menu, const std::string& path) {
  std::map<char, std::string> taken;
  int size_steps_without = 0;
  for (const auto& item : menu.items()) {
    if (item->is_separator()) continue;
    const std::string where = path + " > " + item->caption();
    const char letter = underlined_letter(item->caption());
    const bool size_step = item->caption().back() == '%';
    if (size_step && letter == 0) {
      EXPECT_EQ(++size_steps_without, 1) << where << " is a second size step without a letter";
      continue;
    }
    EXPECT_NE(letter, 0) << where << " has no letter";
    if (letter == 0) continue;
    const auto [at, fresh] = taken.emplace(letter, item->caption());
    EXPECT_TRUE(fresh) << where << " shares its letter " << letter << " with " << at->second;
    expect_letters_of_their_own(*item, where);
  }
}

TEST(MainFrameMenus, EachCommandHasALetterOfItsOwnInItsMenu) {
  test::TestApp t;
  std::map<char, std::string> menus;
  for (const auto& top : t.app.main_frame.menus()) {
    const char letter = underlined_letter(top->caption());
    const auto [at, fresh] = menus.emplace(letter, top->caption());
    EXPECT_TRUE(fresh) << top->caption() << " shares its letter with " << at->second;
    expect_letters_of_their_own(*top, top->caption());
  }
}

}  // namespace
}  // namespace vellora
