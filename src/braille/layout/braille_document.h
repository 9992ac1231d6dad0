#pragma once
// The braille document as the layout writes it and the braille window shows it: the text with its
// colours and underlines, paginated, and the caret the pagination keeps. The layout's line table
// (Braille_Line_Measure, in BrailleLayout) maps each of its lines to the measure it begins, for
// the links between the braille and the notation. The application object holds one document; the
// braille window copies it into its text box after every build and pagination, and hands it the
// transcriber's text before it paginates again.
//
// Every change of the text counts a revision. A layout made after an edit may write only the pages
// the edit changed: the document then keeps the stretch it replaced, so that the window, showing
// the revision before, replaces that stretch alone; and it keeps what each page was written from,
// so that the next layout knows where its pages stand (document_pages.h). Any other change of the
// text forgets both.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "braille/layout/document_pages.h"
#include "ui/rich_text.h"

namespace vellora {

class BrailleDocument {
 public:
  // The document; while a pagination runs, its working copy.
  const ui::RichText& text() const { return text_; }
  // The text replaced as a whole, written from the pages given when the layout wrote it page by page.
  void set_text(ui::RichText text, DocumentPages pages = {});
  // The text to change in place, as a whole.
  ui::RichText& text_to_change();
  // The pages of a stretch written again (document_pages.cpp): the stretch is replaced and the
  // pages now written are kept with it.
  void replace_pages(const ui::StretchChange& change, std::string_view text,
                     std::span<const ui::CharFormat> formats, std::span<const ui::Alignment> alignments,
                     DocumentPages pages);

  uint64_t revision() const { return revision_; }
  // The stretch whose replacement made this revision from the one before; nothing when the
  // revision was made otherwise.
  const std::optional<ui::StretchChange>& last_stretch() const { return last_stretch_; }
  // What the pages of this revision were written from; empty unless the layout wrote them page by
  // page.
  const DocumentPages& pages() const { return pages_; }

  // The braille caret kept across a pagination.
  int32_t Brl_Caret = 0;

  bool operator==(const BrailleDocument&) const = default;

 private:
  ui::RichText text_;
  uint64_t revision_ = 0;
  std::optional<ui::StretchChange> last_stretch_;
  DocumentPages pages_;
};

}  // namespace vellora
