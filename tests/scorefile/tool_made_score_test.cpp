// A score made with the editing tools themselves (tuplets, a closing bar line, ties and slurs,
// hairpins), its event ids past 16 bits, saved and loaded back: every position the tools store is
// taken again and every link finds its events.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "config/build_folders.h"
#include "editing/event_insertion.h"
#include "editing/hairpin_finisher.h"
#include "editing/tie_slur_tool.h"
#include "editing/tuplet_tool.h"
#include "rhythm/span_fixture.h"
#include "score/bar_ordering.h"
#include "score/tool_state.h"
#include "score_file_fixture.h"
#include "scorefile/load_score_file.h"
#include "scorefile/save_score_file.h"
#include "support/pitch_names.h"
#include "windows/common/pointer_entry.h"

namespace vellora {
namespace {

using test::E4, test::G4;
// Ids already issued when the music below is entered: every id of it needs more than 16 bits.
constexpr int32_t kIdsBefore = 40000;

class ToolMadeScore : public test::SpanTest {
 protected:
  ToolMadeScore() {
    score.Last_Event_Id = kIdsBefore;
    for (int line = 1; line < 4; ++line) {
      app.notation_window.wedge_upper_legs.load(line);
      app.notation_window.wedge_lower_legs.load(line);
    }
    make_tuplet();
    close_bar_with_a_bar_line(6);
    // A tie from the last note of bar 3 to the first of bar 4, a slur within bar 5.
    link(note_id_at(kBar, 4), note(kBar + 1, 1));
    const int32_t slur_from = note(5, 1);
    link(slur_from, note(5, 3));
    hairpin();
    for (int16_t bar = 1; bar <= score.Bars_Per_Page(); ++bar) Notation_ReOrder(app.model_context(), 0, bar);
  }

  // Bar 3: two notes framed and made a tuplet over two beats; the second lands on tick 64.
  void make_tuplet() {
    entered(1, 0, E4, DurationCode::Crot);
    entered(2, 0, G4, DurationCode::Crot);
    entered(4, 0, E4, DurationCode::Crot);
    app.rhythm.Tuplet_Span = 128;
    app.tool.Tuplet_Shift = false;
    select_rectangle(x_of(1, 0) - 5, 0, x_of(2, 0) - x_of(1, 0) + 10, 1400);
    app.tool.Current_Part = 0;
    reg.Current_Page = 0;
    reg.Current_Stave = 0;
    reg.Current_Bar = kBar;
    Notation_Tuplet(app.edit_context());
  }

  // The bar line tool clicked late in the last beat of a bar of stave 0: it closes the bar.
  void close_bar_with_a_bar_line(int b) {
    app.tool.Tool_State = EventKind::BarLine;
    app.tool.Bar_Line_Kind = 0;
    reg.Current_Page = 0;
    reg.Current_Line = static_cast<int16_t>((b - 1) / 2 * score.Staves_Per_System);
    reg.Current_Stave = 0;
    reg.Current_Bar = static_cast<int16_t>(b);
    reg.pending.Beat = 4;
    reg.pending.Ticks = 55;
    reg.Stave_Mid_Y = 700;
    reg.Mouse_X = 600;
    Notation_Over_Write_Note(app.edit_context(), PointerEntry(app.reg).at());
  }

  // An E4 crotchet entered at a beat of a bar of stave 0; its id.
  int32_t note(int b, int beat) {
    return entered(beat, 0, E4, DurationCode::Crot, 0, EventKind::Note, 0, b).EventId;
  }

  // The tie and slur tool clicked on one note and then on another.
  void link(int32_t first, int32_t second) {
    app.tool.Tool_State = TieTool;
    app.tool.Edit_Mode = EditMode::ModeTie;
    app.tool.Current_Part = 0;
    click_on(first);
    click_on(second);
  }
  int32_t note_id_at(int b, int beat) const {
    for (int i = 1; i <= score.count(0, 0, b); ++i)
      if (at(i, 0, b).Kind == EventKind::Note && at(i, 0, b).Beat == beat) return at(i, 0, b).EventId;
    ADD_FAILURE() << "no note at beat " << beat << " of bar " << b;
    return 0;
  }
  void click_on(int32_t id) {
    const EventLocation where = score.Event_Locator(id);
    const ScoreEvent& e = score.event(where.Page, where.Stave, where.Bar, where.Slot);
    reg.Current_Page = where.Page;
    reg.Current_Line = static_cast<int16_t>((where.Bar - 1) / 2 * score.Staves_Per_System);
    reg.Current_Stave = where.Stave;
    reg.Current_Bar = where.Bar;
    reg.Current_Slot = where.Slot;
    reg.pending.Beat = e.Beat;
    reg.pending.Ticks = e.Ticks;
    reg.Mouse_X = static_cast<float>(x_of(e.Beat, e.Ticks));
    reg.Mouse_Y = static_cast<float>(e.StaffY);
    Notation_Slur(app.edit_context(), PointerEntry(app.reg).at());
  }

