#pragma once
// The braille document build: the last step of every translation. It takes the settings, measures
// the piece, prepares the measure-number margin and the music heading, and lays the document out
// in the format chosen: bar over bar, or section by section followed by the assembly into pages.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "braille/layout/layout_settings.h"

namespace vellora {

struct BrailleLayoutContext;

// The most lines the section-by-section layout lays out.
inline constexpr int32_t kMaxLayoutLines = 12500;

// Raised when the layout would pass kMaxLayoutLines: the build stops, says so, and the braille
// window keeps its text.
class LayoutTooLong : public std::runtime_error {
 public:
  LayoutTooLong() : std::runtime_error("braille layout too long") {}
};

// The settings the next build lays out with.
LayoutSettings read_layout_settings(const BrailleLayoutContext& ctx);

// A field that holds a number other than a size of the page (the first measure number, the
// measures per section, the page numbers): its leading number, rounded; failure 6 beyond 32 bits.
int32_t layout_field_number(const std::string& text);

void Build_Braille_Page_Lyrics(const BrailleLayoutContext& ctx);

// Moves Out_Line to the next layout line, growing the line tables by a page when it passes their
// end; throws LayoutTooLong past kMaxLayoutLines. Every step of the section-by-section layout
// advances Out_Line only through this.
void Advance_Out_Line(const BrailleLayoutContext& ctx);

// The number of measures the piece runs to: every bar of every page less the fewest blank bars
// (braille " ") that any stave ends with.
int32_t measure_count(const BrailleLayoutContext& ctx);

}  // namespace vellora
