#include "braille/layout/document_output.h"

#include <utility>

#include "braille/layout/braille_layout_context.h"
#include "braille/layout/colour_marks.h"
#include "braille/layout/page_numbering.h"

namespace vellora {

void put_braille_document(const BrailleLayoutContext& ctx, bool remove_fillers) {
  ui::RichText content = ui::plain_rich_text(ctx.braille_layout.Braille_Doc_Text);
  if (remove_fillers) remove_barbar_marks(content);
  resolve_colour_marks(content);
  ctx.Text1.set_content(content);
  ctx.Text2.set_content(std::move(content));
  Braille_Page_Numbering(ctx);
  ctx.Text1.set_content(ctx.Text2.content());
}

}  // namespace vellora
