#pragma once
// The lyrics of each stave as braille phrases for the braille document. The words of a stave are
// joined over all its measures, cut into phrases at the phrase marks ("\" after a word), each
// phrase turned into literary braille, and each phrase recorded with the measures and event slots
// where its music begins and ends. The document layouts read the result, Lyric_Stave_Line, one
// record at a time from the front.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/table.h"

namespace vellora {

struct BrailleLayoutContext;

// Stands before each measure's number in the joined words of a stave. A control code that no
// lyric can hold, so a typed character (such as a German sharp s) never cuts a word.
inline constexpr char Lyric_Bar_Sep = '\x04';

// Where a phrase's music lies: absolute measures (from 1) and event slots of those measures.
// Start_Slot 1 is the measure's first event; End_Slot 0 means the phrase ends with its measure.
struct LyricPhrasePos {
  int32_t Start_Measure = 0;
  int32_t Start_Slot = 0;
  int32_t End_Measure = 0;
  int32_t End_Slot = 0;
  bool operator==(const LyricPhrasePos&) const = default;
};

// One phrase: its braille and where its music lies.
struct LyricPhraseRecord {
  std::string Braille;
  LyricPhrasePos Pos;
  bool operator==(const LyricPhraseRecord&) const = default;
};

struct LyricPhrases {
  // Each measure's words as the phrasing left them (trailing blanks gone, marks added), by stave
  // and absolute measure; the phrase-end search reads the words from here.
  Table<std::string, 2> Lyric_Backup;
  // Per stave, the phrase records one after the other: the phrase's braille, then its position in
  // the form Lyric_Phrase_Pos writes. Empty for a stave the phrasing has not seen.
  std::vector<std::string> Lyric_Stave_Line;
  bool operator==(const LyricPhrases&) const = default;
};

// The position as it follows a phrase's braille: "{ 12, 1, 13, 4}". The braille never holds a
// brace, so the first "}" of a stave's line closes its first record.
std::string Lyric_Phrase_Pos(const LyricPhrasePos& pos);

// The first record of a stave's line, left in the line; nothing when the line is empty or its
// first record is damaged (no braces, or not four whole numbers between them).
std::optional<LyricPhraseRecord> read_phrase_record(std::string_view line);

// The first record taken off the line; the rest of the line stays without trailing blanks. A line
// whose first record is damaged is left as it is and gives nothing.
std::optional<LyricPhraseRecord> take_phrase_record(std::string& line);

// Makes Lyric_Stave_Line for every stave from Lyric_Text. Trailing blanks go from every measure's
// words in the score; a stave whose words have punctuation but no phrase mark brings the question
// whether marks are to be added after the punctuation, and the marks then go into the score.
void Braille_Lyrics_Phrasing(const BrailleLayoutContext& ctx);

// The event slot of measure `measure` at which a phrase ending inside that measure with the word
// `last_word` ends: the words of the measure are given to its events in time order until that word,
// after the end of the stave's previous phrase when that ended in the same measure. Rests and a
// hairpin end marker that follow are taken into the phrase.
int32_t Lyric_Find_Phrase_End(const BrailleLayoutContext& ctx, int stave, int32_t measure,
                              const std::string& last_word, int32_t previous_end_measure,
                              int32_t previous_end_slot);

}  // namespace vellora
