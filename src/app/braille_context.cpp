/*
 * Collects the application's parts into the contexts that braille translation and braille layout
 * work on, and binds the callbacks by which layout reaches translation and the windows. The layout
 * context holds a music context, so a layout function can translate bars as it goes. Most
 * callbacks build their context anew when called. They all keep the Application's address, so they
 * may run only while that object lives, and layout must not start before bind_braille_ports has
 * run.
 */
#include <string>

#include "app/application.h"
#include "braille/layout/document_build.h"
#include "braille/layout/lyric_phrases.h"
#include "braille/layout/repeat_search.h"
#include "braille/layout/section_layout.h"
#include "braille/music/bar_translation.h"
#include "braille/music/score_bar_translation.h"
#include "braille/text/braille_music_file.h"

namespace vellora {

BrailleMusicContext Application::braille_music_context() {
  return BrailleMusicContext{score, reg, layout, tool, pitch, settings, dialogs, braille_music};
}

BrailleLayoutContext Application::braille_layout_context() {
  return BrailleLayoutContext{braille_music_context(), braille_layout,      doc, progress,
                              braille_document,        braille_layout_ports};
}

void Application::bind_braille_ports() {
  BrailleLayoutPorts& p = braille_layout_ports;
  // The title page's braille lines: made from the title when it has one, then handed over once.
  p.Take_Title_Braille = [this] {
    // With an empty title the box is not refilled, so the text it already holds is what gets
    // handed over.
    if (!doc.Title.text.empty()) title_page_window.Justify_Title();
    std::string lines = title_page_window.braille_lines_box.text();
    // The text is copied into lines first; clearing the box before that would hand over nothing.
    title_page_window.braille_lines_box.set_text({});
    return lines;
  };
  p.Show_Braille_Document = [this] { braille_window.show_document(); };

  LayoutLinks& links = braille_layout.links;
  links.Retranslate_Line_Start = [this](int16_t page, int16_t stave, int16_t bar) {
    vellora::Retranslate_Line_Start(braille_music_context(), page, stave, bar);
  };
  // With Partial_First at 0 or 1 the bar start is resumed and then the bar is built; at 2 or 3 the
  // bar is only built.
  links.Build_Braille_Bar = [this](int16_t page, int16_t stave, int16_t bar) {
    // A piece of a bar after the first goes on from the piece before it.
    if (braille_music.Partial_First <= 1)
      vellora::Resume_Bar_Start(braille_music_context(), page, stave, bar);
    vellora::Build_Braille_Bar(braille_music_context(), page, stave, bar);
  };
  links.Braille_Find_Repeats = [this](int16_t stave) {
    vellora::Braille_Find_Repeats(braille_layout_context(), stave);
  };
  links.Braille_Lyrics_Phrasing = [this] { vellora::Braille_Lyrics_Phrasing(braille_layout_context()); };
  links.Read_Phrase_Position = [this](int16_t stave) {
    vellora::Read_Phrase_Position(braille_layout, stave);
  };
  links.Lay_Out_Paragraph = [this](int16_t stave) {
    vellora::Lay_Out_Paragraph(braille_layout_context(), stave);
  };

  // Here the bare name is the member being assigned, so the vellora:: prefix is what reaches the
  // free function.
  Build_Braille_Page_Lyrics = [this] { vellora::Build_Braille_Page_Lyrics(braille_layout_context()); };
}

}  // namespace vellora
