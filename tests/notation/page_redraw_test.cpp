// A page drawn again over what its stave pictures hold shows exactly what a drawing into wiped
// pictures shows, whatever changed in between; a picture whose drawing did not change is not
// written again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "config/build_folders.h"
#include "notation/page_frame.h"
#include "score/pitch_tables.h"
#include "support/test_drawing_model.h"
#include "support/test_score.h"
#include "ui/recording_canvas.h"

namespace vellora {
namespace {

// Room for eight bars a stave on a page of two staves.
constexpr int kBarsPerPage = 16;

class PageRedraw : public ::testing::Test {
 protected:
  PageRedraw() {
    model.stave_pictures(0).graphics().Font.name = "Vellora";
    read_note_name_file(model.pitch, vellora::source_data_folder() / kNoteNameFile);
    make_score(2);
    draw();
  }

  // Two pages of `staves` staves, a crotchet on every beat of every bar, and their stave views.
  void make_score(int staves) {
    test::make_empty_score(model.score, staves, kBarsPerPage, 1);
    for (int page = 0; page <= 1; ++page)
      for (int stave = 0; stave < staves; ++stave)
        for (int bar = 1; bar <= model.score.Bars_Per_Page(); ++bar)
          for (int beat = 1; beat <= 4; ++beat) add_note(page, stave, bar, beat, 60 + bar + beat);
    model.make_stave_pictures();
  }

  ScoreEvent& add_note(int page, int stave, int bar, int beat, int key) {
    return test::add_event(model.score, page, stave, bar,
                           ScoreEvent{.Kind = EventKind::AddedNote,
                                      .Beat = static_cast<int16_t>(beat),
                                      .Value = static_cast<int16_t>(key),
                                      .Duration = DurationCode::Crot,
                                      .GlyphChar = 'q'});
  }

  void draw() { Notation_DrawStave(model.notation_context()); }

  std::vector<std::vector<ui::DrawOp>> drawn() {
    std::vector<std::vector<ui::DrawOp>> pictures;
    model.stave_pictures.for_each([&](int, ui::PictureBox& p) { pictures.push_back(p.canvas().ops()); });
    return pictures;
  }
  std::vector<uint64_t> revisions() {
    std::vector<uint64_t> found;
    model.stave_pictures.for_each([&](int, ui::PictureBox& p) { found.push_back(p.canvas().revision()); });
    return found;
  }

  // Draws the page over what the pictures hold, then into wiped pictures: both show the same, and
  // exactly the pictures that show something new have a new revision. Whether any shows something new.
  bool expect_drawn_as_if_wiped() {
    const std::vector<std::vector<ui::DrawOp>> before = drawn();
    const std::vector<uint64_t> revisions_before = revisions();
    draw();
    const std::vector<std::vector<ui::DrawOp>> again = drawn();
    const std::vector<uint64_t> revisions_again = revisions();
    model.stave_pictures.for_each([](int, ui::PictureBox& p) { p.cls(); });
    draw();
    const std::vector<std::vector<ui::DrawOp>> wiped = drawn();
    EXPECT_EQ(again.size(), wiped.size());
    for (size_t i = 0; i < std::min(again.size(), wiped.size()); ++i) {
      SCOPED_TRACE(testing::Message() << "picture " << i);
      EXPECT_EQ(again[i], wiped[i]);
      if (i < before.size() && revisions_before.size() == revisions_again.size()) {
        EXPECT_EQ(revisions_again[i] != revisions_before[i], again[i] != before[i]);
      }
    }
    EXPECT_TRUE(model.dialogs.messages().empty());
    return again != before;
  }

  test::TestDrawingModel model;
};

TEST_F(PageRedraw, APageDrawnAgainShowsWhatChangedAndKeepsTheRest) {
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  ScoreTables& score = model.score;
  const Change changes[] = {
      {"nothing", [] {}},
      {"a note moved to another line of the stave", [&] { score.event(0, 0, 3, 2).StaffY = 300; }},
      {"a crotchet made a minim", [&] { score.event(0, 0, 4, 2).GlyphChar = 'h'; }},
      {"a note moved later in its bar", [&] { score.event(0, 1, 6, 1).Beat = 2; }},
      {"a staccato added", [&] { score.event(0, 1, 7, 3).Flags |= EventFlags::Staccato; }},
      {"a key change", [&] { score.Bar_Table(score.absolute_bar(0, 3)).Key = 3; }},
      {"a time change", [&] { score.Bar_Table(score.absolute_bar(0, 6)).TimeSig = time_sig_word(3, 4); }},
      {"a clef change",
       [&] {
         test::add_event(model.score, 0, 1, 4,
                         ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 1, .Value = ClefCode::Bass});
       }},
      {"a highlight drawn over a note",
       [&] {
         model.stave_pictures(1).canvas().line(200, 500, 200, 900, ui::Pen{1, 0x0000FF});
       }},
      {"a zoom", [&] { model.settings.Pic_Height = 170; }},
      {"the next page", [&] { model.reg.Current_Page = 1; }},
      {"another score of the same shape", [&] { test::make_empty_score(model.score, 2, kBarsPerPage, 1); }},
      {"a stave added", [&] { make_score(3); }},
      {"a stave removed", [&] { make_score(1); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    EXPECT_EQ(expect_drawn_as_if_wiped(), &change != &changes[0]);
  }
}

}  // namespace
}  // namespace vellora
