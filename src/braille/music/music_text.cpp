#include "braille/music/music_text.h"

#include "braille/text/numbers_punctuation.h"
#include "braille/text/print_characters.h"

namespace vellora::music {

namespace {

// The working text of the number and punctuation steps: the print bytes, plus marks above the byte
// range for the braille digits and the letter sign, so that no punctuation step can take a digit
// already written for a print character.
using Units = std::u16string;
constexpr char16_t kDigitMark = 0x100;  // + digit value 0..9
constexpr char16_t kLetterSignMark = 0x10A;
constexpr char16_t kNoTranslate = u'`';

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool is_letter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Digit runs become the number sign and digit marks; the character that ends a run follows the
// marks, after the letter-sign mark when it is a letter.
Units number_step(const Units& text) {
  Units out;
  Units digits;
  bool after_hyphen = false;
  bool after_mark = false;
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool at_end = i == text.size();
    const char16_t c = at_end ? 0 : text[i];
    if (!at_end && is_digit(c) && !after_mark) {
      digits += c;
      continue;
    }
    if (!digits.empty()) {
      if (!after_hyphen) out += u'#';
      after_hyphen = false;
      for (char16_t d : digits) out += static_cast<char16_t>(kDigitMark + (d - u'0'));
      digits.clear();
      if (is_letter(c)) out += kLetterSignMark;
      if (c == u'-') after_hyphen = true;
      if (at_end) break;
      out += c;  // the character that ended the number leaves the no-translation state as it was
      continue;
    }
    if (at_end) break;
    out += c;
    after_mark = c == kNoTranslate;
  }
  return out;
}

}  // namespace

void replace_all(std::string& text, std::string_view find, std::string_view repl) {
  if (find.empty() || find == repl) return;
  const bool resume_after = repl.find(find) != std::string_view::npos;
  size_t at = 0;
  while ((at = text.find(find, at)) != std::string::npos) {
    if (at > 0 && text[at - 1] == '`') {
      ++at;
      continue;
    }
    text.replace(at, find.size(), repl);
    if (resume_after) at += repl.size();
  }
}

std::string literary_numbers_and_punctuation(std::string_view text) {
  Units units;
  // Typed print as the braille can write it: no character the code cannot show, none a mark.
  for (char c : braille_print(text)) units += static_cast<char16_t>(static_cast<unsigned char>(c));
  units = number_step(units);
  put_punctuation_signs(units, kNoTranslate);
  std::string out;
  for (char16_t u : units) {
    if (u >= kDigitMark && u < kDigitMark + 10)
      out += "JABCDEFGHI"[u - kDigitMark];
    else if (u == kLetterSignMark)
      out += ';';
    else
      out += static_cast<char>(u);
  }
  return out;
}

}  // namespace vellora::music
