/*
 * Binds the layout's ports, and three of the application's requests, to the functions that do the
 * work. Each lambda holds the application by reference, so the application must outlive these
 * connections. Retranslating the start of a line takes two steps that share the translation state,
 * and their order matters.
 */
#include "braille/layout/layout_links.h"

#include <string>

#include "app/application.h"
#include "braille/layout/document_build.h"
#include "braille/layout/lyric_phrases.h"
#include "braille/layout/repeat_search.h"
#include "braille/layout/section_layout.h"
#include "braille/music/bar_translation.h"
#include "braille/text/braille_music_file.h"

namespace vellora {

namespace {

// The bar before is translated again first, from no open ties or slurs, so that the translation
// carries what that bar opens into this one.
void retranslate_line_start(Application& app, int16_t page, int16_t stave, int16_t bar) {
  BrailleMusicState& state = app.braille_music;
  state.SpanOpen.fill(0);
  // Bar 1 has no earlier bar on its page to take spans from, so it starts with the cleared ones;
  // bar 5 would have bar 4 built first.
  if (bar > 1) {
    state.Retranslating = true;
    Build_Braille_Bar(app, page, stave, static_cast<int16_t>(bar - 1));
  }
  // Set only after the earlier bar is built, so that the forced octave is meant for this bar and
  // not that one.
  state.Force_Octave = 1;
  state.Retranslating = true;
  Build_Braille_Bar(app, page, stave, bar);
}

}  // namespace

void connect_braille_document(Application& app) {
  app.braille_layout.links.Retranslate_Line_Start = [&app](int16_t page, int16_t stave, int16_t bar) {
    retranslate_line_start(app, page, stave, bar);
  };
  app.braille_layout.links.Braille_Lyrics_Phrasing = [&app] { Braille_Lyrics_Phrasing(app); };
  app.braille_layout.links.Braille_Find_Repeats = [&app](int16_t stave) { Braille_Find_Repeats(app, stave); };
  app.braille_layout.links.Build_Braille_Bar = [&app](int16_t page, int16_t stave, int16_t bar) {
    Build_Braille_Bar(app, page, stave, bar);
  };
  app.braille_layout.links.Lay_Out_Paragraph = [&app](int16_t stave) { Lay_Out_Paragraph(app, stave); };
  app.braille_layout.links.Read_Phrase_Position = [&app](int16_t stave) {
    Read_Phrase_Position(app.braille_layout, stave);
  };
  app.braille_layout.links.Take_Title_Braille = [&app] {
    TitlePageWindow& title = app.Form7;
    // Justifying comes before Text1 is read, and the text is copied out before the box is emptied.
    if (!title.RichTextBox1.text().empty()) title.Justify_Title();
    std::string lines = title.Text1.text();
    title.Text1.set_text({});
    return lines;
  };
  app.requests.Build_Braille_Page_Lyrics = [&app] { Build_Braille_Page_Lyrics(app); };
  app.requests.Save_Braille_File = [&app] { Save_Braille_File(app); };
  app.requests.Clear_Braille_Text = [&app] { app.Form2.Text1.set_text({}); };
}

}  // namespace vellora
