// The section-by-section assembly: layout lines into braille pages.

#include "braille/layout/document_assembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/layout/braille_marks.h"
#include "support/braille_layout_fixture.h"

namespace vellora {
namespace {

using test::LayoutFixture;
using test::readable;
using Lines = std::vector<std::string>;

class Assembly : public ::testing::Test {
 protected:
  Assembly() : f_(1, 4) {
    f_.settings().Line_Width = 10;
    f_.settings().Page_Length = 5;
    f_.settings().Braille_Page_Numbering = true;
    f_.settings().First_Page_To_Number = 1;
    f_.layout().Line_Width = 10;
    f_.layout().Page_Length_Start = 5;
  }

  // Layout lines from 1 (entry 0 unused) with the measures they begin, and lyric lines.
  void lay(const Lines& lines, const std::vector<int32_t>& measures = {}, const Lines& lyrics = {}) {
    BrailleLayout& L = f_.layout();
    L.Braille_Lines.assign(lines.size() + 1, {});
    L.Lyric_Lines.assign(lines.size() + 1, {});
    L.Braille_Line_Measure.assign(lines.size() + 1, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
      L.Braille_Lines[i + 1] = lines[i];
      if (i < measures.size()) L.Braille_Line_Measure[i + 1] = measures[i];
      if (i < lyrics.size()) L.Lyric_Lines[i + 1] = lyrics[i];
    }
  }

  // The assembled document, one line per entry, with the line ends taken off.
  Lines document() {
    f_.apply_settings();
    Assemble_Document(f_.app().braille_layout_context());
    Lines lines;
    const std::string& text = f_.layout().Braille_Doc_Text;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
      lines.push_back(readable(text.substr(start, end - start)));
      start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
  }

