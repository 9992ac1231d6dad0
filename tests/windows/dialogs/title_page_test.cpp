#include <gtest/gtest.h>

#include <map>
#include <string>

#include "braille/text/title_translation.h"
#include "support/test_app.h"
#include "windows/dialogs/title_page_window.h"

namespace vellora {
namespace {

using ui::Alignment;

struct LinesCase {
  const char* name;
  std::string title;
  std::vector<Alignment> alignments;
  int line_width;
  std::string braille;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class TitleLines : public testing::TestWithParam<LinesCase> {};

// With both settings off the braille of these titles is their print, so the cases show the line
// forming alone.
TEST_P(TitleLines, FollowTheParagraphsAlignmentAndTheLineWidth) {
  const LinesCase& c = GetParam();
  ui::RichText title = ui::plain_rich_text(c.title);
  title.alignments = c.alignments;
  const std::string braille = translate_title_text(collect_title_text(title), {});
  EXPECT_EQ(form_title_lines(braille, title.alignments, c.line_width), c.braille);
}

const std::string k19 = std::string(19, 'A');
const std::string k24 = std::string(24, 'B');
const std::string k30 = std::string(30, 'B');

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleLines,
    testing::Values(
        LinesCase{"centred",
                  "HOLY NIGHTS\r\n",
                  {Alignment::Centre, Alignment::Centre},
                  40,
                  std::string(14, ' ') + "HOLY NIGHTS\r\n\r\n"},
        LinesCase{"left", "HOLY NIGHTS\r\n", {Alignment::Left, Alignment::Left}, 40, "HOLY NIGHTS\r\n\r\n"},
        LinesCase{"exactly the width",
                  std::string(40, 'A') + "\r\n",
                  {Alignment::Centre, Alignment::Centre},
                  40,
                  std::string(40, 'A') + "\r\n\r\n"},
        LinesCase{"broken after the last blank that fits",
                  k19 + " " + k24 + " CCCCC\r\n",
                  {Alignment::Left, Alignment::Left},
                  40,
                  k19 + " \r\n" + k24 + " CCCCC\r\n\r\n"},
        LinesCase{"a word longer than the line",
                  std::string(50, 'W') + "\r\n",
                  {Alignment::Left, Alignment::Left},
                  40,
                  std::string(40, 'W') + "\r\n" + std::string(10, 'W') + "\r\n\r\n"},
        LinesCase{"the rest of a long centred word centred",
                  std::string(50, 'W') + "\r\n",
                  {Alignment::Centre, Alignment::Centre},
                  40,
                  std::string(40, 'W') + "\r\n" + std::string(15, ' ') + std::string(10, 'W') + "\r\n\r\n"},
        LinesCase{"each broken line centred by its own length",
                  k19 + " " + k30 + "\r\n",
                  {Alignment::Centre, Alignment::Centre},
                  40,
                  std::string(10, ' ') + k19 + " \r\n" + std::string(5, ' ') + k30 + "\r\n\r\n"},
        LinesCase{"an alignment per paragraph",
                  "ONE\r\nTWO\r\n",
                  {Alignment::Centre, Alignment::Left, Alignment::Left},
                  40,
                  std::string(18, ' ') + "ONE\r\nTWO\r\n\r\n"},
        // A right-aligned paragraph (from RTF of another writer) is laid out as left-aligned.
        LinesCase{"right", "ONE\r\n", {Alignment::Right, Alignment::Right}, 40, "ONE\r\n\r\n"},
        // The last paragraph reaches the braille even without a line end of its own.
        LinesCase{"last paragraph without a line end",
                  "A\r\nB",
                  {Alignment::Left, Alignment::Centre},
                  5,
                  "A\r\n  B\r\n\r\n"},
        // A width below one cell still ends.
        LinesCase{"no width", "AB\r\n", {Alignment::Left, Alignment::Left}, 0, "A\r\nB\r\n\r\n"}));

class TitlePage : public testing::Test {
 protected:
  void SetUp() override {
    form.read_settings = [this] { return settings; };
    form.show_status = [this](TitleStatus field, int value) { status[field] = value; };
  }

  // Types text at the caret, one key release per character.
  void type(std::string_view text) {
    for (const char c : text) {
      form.title_box.set_sel_text(std::string(1, c));
      form.title_box.on_key_up(c, 0);
    }
  }

  void select(int start, int length) {
    form.title_box.set_sel_start(start);
    form.title_box.set_sel_length(length);
  }

