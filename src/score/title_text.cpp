#include "score/title_text.h"

#include "ui/geometry.h"
#include "ui/rtf_codec.h"

namespace vellora {

void set_title_text(ui::RichText& title, const std::string& text) {
  ui::normalise(title);
  if (text == title.text) return;
  title = ui::plain_rich_text(text, {}, title.alignments.back());
}

void centre_title_start(ui::RichText& title) {
  ui::normalise(title);
  title.alignments.front() = ui::Alignment::Centre;
}

// The RTF names the font of the text; the title's text carries none of its own, so the file
// names the one every text box starts with.
std::string title_rtf(const ui::RichText& title) {
  ui::RichText whole = title;
  ui::normalise(whole);
  return ui::write_rtf(whole, ui::FontSpec{});
}

ui::RichText title_from_rtf(std::string_view rtf) {
  ui::RichText title = ui::read_rtf(rtf);
  ui::normalise(title);
  return title;
}

}  // namespace vellora