  LayoutFixture f_;
};

TEST_F(Assembly, PagesHoldTheirNumberLineAndThePageLengthLessOne) {
  lay({"L1", "L2", "L3", "L4", "L5", "L6"});
  EXPECT_EQ(document(), (Lines{"        #A", "L1", "L2", "L3", "L4", "        #B", "L5", "L6"}));
}

TEST_F(Assembly, PageNumberingOffAndStartAndFirstNumberedPages) {
  lay({"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "L11"});
  f_.settings().Braille_Page_Numbering = false;
  EXPECT_EQ(document(), (Lines{"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "L11"}));
  f_.settings().Braille_Page_Numbering = true;
  f_.settings().Start_Page_Number = 5;
  f_.settings().First_Page_To_Number = 3;
  EXPECT_EQ(document(), (Lines{"L1", "L2", "L3", "L4", "L5", "          ", "L6", "L7", "L8", "L9",
                               "        #G", "L10", "L11"}));
}

TEST_F(Assembly, SpaceLinesAreBlankAndEmptyLinesAreNone) {
  lay({"L1", " ", "", "L2   "});
  EXPECT_EQ(document(), (Lines{"        #A", "L1", "", "L2"}));
}

TEST_F(Assembly, LyricLinesStandBeforeTheirMusicOnTheSamePage) {
  f_.settings().Show_Lyrics = true;
  f_.layout().Lyric_Indent = 1;
  // The lyric of L4 would be the last line of page 1: it opens page 2.
  lay({"L1", "L2", "L3", "L4", "L5"}, {}, {"", "", "", "LA LA  "});
  EXPECT_EQ(document(),
            (Lines{"        #A", "L1", "L2", "L3", "", "        #B", " \x1BLLA LA\x1Bl", "L4", "L5"}));
  // A lyric block of two lines that does not fit: the page is filled with empty lines. Each line
  // of the block carries its own marks.
  lay({"L1", "L2", "L3", "L4"}, {}, {"", "", "LA\r\n    LA"});
  EXPECT_EQ(document(), (Lines{"        #A", "L1", "L2", "", "", "        #B", " \x1BLLA\x1Bl",
                               "\x1BL    LA\x1Bl", "L3", "L4", "        #C"}));
}

// Pages stay in step with their number lines whatever the lyrics: a block longer than a page runs
// over the pages it needs, and one that does not fit at the top of a page is not moved, which
// would leave that page with nothing but its number.
TEST_F(Assembly, LyricBlocksNeverPutAPageOutOfStep) {
  f_.settings().Show_Lyrics = true;
  const auto lyric = [](const std::string& words) { return "\x1BL" + words + "\x1Bl"; };
  lay({"L1", "L2"}, {}, {"", "A\r\nB\r\nC\r\nD\r\nE\r\nF"});
  EXPECT_EQ(document(), (Lines{"        #A", "L1", "", "", "", "        #B", lyric("A"), lyric("B"),
                               lyric("C"), lyric("D"), "        #C", lyric("E"), lyric("F"), "L2"}));
  lay({"L1", "L2"}, {}, {"A\r\nB\r\nC\r\nD"});
  EXPECT_EQ(document(),
            (Lines{"        #A", lyric("A"), lyric("B"), lyric("C"), lyric("D"), "        #B", "L1", "L2"}));
}

// A blank line that parts two paragraphs does not open a page.
TEST_F(Assembly, NoBlankLineOpensAPage) {
  lay({"L1", "L2", "L3", "L4", " ", "L5"});
  EXPECT_EQ(document(), (Lines{"        #A", "L1", "L2", "L3", "L4", "        #B", "L5"}));
}

TEST_F(Assembly, SectionBreaksStartANewPage) {
  const std::string brk(1, Section_Break_Line);
  // Right after a number line nothing happens; after content the page is filled.
  lay({brk, "L1", brk, "L2"});
  EXPECT_EQ(document(), (Lines{"        #A", "L1", "", "", "", "        #B", "L2"}));
  // Without page numbering a break at the top of a page writes nothing either.
  f_.settings().Braille_Page_Numbering = false;
  lay({"L1", "L2", "L3", "L4", "L5", brk, "L6"});
  EXPECT_EQ(document(), (Lines{"L1", "L2", "L3", "L4", "L5", "L6"}));
}

TEST_F(Assembly, PrintPageTextOnTheNumberLines) {
  f_.settings().Line_Width = 12;
  f_.layout().Line_Width = 12;
  f_.settings().Print_Page_Numbering = true;
  f_.settings().Print_Page_System_Marking = true;
  lay({std::string(1, Centre_Line) + "a#BC", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"});
  EXPECT_EQ(document(), (Lines{"          #A", "L1", "L2", "L3", "L4", "a#BC      #B", "L5", "L6", "L7", "L8",
                               "b#BC      #C", "L9"}));
}

TEST_F(Assembly, APrintSystemIsKeptOnOnePage) {
  lay({"L1", "L2", "  L#B1 B#A", "M1", "M2", "  L#C1 B#E", "M3"});
  EXPECT_EQ(document(), (Lines{"        #A", "L1", "L2", "", "", "        #B", "  L#B1 B#A", "M1", "M2", "",
                               "        #C", "  L#C1 B#E", "M3"}));
}

// Every document line gets the measure of the layout line that made it; lines that no layout
// line made (number lines, fillers) take the one before; an empty layout line writes nothing.
TEST_F(Assembly, LineMeasuresFollowTheDocumentLines) {
  lay({"H", "L1", "", "L2", "L3", "L4", "L5"}, {0, 1, 3, 3, 5, 7, 9});
  document();
  EXPECT_EQ(f_.layout().Braille_Line_Measure, (std::vector<int32_t>{0, 0, 0, 1, 3, 5, 5, 7, 9}));
}

TEST_F(Assembly, LyricsAreColouredInTheWindow) {
  f_.settings().Show_Lyrics = true;
  f_.settings().Braille_Page_Numbering = false;
  lay({"L1"}, {}, {"LA"});
  f_.apply_settings();
  Assemble_Document(f_.app().braille_layout_context());
  Put_Document(f_.app().braille_layout_context());
  const ui::RichText& shown = f_.app().braille_window.braille_box.content();
  EXPECT_EQ(shown.text, "LA\r\nL1\r\n");
  EXPECT_EQ(shown.formats[0].colour, 0xFF00FFu);
  EXPECT_EQ(shown.formats[4].colour, ui::kBlack);
}

}  // namespace
}  // namespace vellora