  test::TestApp t;
  TitlePageWindow& form = t.app.title_page_window;
  TitleSettings settings;
  std::map<TitleStatus, int> status;
};

TEST_F(TitlePage, TranslatesBlackTextAndLeavesRedTextAsTyped) {
  settings.literary = {.Grade_II_Braille = true, .Show_Capital_Signs = true};
  form.title_box.set_text("The Lord is my Shepherd\r\nKey #A, 12. in C\r\n");
  select(0, 0);
  form.title_box.set_sel_alignment(Alignment::Centre);
  select(29, 7);
  ASSERT_EQ(form.title_box.sel_text(), "#A, 12.");
  form.no_translation_button.click();
  form.Justify_Title();
  EXPECT_EQ(form.braille_lines_box.text(),
            std::string(10, ' ') + ",! ,\"L IS MY ,%EPH]D\r\n,KEY #A, 12. 9 ,C\r\n\r\n");
  EXPECT_EQ(form.title_box.sel_start(), static_cast<int>(form.title_box.text().size()));

  settings.literary = {};
  form.Justify_Title();
  EXPECT_EQ(form.braille_lines_box.text(),
            std::string(8, ' ') + "The Lord is my Shepherd\r\nKey #A, 12. in C\r\n\r\n");
}

TEST_F(TitlePage, AnEmptyTitleLeavesTheBrailleTitleAsItWas) {
  form.braille_lines_box.set_text("before");
  form.Justify_Title();
  EXPECT_EQ(form.braille_lines_box.text(), "before");
}

TEST_F(TitlePage, TypingPastTheLineWidthBreaksTheLine) {
  settings.page.Line_Width = "10";
  type("HELLO WORLD");
  EXPECT_EQ(form.title_box.text(), "HELLO \r\nWORLD");
  EXPECT_EQ(form.title_box.sel_start(), 13);

  // A blank right after the line's first Line_Width characters still ends the upper line.
  form.title_box.set_text("");
  type("ABCDEFGHIJ KL");
  EXPECT_EQ(form.title_box.text(), "ABCDEFGHIJ \r\nKL");

  // A word without blanks is broken after Line_Width characters, the caret behind the last typed.
  form.title_box.set_text("");
  type("ABCDEFGHIJK");
  EXPECT_EQ(form.title_box.text(), "ABCDEFGHIJ\r\nK");
  EXPECT_EQ(form.title_box.sel_start(), 13);
}

TEST_F(TitlePage, ABreakAfterTheCaretKeepsTheCaret) {
  settings.page.Line_Width = "10";
  form.title_box.set_text("AAAAA BBBBB CC");
  select(3, 0);
  form.Format_Title();
  EXPECT_EQ(form.title_box.text(), "AAAAA \r\nBBBBB CC");
  EXPECT_EQ(form.title_box.sel_start(), 3);
  EXPECT_EQ(form.title_box.sel_length(), 0);
}

TEST_F(TitlePage, UnderlinesTheLastLineOfABraillePageAndShowsWhereTheCaretIs) {
  settings.page.Page_Length = "2";
  form.title_box.set_text("L1\r\nL2\r\nL3\r\nL4");
  const auto underlined = [&](int position) { return form.title_box.content().formats[position].underline; };

  select(5, 0);
  form.Format_Title();
  EXPECT_TRUE(underlined(4) && underlined(5));
  EXPECT_FALSE(underlined(3) || underlined(6));
  EXPECT_EQ(status, (std::map<TitleStatus, int>{
                        {TitleStatus::Line, 2}, {TitleStatus::Page, 1}, {TitleStatus::Position, 2}}));
  EXPECT_EQ(form.title_box.sel_start(), 5);
  EXPECT_EQ(form.title_box.sel_length(), 0);

  select(8, 0);
  form.Format_Title();
  EXPECT_FALSE(underlined(8) || underlined(9));
  EXPECT_EQ(status[TitleStatus::Page], 2);
  EXPECT_EQ(status[TitleStatus::Position], 1);

  // With another page length the line loses its underline.
  settings.page.Page_Length = "3";
  select(4, 0);
  form.Format_Title();
  EXPECT_FALSE(underlined(4) || underlined(5));
}

TEST_F(TitlePage, APageLengthOfZeroIsRefusedBeforeTheLineIsMeasured) {
  settings.page.Page_Length = "0";
  form.title_box.set_text("L1");
  form.Format_Title();
  EXPECT_EQ(t.dialogs.messages(),
            std::vector<std::string>{"The Page Length must be a number from 1 to 32767; it is \"0\"."});
  EXPECT_TRUE(status.empty());
  EXPECT_FALSE(form.title_box.content().formats[0].underline);
}

// OK ends the last paragraph with a line break where it has none, translates every paragraph and
// hides the editor; a text already ended, or empty, stays as it is, so a second OK adds nothing.
TEST_F(TitlePage, OkEndsTheLastParagraphTranslatesAndHides) {
  struct Case {
    std::string typed, kept;
  };
  for (const Case& c : {Case{"Title", "Title\r\n"}, Case{"Title\r\n", "Title\r\n"},
                        Case{"Title\r\nBy\r\n\r\nHim", "Title\r\nBy\r\n\r\nHim\r\n"}, Case{"", ""}}) {
    SCOPED_TRACE(c.typed);
    form.braille_lines_box.set_text("before");
    form.title_box.set_text(c.typed);
    for (int ok = 1; ok <= 2; ++ok) {
      form.show();
      form.ok_button.click();
      EXPECT_EQ(form.title_box.text(), c.kept);
      EXPECT_EQ(form.braille_lines_box.text(), c.kept.empty() ? "before" : c.kept + "\r\n");
      EXPECT_FALSE(form.visible());
    }
  }
}

TEST_F(TitlePage, ClearEmptiesBothTexts) {
  form.title_box.set_text("Title\r\n");
  form.braille_lines_box.set_text("Title\r\n\r\n");
  form.clear_button.click();
  EXPECT_EQ(form.title_box.text(), "");
  EXPECT_EQ(form.braille_lines_box.text(), "");
  EXPECT_EQ(form.focused(), &form.title_box);
}

TEST_F(TitlePage, CentreAndLeftAlignTheSelectedParagraphs) {
  form.title_box.set_text("one\r\ntwo\r\nthree");
  select(1, 6);  // from "one" into "two"
  form.centre_button.click();
  EXPECT_EQ(form.title_box.content().alignments,
            (std::vector{Alignment::Centre, Alignment::Centre, Alignment::Left}));
  select(6, 0);
  form.justify_left_button.click();
  EXPECT_EQ(form.title_box.content().alignments,
            (std::vector{Alignment::Centre, Alignment::Left, Alignment::Left}));
}

TEST_F(TitlePage, NoTranslationTogglesBlackAndRed) {
  form.title_box.set_text("abcd");
  const auto colour = [&](int position) { return form.title_box.content().formats[position].colour; };
  select(0, 2);
  form.no_translation_button.click();
  EXPECT_EQ(colour(0), ui::kRed);
  form.no_translation_button.click();
  EXPECT_EQ(colour(0), ui::kBlack);

  // Another colour gets full red added; a selection of mixed colours becomes red.
  form.title_box.set_sel_colour(0x00FF00);
  form.no_translation_button.click();
  EXPECT_EQ(colour(1), ui::Colour{0x00FFFF});
  select(1, 2);
  form.no_translation_button.click();
  EXPECT_EQ(colour(1), ui::kRed);
  EXPECT_EQ(colour(2), ui::kRed);
  EXPECT_EQ(form.focused(), &form.title_box);
}

// Each opening of the editor puts the keyboard in its text, also after OK took it last: the letters
// typed next go into the title, not to the button.
TEST(TitlePageInTheProgram, EveryOpeningPutsTheKeyboardInTheText) {
  test::TestApp t;
  TitlePageWindow& form = t.app.title_page_window;
  ui::MenuItem& command = *t.app.main_frame.find_menu("Options")->find("Title_Page");
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    command.click();
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(form.focused(), &form.title_box);
    form.ok_button.set_focus();
    form.ok_button.click();
  }
}

// In the program the caret's page, line and place reach the main frame's status fields, under the
// captions that say what they are, with the braille page of the settings dialog.
TEST(TitlePageInTheProgram, TheCaretShowsInTheStatusFields) {
  test::TestApp t;
  Application& app = t.app;
  app.settings_dialog.page_length_box.set_text("2");  // braille page length
  app.settings_dialog.line_width_box.set_text("40");
  TitlePageWindow& form = app.title_page_window;
  form.title_box.set_text("ONE\r\nTWO\r\nTHREE");
  form.title_box.set_sel_start(12);  // in THREE, after "TH"
  form.title_box.on_key_up('H', 0);
  const MainFrame& frame = app.main_frame;
  EXPECT_EQ(frame.events_or_page_caption.caption(), "Page:");
  EXPECT_EQ(frame.x_or_line_caption.caption(), "Line:");
  EXPECT_EQ(frame.y_or_position_caption.caption(), "Position:");
  EXPECT_EQ(frame.events_or_page_value.caption(), "2");  // line 3 begins the second page of two lines
  EXPECT_EQ(frame.x_or_line_value.caption(), "3");
  EXPECT_EQ(frame.y_or_position_value.caption(), "3");
  EXPECT_TRUE(t.dialogs.messages().empty());
}

}  // namespace
}  // namespace vellora
