#pragma once
// Braille ASCII (the North American computer braille code) written out once for the tests: each of
// the 64 characters from the space to the underscore with the dots of its cell.

#include <array>
#include <string_view>

namespace vellora::test {

struct BrailleCell {
  char character;
  std::string_view dots;  // the raised dots, as the numbers 1 to 6

  // The dot pattern: bit 0 for dot 1 … bit 5 for dot 6.
  int pattern() const {
    int bits = 0;
    for (char d : dots) bits |= 1 << (d - '1');
    return bits;
  }
};

inline constexpr std::array<BrailleCell, 64> kBrailleAscii{{
    {' ', ""},      {'!', "2346"},  {'"', "5"},     {'#', "3456"},  {'$', "1246"}, {'%', "146"},
    {'&', "12346"}, {'\'', "3"},    {'(', "12356"}, {')', "23456"}, {'*', "16"},   {'+', "346"},
    {',', "6"},     {'-', "36"},    {'.', "46"},    {'/', "34"},    {'0', "356"},  {'1', "2"},
    {'2', "23"},    {'3', "25"},    {'4', "256"},   {'5', "26"},    {'6', "235"},  {'7', "2356"},
    {'8', "236"},   {'9', "35"},    {':', "156"},   {';', "56"},    {'<', "126"},  {'=', "123456"},
    {'>', "345"},   {'?', "1456"},  {'@', "4"},     {'A', "1"},     {'B', "12"},   {'C', "14"},
    {'D', "145"},   {'E', "15"},    {'F', "124"},   {'G', "1245"},  {'H', "125"},  {'I', "24"},
    {'J', "245"},   {'K', "13"},    {'L', "123"},   {'M', "134"},   {'N', "1345"}, {'O', "135"},
    {'P', "1234"},  {'Q', "12345"}, {'R', "1235"},  {'S', "234"},   {'T', "2345"}, {'U', "136"},
    {'V', "1236"},  {'W', "2456"},  {'X', "1346"},  {'Y', "13456"}, {'Z', "1356"}, {'[', "246"},
    {'\\', "1256"}, {']', "12456"}, {'^', "45"},    {'_', "456"},
}};

}  // namespace vellora::test
