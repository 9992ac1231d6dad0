#pragma once
// What the last bar-over-bar layout kept for the next one while Immediate Translation is on: the
// stave lines it assembled, the working state at the start of every bar column and of every
// braille system, and the lines and line measures it wrote. After an edit the layout starts again
// at the first bar column the edit reached, with the state kept there, and takes the rest of the
// old layout once a bar column (and then a system) starts from the same state and bars as the
// old one did: from there on it would do what it did before. Everything else the layout reads
// (settings, heading and title lines, print marks, measure-number offsets, the first clefs) is
// compared as a whole before anything is taken.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/table.h"
#include "braille/layout/layout_settings.h"
#include "braille/music/bar_start_state.h"
#include "braille/music/braille_music_state.h"
#include "braille/music/translation_inputs.h"

namespace vellora {

// What the layout reads besides the bars, as it stands when the bar columns begin.
struct BarBarStart {
  LayoutSettings settings;
  int32_t line_width = 0;
  int32_t music_indent = 0;
  int32_t page_length = 0;
  int32_t page_length_start = 0;
  int32_t out_line = 0;
  int32_t page_top = 0;
  int32_t page_count = 0;
  int measure_digits = 0;
  int32_t number_in = 0;
  std::string number_letters;
  int32_t link_measure = 0;
  size_t lines_size = 0;
  size_t lyric_lines_size = 0;
  // The lines written before the first system: page number, title and heading.
  std::vector<std::string> head_lines;
  int staves = 0;
  int bars = 0;
  int last_page = 0;
  std::vector<int16_t> first_clefs;
  Table<PrintMark, 1> print_marks;
  Table<int16_t, 1> bar_number_offsets;
  BarStartState music;

  bool operator==(const BarBarStart&) const = default;
};

// The assembly state at the start of a bar column (or after the last one).
struct BarBarColumnMark {
  size_t segment_start = 0;
  int segment_length = 0;
  int longest_stave = -1;
  size_t rehearsal_size = 0;
  int32_t link_measure = 0;
  BarStartState music;
  bool operator==(const BarBarColumnMark&) const = default;
};

// One stave of a bar-column mark: its line as far as it is assembled, and the bar the column took.
struct BarBarColumnStave {
  size_t line_size = 0;
  char last = '\0';
  int segment_hidden = 0;
  std::string bar;
  // The translation's record of the bar: a bar translated again gets a new one.
  std::shared_ptr<const BarInputs> inputs;
  bool operator==(const BarBarColumnStave&) const = default;
};

// The cutting and page state at the start of a braille system.
struct BarBarSystemMark {
  int32_t number_in = 0;
  std::string number_letters;
  std::string rehearsal_left;
  std::string system_mark;
  std::string page_mark;
  std::string print_page_indicator;
  int continuation_count = 0;
  int32_t out_line = 0;
  int32_t page_length = 0;
  int32_t page_top = 0;
  int32_t page_count = 0;
  size_t lines_size = 0;
  size_t lyric_lines_size = 0;
  size_t measures_size = 0;
  int32_t measure_before = 0;
  int32_t measure_last = 0;
  bool operator==(const BarBarSystemMark&) const = default;
};

// One stave of a system mark.
struct BarBarSystemStave {
  size_t cut_from = 0;
  size_t line_size = 0;
  // The stave's line has been cut before (its trailing blanks are gone), and the part no system
  // has taken yet is still as assembled.
  bool trimmed = false;
  bool as_assembled = true;
  // How far into the line the system read: its lines depend on nothing after.
  size_t reach = 0;
  bool operator==(const BarBarSystemStave&) const = default;
};

struct BarBarMemory {
  bool valid = false;
  // The count of the translation whose bars the layout laid out (0: none current), so that the
  // next layout knows whether that translation's list of bars translated anew holds every change.
  uint64_t translation = 0;
  BarBarStart start;
  // Per bar column, and one more for the state after the last; the staves of column c at
  // c * staves.
  std::vector<BarBarColumnMark> columns;
  std::vector<BarBarColumnStave> column_staves;
  std::vector<std::string> assembled;
  std::string rehearsal_text;
  // Per system, the staves of system i at i * staves.
  std::vector<BarBarSystemMark> systems;
  std::vector<BarBarSystemStave> system_staves;
  // The layout's end: what it left in the layout state, and its line tables (handed over by the
  // next build before it clears them).
  int32_t out_line = 0;
  int32_t page_length = 0;
  int32_t number_in = 0;
  std::string number_letters;
  size_t lines_size = 0;
  size_t lyric_lines_size = 0;
  std::vector<std::string> lines;
  std::vector<int32_t> measures;
  bool operator==(const BarBarMemory&) const = default;
};

}  // namespace vellora
