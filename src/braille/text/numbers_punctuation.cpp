#include "braille/text/numbers_punctuation.h"

#include <array>

namespace vellora {
namespace {

using literary::Text;

struct PunctuationSign {
  std::u16string_view find;
  std::u16string_view repl;
};

// A quotation mark before a word edge (a blank, a lower sign, a line end or a closing brace) or
// another punctuation mark closes a quotation; every other one opens one. Each row is replaced
// everywhere before the next: the rows of one quotation mark before another mark come before the
// row of the lone quotation mark, and that before the lower signs that write 0 and 8 themselves.
constexpr std::array<PunctuationSign, 25> gdtwo_Punctuation_Signs = {{
    {u"\" ", u"0 "}, {u"\"1", u"01"}, {u"\"2", u"02"}, {u"\"3", u"03"},   {u"\"4", u"04"},
    {u"\"6", u"06"}, {u"\"7", u"07"}, {u"\"8", u"08"}, {u"\"\r", u"0\r"}, {u"\"}", u"0}"},
    {u"\".", u"0."}, {u"\"?", u"0?"}, {u"\"!", u"0!"}, {u"\",", u"0,"},   {u"\":", u"0:"},
    {u"\";", u"0;"}, {u"\"", u"8"},   {u",", u"1"},    {u";", u"2"},      {u":", u"3"},
    {u".", u"4"},    {u"!", u"6"},    {u"(", u"7"},    {u")", u"7"},      {u"?", u"8"},
}};

// Every occurrence of the row's find string, left to right, becomes its replacement; one directly
// after `no_translate_mark` is left. No replacement holds its own find string, so the search goes
// on where the replacement begins.
void put_sign(Text& text, const PunctuationSign& sign, char16_t no_translate_mark) {
  size_t at = 0;
  while ((at = text.find(sign.find, at)) != Text::npos) {
    if (at > 0 && text[at - 1] == no_translate_mark) {
      ++at;
      continue;
    }
    text.replace(at, sign.find.size(), sign.repl);
  }
}

char16_t digit_mark(char16_t digit) { return static_cast<char16_t>(literary::kDigitMark + (digit - u'0')); }

void number_step(Text& text) {
  using namespace literary;
  Text out;
  out.reserve(text.size() * 2);
  Text digits;
  bool in_number = false;
  bool letter_follows = false;
  bool after_hyphen = false;
  bool after_mark = false;
  const size_t length = text.size();
  for (size_t i = 0; i < length; ++i) {
    char16_t c = text[i];
    bool at_end = false;
    if (in_number && is_letter(c)) letter_follows = true;
    if (is_digit(c) && !after_mark) {
      in_number = true;
      digits.push_back(digit_mark(c));
      if (i + 1 < length) continue;
      at_end = true;
    } else if (in_number && (c == u'.' || c == u',') && i + 1 < length && is_digit(text[i + 1])) {
      // A decimal point or thousands comma does not end the number.
      digits.push_back(c == u'.' ? kDecimalPointMark : kNumberCommaMark);
      continue;
    }
    if (in_number) {
      in_number = false;
      Text tail;
      if (letter_follows) tail.push_back(kLetterSignMark);
      letter_follows = false;
      if (!at_end) tail.push_back(c);
      if (!after_hyphen) out.push_back(u'#');
      out += digits;
      out += tail;
      // "3-4": the number straight after the hyphen takes no number sign.
      after_hyphen = tail == u"-";
      digits.clear();
    } else {
      out.push_back(c);
      after_mark = c == kNoTranslateMark;
      after_hyphen = false;
    }
  }
  text = std::move(out);
}

}  // namespace

void put_punctuation_signs(Text& text, char16_t no_translate_mark) {
  for (const PunctuationSign& sign : gdtwo_Punctuation_Signs) put_sign(text, sign, no_translate_mark);
}

void gdtwo_Numbers_Punct(Text& gdtwo_Text) {
  number_step(gdtwo_Text);
  // The end of the text is a word edge too: a quotation mark there closes the quotation.
  gdtwo_Text.push_back(u' ');
  put_punctuation_signs(gdtwo_Text, literary::kNoTranslateMark);
  gdtwo_Text.pop_back();
}

void gdtwo_Restore_Digits(Text& gdtwo_Text) {
  using namespace literary;
  for (char16_t& unit : gdtwo_Text) {
    if (unit >= kDigitMark && unit < kDigitMark + 10) {
      const int digit = unit - kDigitMark;
      unit = digit == 0 ? u'J' : static_cast<char16_t>(u'A' + digit - 1);
    } else if (unit == kLetterSignMark) {
      unit = u';';
    } else if (unit == kDecimalPointMark) {
      unit = u'.';
    } else if (unit == kNumberCommaMark) {
      unit = u'1';
    }
  }
}

}  // namespace vellora
