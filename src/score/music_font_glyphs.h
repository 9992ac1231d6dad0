#pragma once
// The characters of the music font "Vellora" and what each draws. Scores store these codes
// (ScoreEvent.GlyphChar, the texts of symbol events) and save them in score files, so they never
// change whatever font or drawing serves them.

#include <array>
#include <string_view>

namespace vellora::MusicFontGlyph {

// Notes with stem and flags, by duration: upper case stem up, lower case stem down. The semibreve
// has no stem and one character for both.
inline constexpr char Semibreve = '$';
inline constexpr char MinimUp = 'M';
inline constexpr char MinimDown = 'm';
inline constexpr char CrotchetUp = 'C';
inline constexpr char CrotchetDown = 'c';
inline constexpr char QuaverUp = 'Q';
inline constexpr char QuaverDown = 'q';
inline constexpr char SemiquaverUp = 'S';
inline constexpr char SemiquaverDown = 's';
inline constexpr char DemisemiquaverUp = 'D';
inline constexpr char DemisemiquaverDown = 'd';
inline constexpr char HemidemisemiquaverUp = 'H';
inline constexpr char HemidemisemiquaverDown = 'h';
// The note-resolution mark of duration code 1 (the same character as the double sharp).
inline constexpr char ResolutionOne = '*';

// Heads of chord notes and beamed notes.
inline constexpr char HeadRightOfUpStem = 'i';
inline constexpr char HollowHeadRightOfUpStem = 'e';
inline constexpr char HeadLeftOfDownStem = 'k';
inline constexpr char HollowHeadLeftOfDownStem = 'f';
inline constexpr char SemibreveChordHead = 'z';
inline constexpr char BeamedHeadUp = '\'';
inline constexpr char BeamedHeadDown = 'y';
inline constexpr char BeamedHeadRightOfUpStem = 'j';
inline constexpr char BeamedHeadLeftOfDownStem = 'l';

// Rests, by duration.
inline constexpr char SemibreveRest = 'V';
inline constexpr char MinimRest = 'U';
inline constexpr char CrotchetRest = 'W';
inline constexpr char QuaverRest = 'X';
inline constexpr char SemiquaverRest = 'Y';
inline constexpr char DemisemiquaverRest = 'Z';
inline constexpr char HemidemisemiquaverRest = '[';

// Accidentals. On screen a double flat is two flat characters printed as one string; the printed
// page has a character of its own.
inline constexpr char Sharp = '+';
inline constexpr char Flat = '-';
inline constexpr char Natural = '#';
inline constexpr char DoubleSharp = '*';
inline constexpr std::string_view DoubleFlatOnScreen = "--";
inline constexpr char DoubleFlatPrinted = '/';

// Clefs at a line start, and the small clefs of clef changes inside a bar ('A'/'a' serve as alto
// and tenor clef alike).
inline constexpr char TrebleClef = 'T';
inline constexpr char CClef = 'A';
inline constexpr char BassClef = 'B';
inline constexpr char SmallTrebleClef = 't';
inline constexpr char SmallCClef = 'a';
inline constexpr char SmallBassClef = 'b';

// Time signatures: the two signs and the large digits '0'..'9' of numeric time signatures.
inline constexpr char CommonTime = 'N';
inline constexpr char AllaBreve = 'n';
inline constexpr char LargeDigitZero = '0';

// Small digits 0..9 (measure numbers, tuplet numbers, volta labels). A tuplet mark's character in
// lower case marks a mark standing above its group and prints as its upper-case letter.
inline constexpr std::array<char, 10> SmallDigits = {'R', 'E', 'F', 'G', 'I', 'J', 'K', 'L', 'O', 'P'};

// The augmentation dot, the staccato dot and the point after a volta number.
inline constexpr char Dot = '.';

}  // namespace vellora::MusicFontGlyph
