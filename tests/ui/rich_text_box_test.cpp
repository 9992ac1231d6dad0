#include "ui/rich_text_box.h"

#include <gtest/gtest.h>

#include "ui/window.h"

namespace vellora::ui {
namespace {

class Form : public Window {
 public:
  Form() : Window("Form") {}
  RichTextBox Box{this, "Box"};
};

TEST(RichTextBox, TypedTextTakesTheFormatBeforeTheCaret) {
  Form f;
  f.Box.set_text("ab");
  f.Box.set_sel_start(1);
  f.Box.set_sel_length(1);
  f.Box.set_sel_colour(kRed);
  f.Box.set_sel_start(2);
  f.Box.set_sel_text("c");  // after the red b
  f.Box.set_sel_start(0);
  f.Box.set_sel_text("x");  // at the start: the first character's format
  EXPECT_EQ(f.Box.text(), "xabc");
  const std::vector<Colour> colours = {kBlack, kBlack, kRed, kRed};
  for (size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(f.Box.content().formats[i].colour, colours[i]) << i;

  // A colour set on an empty selection is the colour of what is typed next.
  f.Box.set_sel_start(1);
  f.Box.set_sel_colour(0x00FF00);
  f.Box.set_sel_text("g");
  EXPECT_EQ(f.Box.content().formats[1].colour, Colour{0x00FF00});
  EXPECT_EQ(f.Box.sel_start(), 2);
}

TEST(RichTextBox, SelectionFormatIsMixedOrSingle) {
  Form f;
  f.Box.set_text("abcd");
  f.Box.set_sel_start(0);
  f.Box.set_sel_length(2);
  f.Box.set_sel_colour(kRed);
  f.Box.set_sel_underline(true);
  EXPECT_EQ(f.Box.sel_colour(), kRed);
  EXPECT_EQ(f.Box.sel_underline(), true);
  f.Box.set_sel_length(3);
  EXPECT_EQ(f.Box.sel_colour(), std::nullopt);
  EXPECT_EQ(f.Box.sel_underline(), std::nullopt);
}

TEST(RichTextBox, ParagraphsKeepTheirAlignmentWhenSplitAndJoined) {
  Form f;
  f.Box.set_text("one\r\ntwo");
  f.Box.set_sel_start(0);
  f.Box.set_sel_alignment(Alignment::Centre);
  EXPECT_EQ(f.Box.content().alignments, (std::vector{Alignment::Centre, Alignment::Left}));

  // Splitting a centred paragraph gives two centred ones.
  f.Box.set_sel_start(1);
  f.Box.set_sel_text("\r\n");
  EXPECT_EQ(f.Box.text(), "o\r\nne\r\ntwo");
  EXPECT_EQ(f.Box.content().alignments, (std::vector{Alignment::Centre, Alignment::Centre, Alignment::Left}));

  // Deleting a paragraph end joins two paragraphs under the later one's alignment.
  f.Box.set_sel_start(4);
  f.Box.set_sel_length(3);
  EXPECT_EQ(f.Box.sel_text(), "e\r\n");
  EXPECT_EQ(f.Box.sel_alignment(), Alignment::Centre);
  f.Box.set_sel_length(4);
  EXPECT_EQ(f.Box.sel_alignment(), std::nullopt);
  f.Box.set_sel_length(3);
  f.Box.set_sel_text("");
  EXPECT_EQ(f.Box.text(), "o\r\nntwo");
  EXPECT_EQ(f.Box.content().alignments, (std::vector{Alignment::Centre, Alignment::Left}));
  EXPECT_EQ(f.Box.line_from_char(3), 1);
  EXPECT_EQ(f.Box.line_from_char(2), 0);
}

TEST(RichTextBox, PlainTextTakesTheAlignmentOfTheLastParagraph) {
  // An import empties the box, centres it, then adds its lines.
  Form f;
  int changes = 0;
  f.Box.on_change = [&] { ++changes; };
  f.Box.set_text("");
  f.Box.set_sel_alignment(Alignment::Centre);
  f.Box.set_text(f.Box.text() + "Title\r\n");
  f.Box.set_text(f.Box.text() + "1999\r\n");
  EXPECT_EQ(f.Box.content().alignments, std::vector<Alignment>(3, Alignment::Centre));
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace vellora::ui
