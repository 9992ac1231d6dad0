#pragma once
// Dividing the braille document into pages: the last line of every complete page is padded with
// blanks to the line width and followed by the page-end mark and, with braille page numbering on,
// by the next page's number line. Earlier page-end marks, the blanks that filled the lines they
// ended and the number lines after them are taken out first, so the pages can be made again after
// every edit, also of a document paginated at another line width or page length.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "score/braille_page_fields.h"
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

// The braille page number the pagination writes on the number line that opens `page` (from 1):
// "#" and upper-cell digits, empty for a page before the first one numbered.
std::string braille_page_number(int32_t page, const PaginationSettings& settings);

// Where the blanks that fill a page's last line begin, before its page-end mark at `mark`: the
// first of the blanks the pagination padded the line with (marked paging; the mark itself when
// there are none). Blanks typed at the end of the line stay the line's own.
size_t fill_start(std::string_view text, std::span<const ui::CharFormat> formats, size_t line_start,
                  size_t mark);

// Marks what the pagination of a text paginated elsewhere (read from a file, which keeps no such
// marks) put in, as the pagination marks what it puts in: the blanks directly before every page-end
// mark at the end of a line, and, with page numbering, the line after it when it has the form of a
// number line (page_number_in) and is right-aligned to the width that mark's line was padded to or
// to the line width, or carries the number of the page it opens. The pagination then takes them
// out wherever the edits leave them.
void mark_pagination(ui::RichText& content, const PaginationSettings& settings);

// The page number a line holds when it holds only blanks (an empty number, of a page not
// numbered), or blanks and a page number ("#" and upper-cell digits) at its right end with at most
// a print page indicator at its left; nothing for any other line.
std::optional<std::string_view> page_number_in(std::string_view line);

// A line after a page-end mark is taken for a page-number line, and replaced, when it has the form
// above and the pagination put it there (its characters, `formats`, all marked paging: a number
// line made here, or one of a file read in, whatever width it was aligned to), or it is
// right-aligned to the line width (where its number and the blank before it do not fit the width,
// as wide as they are, as the pagination writes it) or carries `page_number`, the number the page
// it opens is given (blanks only where that page is not numbered); any other line is text and
// stays: a free-line measure number, a line of music or an empty line of a document paginated
// without numbers.
bool is_page_number_line(std::string_view line, std::span<const ui::CharFormat> formats, int32_t line_width,
                         std::string_view page_number);

// The pagination the braille page fields ask for, at the page length and line width given.
PaginationSettings pagination_settings(const BraillePageFields& form, int32_t page_length,
                                       int32_t line_width);

// Paginates the content. The braille caret `Brl_Caret` stays before the character it stood before
// (or where a character the pagination took out stood), whatever the pagination takes out or puts
// in before it.
void paginate(ui::RichText& content, const PaginationSettings& settings, int32_t& Brl_Caret);

// Paginates the braille document with the settings in force, keeping its caret.
void Braille_Page_Numbering(const BrailleLayoutContext& ctx);

}  // namespace vellora
