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

// Lines "n0" to "n<count - 1>", each closed by CR LF, the odd ones red, the ones from 5 on centred.
RichText numbered_lines(int count, const std::string& tag) {
  std::string text;
  for (int i = 0; i < count; ++i) text += tag + std::to_string(i) + "\r\n";
  RichText content = plain_rich_text(text);
  size_t at = 0;
  for (int i = 0; i < count; ++i) {
    const size_t end = text.find("\r\n", at) + 2;
    for (size_t c = at; c < end; ++c) content.formats[c].colour = i % 2 == 1 ? kRed : kBlack;
    if (i >= 5) content.alignments[static_cast<size_t>(i)] = Alignment::Centre;
    at = end;
  }
  return content;
}

// The byte where line `line` of numbered_lines starts.
size_t line_start(const std::string& text, int line) {
  size_t at = 0;
  for (int i = 0; i < line; ++i) at = text.find("\r\n", at) + 2;
  return at;
}

// A box given a stretch of whole paragraphs of a content that differs from its own only there ends
// up holding that content, as a whole replacement would leave it: the stretch shorter, longer or
// as long, at the start, inside or at the end, and the caret where a whole replacement keeps it.
TEST(RichTextBox, TakingAStretchLeavesTheContentAWholeReplacementLeaves) {
  struct Case {
    int first, removed, inserted;
  };
  const Case cases[] = {{0, 2, 2}, {3, 1, 4}, {3, 4, 1}, {7, 3, 0}, {10, 0, 3}, {0, 10, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.removed) + " " +
                 std::to_string(c.inserted));
    const RichText before = numbered_lines(10, "n");
    // The lines first..first+removed-1 become `inserted` others.
    const RichText middle = numbered_lines(c.inserted, "new");
    RichText after;
    const size_t from = line_start(before.text, c.first);
    const size_t to = line_start(before.text, c.first + c.removed);
    after.text = before.text.substr(0, from) + middle.text + before.text.substr(to);
    after.formats.assign(before.formats.begin(), before.formats.begin() + static_cast<long>(from));
    after.formats.insert(after.formats.end(), middle.formats.begin(), middle.formats.end());
    after.formats.insert(after.formats.end(), before.formats.begin() + static_cast<long>(to),
                         before.formats.end());
    after.alignments.assign(before.alignments.begin(), before.alignments.begin() + c.first);
    after.alignments.insert(after.alignments.end(), middle.alignments.begin(),
                            middle.alignments.begin() + c.inserted);
    after.alignments.insert(after.alignments.end(), before.alignments.begin() + c.first + c.removed,
                            before.alignments.end());

    Form form;
    RichTextBox& box = form.Box;
    box.set_content(before);
    box.set_sel_start(static_cast<int>(before.text.size()) - 3);
    int changes = 0;
    box.on_change = [&] { ++changes; };
    const uint64_t revision = box.content_revision();
    const StretchChange change{from,
                               to - from,
                               middle.text.size(),
                               static_cast<size_t>(c.first),
                               static_cast<size_t>(c.removed),
                               static_cast<size_t>(c.inserted)};
    box.set_content_stretch(after, change);
    EXPECT_EQ(box.content(), after);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.content_revision(), revision + 1);
    EXPECT_EQ(box.last_stretch(), change);

    Form whole;
    whole.Box.set_content(before);
    whole.Box.set_sel_start(static_cast<int>(before.text.size()) - 3);
    whole.Box.set_content(after);
    EXPECT_EQ(box.sel_start(), whole.Box.sel_start());
    EXPECT_EQ(box.sel_length(), whole.Box.sel_length());
    // Any other change is no stretch.
    box.set_sel_colour(kRed);
    box.set_sel_text("x");
    EXPECT_FALSE(box.last_stretch().has_value());
  }
}

}  // namespace
}  // namespace vellora::ui
