#include "braille/layout/document_output.h"

#include <utility>

#include "app/application.h"
#include "braille/layout/colour_marks.h"
#include "braille/layout/page_numbering.h"

namespace vellora {

void put_braille_document(Application& app, bool remove_fillers) {
  ui::RichText content = ui::plain_rich_text(app.braille_layout.Braille_Doc_Text);
  if (remove_fillers) remove_barbar_marks(content);
  resolve_colour_marks(content);
  BrailleWindow& window = app.Form2;
  window.Text1.set_content(content);
  window.Text2.set_content(std::move(content));
  Braille_Page_Numbering(app);
  window.Text1.set_content(window.Text2.content());
}

}  // namespace vellora
