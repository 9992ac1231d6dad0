/*
 * Turns the start of a text into a double, giving 0 where no number begins it. Blanks are dropped
 * into a copy first; a leading "&" then sends the rest to radix_number, while a decimal prefix is
 * gathered in a second string in a form from_chars accepts. No error is reported, so a caller
 * cannot tell "abc" from "0".
 */
#include "base/leading_number.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <string>

namespace vellora {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "&H1F" and "&O17" are hexadecimal and octal whole numbers.
double radix_number(std::string_view digits, int radix) {
  // Summed as a double, so a long run of digits loses precision instead of wrapping, and "&HFFFF"
  // is 65535, never negative.
  double value = 0;
  bool any = false;
  for (char c : digits) {
    if (is_blank(c)) continue;
    int d = -1;
    if (is_digit(c)) d = c - '0';
    else if (radix == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (radix == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    // A digit too large for the radix ends the number like any other character: "&O18" is 1.
    if (d < 0 || d >= radix) break;
    value = value * radix + d;
    any = true;
  }
  return any ? value : 0.0;
}

}  // namespace

double leading_number(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text)
    if (!is_blank(c)) compact.push_back(c);

  if (compact.size() >= 2 && compact[0] == '&') {
    const char r = compact[1];
    if (r == 'H' || r == 'h') return radix_number(std::string_view(compact).substr(2), 16);
    if (r == 'O' || r == 'o') return radix_number(std::string_view(compact).substr(2), 8);
    return 0.0;
  }

  // Take the longest prefix of the form [sign] digits [. digits] [(E|D) [sign] digits].
  size_t i = 0;
  std::string number;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) number.push_back(compact[i++]);
  bool mantissa_digits = false;
  while (i < compact.size() && is_digit(compact[i])) {
    number.push_back(compact[i++]);
    mantissa_digits = true;
  }
  if (i < compact.size() && compact[i] == '.') {
    number.push_back(compact[i++]);
    while (i < compact.size() && is_digit(compact[i])) {
      number.push_back(compact[i++]);
      mantissa_digits = true;
    }
  }
  // A lone sign or point ends here, so number holds at least one digit below.
  if (!mantissa_digits) return 0.0;
  if (i < compact.size() && (compact[i] == 'E' || compact[i] == 'e' || compact[i] == 'D' || compact[i] == 'd')) {
    // The exponent is gathered apart and joined only if it has digits: "2e+x" stays 2. A "D"
    // becomes "e", so "1D3" is 1000.
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) exponent.push_back(compact[j++]);
    bool exponent_digits = false;
    while (j < compact.size() && is_digit(compact[j])) {
      exponent.push_back(compact[j++]);
      exponent_digits = true;
    }
    if (exponent_digits) number += exponent;
  }
  // from_chars ignores the locale: the program's files always write '.', whatever the desktop uses.
  double value = 0.0;
  const char* first = number.data();
  // from_chars takes a minus sign but refuses a plus.
  if (*first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, number.data() + number.size(), value);
  (void)ptr;
  // from_chars leaves value unchanged when out of range, so it is set here: "-1e999" gives
  // -HUGE_VAL, "1e-999" gives 0.
  if (ec == std::errc::result_out_of_range) {
    const bool tiny = number.find("e-") != std::string::npos;
    value = tiny ? 0.0 : (number[0] == '-' ? -HUGE_VAL : HUGE_VAL);
  }
  return value;
}

}  // namespace vellora
