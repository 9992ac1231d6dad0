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
// words (in the score and in the backup) get theirs as mark_measure_words places them.
void add_phrase_marks(const BrailleLayoutContext& ctx, int stave, std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (kPunctuation.find(text[i]) != std::string_view::npos) {
      text.insert(i + 1, 1, kPhraseMark);
      ++i;
    } else if (text[i] == Lyric_Bar_Sep) {
      const int32_t measure = measure_after_marker(text, i);
      mark_measure_words(lyric_cell(ctx.score.Lyric_Text, stave, measure));
      mark_measure_words(lyric_cell(ctx.braille_layout.lyrics.Lyric_Backup, stave, measure));
    }
  }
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

void replace_every(std::string& text, std::string_view find, std::string_view repl) {
  for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at))
    text.replace(at, find.size(), repl);
}

// The phrase as print words: measure markers and their numbers gone, single blanks, syllables
// joined, hyphens and the phrase mark gone.
void clean_phrase(std::string& phrase) {
  for (size_t at = phrase.find(Lyric_Bar_Sep); at != std::string::npos; at = phrase.find(Lyric_Bar_Sep, at)) {
    size_t end = at + 1;
    while (end < phrase.size() && is_digit(phrase[end])) ++end;
    phrase.erase(at, end - at);
  }
  replace_every(phrase, "  ", " ");
  replace_every(phrase, "- ", "");
  std::erase(phrase, '-');
  for (size_t at = phrase.find(kPhraseMark); at != std::string::npos; at = phrase.find(kPhraseMark, at))
    phrase.erase(at, 2);
}

std::string phrase_braille(std::string phrase, const LiterarySettings& literary) {
  std::string braille = translate_lyric_text(phrase, literary);
  trim_left(braille);
  trim_right(braille);
  // A brace in the braille would be read as the end of the record: it is written as the cell 9.
  std::replace(braille.begin(), braille.end(), '{', '9');
  std::replace(braille.begin(), braille.end(), '}', '9');
  replace_every(braille, "  ", " ");
  return braille;
}

// Cuts a stave's joined words into phrase records.
std::string stave_phrases(const BrailleLayoutContext& ctx, int stave, std::string text) {
  const LiterarySettings literary{ctx.settings.Grade_II_Braille, ctx.settings.Show_Capital_Signs};
  std::string line;
  LyricPhrasePos pos{1, 1, 0, 0};
  int32_t previous_end_measure = 0;
  int32_t previous_end_slot = 0;
  while (!text.empty()) {
    const size_t end = std::min(text.find(kPhraseMark), text.size() - 1);
    std::string phrase = text.substr(0, end + 1);
    const char follower = end + 1 < text.size() ? text[end + 1] : Lyric_Bar_Sep;
    text.erase(0, end + 1);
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
        stave_text[static_cast<size_t>(stave)] += Lyric_Bar_Sep + std::to_string(measure) + " " + words;
      }
  for (int stave = 0; stave < staves; ++stave)
    if (marks_wanted(ctx, stave, stave_text[static_cast<size_t>(stave)]))
      add_phrase_marks(ctx, stave, stave_text[static_cast<size_t>(stave)]);
  for (int stave = 0; stave < staves; ++stave)
    lyrics.Lyric_Stave_Line[static_cast<size_t>(stave)] =
        stave_phrases(ctx, stave, std::move(stave_text[static_cast<size_t>(stave)]));
}

}  // namespace vellora
