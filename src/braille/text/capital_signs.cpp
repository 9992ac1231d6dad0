#include "braille/text/capital_signs.h"

#include <algorithm>

namespace vellora {

using literary::Text;

Text gdtwo_StrInsert(Text text, const Text& find, const Text& ins) {
  // A marked letter is lower case, so no occurrence is ever met twice.
  for (size_t at = text.find(find); at != Text::npos; at = text.find(find, at + 1)) {
    if (at > 0 && text[at - 1] == literary::kNoTranslateMark) continue;
    text[at] = static_cast<char16_t>(text[at] + 32);
    text.insert(at, ins);
    at += ins.size();
  }
  return text;
}

Text gdtwo_StrInsert2(Text text, const Text& find, const Text& ins) {
  for (size_t at = text.find(find); at != Text::npos; at = text.find(find, at + 1)) text.insert(at + 1, ins);
  return text;
}

Text gdtwo_Capstr(Text text, const Text& find) {
  for (size_t at = text.find(find); at != Text::npos; at = text.find(find, at + 1)) {
    // The find string is the word start, ",,", the first letter and its successor's capital sign.
    size_t letter = at + 3;
    while (letter + 1 < text.size() && text[letter + 1] == u',') {
      text.erase(letter + 1, 1);
      ++letter;
    }
  }
  return text;
}

void gdtwo_dsix(Text& gdtwo_Text) {
  using literary::accented;
  const Text sign = u",";
  gdtwo_Text = u" " + gdtwo_Text + u" ";
  // An accented capital takes the capital sign as its plain letter does, and counts as a letter of
  // a word in capitals; the passes for them run only where there is one.
  const bool any_accented = std::any_of(gdtwo_Text.begin(), gdtwo_Text.end(), literary::is_accented);
  for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
    gdtwo_Text = gdtwo_StrInsert(gdtwo_Text, Text(1, letter), sign);
    if (any_accented) gdtwo_Text = gdtwo_StrInsert(gdtwo_Text, Text(1, accented(letter)), sign);
  }
  for (const char16_t word_start : {u' ', u'\n'})
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
      gdtwo_Text = gdtwo_StrInsert2(gdtwo_Text, Text{word_start, u',', letter, u','}, sign);
      if (any_accented)
        gdtwo_Text = gdtwo_StrInsert2(gdtwo_Text, Text{word_start, u',', accented(letter), u','}, sign);
    }
  for (const char16_t word_start : {u' ', u'\n'})
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
      gdtwo_Text = gdtwo_Capstr(gdtwo_Text, Text{word_start, u',', u',', letter, u','});
      if (any_accented)
        gdtwo_Text = gdtwo_Capstr(gdtwo_Text, Text{word_start, u',', u',', accented(letter), u','});
    }
  literary::upper_case(gdtwo_Text);
  gdtwo_Text.erase(0, 1);
}

}  // namespace vellora
