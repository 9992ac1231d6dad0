#pragma once
// The working state of one bar-over-bar layout and its steps. Bar_Bar makes one of these per call:
// the assembly of the bars of all sounding staves into aligned stave lines (bar_bar_assembly.cpp,
// with the line-start signs and the text offset in their own files), the cutting of those lines
// into braille systems (system_cutting.cpp) and the writing of the systems into braille pages
// (system_pages.cpp). Positions inside strings are 0-based here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "braille/layout/bar_bar_memory.h"
#include "braille/layout/braille_layout_context.h"

namespace vellora {

class BarBarWork {
 public:
  explicit BarBarWork(const BrailleLayoutContext& ctx);

  // Lays the whole document out into Braille_Lines and joins it into Braille_Doc_Text.
  void lay_out();

 private:
  // Assembly.
  void set_up();
  void assemble(int bars);
  void bar_column();
  void cut_rehearsal_marks();
  void line_end_test();
  void start_new_line();
  void align_sign(const std::string& sign, int insert_after);
  void equal_bar_lengths();
  void align_hidden_pairs();
  void append_bars();
  void equal_line_lengths();
  void segment_bookkeeping();
  void first_measure_number();
  // The line-start signs and the text offset of the bar column in hand.
  void line_start_signs();
  void text_offset();

  // Cutting the stave lines into systems.
  void cut_systems();
  // The part of stave line s that no system has taken yet, and the moves of its start.
  std::string_view uncut(int s) const;
  void cut_front(int s, size_t count);
  void trim_uncut(int s);
  void cut_system(int width);
  void cut_stave(int s, int line_cut, int width);
  void divide_measure(int s, int t, int b, int width);
  int find_measure_break(int s, int t, int most) const;
  void convert_for_output(int s);

  // Taking what the last layout kept (bar_bar_resume.cpp): the state at a bar column or a system
  // start is recorded, restored where the edit did not reach, and compared with the old one after
  // the last bar the edit reached, where the old layout is taken from when they agree.
  BarBarStart layout_start(int bars) const;
  bool find_changed_columns(int bars, int& first, int& last) const;
  void mark_column(int c);
  void restore_column(int c);
  bool column_matches(int c) const;
  void take_old_columns(int c, int columns);
  void mark_system(size_t i);
  size_t reusable_systems() const;
  void restore_system(size_t i);
  bool take_old_systems();
  void finish_memory();

  // Writing the systems into pages.
  void system_start();
  void write_system();
  void write_first_stave(int s);
  void write_line(const std::string& text);
  void write_text_lines(long long indent, const std::string& text);
  void keep_on_page(int lines_needed);
  void page_end_if_full();
  void page_end();
  void record_line_measures();
  void next_measure_number();
  void join_document();

  std::string& bar(int stave);
  std::string& line_at(int32_t index);
  int bars_per_page() const;
  bool sounding(int stave) const { return layout_.Settings.sounding(stave); }

  BrailleLayoutContext ctx_;
  BrailleLayout& layout_;
  const LayoutSettings& settings_;
  ScoreTables& score_;
  Registers& reg_;
  int staves_ = 0;

  // Set-up.
  int first_sounding_ = 0;
  int last_sounding_ = 0;
  int sounding_count_ = 0;
  int system_lines_ = 0;
  int32_t page_length_0_ = 0;
  int32_t braille_page_count_ = 1;
  // The first line of the page in hand after its number line.
  int32_t page_top_ = 1;
  int measure_digits_ = 0;

  // The stave lines and the bar column in hand.
  std::vector<std::string> parallel_line_;
  std::vector<int> hidden_count_;
  std::vector<int> segment_hidden_;
  int segment_start_ = 0;
  int segment_length_ = 0;
  int longest_stave_ = -1;
  bool line_full_ = false;
  bool rehearsal_found_ = false;
  std::string rehearsal_text_;

  // Where the part of each stave line that no system has taken yet begins.
  std::vector<size_t> cut_from_;

  // The system in hand.
  std::vector<std::string> parallel_out_;
  // Per stave, the rest of a measure divided at the end of the system's line, in as many pieces
  // as its continuation lines need.
  std::vector<std::vector<std::string>> continuations_;
  int continuation_count_ = 0;
  std::string rehearsal_line_text_;
  std::string system_mark_letters_;
  std::string page_mark_letters_;
  std::string print_page_indicator_;

  // What the last layout kept and what this one keeps (with Immediate Translation on).
  BarBarMemory old_;
  bool keep_ = false;
  bool reuse_ = false;
  // The bar column the layout started again at, and whether the old layout's assembly was taken
  // from a later one: from splice_from_ on, each stave line is the old one shifted by delta_.
  int first_column_ = 0;
  bool spliced_ = false;
  long long delta_ = 0;
  std::vector<size_t> splice_from_;
  // Per stave, how much of its line reads as the old layout's did before the first column laid
  // out again (all of it when no column was).
  std::vector<size_t> same_to_;
  // Per stave while cutting: its line has been cut (trailing blanks gone), and how far a filler
  // move rewrote it.
  std::vector<uint8_t> trimmed_;
  std::vector<size_t> rewritten_to_;
};

}  // namespace vellora
