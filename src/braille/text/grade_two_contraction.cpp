/*
 * Contracts print into braille ASCII by running an ordered list of find-and-replace rows over one
 * working text. The main table holds the string pairs, and a sparse second table, keyed by row
 * number, holds what some rows need beyond their pair. The two are merged once into a list of
 * substitutions, which each call then applies from first to last. While the rows run, a cell
 * already written as braille carries an offset that sets it apart from print. That offset and the
 * join marks come off only after the last row, because later rows depend on both.
 */
#include "braille/text/grade_two_contraction.h"

#include <vector>

#include "braille/text/word_substitution.h"

namespace vellora {

// A blank at an end of a find string marks a word edge. Order matters: each row sees the text as
// the rows before it left it. Lower-case letters are temporary protection forms that no upper-case
// row matches.
const std::array<ContractionRow, 225> gdtwo_Contraction_Table = {{
    {" ABOUT ", " AB "},          // 1
    {" ABOVE ", " ABV "},         // 2
    {" ACCORDING ", " AC "},      // 3
    {" ACROSS ", " ACR "},        // 4
    {" AFTERNOON ", " AFN "},     // 5
    {" AFTERWARD ", " AFW "},     // 6
    {" AFTER ", " AF "},          // 7
    {" AGAINST ", " AG/ "},       // 8
    {" AGAIN ", " AG "},          // 9
    {" ALMOST ", " ALM "},        // 10
    {" ALREADY ", " ALR "},       // 11
    {" ALSO ", " AL "},           // 12
    {" ALTHOUGH ", " AL? "},      // 13
    {" ALTOGETHER ", " ALT "},    // 14
    {" ALWAYS ", " ALW "},        // 15
    {" BECAUSE ", " 2C "},        // 16
    {" BEFORE ", " 2F "},         // 17
    {" BEHIND ", " 2H "},         // 18
    {" BELOW ", " 2L "},          // 19
    {" BENEATH ", " 2N "},        // 20
    {" BESIDE ", " 2S "},         // 21
    {" BETWEEN ", " 2T "},        // 22
    {" BEYOND ", " 2Y "},         // 23
    {" BLIND ", " BL "},          // 24
    {" BRAILLE ", " BRL "},       // 25
    {" BUT ", " B "},             // 26
    {" CANNOT ", " _C "},         // 27
    {" CAN ", " C "},             // 28
    {" CAN'T ", " C'T "},         // 29
    {" CHARACTER ", " \"* "},     // 30
    {" CHILDREN ", " *N "},       // 31
    {" CHILD ", " * "},           // 32
    {" CONCEIVE ", " 3CV "},      // 33
    {" CONCEIVED ", " 3CVD "},    // 34
    {" CONCEIVING ", " 3CVG "},   // 35
    {" COULD ", " CD "},          // 36
    {"DAY", "\"D"},               // 37
    {" DECEIVING ", " DCVG "},    // 38
    {" DECEIVE ", " DCV "},       // 39
    {" DECLARING ", " DCLG "},    // 40
    {" DECLARE ", " DCL "},       // 41
    {" DO ", " D "},              // 42
    {" EITHER ", " EI "},         // 43
    {" ENOUGH ", " 5 "},          // 44
    {" EVERY ", " E "},           // 45
    {"EVER", "\"E"},              // 46
    {" FATHER", " \"F"},          // 47
    {" FIRST ", " F/ "},          // 48
    {"FOR", "="},                 // 49
    {"FRIEND ", "FR "},           // 50
    {" FROM ", " F "},            // 51
    {" GOOD", " GD"},             // 52
    {" GO ", " G "},              // 53
    {" GREAT", " GRT"},           // 54
    {" HAD ", " _H "},            // 55
    {" HAVE ", " H "},            // 56
    {" HERE ", " \"H "},          // 57
    {" HERSELF ", " H]F "},       // 58
    {" HIMSELF ", " HMF "},       // 59
    {" HIM ", " HM "},            // 60
    {" HIS ", " 8 "},             // 61
    {" IMMEDIATE ", " IMM "},     // 62
    {" IT ", " X "},              // 63
    {" ITS ", " XS "},            // 64
    {" IT'S ", " X'S "},          // 65
    {" ITSELF ", " XF "},         // 66
    {" JUST ", " J "},            // 67
    {" KNOWLEDGE ", " K "},       // 68
    {" KNOW ", " \"K "},          // 69
    {"LESS ", ".S "},             // 70
    {" .S ", " LESS "},           // 71
    {"LETTER ", "LR "},           // 72
    {" LIKE ", " L "},            // 73
    {" LITTLE ", " LL "},         // 74
    {" LORD ", " \"L "},          // 75
    {"MANY", "_M"},               // 76
    {" MORE ", " M "},            // 77
    {"MOTHER", "\"M"},            // 78
    {" MUCH ", " M* "},           // 79
    {" MUST ", " M/ "},           // 80
    {" MYSELF ", " MYF "},        // 81
    {"NAME", "\"N"},              // 82
    {" NECESSARY ", " NEC "},     // 83
    {" NEITHER ", " NEI "},       // 84
    {" O'CLOCK ", " O'C "},       // 85
    {"OF", "("},                  // 86
    {" ONESELF ", " \"OF "},      // 87
    {"ONE", "\"O"},               // 88
    {"OUGHT", "\"\\"},            // 89
    {" OURSELVES ", " \\RVS "},   // 90
    {" OUT ", " \\ "},            // 91
    {" PAID ", " PD "},           // 92
    {"PART", "\"P"},              // 93
    {" PEOPLE ", " P "},          // 94
    {" PERCEIVING ", " P]CVG "},  // 95
    {" PERCEIVE ", " P]CV "},     // 96
    {" PERHAPS ", " P]H "},       // 97
    {"QUESTION", "\"Q"},          // 98
    {"QUICK", "QK"},              // 99
    {" QUITE ", " Q "},           // 100
    {" RATHER ", " R "},          // 101
    {" RECEIVING ", " RCVG "},    // 102
    {" RECEIVE ", " RCV "},       // 103
    {" REJOICING ", " RJCG "},    // 104
    {" REJOICE ", " RJC "},       // 105
    {"RIGHT", "\"R"},             // 106
    {" SAID ", " SD "},           // 107
    {" SHALL ", " % "},           // 108
    {" SHOULD ", " %D "},         // 109
    {"SOME", "\"S"},              // 110
    {" SO ", " S "},              // 111
    {"SPIRIT", "_S"},             // 112
    {"STILL", "/"},               // 113
    {" SUCH ", " S* "},           // 114
    {" THEMSELVES ", " !MVS "},   // 115
    {"THEIR", "_!"},              // 116
    {"THESE", "^!"},              // 117
    {" THERE", " \"!"},           // 118
    {"THE", "!"},                 // 119
    {" THAT ", " T "},            // 120
    {"THIS", "?"},                // 121
    {"THOSE", "^?"},              // 122
    {"THROUGH", "\"?"},           // 123
    {" THYSELF ", " ?YF "},       // 124
    {"TIME", "\"T"},              // 125
    {" TOMORROW ", " TM "},       // 126
    {" TO\"D ", " TD "},          // 127
    {"TOGE!R", "TGR"},            // 128
    {" TONIGHT ", " TN "},        // 129
    {"UNDER", "\"U"},             // 130
    {"UPON", "^U"},               // 131
    {" US ", " U "},              // 132
    {" VERY ", " V "},            // 133
    {" WAS ", " 0 "},             // 134
    {" WERE ", " 7 "},            // 135
    {"WHERE", "\":"},             // 136
    {" WHICH ", " : "},           // 137
    {"WHOSE", "^:"},              // 138
    {" WILL ", " W "},            // 139
    {"WITH", ")"},                // 140
    {"WORD", "^W"},               // 141
    {"WORK", "\"W"},              // 142
    {"WORLD", "_W"},              // 143
    {" WOULD ", " WD "},          // 144
    {"YOUNG", "\"Y"},             // 145
    {" YOURSELVES ", " YRVS "},   // 146
    {" YOURSELF ", " YRF "},      // 147
    {" YOUR ", " YR "},           // 148
    {" YOU ", " Y "},             // 149
    {" BY ", " 0"},               // 150
    {" TO ", " 6"},               // 151
    {" INTO ", " 96"},            // 152
    {"ANCE", ".e"},               // 153
    {"AND", "&"},                 // 154
    {" ALLY ", " ally "},         // 155
    {"ALLY", ",Y"},               // 156
    {" ally ", " ALLY "},         // 157
    {"AR", ">"},                  // 158
    {" AS ", " Z "},              // 159
    {"#EA", "#ea"},               // 160
    {"EA", "1"},                  // 161
    {"#ED", "#ed"},               // 162
    {"ED", "$"},                  // 163
    {"ATION", ",N"},              // 164
    {"#BB", "#bb"},               // 165
    {"BB", "2"},                  // 166
    {"#BE", "#be"},               // 167
    {" BE ", " 2 "},              // 168
    {" BLE", " ble"},             // 169
    {"BLE", "#"},                 // 170
    {" ble", " BLE"},             // 171
    {"#CC", "#cc"},               // 172
    {"CC", "3"},                  // 173
    {"CH", "*"},                  // 174
    {" COM", " -"},               // 175
    {" CON", " 3"},               // 176
    {" DIS", " 4"},               // 177
    {" 1", " EA"},                // 178
    {",1", ",EA"},                // 179
    {"#DD", "#dd"},               // 180
    {"DD ", "4| "},               // 181
    {"DD", "4"},                  // 182
    {"4| ", "DD "},               // 183
    {"ENCE", ";E"},               // 184
    {"ER", "]"},                  // 185
    {"#FF", "#ff"},               // 186
    {"FF", "6"},                  // 187
    {"FUL ", ";L "},              // 188
    {"#GG", "#gg"},               // 189
    {"GG", "7"},                  // 190
    {"#GH", "#gh"},               // 191
    {"GH", "<"},                  // 192
    {" ING", " ing"},             // 193
    {"ING", "+"},                 // 194
    {" ing", " ING"},             // 195
    {"ITY", ";Y"},                // 196
    {"MENT", ";T"},               // 197
    {"NESS ", ";S "},             // 198
    {"IN", "9"},                  // 199
    {" ;S ", " NESS "},           // 200
    {" NOT ", " N "},             // 201
    {"ONG", ";G"},                // 202
    {"OUND", ".D"},               // 203
    {"OUNT", ".T"},               // 204
    {"EN", "5"},                  // 205
    {"OU", "\\"},                 // 206
    {"OW", "["},                  // 207
    {"SH", "%"},                  // 208
    {"SION", ".N"},               // 209
    {"ST", "/"},                  // 210
    {"TH", "?"},                  // 211
    {"TION", ";N"},               // 212
    {"WH", ":"},                  // 213
    {" ( ! ", " (! "},            // 214
    {"e", "E"},                   // 215
    {"= A ", "=A "},              // 216
    {"( A ", "(A "},              // 217
    {"HO?\\SE", "HOTH\\SE"},      // 218
    {"/R1?AM", "STREATHAM"},      // 219
    // No row turns a T before the sign 8 into the TH sign: "WHAT8" (what?) would read "whath".
    {" 6 ", " 6"},                // 220
    {"O$IPUS", "OEDIPUS"},        // 221
    {"VIET\"NSE", "VIETNAMESE"},  // 222
    {"LI\"OSS", "LIONESS"},       // 223
    {"GOV];S", "GOV]NESS"},       // 224
    {"B>\"OSS", "B>ONESS"},       // 225
}};

namespace literary {
namespace {

// How a row is applied beyond its find string and replacement.
struct RowUse {
  // Counted from 1, like the numbers beside the table rows, so row 71 is the pair at index 70.
  // Inserting or removing a table row shifts the rows behind it, and their entries in kRowUses
  // have to be renumbered with them.
  int row;
  // Which units of the find string are braille that an earlier row wrote ('b') rather than print
  // ('.'). Every other row matches print only: a row never re-reads the letters of a sign that an
  // earlier row has written (SOME+TH stays "S?, not ST+H).
  std::string_view written_in_find = {};
  // The replacement is print again, which later rows may contract; every other row writes braille.
  bool writes_print = false;
  // The row applies to the whole word only: the signs for STILL and THIS stand for no part of a
  // word, where they would drop letters (stillness, thistle).
  bool whole_word = false;
  // The condition on what comes after a match, handed on with the strings. WordStarts has a second
  // effect: substitution_of then ends the replacement with the join mark.
  Follow follow = Follow::Anything;
};

// Several entries undo an earlier row where its sign does not belong. The word "less" alone goes
// from " LESS " to " .S " by row 70, and row 71 turns it back into " LESS ". Row 193 hides a
// leading ING as " ing" so that row 194 misses it, then row 195 restores it as print, and row 199
// can still contract its IN. Near the end whole words are repaired: STREATHAM has become "/R1?AM"
// through rows 161, 210 and 211, and row 219 spells it out again. A pattern here has to change
// together with its find string.
constexpr RowUse kRowUses[] = {
    {.row = 71, .written_in_find = ".bb.", .writes_print = true},
    {.row = 113, .whole_word = true},
    {.row = 121, .whole_word = true},
    {.row = 127, .written_in_find = "...bb."},
    {.row = 128, .written_in_find = "....b."},
    // BY, TO and INTO join the next word; standing alone they are spelled out.
    {.row = 150, .follow = Follow::WordStarts},
    {.row = 151, .follow = Follow::WordStarts},
    {.row = 152, .follow = Follow::WordStarts},
    {.row = 157, .written_in_find = ".bbbb.", .writes_print = true},
    // EA, BB, FF and GG stand inside a word only: at its end the lower sign reads as punctuation.
    {.row = 161, .follow = Follow::WordGoesOn},
    {.row = 166, .follow = Follow::WordGoesOn},
    {.row = 171, .written_in_find = ".bbb", .writes_print = true},
    {.row = 178, .written_in_find = ".b", .writes_print = true},
    {.row = 179, .written_in_find = ".b", .writes_print = true},
    {.row = 183, .written_in_find = "bb.", .writes_print = true},
    {.row = 187, .follow = Follow::WordGoesOn},
    {.row = 190, .follow = Follow::WordGoesOn},
    {.row = 195, .written_in_find = ".bbb", .writes_print = true},
    {.row = 200, .written_in_find = ".bb.", .writes_print = true},
    {.row = 214, .written_in_find = ".b.b."},
    {.row = 215, .written_in_find = "b"},
    {.row = 216, .written_in_find = "b..."},
    {.row = 217, .written_in_find = "b..."},
    {.row = 218, .written_in_find = "..bb..", .writes_print = true},
    {.row = 219, .written_in_find = "b.bb..", .writes_print = true},
    {.row = 220, .written_in_find = ".b.", .follow = Follow::WordStarts},
    {.row = 221, .written_in_find = ".b....", .writes_print = true},
    {.row = 222, .written_in_find = "....bb..", .writes_print = true},
    {.row = 223, .written_in_find = "..bb..", .writes_print = true},
    {.row = 224, .written_in_find = "...bbb", .writes_print = true},
    {.row = 225, .written_in_find = ".bbb..", .writes_print = true},
};

// Looks a row up by its number and takes the first entry that has it, so a second entry for the
// same row would have no effect. The linear search runs only while the list is built, once for
// each row, and not for each text.
RowUse use_of(int row) {
  for (const RowUse& use : kRowUses)
    if (use.row == row) return use;
  // A row without an entry gets the defaults: its find string matches print only, its replacement
  // counts as braille, it may match inside a word, and any text may follow it.
  return {.row = row};
}

// Merges one table row with its use into the strings the replace-all works on. `row` must lie
// between 1 and the table size, as the index is not checked. For row 150, " BY " stays print in
// the find string, while " 0" becomes a plain blank, 0x130 for the written sign, and the join
// mark. The final blank of the find string is absent from the replacement, which is what joins the
// sign to the next word.
Substitution substitution_of(int row) {
  const ContractionRow& pair = gdtwo_Contraction_Table[static_cast<size_t>(row - 1)];
  const RowUse use = use_of(row);
  Substitution substitution{to_text(pair.find), to_text(pair.repl), use.follow};
  Text& find = substitution.find;
  Text& repl = substitution.repl;
  // The blanks go on before the units are marked below, so they stay plain in both strings: row
  // 113 looks for " STILL " and writes a blank, the marked "/" and a blank. A row that also had a
  // written_in_find pattern would have to count the added leading blank in it; no row has both.
  if (use.whole_word) {
    find = u" " + find + u" ";
    repl = u" " + repl + u" ";
  }
  // The pattern lines up with the find string unit by unit, and units past its end stay print.
  // TODAY shows why it is needed: row 37 turns DAY into two written cells, so row 127 can find
  // them only with its fourth and fifth units raised by kWritten, as "...bb." says. Left as print,
  // that find string would miss what row 37 wrote.
  for (size_t i = 0; i < use.written_in_find.size() && i < find.size(); ++i)
    if (use.written_in_find[i] == 'b') find[i] = static_cast<char16_t>(find[i] + kWritten);
  if (!use.writes_print) {
    // The blanks at the word edges are context, not part of the sign.
    for (char16_t& unit : repl)
      if (unit != u' ') unit = static_cast<char16_t>(unit + kWritten);
  }
  // A sign joined to the next word leaves the join mark before it, so the later rows still see
  // that word's first letter as a word start (to eat keeps EA in print, to discover takes DIS).
  if (use.follow == Follow::WordStarts) repl.push_back(kJoinMark);
  return substitution;
}

// Hands out the merged rows in table order, which gdtwo_Trans relies on. The list is built at the
// first call and lives until the program ends, so the reference stays valid. The language runs the
// initialiser of a local static once even if several threads arrive together, and after that the
// list is only read.
const std::vector<Substitution>& contraction_substitutions() {
  static const std::vector<Substitution> substitutions = [] {
    std::vector<Substitution> all;
    // Counts from 1 because substitution_of and kRowUses use the printed row numbers.
    for (int row = 1; row <= static_cast<int>(gdtwo_Contraction_Table.size()); ++row)
      all.push_back(substitution_of(row));
    return all;
  }();
  return substitutions;
}

}  // namespace
}  // namespace literary

// For "can" the text becomes " CAN ", row 28 makes it " C " with a written C, and the result is "C
// " with its blank at the end. An empty text comes back as a single blank, since no row matches
// blanks alone.
void gdtwo_Trans(literary::Text& gdtwo_Text) {
  using namespace literary;
  // Without these blanks a row with word edges, such as " CAN ", could not match the first or last
  // word of the text.
  gdtwo_Text = u" " + gdtwo_Text + u" ";
  // The find strings that match print hold capitals, so lower-case print would pass through
  // uncontracted. The capital pass has already done this when it is switched on; this call covers
  // the case where it is off.
  upper_case(gdtwo_Text);
  // One row finishes the whole text before the next begins. THESE (row 117) has to come before THE
  // (row 119), or it would turn into "!SE"; TOGETHER needs the opposite, as row 128 looks for the
  // "TOGE!R" that row 119 leaves.
  for (const Substitution& substitution : contraction_substitutions())
    substitute_in_context(gdtwo_Text, substitution);
  // The first unit is still the added blank: a row whose find string begins with a blank also
  // begins its replacement with one.
  gdtwo_Text.erase(0, 1);
  // The marks have served as word starts up to the last row. Taking them out closes the gap, so
  // "to eat" ends as "6EAT".
  std::erase(gdtwo_Text, kJoinMark);
  // Brings written cells back to plain bytes, 0x126 to "&" for example. Digit marks and the other
  // marks from 0x200 up fail the test and stay for gdtwo_Restore_Digits.
  for (char16_t& unit : gdtwo_Text)
    if (is_written(unit)) unit = base_byte(unit);
}

}  // namespace vellora
