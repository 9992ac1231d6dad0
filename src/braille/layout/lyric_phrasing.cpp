// Braille_Lyrics_Phrasing: the lyric words of every stave cut into phrases, each phrase in literary
// braille with the place of its music.

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "braille/layout/braille_layout_context.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/lyric_phrases.h"
#include "braille/text/literary_passes.h"
#include "braille/text/word_substitution.h"

namespace vellora {

namespace {

constexpr std::string_view kPunctuation = ".,?!;:";
constexpr char kPhraseMark = '\\';

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The measure number written after a marker: its digits up to the blank.
int32_t measure_after_marker(std::string_view text, size_t marker) {
  int32_t measure = 0;
  for (size_t i = marker + 1; i < text.size() && is_digit(text[i]) && measure < 100000000; ++i)
    measure = measure * 10 + (text[i] - '0');
  return measure;
}

std::string* lyric_cell(Table<std::string, 2>& table, int stave, int32_t measure) {
  return table.contains(stave, measure) ? &table(stave, measure) : nullptr;
}

// One measure's words with a phrase mark after each punctuation sign that a blank or the end of
// the words follows.
void mark_measure_words(std::string* words) {
  if (words == nullptr) return;
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kMarks = {
      {{". ", ".\\ "}, {", ", ",\\ "}, {"! ", "!\\ "}, {"? ", "?\\ "}, {"; ", ";\\ "}, {": ", ":\\ "}}};
  std::string text = *words + " ";
  for (const auto& [find, repl] : kMarks) gdtwo_SubStr(text, find, repl);
  *words = trimmed_right(std::move(text));
}

// The joined words of a stave get a phrase mark after every punctuation sign; the measures' own
// words (in the score and in the backup) get theirs as mark_measure_words places them. The marked
// words are written afresh: a mark put in where it goes would move all the words after it.
void add_phrase_marks(const BrailleLayoutContext& ctx, int stave, std::string& text) {
  std::string marked;
  marked.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    marked += text[i];
    if (kPunctuation.find(text[i]) != std::string_view::npos) {
      marked += kPhraseMark;
    } else if (text[i] == Lyric_Bar_Sep) {
      const int32_t measure = measure_after_marker(text, i);
      mark_measure_words(lyric_cell(ctx.score.Lyric_Text, stave, measure));
      mark_measure_words(lyric_cell(ctx.braille_layout.lyrics.Lyric_Backup, stave, measure));
    }
  }
  text = std::move(marked);
}

// Offers the automatic marks for a stave whose words hold none; true when they are to be added.
bool marks_wanted(const BrailleLayoutContext& ctx, int stave, const std::string& text) {
  if (text.find(kPhraseMark) != std::string::npos) return false;
  if (text.find_first_of(kPunctuation) == std::string::npos) return false;
  const std::string question = "No Lyric Phrasing Marks, '\\', Detected in Stave  " +
                               std::to_string(stave + 1) +
                               "\r\rAdd phrasing marks automatically based on punctuation?";
  return ctx.dialogs.message_box(question, ui::MsgButtons::YesNo, ui::MsgIcon::Information, ui::kAppTitle) ==
         ui::MsgAnswer::Yes;
}

// Keeps the characters of the text that `keep` takes, in order. Each is given with the character
// before it in the text (none for the first): a phrase of a long score without lyrics is one
// marker for each of its thousands of bars, and taking each out where it stands would move all
// that follows it, again and again.
template <typename Keep>
void keep_only(std::string& text, Keep keep) {
  size_t kept = 0;
  char before = '\0';
  for (const char c : text) {
    if (keep(c, before)) text[kept++] = c;
    before = c;
  }
  text.resize(kept);
}

// Every run of blanks becomes one blank.
void single_blanks(std::string& text) {
  keep_only(text, [](char c, char before) { return !(c == ' ' && before == ' '); });
}

// The phrase as print words: measure markers and their numbers gone, single blanks, syllables
// joined, hyphens and the phrase mark gone (with the character after it).
void clean_phrase(std::string& phrase) {
  bool in_marker = false;
  keep_only(phrase, [&](char c, char) {
    in_marker = c == Lyric_Bar_Sep || (in_marker && is_digit(c));
    return !in_marker;
  });
  single_blanks(phrase);
  // A hyphen joins the syllables around it, whatever blank follows it.
  keep_only(phrase, [](char c, char before) { return c != '-' && !(c == ' ' && before == '-'); });
  bool after_mark = false;
  keep_only(phrase, [&](char c, char) {
    const bool keep = !after_mark && c != kPhraseMark;
    after_mark = !after_mark && c == kPhraseMark;
    return keep;
  });
}

std::string phrase_braille(std::string phrase, const LiterarySettings& literary) {
  std::string braille = translate_lyric_text(phrase, literary);
  trim_left(braille);
  trim_right(braille);
  // A brace in the braille would be read as the end of the record: it is written as the cell 9.
  std::replace(braille.begin(), braille.end(), '{', '9');
  std::replace(braille.begin(), braille.end(), '}', '9');
  single_blanks(braille);
  return braille;
}

// Cuts a stave's joined words into phrase records.
std::string stave_phrases(const BrailleLayoutContext& ctx, int stave, const std::string& text) {
  const LiterarySettings literary{ctx.settings.Grade_II_Braille, ctx.settings.Show_Capital_Signs};
  std::string line;
  LyricPhrasePos pos{1, 1, 0, 0};
  int32_t previous_end_measure = 0;
  int32_t previous_end_slot = 0;
  // The phrases are taken from the front of the text in turn: where the next one starts.
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(kPhraseMark, start), text.size() - 1);
    std::string phrase = text.substr(start, end + 1 - start);
    const char follower = end + 1 < text.size() ? text[end + 1] : Lyric_Bar_Sep;
    start = end + 1;
    const size_t marker = phrase.rfind(Lyric_Bar_Sep);
    pos.End_Measure =
        marker == std::string::npos ? previous_end_measure : measure_after_marker(phrase, marker);
    const size_t last_blank = phrase.rfind(' ');
    const std::string last_word = last_blank == std::string::npos ? phrase : phrase.substr(last_blank + 1);
    pos.End_Slot = 0;
    if (!last_word.empty() && follower != Lyric_Bar_Sep)
      pos.End_Slot = Lyric_Find_Phrase_End(ctx, stave, pos.End_Measure, last_word, previous_end_measure,
                                           previous_end_slot);
    if (phrase.size() > 1) clean_phrase(phrase);
    line += phrase_braille(std::move(phrase), literary) + Lyric_Phrase_Pos(pos);
    previous_end_measure = pos.End_Measure;
    previous_end_slot = pos.End_Slot;
    pos.Start_Measure = pos.End_Slot == 0 ? pos.End_Measure + 1 : pos.End_Measure;
    pos.Start_Slot = pos.End_Slot == 0 ? 1 : pos.End_Slot + 1;
  }
  return line;
}

}  // namespace

