#pragma once
// The working state of one section-by-section paragraph and its steps (see section_layout.h). The
// paragraph start and end and the measure loop are in section_paragraph.cpp, the lyric phrase
// lines in lyric_phrase_lines.cpp, the divided measures in divided_measures.cpp and the print
// marks in print_marks.cpp.

#include <cstdint>
#include <string>

#include "braille/layout/braille_layout_context.h"

namespace vellora {

class SectionParagraph {
 public:
  SectionParagraph(const BrailleLayoutContext& ctx, int stave);

  void lay_out();

 private:
  // Paragraph start and end.
  void Start_Paragraph();
  void End_Paragraph();

  // The measure loop; false when the measure in hand begins the next section.
  bool lay_measure();
  void lay_measure_part(bool first_pass);
  void join_rest_run();
  void move_rehearsal_mark();
  // Whether the current line holds no measure yet, only its margin (the measure number or blanks)
  // and no lyric beside it.
  bool line_holds_only_margin();
  bool fits_on_line();
  void retranslate_line_start();
  void Stave_Paragraph_Signs();
  void place_measure(std::string m);
  void open_music_line(int escapes);
  void stave_end();
  void line_measure_entry();

  // Lyric phrases.
  void lyric_phrase_step();
  bool Next_Lyric_Phrase();
  void continue_after_phrase();
  void wrap_lyric_line();
  void translate_part(int16_t first, int16_t last, bool octave);
  void append_music_hyphen();

  // Divided measures and print marks.
  void divide_measure(std::string m);
  void print_marks();

  // Helpers.
  void next_line();
  std::string& line();
  std::string& braille();
  int32_t line_margin();
  std::string shown_number() const;
  std::string aligned_number() const;
  int32_t staff_name_margin() const;
  void call_bar_translation();

  BrailleLayoutContext ctx_;
  BrailleLayout& L_;
  const LayoutSettings& S_;
  ScoreTables& score_;
  Registers& reg_;
  BrailleMusicState& music_;
  const int stave_;
  const int bars_;

  // The measure in hand: a rehearsal-mark line was opened for it, and the mark's text.
  bool mark_line_ = false;
  std::string rehearsal_text_;
  // The characters of the stave's signs put before the measure in hand (none but at a paragraph's
  // start): a division of the measure keeps them together with music after them.
  int32_t signs_length_ = 0;
};

}  // namespace vellora
