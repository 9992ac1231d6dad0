#include "braille/text/grade_two_contraction.h"

#include <gtest/gtest.h>

#include <string>

namespace vellora {
namespace {

std::string contract(std::string_view print) {
  literary::Text text = literary::to_text(print);
  gdtwo_Trans(text);
  return literary::to_bytes(text);
}

struct ContractionCase {
  const char* print;
  const char* braille;
};

void PrintTo(const ContractionCase& c, std::ostream* os) { *os << c.print; }

class GradeTwo : public testing::TestWithParam<ContractionCase> {};

TEST_P(GradeTwo, ContractsToBrailleAscii) { EXPECT_EQ(contract(GetParam().print), GetParam().braille); }

// Every result keeps the blank the pass puts after the text.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, GradeTwo,
    testing::Values(ContractionCase{"THE CHILDREN", "! *N "}, ContractionCase{"CANNOT", "_C "},
                    ContractionCase{"I KNOW IT", "I \"K X "}, ContractionCase{"KNOT", "KNOT "},
                    ContractionCase{"TODAY", "TD "}, ContractionCase{"TOGETHER", "TGR "},
                    ContractionCase{"SUNDAY", "SUN\"D "}, ContractionCase{"ALLY", "ALLY "},
                    ContractionCase{"REALLY", "RE,Y "}, ContractionCase{"INGOT", "9GOT "},
                    ContractionCase{"SINGING", "S++ "}, ContractionCase{"ADD", "ADD "},
                    ContractionCase{"ADDED", "A4$ "}, ContractionCase{"INTO THE", "96! "},
                    ContractionCase{"OF THE", "(! "}, ContractionCase{"FOR A", "=A "},
                    ContractionCase{"HOTHOUSE", "HOTH\\SE "}, ContractionCase{"GOVERNESS", "GOV]NESS "},
                    ContractionCase{"but", "B "}, ContractionCase{"", " "}));

INSTANTIATE_TEST_SUITE_P(
    ContractionClasses, GradeTwo,
    testing::Values(
        // Whole-word wordsigns and short forms.
        ContractionCase{"CAN", "C "}, ContractionCase{"CANS", "CANS "}, ContractionCase{"CAN'T", "C'T "},
        ContractionCase{"ABOUT ALWAYS", "AB ALW "}, ContractionCase{"BRAILLE TOMORROW", "BRL TM "},
        // Initial-letter contractions, anywhere in a word, at its start or (FRIEND) its end.
        ContractionCase{"MOTHERS", "\"MS "}, ContractionCase{"EVERYDAY", "\"EY\"D "},
        ContractionCase{"WHOSE UPON", "^: ^U "}, ContractionCase{"SPIRIT WORLDS", "_S _WS "},
        ContractionCase{"FATHERS", "\"FS "}, ContractionCase{"GRANDFATHER", "GR&FA!R "},
        ContractionCase{"FRIEND FRIENDS", "FR FRI5DS "}, ContractionCase{"LESS UNLESS", "LESS UN.S "},
        // Final-letter contractions.
        ContractionCase{"CHANCE", "*.E "}, ContractionCase{"KINDNESS", "K9D;S "},
        ContractionCase{"NESS", "NESS "}, ContractionCase{"HOPEFUL CITY", "HOPE;L C;Y "},
        ContractionCase{"SOUND NATION", "S.D N,N "}, ContractionCase{"MOTION VISION LONG", "MO;N VI.N L;G "},
        ContractionCase{"DOCUMENTATION", "DOCU;T,N "},
        // Two-letter signs and lower part-word signs.
        ContractionCase{"AND", "& "}, ContractionCase{"SHOWER OUTER", "%[] \\T] "},
        ContractionCase{"WHEN EDGE", ":5 $GE "}, ContractionCase{"SEAS EGGS", "S1S E7S "},
        ContractionCase{"RABBIT STAFFS", "RA2IT /A6S "},
        // Prefixes at a word start.
        ContractionCase{"COMMAND CONTAIN DISCOVER", "-M& 3TA9 4COV] "},
        // Kept out of a sign: BLE and ING at a word start, DD at a word end, EA at a word start.
        ContractionCase{"BLEND TABLE", "BL5D TA# "}, ContractionCase{"BLESS", "B.S "},
        ContractionCase{"ADDING", "A4+ "}, ContractionCase{"EAT", "EAT "},
        // Lower wordsigns stand alone only.
        ContractionCase{"BE", "2 "}, ContractionCase{"BE4", "BE4 "}, ContractionCase{"WAS1", "WAS1 "},
        // Repairs of whole words.
        ContractionCase{"STREATHAM", "STREATHAM "}, ContractionCase{"OEDIPUS", "OEDIPUS "},
        ContractionCase{"VIETNAMESE", "VIETNAMESE "}, ContractionCase{"LIONESS", "LIONESS "},
        ContractionCase{"BARONESS", "B>ONESS "},
        // Only OF THE, FOR A and OF A are joined.
        ContractionCase{"OF A", "(A "}, ContractionCase{"FOR THE", "= ! "}));

INSTANTIATE_TEST_SUITE_P(MendedFaults, GradeTwo,
                         testing::Values(
                             // STILL and THIS are whole words only; inside a word they would drop letters.
                             ContractionCase{"STILL THIS", "/ ? "}, ContractionCase{"STILLNESS", "/ILL;S "},
                             ContractionCase{"DISTILL", "4TILL "}, ContractionCase{"THISTLE", "?I/LE "},
                             // No row reads the letters of a sign an earlier row wrote.
                             ContractionCase{"SOMETHING", "\"S?+ "}, ContractionCase{"SOMEHOW", "\"SH[ "},
                             ContractionCase{"SEVERAL", "S\"EAL "}, ContractionCase{"MENTION", ";TION "},
                             ContractionCase{"FENCER", "F;ER "}, ContractionCase{"WORKHOUSE", "\"WH\\SE "},
                             ContractionCase{"ONEWAY", "\"OWAY "}, ContractionCase{"BREATHE", "BR1! "},
                             // EA, BB, FF and GG inside a word only.
                             ContractionCase{"SEA", "SEA "}, ContractionCase{"TEA IDEA", "TEA IDEA "},
                             ContractionCase{"TEA1", "TEA1 "}, ContractionCase{"EBB", "EBB "},
                             ContractionCase{"STAFF", "/AFF "}, ContractionCase{"EGG", "EGG "},
                             ContractionCase{"BB", "BB "},
                             // BY, TO and INTO join a following word only.
                             ContractionCase{"BY", "BY "}, ContractionCase{"TO", "TO "},
                             ContractionCase{"INTO", "9TO "}, ContractionCase{"GO TO", "G TO "},
                             ContractionCase{"BY THE WAY", "0! WAY "}, ContractionCase{"TO BE", "6BE "},
                             ContractionCase{"INTO IT", "96X "}, ContractionCase{"A\r\nTO ME", "A\r\n6ME "},
                             ContractionCase{"TO HIS", "TO 8 "}, ContractionCase{"TO  ME", "TO  ME "},
                             ContractionCase{"GO TO\r\nME", "G TO\r\nME "},
                             // A T before the sign 8 (question mark) stays a T.
                             ContractionCase{"WHAT8", ":AT8 "}));

// The word after a joined BY, TO or INTO still begins there: every sign that may not start a
// word stays out, every sign that only starts a word applies, and the signs inside it are the
// same as when it stands alone.
INSTANTIATE_TEST_SUITE_P(
    JoinedWordStart, GradeTwo,
    testing::Values(
        // EA, BLE and ING never start a word; ALLY as a whole word stays in print.
        ContractionCase{"TO EAT", "6EAT "}, ContractionCase{"TO EASE", "6EASE "},
        ContractionCase{"INTO EACH", "96EA* "}, ContractionCase{"TO ,EAT", "6,EAT "},
        ContractionCase{"TO BLEND", "6BL5D "}, ContractionCase{"BY ,BLEND", "0,BL5D "},
        ContractionCase{"TO INGEST", "69GE/ "}, ContractionCase{"TO ALLY", "6ALLY "},
        // DIS, CON and COM start the joined word.
        ContractionCase{"TO DISCOVER", "64COV] "}, ContractionCase{"TO CONTINUE", "63T9UE "},
        ContractionCase{"BY COMMON", "0-MON "}, ContractionCase{"INTO CONFUSION", "963FU.N "},
        // Signs inside the word and at its end are untouched by the join.
        ContractionCase{"BY BREAD", "0BR1D "}, ContractionCase{"INTO EBB", "96EBB "},
        ContractionCase{"TO ADD", "6ADD "}, ContractionCase{"TO STABLE", "6/A# "},
        ContractionCase{"BY KINDNESS", "0K9D;S "},
        // Whole-word signs take the joined word as they do before the join (to you, into it).
        ContractionCase{"TO YOU", "6Y "}, ContractionCase{"TO NOT", "6N "}, ContractionCase{"BY AS", "0Z "},
        // A lower wordsign is never joined to the sign before it.
        ContractionCase{"TO BE", "6BE "}, ContractionCase{"TO HIS", "TO 8 "}));

}  // namespace
}  // namespace vellora
