/*
 * Each way of changing the braille text counts a revision, but only a stretch replacement leaves a
 * record of what moved.
 */
#include "braille/layout/braille_document.h"

#include <utility>

namespace vellora {

void BrailleDocument::set_text(ui::RichText text, DocumentPages pages) {
  text_ = std::move(text);
  ++revision_;
  last_stretch_.reset();
  pages_ = std::move(pages);
}

// Counted before the caller writes, so call again for each later change instead of keeping the
// reference.
ui::RichText& BrailleDocument::text_to_change() {
  ++revision_;
  last_stretch_.reset();
  pages_ = DocumentPages{};
  return text_;
}

void BrailleDocument::replace_pages(const ui::StretchChange& change, std::string_view text,
                                    std::span<const ui::CharFormat> formats,
                                    std::span<const ui::Alignment> alignments, DocumentPages pages) {
  ui::replace_stretch(text_, change, text, formats, alignments);
  ++revision_;
  // Serves only a reader at the revision just before: one showing 5 when this makes 7 needs the
  // whole text.
  last_stretch_ = change;
  pages_ = std::move(pages);
}

}  // namespace vellora