  // A crescendo dragged from beat 2 of bar 3 to beat 3 of bar 4.
  void hairpin() {
    app.tool.Tool_State = EventKind::Crescendo;
    app.tool.Edit_Mode = EventKind::Crescendo;
    reg.Current_Page = 0;
    reg.Current_Line = 2;
    reg.Current_Bar = kBar + 1;
    reg.Mouse_X = 900;
    RhythmToolState& r = app.rhythm;
    r.Drag_Start_Bar = kBar;
    r.Drag_Start_Beat = 2;
    r.Drag_Start_Tick = 16;
    r.Drag_End_Bar = kBar + 1;
    r.Drag_End_Beat = 3;
    r.Drag_End_Tick = 31;
    r.Drag_End_X = 900;
    app.notation_window.wedge_upper_legs(2).set_ends({300, 500, 900, 400});
    app.notation_window.wedge_lower_legs(2).set_ends({300, 500, 900, 600});
    Notation_Tie(app.edit_context(), PointerEntry(app.reg).at());
  }

  // Every event of stave 0 of one kind.
  static std::vector<ScoreEvent> of_kind(const ScoreTables& s, int16_t kind) {
    std::vector<ScoreEvent> found;
    for (int b = 1; b <= s.Bars_Per_Page(); ++b)
      for (int i = 1; i <= s.count(0, 0, b); ++i)
        if (s.event(0, 0, b, i).kind_code() == kind) found.push_back(s.event(0, 0, b, i));
    return found;
  }

  // Saves the score with the File Save command and loads it into `into` with File Load.
  void save_and_load(test::TestApp& into) {
    const std::filesystem::path file = t.folder / "tools.vel";
    t.dialogs.answer_file(file.string());
    EXPECT_TRUE(Save_Score_File(app.score_file_context()));
    read_note_name_file(into.app.pitch, vellora::source_data_folder() / kNoteNameFile);
    into.dialogs.answer_file(file.string());
    into.app.main_frame.Load_Score_File();
  }
};

TEST_F(ToolMadeScore, TheToolsMadeWhatTheFileMustCarry) {
  // The fixture's own premises: a member and a bar line on tick 64, links by ids above 32767.
  const std::vector<ScoreEvent> notes = of_kind(score, EventKind::Note);
  EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const ScoreEvent& e) {
    return e.Ticks == 64 && (e.Flags & EventFlags::TupletMember) != 0;
  }));
  const std::vector<ScoreEvent> bar_lines = of_kind(score, EventKind::BarLine);
  ASSERT_EQ(bar_lines.size(), 1u);
  EXPECT_EQ(bar_lines[0].Ticks, 64);
  EXPECT_EQ(of_kind(score, EventKind::TieSlurStart).size(), 2u);
  EXPECT_EQ(of_kind(score, EventKind::Crescendo).size(), 2u);
  EXPECT_EQ(of_kind(score, EventKind::Tuplet).size(), 1u);
  for (const ScoreEvent& start : of_kind(score, EventKind::TieSlurStart)) EXPECT_GT(start.Value, 32767);
}

TEST_F(ToolMadeScore, LoadsBackTableByTableWithEveryLinkAndSavesTheSameItems) {
  test::TestApp loaded;
  // A tie or slur begun in the score that was open names nothing in the loaded one.
  loaded.app.tool.Slur_Click_State = 1;
  loaded.app.tool.Slur_Start_Slot = 3;
  save_and_load(loaded);
  ASSERT_TRUE(loaded.dialogs.messages().empty()) << loaded.dialogs.messages()[0];
  ScoreTables& s = loaded.app.score;
  EXPECT_EQ(loaded.app.tool.Slur_Click_State, 0);
  EXPECT_EQ(loaded.app.tool.Slur_Start_Slot, 0);

  // Every event the tools entered has its id from the start, the tuplet mark among them: the
  // score loaded back is the score saved.
  test::expect_same_tables(score, s);

  for (const ScoreEvent& start : of_kind(s, EventKind::TieSlurStart)) {
    const ScoreEvent* end = locate_event(s, start.PartnerId);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->kind_code(), EventKind::TieSlurEnd);
    EXPECT_EQ(end->PartnerId, start.EventId);
    for (const int32_t note_id : {start.Value, end->Value}) {
      const ScoreEvent* note = locate_event(s, note_id);
      ASSERT_NE(note, nullptr) << note_id;
      EXPECT_EQ(note->Value, E4);
    }
  }
  for (const ScoreEvent& marker : of_kind(s, EventKind::Crescendo)) {
    const ScoreEvent* other = locate_event(s, marker.PartnerId);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->PartnerId, marker.EventId);
  }

  // Saved again from the loaded score, the file holds the same items.
  const std::filesystem::path again = loaded.folder / "again.vel";
  loaded.dialogs.answer_file(again.string());
  ASSERT_TRUE(Save_Score_File(loaded.app.score_file_context()));
  EXPECT_EQ(test::file_bytes(again), test::file_bytes(t.folder / "tools.vel"));
}

}  // namespace
}  // namespace vellora
