#pragma once
// Dividing the braille document into pages: the last line of every complete page is padded with
// blanks to the line width and followed by the page-end mark and, with braille page numbering on,
// by the next page's number line. Earlier page-end marks and number lines are taken out first, so
// the pages can be made again after every edit.

#include <cstdint>
#include <string>

#include "ui/rich_text.h"

namespace vellora {

struct BrailleLayoutContext;

struct PaginationSettings {
  int32_t Page_Length = 25;  // settings_dialog.page_length_box
  int32_t Line_Width = 40;
  bool Braille_Page_Numbering = true;  // settings_dialog.braille_page_numbering_check
  bool Print_Page_Numbering = false;   // settings_dialog.print_page_numbering_check
  int32_t Start_Page_Number = 1;       // settings_dialog.start_page_number_box
  int32_t First_Page_To_Number = 2;    // settings_dialog.first_page_to_number_box
  // Page-number lines are written only while no translation runs; during one the layout writes
  // its own.
  bool Translation_Idle = true;
};

// The braille caret kept across the pagination: a caret on a page's last line (after its first
// character, up to the end of its filling blanks) moves to the start of the next line, unless the
// move came from an Up or Down key, which only clears arrow_key_moved.
struct CaretKeeper {
  int32_t& Brl_Caret;
  bool& Arrow_Key_Moved;
};

// A line after a page-end mark is taken for a page-number line, and replaced, only when it holds
// nothing but blanks, or a page number ("#" and upper-cell digits) right-aligned to the line width
// with at most a print page indicator at its left; any other line is text and stays.
bool is_page_number_line(const std::string& line, int32_t line_width);

void paginate(ui::RichText& content, const PaginationSettings& settings, CaretKeeper caret);

// Paginates the braille document with the settings in force, keeping its caret.
void Braille_Page_Numbering(const BrailleLayoutContext& ctx);

}  // namespace vellora
