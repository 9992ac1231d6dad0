#pragma once
// The sizes of the braille page as its fields give them: the line width, the page length and the
// three indents. The braille layout, the braille window and the title page all take them from here,
// so that a field's text means the same number to each of them, and a text that gives no size in
// the field's range is refused by each in the same words. A reader that is refused takes nothing
// from the fields and leaves undone the work that needed them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "score/braille_page_fields.h"

namespace vellora {

enum class PageSize { Line_Width, Page_Length, Music_Indent, Lyric_Indent, Lyric_Runover_Indent };

// The largest size any of the fields may give: the layout keeps its sizes in 16 bits.
inline constexpr int32_t kLargestPageSize = 32767;

// What a field's text gives: the size, or the message that refuses the text.
struct PageSizeReading {
  std::optional<int32_t> value;
  std::string refusal;
};

// The text is read by its leading number (blanks passed over, "40 cells" is 40, text that is no
// number is 0), rounded with halves to even; the line width and the page length are at least 1,
// the indents at least 0, and none is above kLargestPageSize.
PageSizeReading read_page_size(PageSize size, std::string_view text);
// The same, of the field's own text.
PageSizeReading read_page_size(const BraillePageFields& fields, PageSize size);

// The braille layout takes all five: the refusal of the first that gives no size, in the order
// the settings dialog shows them; empty when each gives its size.
std::string page_sizes_refusal(const BraillePageFields& fields);

// The line width and the page length, which the braille window and the title page take together.
struct BraillePageSize {
  int32_t Line_Width = 40;
  int32_t Page_Length = 25;
};

struct BraillePageSizeReading {
  std::optional<BraillePageSize> size;
  // The line width's refusal when it has one, else the page length's.
  std::string refusal;
};

BraillePageSizeReading read_braille_page_size(const BraillePageFields& fields);

}  // namespace vellora
