#pragma once
// The content of a rich-text box: Windows-1252 text whose paragraphs end with CR LF, a colour and
// an underline for every character, and an alignment for every paragraph.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/geometry.h"

namespace vellora::ui {

// Paragraph alignment by the values the program stores: 0 left, 1 right, 2 centre.
enum class Alignment { Left = 0, Right = 1, Centre = 2 };

inline constexpr Colour kRed = 0x0000FF;

// Four bytes a character: a long document is held in the document, in its window and while it is
// paginated. Colours are red, green and blue bytes (0x00BBGGRR), so 24 bits hold every one.
struct CharFormat {
  Colour colour : 24 = kBlack;
  bool underline : 1 = false;
  // A character the program put in to lay the text out in pages (a blank that pads a line out to
  // its width, a page-number line), which is not what the text says: typing and pasting never take
  // it on, and the program takes it out again when it lays the pages out anew.
  bool paging : 1 = false;
  bool operator==(const CharFormat&) const = default;
};
static_assert(sizeof(CharFormat) == 4, "a character's format is kept in four bytes");

struct RichText {
  std::string text;
  // One per byte of the text.
  std::vector<CharFormat> formats;
  // One per paragraph: one more than the CR LF pairs of the text.
  std::vector<Alignment> alignments{Alignment::Left};
  bool operator==(const RichText&) const = default;
};

// The paragraph (from 0) that holds a position: the number of CR LF pairs wholly before it.
int paragraph_of(std::string_view text, size_t position);
inline int paragraph_count(std::string_view text) { return paragraph_of(text, text.size()) + 1; }

// Makes a content whole: a format for every byte, an alignment for every paragraph (missing ones
// take the last one's), and the line feed of each CR LF pair in the format of its carriage return.
void normalise(RichText& content);

// A stretch of whole paragraphs replaced by another: the bytes from `from` (the start of paragraph
// `paragraph`), `removed` of them going and `inserted` coming in their place, and with them
// `paragraphs_removed` paragraphs (each counted by the line end that closes it) and
// `paragraphs_inserted`.
struct StretchChange {
  size_t from = 0;
  size_t removed = 0;
  size_t inserted = 0;
  size_t paragraph = 0;
  size_t paragraphs_removed = 0;
  size_t paragraphs_inserted = 0;
  bool operator==(const StretchChange&) const = default;
};

// Replaces the stretch by the text, formats and paragraph alignments given (as many as the change
// inserts); the rest of the content is left as it stands, without a pass over it.
void replace_stretch(RichText& content, const StretchChange& change, std::string_view text,
                     std::span<const CharFormat> formats, std::span<const Alignment> alignments);

// Plain text in one format, every paragraph with one alignment.
RichText plain_rich_text(std::string text, CharFormat format = {}, Alignment alignment = Alignment::Left);

}  // namespace vellora::ui
