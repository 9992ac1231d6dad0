#include "score/title_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/rich_text_box.h"

namespace vellora {
namespace {

using ui::Alignment;

// "AB\r\nC": A red, B underlined, the first paragraph right-aligned, the second centred.
ui::RichText marked_title() {
  ui::RichText title = ui::plain_rich_text("AB\r\nC");
  title.formats[0].colour = ui::kRed;
  title.formats[1].underline = true;
  title.alignments = {Alignment::Right, Alignment::Centre};
  ui::normalise(title);
  return title;
}

TEST(TitleText, NewTextIsPlainAndAlignedAsTheLastParagraphWas) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<Alignment> alignments;
  } const cases[] = {
      {"one paragraph", "SONATA", {Alignment::Centre}},
      {"every paragraph", "SONATA\r\nOp. 2\r\n", {Alignment::Centre, Alignment::Centre, Alignment::Centre}},
      {"emptied", "", {Alignment::Centre}},
  };
  for (const Case& c : cases) {
    ui::RichText title = marked_title();
    set_title_text(title, c.text);
    EXPECT_EQ(title.text, c.text) << c.what;
    EXPECT_EQ(title.formats, std::vector<ui::CharFormat>(c.text.size())) << c.what;
    EXPECT_EQ(title.alignments, c.alignments) << c.what;
  }
}

TEST(TitleText, TheSameTextKeepsItsColoursAndAlignments) {
  ui::RichText title = marked_title();
  set_title_text(title, "AB\r\nC");
  EXPECT_EQ(title, marked_title());
}

TEST(TitleText, ANewTitleStartsCentred) {
  ui::RichText title = marked_title();
  centre_title_start(title);
  EXPECT_EQ(title.alignments, (std::vector<Alignment>{Alignment::Centre, Alignment::Centre}));
  EXPECT_EQ(title.formats, marked_title().formats);

  // A title with no paragraph list yet still has its first paragraph.
  ui::RichText bare;
  bare.alignments.clear();
  centre_title_start(bare);
  EXPECT_EQ(bare.alignments, std::vector<Alignment>{Alignment::Centre});
}

// The score file's title bytes are those the title page's own box writes, and read back whole.
TEST(TitleText, TheScoreFilesRtfIsTheTitlePagesAndReadsBackWhole) {
  const ui::RichText title = marked_title();
  ui::RichTextBox box(nullptr, "title");
  box.set_content(title);
  EXPECT_EQ(title_rtf(title), box.text_rtf());
  EXPECT_EQ(title_from_rtf(title_rtf(title)), title);
  // Text that is not RTF is a plain title of that text.
  EXPECT_EQ(title_from_rtf("plain"), ui::plain_rich_text("plain"));
}

}  // namespace
}  // namespace vellora
