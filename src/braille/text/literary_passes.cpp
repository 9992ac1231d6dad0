/*
 * Chains the number, capital, contraction and digit-restore passes over one working text and
 * returns it as bytes, with separate entries for titles, lyrics and plain numbers.
 */
#include "braille/text/literary_passes.h"

#include <algorithm>

#include "braille/text/capital_signs.h"
#include "braille/text/grade_two_contraction.h"
#include "braille/text/numbers_punctuation.h"
#include "braille/text/word_substitution.h"

namespace vellora {
namespace {

void literary_passes(literary::Text& text, const LiterarySettings& settings) {
  gdtwo_Numbers_Punct(text);
  if (settings.Show_Capital_Signs) gdtwo_dsix(text);
  if (settings.Grade_II_Braille) gdtwo_Trans(text);
  gdtwo_Restore_Digits(text);
}

}  // namespace

std::string translate_title_text(literary::Text marked, const LiterarySettings& settings) {
  if (marked.empty()) return {};
  literary_passes(marked, settings);
  std::erase(marked, literary::kNoTranslateMark);
  return literary::to_bytes(marked);
}

std::string translate_lyric_text(std::string_view text, const LiterarySettings& settings) {
  if (text == " ") return std::string(text);
  literary::Text working = literary::print_text(text);
  gdtwo_Numbers_Punct(working);
  // Read now, while the sign is still the last unit: the capital and contraction passes put blanks
  // after it. The empty test guards back().
  const bool ends_with_sign =
      !working.empty() && literary::kLowerSigns.find(working.back()) != std::u16string_view::npos;
  if (settings.Show_Capital_Signs) gdtwo_dsix(working);
  if (settings.Grade_II_Braille) gdtwo_Trans(working);
  gdtwo_Restore_Digits(working);
  if (ends_with_sign) {
    // Both optional passes can add a blank, so "BE4" may have two behind it by now. Cutting them
    // all and adding one gives the same ending under every setting.
    working.erase(working.find_last_not_of(u' ') + 1);
    working.push_back(u' ');
  }
  return literary::to_bytes(working);
}

std::string translate_numbers(std::string_view text) {
  literary::Text working = literary::print_text(text);
  gdtwo_Numbers_Punct(working);
  gdtwo_Restore_Digits(working);
  return literary::to_bytes(working);
}

}  // namespace vellora
