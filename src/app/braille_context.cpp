#include <string>

#include "app/application.h"
#include "braille/layout/document_build.h"
#include "braille/layout/lyric_phrases.h"
#include "braille/layout/repeat_search.h"
#include "braille/layout/section_layout.h"
#include "braille/music/bar_translation.h"
#include "braille/text/braille_music_file.h"

namespace vellora {

BrailleMusicContext Application::braille_music_context() {
  return BrailleMusicContext{model_context(), braille_music};
}

BrailleLayoutContext Application::braille_layout_context() {
  return BrailleLayoutContext{braille_music_context(),
                              braille_layout,
                              doc,
                              progress,
                              Form2.Text1,
                              Form2.Text2,
                              CaretKeeper{Form2.Brl_Caret, Form2.Arrow_Key_Moved},
                              braille_layout_ports};
}

Application::operator BrailleMusicContext() { return braille_music_context(); }

Application::operator BrailleLayoutContext() { return braille_layout_context(); }

void Application::bind_braille_ports() {
  BrailleLayoutPorts& p = braille_layout_ports;
  // The title page's braille lines: made from the title when it has one, then handed over once.
  p.Take_Title_Braille = [this] {
    if (!doc.Title.text.empty()) Form7.Justify_Title();
    std::string lines = Form7.Text1.text();
    Form7.Text1.set_text({});
    return lines;
  };
  p.read_braille_page_fields = [this] {
    const SettingsDialog& f = Form3;
    BraillePageFields fields;
    fields.Line_Width = f.Text8.text();
    fields.Page_Length = f.Text7.text();
    fields.Music_Indent = f.Text10.text();
    fields.Lyric_Indent = f.Text11.text();
    fields.Lyric_Runover_Indent = f.Text12.text();
    fields.Measures_Per_Section = f.Text13.text();
    fields.Braille_Page_Numbering = f.Check16.value() == 1;
    fields.Start_Page_Number = f.Text20.text();
    fields.First_Page_To_Number = f.Text21.text();
    fields.Print_Page_Numbering = f.Check18.value() == 1;
    fields.Print_Start_Page = f.Text22.text();
    fields.Offset_Text = f.Check19.value() == 1;
    return fields;
  };

  LayoutLinks& links = braille_layout.links;
  links.Retranslate_Line_Start = [this](int16_t page, int16_t stave, int16_t bar) {
    vellora::Retranslate_Line_Start(braille_music_context(), page, stave, bar);
  };
  links.Build_Braille_Bar = [this](int16_t page, int16_t stave, int16_t bar) {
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

  // Until the windows call these directly.
  requests.Build_Braille_Page_Lyrics = [this] {
    vellora::Build_Braille_Page_Lyrics(braille_layout_context());
  };
  requests.Save_Braille_File = [this] { vellora::Save_Braille_File(*this); };
  requests.Clear_Braille_Text = [this] { Form2.Text1.set_text({}); };
}

}  // namespace vellora
