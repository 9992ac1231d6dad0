// The braille page's line width and page length mean the same to each of their readers: the
// document build, the braille window's re-flow and the title page take the same sizes from the
// same text, and refuse a text that gives none in the same words, each leaving its work undone.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "braille/layout/document_build.h"
#include "support/test_app.h"

namespace vellora::test {
namespace {

struct FieldText {
  bool line_width;  // else the page length
  const char* text;
};

void type_into_fields(Application& app, const FieldText& field) {
  (field.line_width ? app.settings_dialog.line_width_box : app.settings_dialog.page_length_box)
      .set_text(field.text);
}

void open_title_page(Application& app) { app.main_frame.find_menu("Options")->find("Title_Page")->click(); }

TEST(BraillePageSizeReaders, ATextThatGivesNoSizeIsRefusedAlikeByEachReader) {
  const struct {
    FieldText field;
    const char* refusal;
  } cases[] = {
      {{true, "0"}, "The Line Width must be a number from 1 to 32767; it is \"0\"."},
      {{true, "32768"}, "The Line Width must be a number from 1 to 32767; it is \"32768\"."},
      {{true, "abc"}, "The Line Width must be a number from 1 to 32767; it is \"abc\"."},
      {{true, ""}, "The Line Width must be a number from 1 to 32767; it is empty."},
      {{false, "-1"}, "The Page Length must be a number from 1 to 32767; it is \"-1\"."},
      {{false, "1e6"}, "The Page Length must be a number from 1 to 32767; it is \"1e6\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field.line_width ? "line width " : "page length ") + '"' + c.field.text + '"');
    TestApp t;
    Application& app = t.app;
    type_into_fields(app, c.field);
    const std::vector<std::string> refused{c.refusal};

    // The build lays nothing out: the braille window keeps its text.
    app.braille_window.braille_box.set_text("EARLIER BRAILLE");
    Build_Braille_Page_Lyrics(app.braille_layout_context());
    EXPECT_EQ(t.dialogs.messages(), refused);
    EXPECT_EQ(app.braille_window.braille_box.text(), "EARLIER BRAILLE");
    EXPECT_FALSE(app.braille_layout.Layout_Running);
    t.dialogs.forget();

    // The braille window neither breaks the caret line at the width it had nor makes the pages.
    const std::string typed = "AB CD EFGH IJ KLM";
    app.braille_layout.Line_Width = 10;
    app.braille_window.braille_box.set_text(typed);
    app.braille_window.braille_box.set_sel_start(static_cast<int>(typed.size()));
    app.braille_window.Braille_Edit();
    EXPECT_EQ(t.dialogs.messages(), refused);
    EXPECT_EQ(app.braille_window.braille_box.text(), typed);
    EXPECT_EQ(app.braille_layout.Line_Width, 10);
    t.dialogs.forget();

    // The title page is not opened at a size the fields do not give, and a key typed in it is
    // neither measured nor broken.
    open_title_page(app);
    EXPECT_EQ(t.dialogs.messages(), refused);
    EXPECT_FALSE(app.title_page_window.visible());
    t.dialogs.forget();
    TitlePageWindow& title = app.title_page_window;
    title.title_box.set_text(std::string(50, 'A'));
    title.title_box.set_sel_start(50);
    title.title_box.on_key_up('A', 0);
    EXPECT_EQ(t.dialogs.messages(), refused);
    EXPECT_EQ(title.title_box.text(), std::string(50, 'A'));
  }
}

TEST(BraillePageSizeReaders, EachReaderTakesTheSameSizeFromTheSameText) {
  const struct {
    FieldText field;
    int32_t size;
  } cases[] = {
      {{true, " 40 "}, 40},     {{true, "1"}, 1},          {{true, "9999"}, 9999},
      {{true, "10000"}, 10000}, {{true, "32767"}, 32767},  {{true, "20 cells"}, 20},
      {{false, "26.5"}, 26},    {{false, "10000"}, 10000}, {{false, "32767"}, 32767},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field.line_width ? "line width " : "page length ") + '"' + c.field.text + '"');
    TestApp t;
    Application& app = t.app;
    type_into_fields(app, c.field);

    Build_Braille_Page_Lyrics(app.braille_layout_context());
    const LayoutSettings& built = app.braille_layout.Settings;
    EXPECT_EQ(c.field.line_width ? built.Line_Width : built.Page_Length, c.size);

    // Sizes the window had before, which no case gives.
    app.braille_layout.Line_Width = 7;
    app.braille_layout.Page_Length = 7;
    app.braille_window.braille_box.set_text("AB");
    app.braille_window.Braille_Edit();
    EXPECT_EQ(c.field.line_width ? app.braille_layout.Line_Width : app.braille_layout.Page_Length, c.size);

    open_title_page(app);
    ASSERT_TRUE(app.title_page_window.visible());
    const ui::Geometry shown = app.title_page_window.geometry();
    if (c.field.line_width)
      EXPECT_EQ(shown.width, c.size * 155 + 200);
    else
      EXPECT_EQ(shown.height, c.size * 277 + 750);
  }
}

// The braille window's re-flow and the title editor's line check run at every key release, also
// at the release of the key that closes the message box: a refusal is shown once while it stands.
TEST(BraillePageSizeReaders, AKeyReleaseShowsARefusalOnceWhileItStands) {
  TestApp t;
  Application& app = t.app;
  TitlePageWindow& title = app.title_page_window;
  const std::vector<std::function<void()>> releases = {
      [&app] { app.braille_window.Braille_Edit(); },
      [&title] { title.title_box.on_key_up(13, 0); },
  };
  const std::string zero = "The Page Length must be a number from 1 to 32767; it is \"0\".";
  const std::string empty = "The Page Length must be a number from 1 to 32767; it is empty.";
  for (size_t reader = 0; reader < releases.size(); ++reader) {
    SCOPED_TRACE(reader == 0 ? "braille window" : "title page");
    const auto& release = releases[reader];
    t.dialogs.forget();
    app.settings_dialog.page_length_box.set_text("0");
    release();
    release();
    EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{zero});
    // Another refusal is shown; so is the same one again once the fields were taken in between.
    app.settings_dialog.page_length_box.set_text("");
    release();
    app.settings_dialog.page_length_box.set_text("25");
    release();
    app.settings_dialog.page_length_box.set_text("");
    release();
    release();
    EXPECT_EQ(t.dialogs.messages(), (std::vector<std::string>{zero, empty, empty}));
  }
  // The commands the transcriber gives say it each time.
  t.dialogs.forget();
  open_title_page(app);
  open_title_page(app);
  Build_Braille_Page_Lyrics(app.braille_layout_context());
  EXPECT_EQ(t.dialogs.messages(), (std::vector<std::string>{empty, empty, empty}));
}

}  // namespace
}  // namespace vellora::test
