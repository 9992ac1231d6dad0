// Typed text in the braille document: whatever a user types into a lyric, the title page, a stave
// name, an expression or a rehearsal mark (or a file brings there), the document holds braille
// ASCII, its line ends and its own page-end marks only. Accented letters are written with the
// accent sign; control codes, which the document and the embossers read as marks, are left out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/layout/document_build.h"
#include "braille/music/music_fixture.h"
#include "support/braille_document_checks.h"
#include "support/braille_layout_fixture.h"

namespace vellora::test {
namespace {

struct Hostile {
  const char* what;
  std::string typed;
  std::string written;  // found in the document as it stands there; empty: only the check for strays
};

const std::vector<Hostile>& hostile_texts() {
  static const std::vector<Hostile> texts{
      {"accented letters", "caf\xe9na\xefve", "caf@ena@ive"},
      {"page-end mark, form feed and NUL", std::string("A\x01\x0c\0B", 5), "AB"},
      {"a colour pair forged", "A\x1bRB\x1br", "ARBr"},
      {"the layout's fillers, DEL and undefined codes",
       "A\x02\x03\x04\x0f\x10\x18\x7f\x81\x8d"
       "B",
       "AB"},
      {"ligatures and the sharp s", "\xdf\xe6\xc6", "ssaeAE"},
      {"typographic quotation marks, dashes and a no-break space", "\x93Q\x94\x96\x97\xa0\x85", ""},
      {"a tab and line ends", "A\tB\r\nC\rD\nE", ""},
      {"every code from 1 to 255",
       [] {
         std::string all;
         for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
         return all;
       }(),
       ""},
  };
  return texts;
}

class TypedTextInBraille : public MusicTest {
 protected:
  TypedTextInBraille() {
    app.Build_Braille_Page_Lyrics = [this] { Build_Braille_Page_Lyrics(app.braille_layout_context()); };
  }

  // The text string a placeholder of the score text stands for becomes `typed`.
  void replace_text(const std::string& placeholder, const std::string& typed) {
    TextTable& texts = app.score.Text_Strings;
    for (int32_t i = 0; i <= texts.upper(); ++i)
      if (texts(i) == placeholder) texts(i) = typed;
  }

  // Translates and checks the document: no stray character, and the typed text as it is written.
  void expect_braille_only(const Hostile& text) {
    app.main_frame.Translate_Click();
    const std::string& document = app.braille_window.braille_box.text();
    ASSERT_FALSE(document.empty());
    const std::optional<size_t> stray = first_stray_character(document, 40);
    EXPECT_EQ(stray, std::nullopt) << "code "
                                   << (stray ? static_cast<int>(static_cast<unsigned char>(document[*stray]))
                                             : 0)
                                   << " in " << readable(document);
    if (!text.written.empty()) {
      EXPECT_NE(document.find(text.written), std::string::npos) << readable(document);
    }
  }
};

constexpr const char* kMusic = "dialog Text8 40\nmusic 0\n| C4/4 D4/4 E4/4 F4/4 | G4/1 |";

TEST_F(TypedTextInBraille, Lyrics) {
  for (const Hostile& text : hostile_texts()) {
    SCOPED_TRACE(text.what);
    score(std::string("format section\nset Show_Lyrics\nbars 2\n") + kMusic);
    app.score.Lyric_Text(0, 1) = text.typed;
    expect_braille_only(text);
  }
}

TEST_F(TypedTextInBraille, TitlePage) {
  for (const Hostile& text : hostile_texts()) {
    for (const ui::Colour colour : {ui::kBlack, ui::kRed}) {  // translated, and left as typed
      SCOPED_TRACE(std::string(text.what) + (colour == ui::kRed ? ", in red" : ""));
      score(std::string("bars 2\n") + kMusic);
      app.title_page_window.title_box.set_text(text.typed + "\r\n");
      app.title_page_window.title_box.set_sel_start(0);
      app.title_page_window.title_box.set_sel_length(
          static_cast<int>(app.title_page_window.title_box.text().size()));
      app.title_page_window.title_box.set_sel_colour(colour);
      expect_braille_only(text);
    }
  }
}

TEST_F(TypedTextInBraille, StaveNames) {
  for (const Hostile& text : hostile_texts()) {
    for (const char* format : {"bar", "section"}) {
      SCOPED_TRACE(std::string(text.what) + ", " + format + " format");
      score(std::string("format ") + format + "\nset Show_Staff_Name\nbars 2\n" + kMusic);
      app.settings_dialog.staff_name_box.clear();
      app.settings_dialog.staff_name_box.add_item(text.typed);
      expect_braille_only(text);
    }
  }
}

TEST_F(TypedTextInBraille, ExpressionsAndRehearsalMarks) {
  for (const Hostile& text : hostile_texts()) {
    SCOPED_TRACE(text.what);
    score("bars 2\ndialog Text8 40\nmusic 0\n| !EXPRESSION C4/4 D4/4 reh:REHEARSAL E4/4 F4/4 | G4/1 |");
    replace_text("EXPRESSION", text.typed);
    replace_text("REHEARSAL", text.typed);
    expect_braille_only(text);
  }
}

}  // namespace
}  // namespace vellora::test
