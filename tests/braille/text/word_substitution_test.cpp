#include "braille/text/word_substitution.h"

#include <gtest/gtest.h>

#include <string>

namespace vellora {
namespace {

struct SubstitutionCase {
  const char* find;
  const char* repl;
  std::string text;
  std::string expected;
};

class WordSubstitution : public testing::TestWithParam<SubstitutionCase> {};

TEST_P(WordSubstitution, ReplacesInEveryContextForm) {
  const SubstitutionCase& c = GetParam();
  std::string text = c.text;
  EXPECT_EQ(gdtwo_SubStr(text, c.find, c.repl), c.expected) << "text: " << c.text;
  EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordSubstitution,
    testing::Values(
        // A whole word, wherever its edges are a blank, a capital sign, a lower sign, a line
        // break or a brace.
        SubstitutionCase{" BUT ", " B ", " BUT1 ", " B1 "},
        SubstitutionCase{" BUT ", " B ", " BUT8 ", " B8 "}, SubstitutionCase{" BUT ", " B ", ",BUT ", ",B "},
        SubstitutionCase{" BUT ", " B ", ",BUT4", ",B4"},
        SubstitutionCase{" BUT ", " B ", "\r\nBUT ", "\r\nB "},
        SubstitutionCase{" BUT ", " B ", " BUT\r\n", " B\r\n"},
        SubstitutionCase{" BUT ", " B ", " BUT\rX", " B\rX"},
        SubstitutionCase{" BUT ", " B ", "{BUT}", "{B}"}, SubstitutionCase{" BUT ", " B ", "{BUT ", "{B "},
        SubstitutionCase{" BUT ", " B ", " BUT}", " B}"},
        // Nothing else is a word edge.
        SubstitutionCase{" BUT ", " B ", "BUTTER", "BUTTER"},
        SubstitutionCase{" BUT ", " B ", "REBUT ", "REBUT "},
        SubstitutionCase{" BUT ", " B ", " BUT5 ", " BUT5 "},
        SubstitutionCase{" BUT ", " B ", " BUT- ", " BUT- "},
        SubstitutionCase{" BUT ", " B ", "' BUT ", "' B "},
        // The occurrence right after the no-translation mark stays.
        SubstitutionCase{" BUT ", " B ", "` BUT ", "` BUT "}, SubstitutionCase{"ING", "+", "S`ING", "S`ING"},
        SubstitutionCase{"ING", "+", "SING", "S+"},
        // Lower wordsigns only between blanks and at line edges.
        SubstitutionCase{" HIS ", " 8 ", " HIS ", " 8 "}, SubstitutionCase{" HIS ", " 8 ", ",HIS ", ",HIS "},
        SubstitutionCase{" HIS ", " 8 ", " HIS4", " HIS4"},
        SubstitutionCase{" HIS ", " 8 ", "\r\nHIS ", "\r\n8 "},
        SubstitutionCase{" HIS ", " 8 ", " HIS\r\n", " 8\r\n"},
        SubstitutionCase{" HIS ", " 8 ", "\r\nHIS\r\n", "\r\n8\r\n"},
        SubstitutionCase{" HIS ", " 8 ", "{HIS}", "{HIS}"},
        // Joined signs: between blanks and at a line start only.
        SubstitutionCase{" TO ", " 6", " TO X", " 6X"}, SubstitutionCase{" TO ", " 6", "\r\nTO X", "\r\n6X"},
        SubstitutionCase{" TO ", " 6", " TO\r\n", " TO\r\n"},
        SubstitutionCase{" TO ", " 6", ",TO X", ",TO X"},
        // IN stays before a lower sign.
        SubstitutionCase{"IN", "9", "IN7", "IN7"}, SubstitutionCase{"IN", "9", "IN4", "IN4"},
        SubstitutionCase{"IN", "9", "IN5", "95"}, SubstitutionCase{"IN", "9", "IN0", "90"},
        SubstitutionCase{"IN", "9", "INK", "9K"}, SubstitutionCase{"IN", "9", "PIN1 IN", "PIN1 9"},
        // Exact comparison; empty or unchanged pairs change nothing.
        SubstitutionCase{"but", "B", "BUT", "BUT"}, SubstitutionCase{"ABC", "ABC", "XABCX", "XABCX"},
        SubstitutionCase{"", "X", "ABC", "ABC"},
        // A find string with only a trailing blank.
        SubstitutionCase{". ", ".\\ ", "A.}", "A.\\}"}, SubstitutionCase{". ", ".\\ ", "A.1", "A.\\1"},
        SubstitutionCase{". ", ".\\ ", "A.\rB", "A.\\\rB"},
        // The search goes on at the start of each replacement.
        SubstitutionCase{"AB", "XA", "ABB", "XXA"},
        // A replacement that holds its find string: every occurrence is replaced once and the
        // search goes on after it, where it would never end.
        SubstitutionCase{"A", "AA", "BAB", "BAAB"}, SubstitutionCase{" A ", " AA ", " A A ", " AA AA "},
        // Where the replacement lacks an edge blank, the unit matched in its place stays.
        SubstitutionCase{"  \r", "\r", "A  \rB", "A\rB"}, SubstitutionCase{"  \r", "\r", "A, \rB", "A,\rB"},
        SubstitutionCase{"  \r", "\r", "A\r\n \rB", "A\r\n\rB"},
        SubstitutionCase{" INTO ", " 96", " INTO1", " 961"},
        SubstitutionCase{" INTO ", " 96", " INTO\r", " 96 \r"}));

}  // namespace
}  // namespace vellora
