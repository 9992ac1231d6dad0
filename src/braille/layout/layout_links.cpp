#include "braille/layout/layout_links.h"

#include <string>

#include "app/application.h"
#include "braille/text/braille_music_file.h"

namespace vellora {

void connect_braille_document(Application& app) {
  app.braille_layout.links.Take_Title_Braille = [&app] {
    TitlePageWindow& title = app.Form7;
    if (!title.RichTextBox1.text().empty()) title.Justify_Title();
    std::string lines = title.Text1.text();
    title.Text1.set_text({});
    return lines;
  };
  app.requests.Save_Braille_File = [&app] { Save_Braille_File(app); };
  app.requests.Clear_Braille_Text = [&app] { app.Form2.Text1.set_text({}); };
}

}  // namespace vellora