void Braille_Lyrics_Phrasing(const BrailleLayoutContext& ctx) {
  ScoreTables& score = ctx.score;
  LyricPhrases& lyrics = ctx.braille_layout.lyrics;
  const int staves = std::max<int>(0, score.Staves_Per_System);
  const int bars = score.Bars_Per_Page();
  lyrics.Lyric_Backup.redim(score.Lyric_Text.bounds());
  lyrics.Lyric_Stave_Line.assign(static_cast<size_t>(staves), {});
  std::vector<std::string> stave_text(static_cast<size_t>(staves));
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < staves; ++stave)
      for (int bar = 1; bar <= bars; ++bar) {
        const int32_t measure = score.absolute_bar(page, bar);
        std::string words;
        if (std::string* cell = lyric_cell(score.Lyric_Text, stave, measure)) {
          trim_right(*cell);
          lyrics.Lyric_Backup(stave, measure) = *cell;
          words = *cell;
        }
        std::erase(words, Lyric_Bar_Sep);
        std::string& text = stave_text[static_cast<size_t>(stave)];
        text += Lyric_Bar_Sep;
        text += std::to_string(measure);
        text += ' ';
        text += words;
      }
  for (int stave = 0; stave < staves; ++stave)
    if (marks_wanted(ctx, stave, stave_text[static_cast<size_t>(stave)]))
      add_phrase_marks(ctx, stave, stave_text[static_cast<size_t>(stave)]);
  for (int stave = 0; stave < staves; ++stave)
    lyrics.Lyric_Stave_Line[static_cast<size_t>(stave)] =
        stave_phrases(ctx, stave, stave_text[static_cast<size_t>(stave)]);
}

}  // namespace vellora
