// The lyric phrases of the section-by-section layout: the music is laid phrase by phrase, each
// phrase opening a music line with its words on the lyric line above it, and a measure in which a
// phrase ends or begins is translated only in the part that belongs to the phrase.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/checked_int.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/lyric_phrases.h"
#include "braille/layout/section_layout.h"
#include "braille/layout/section_paragraph.h"

namespace vellora {

namespace {

std::string* phrase_records(BrailleLayout& layout, int stave) {
  std::vector<std::string>& lines = layout.lyrics.Lyric_Stave_Line;
  if (stave < 0 || static_cast<size_t>(stave) >= lines.size()) return nullptr;
  return &lines[static_cast<size_t>(stave)];
}

void load_position(BrailleLayout& layout, const LyricPhrasePos& pos) {
  layout.Phrase_Start_Measure = pos.Start_Measure;
  layout.Phrase_Start_Event = pos.Start_Slot;
  layout.Phrase_End_Measure = pos.End_Measure;
  layout.Phrase_End_Event = pos.End_Slot;
}

}  // namespace

void Read_Phrase_Position(BrailleLayout& layout, int16_t stave) {
  const std::string* records = phrase_records(layout, stave);
  if (records == nullptr) return;
  if (const std::optional<LyricPhraseRecord> record = read_phrase_record(*records))
    load_position(layout, record->Pos);
}

void SectionParagraph::translate_part(int16_t first, int16_t last, bool octave) {
  music_.Partial_First = first;
  music_.Partial_Last = last;
  if (octave) music_.Force_Octave = 1;
  music_.Retranslating = true;
  call_bar_translation();
  // The bar translation clears the range; a line-start translation of the same part needs it.
  music_.Partial_First = first;
  music_.Partial_Last = last;
}

void SectionParagraph::append_music_hyphen() {
  std::string& measure = braille();
  trim_right(measure);
  measure += kDot5;
}

void SectionParagraph::lyric_phrase_step() {
  BrailleLayout& L = L_;
  const int32_t a = L.Absolute_Measure;
  const auto end_part = [&] {
    translate_part(0, to_i16(static_cast<long long>(L.Phrase_End_Event)), false);
    append_music_hyphen();
    L.Phrase_Split = true;
  };
  if (a == L.Phrase_End_Measure && L.Phrase_End_Event != 0) end_part();
  if (a == L.Phrase_Start_Measure && L.Phrase_Start_Event > 1) {
    translate_part(to_i16(static_cast<long long>(L.Phrase_Start_Event)), 0, true);
    if (S_.Show_Measure_Number && !S_.Measure_On_Free_Line)
      line() = L.Number_Letters + kDot3 + " " +
               spaces(L.Music_Indent - static_cast<long long>(L.Number_Letters.size()) - 1);
  }
  if (a == L.Phrase_End_Measure && a == L.Phrase_Start_Measure && L.Phrase_End_Event != 0 &&
      L.Phrase_Start_Event != 0) {
    translate_part(to_i16(static_cast<long long>(L.Phrase_Start_Event)),
                   to_i16(static_cast<long long>(L.Phrase_End_Event)), false);
    append_music_hyphen();
    L.Phrase_Split = true;
  }
  if (a > L.Phrase_End_Measure && L.Phrase_End_Event == 0) {
    Next_Lyric_Phrase();
    if (a == L.Phrase_End_Measure && L.Phrase_End_Event != 0) end_part();
  } else if (a == L.Phrase_Start_Measure && L.Phrase_Start_Event <= 1) {
    Next_Lyric_Phrase();
  }
}

// After the part of a measure that ends a phrase: the next phrase opens its lines and the rest of
// the measure is laid for it.
void SectionParagraph::continue_after_phrase() {
  BrailleLayout& L = L_;
  L.Phrase_Split = false;
  next_line();
  L.Line_Escapes = 0;
  if (L.Music_Line_Wrapped) {
    next_line();
    L.Line_Escapes = 0;
    L.Music_Line_Wrapped = false;
  }
  if (Next_Lyric_Phrase()) return;
  // No phrase is left for the rest of the measure: it still gets a music line of its own, so that
  // none of its music is lost.
  next_line();
  line() = spaces(L.Music_Indent);
  L.Line_Fill = 0;
  L.Phrase_Start_Measure = L.Absolute_Measure;
  L.Phrase_Start_Event = L.Phrase_End_Event + 1;
  L.Phrase_End_Measure = L.Absolute_Measure;
  L.Phrase_End_Event = 0;
}

// Takes the stave's next phrase: opens its music line, with the measure number in the margin or on
// a free line above, and puts the phrase's words into the lyric line of that music line. False
// when the stave has no phrase left.
bool SectionParagraph::Next_Lyric_Phrase() {
  BrailleLayout& L = L_;
  std::string* records = phrase_records(L, stave_);
  if (!S_.Show_Lyrics || records == nullptr || !read_phrase_record(*records)) return false;
  if (L.Phrase_Start_Measure == 1 && L.Absolute_Measure == 1) {
    // The piece's first phrase takes the place of the line the paragraph start opened.
    line().clear();
    L.Out_Line = std::max(1, L.Out_Line - 1);
  }
  const std::optional<LyricPhraseRecord> record = take_phrase_record(*records);
  load_position(L, record->Pos);
  const std::string phrase = trimmed_left(record->Braille);
  next_line();
  if (braille() != " " && S_.Show_Measure_Number && !S_.Measure_On_Free_Line) {
    L.Number_Letters = aligned_number();
    line() = L.Number_Letters + spaces(L.Music_Indent - static_cast<long long>(L.Number_Letters.size()));
  } else {
    line() = spaces(L.Music_Indent);
  }
  if (S_.Measure_On_Free_Line && S_.Show_Lyrics) {
    L.Number_Letters = shown_number();
    if (L.Phrase_Start_Event > 1) L.Number_Letters += kDot3;
    line() = spaces(L.Music_Indent + L.Staff_Name_Margin + 2LL) + "#" + L.Number_Letters;
    line_measure_entry();
    next_line();
    line() = spaces(L.Music_Indent);
  }
  L.Line_Fill = 0;
  L.Lyric_Lines.at(static_cast<size_t>(L.Out_Line)) += phrase;
  wrap_lyric_line();
  L.Lyric_Lines.at(static_cast<size_t>(L.Out_Line)) += " ";
  return true;
}

// A lyric line longer than the line width is broken at the last blank that fits; continuation
// lines are indented by the lyric and runover indents. A word longer than the room is broken where
// the room ends, every cell kept.
void SectionParagraph::wrap_lyric_line() {
  std::string& entry = L_.Lyric_Lines.at(static_cast<size_t>(L_.Out_Line));
  const long long width = static_cast<long long>(L_.Line_Width) - L_.Lyric_Indent;
  std::string collected;
  for (;;) {
    trim_right(entry);
    // An empty entry is done whatever the width: there is nothing left to move to a next line.
    if (entry.empty() || static_cast<long long>(entry.size()) <= width ||
        entry.find('\r') != std::string::npos)
      break;
    // Only a blank that follows some of the text can end a line; the indent of a continuation
    // line is no place to break.
    const auto lead = static_cast<long long>(std::min(entry.find_first_not_of(' '), entry.size()));
    const long long room = std::max(0LL, width);
    long long cut = 0;
    long long resume = 0;
    for (long long blank = std::min(room, static_cast<long long>(entry.size())) - 1; blank > lead; --blank) {
      if (entry[static_cast<size_t>(blank)] == ' ') {
        cut = blank;
        resume = blank + 1;
        break;
      }
    }
    if (cut == 0) {
      cut = std::max(room, lead + 1);
      resume = cut;
    }
    // The blanks at the break all go: a gap of several blanks between two words would otherwise
    // push the next word past the end of its line.
    const size_t next_word = entry.find_first_not_of(' ', static_cast<size_t>(resume));
    resume = static_cast<long long>(std::min(next_word, entry.size()));
    collected += entry.substr(0, static_cast<size_t>(cut));
    // Nothing after the break: no continuation line is opened for it.
    if (resume >= static_cast<long long>(entry.size())) {
      entry.clear();
      break;
    }
    collected += kLineEnd;
    entry = spaces(static_cast<long long>(L_.Lyric_Indent) + L_.Lyric_Runover_Indent) +
            entry.substr(static_cast<size_t>(resume));
  }
  entry = collected + entry;
}

}  // namespace vellora
